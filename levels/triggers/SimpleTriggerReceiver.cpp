/*
 * Links a receiver to the AI zones listed in its ActivationTriggers string. Outside the editor,
 * Start hands the split list to AIManager, and a zone's later call to ActivateFromTrigger runs the
 * subclass hook. The inspector's picker reads the same string.
 */
#include "levels/triggers/SimpleTriggerReceiver.h"

#include "ai/controllers/AIManager.h"
#include "core/util/StringUtils.h"
#include "flow/GameFlowManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    SimpleTriggerReceiver, void,
    ({VORNAK_FIELD(SimpleTriggerReceiver, ActivationTriggers, IncludeInLevelEditor::Plain())}), ({}))

void RegisterReceiverWithZones(ITriggerActivationReceiver* receiver, const std::string& zoneIDList) {
  // Empty parts are dropped, so "a,,b" registers with a and b.
  AIManager::AddReceiverToTriggerZones(receiver, StringUtils::GetNonEmptySplitOfCommaSeparatedString(zoneIDList));
}

void SimpleTriggerReceiver::Start() {
  if (!GameFlowManager::IsInEditorMode()) RegisterReceiverWithZones(this, ActivationTriggers);
}

// The zone's ID is dropped, so the hook cannot tell which zone fired.
void SimpleTriggerReceiver::ActivateFromTrigger(const std::string&) { activateFromTrigger(); }

std::vector<ToggleListOption> SimpleTriggerReceiver::GetOptions(const std::string& fieldName) {
  if (fieldName == "ActivationTriggers") return AIManager::GetEnableAIZoneIDOptions();
  return {};
}

bool SimpleTriggerReceiver::IsOptionSelected(const std::string& option, const std::string& fieldName) {
  return fieldName == "ActivationTriggers" && IsCommaSeparatedEntry(ActivationTriggers, option);
}

bool SimpleTriggerReceiver::HasOptions(const std::string& fieldName) { return fieldName == "ActivationTriggers"; }
