/*
 * Places a section in the level and turns trigger zones, animations and editor edits into calls on
 * LevelSectionManager, which holds the set of shown GUIDs; a section keeps no visible flag of its
 * own. In the editor, Start gives the section a name and GUID and follows renames. In play, it
 * parses the two comma-separated zone lists into sets and registers with those zones, and a firing
 * zone then comes back through ActivateFromTrigger. SectionDisableSelector only stores a list of
 * section GUIDs, which the manager reads after a level spawn.
 */
#include "levels/triggers/LevelSection.h"

#include <unordered_set>

#include "ai/controllers/AIManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/StringUtils.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "levels/data/LevelGuid.h"
#include "levels/triggers/LevelSectionManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LevelSection, void,
                                  ({VORNAK_FIELD(LevelSection, SectionName, IncludeInLevelEditor::Plain(false, true)),
                                    VORNAK_FIELD(LevelSection, SectionGuid, IncludeInLevelEditor::Plain(true)),
                                    VORNAK_FIELD(LevelSection, EnableOnTriggers, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(LevelSection, DisableOnTriggers, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(LevelSection, EnabledOnLevelStart, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(LevelSection, HasEnableAnimation, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(LevelSection, HasDisableAnimation, IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(LevelSection, EnableFromAnimation, CallFromAnimation{}),
                                    VORNAK_ANIMATION_METHOD(LevelSection, DisableFromAnimation, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    SectionDisableSelector, void,
    ({VORNAK_FIELD(SectionDisableSelector, DisableOnStartIfOtherEnabled, IncludeInLevelEditor::Plain())}), ({}))

std::vector<ToggleListOption> GetSectionOptions() {
  // Without a manager the list stays empty, so an inspector shows no choices instead of failing.
  std::vector<ToggleListOption> options;
  if (const LevelSectionManager* manager = LevelSectionManager::Instance()) {
    for (const LevelSection* section : manager->GetSections())
      options.emplace_back(section->SectionGuid, section->SectionName);
  }
  return options;
}

// ---------------------------------------------------------------- LevelSection

void LevelSection::Start() {
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  // Editor mode returns before any zone is registered, so zones do not toggle sections while a
  // level is being edited.
  if (GameFlowManager::IsInEditorMode()) {
    EnsureSectionHasNameAndID();
    if (placed != nullptr) {
      placed->AddValueChangedListener(
          ObjectPlacedInLevel::FieldNameCallback::Bind(this, &LevelSection::onValueChanged));
      // Needed for a loaded section that already has a name: EnsureSectionHasNameAndID sets the
      // label only when it assigns a new name.
      placed->SetDisplayName(SectionName);
    }
    return;
  }
  _enableTriggerZoneIDs.clear();
  _disableTriggerZoneIDs.clear();
  for (std::string& id : StringUtils::GetNonEmptySplitOfCommaSeparatedString(EnableOnTriggers))
    _enableTriggerZoneIDs.insert(std::move(id));
  for (std::string& id : StringUtils::GetNonEmptySplitOfCommaSeparatedString(DisableOnTriggers))
    _disableTriggerZoneIDs.insert(std::move(id));
  // Builds the union of both sets so that a zone in both lists is registered once. With "a,b" to
  // enable and "b,c" to disable, ids becomes a, b, c; ActivateFromTrigger later decides what b
  // does.
  std::vector<std::string> ids(_enableTriggerZoneIDs.begin(), _enableTriggerZoneIDs.end());
  for (const std::string& id : _disableTriggerZoneIDs)
    if (_enableTriggerZoneIDs.count(id) == 0) ids.push_back(id);
  AIManager::AddReceiverToTriggerZones(this, ids);
}

void LevelSection::onValueChanged(const std::string& fieldName) {
  if (fieldName != "SectionName") return;
  if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>()) placed->SetDisplayName(SectionName);
}

// Takes the lowest free number, leaving this section's own name out of the comparison. If the
// others are Section1 and Section3, the result is Section2. The fixed text at the end is reached
// only when all 999999 numbers are taken.
std::string LevelSection::nextFreeSectionName() const {
  std::unordered_set<std::string> used;
  if (const LevelSectionManager* manager = LevelSectionManager::Instance()) {
    for (const LevelSection* section : manager->GetSections())
      if (section != this) used.insert(section->SectionName);
  }
  for (int n = 1; n <= 999999; ++n) {
    std::string candidate = "Section" + std::to_string(n);
    if (used.count(candidate) == 0) return candidate;
  }
  return "StopAddingSections";
}

// Keeps the name and GUID of a section loaded from a save file and fills in only what is empty.
// Any other section, including one without a placed-object component, gets new values even if it
// already carries some, so a copied section does not share its source's GUID. While a section
// counts as not loaded, each further call replaces both values again.
void LevelSection::EnsureSectionHasNameAndID() {
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  const bool loaded = placed != nullptr && placed->WasLoadedFromSaveFile();
  bool assigned = false;
  if (SectionGuid.empty() || !loaded) {
    SectionGuid = LevelGuid::NewGuidText();
    // The placed object holds its own inspector value, which has to be updated along with the
    // field.
    if (placed != nullptr) placed->SetCustomInspectorStringValue("LevelSection", "SectionGuid", SectionGuid);
    assigned = true;
  }
  if (SectionName.empty() || !loaded) {
    SectionName = nextFreeSectionName();
    if (placed != nullptr) {
      placed->SetCustomInspectorStringValue("LevelSection", "SectionName", SectionName);
      placed->SetDisplayName(SectionName);
    }
    assigned = true;
  }
  // One event covers both assignments, and a loaded section that had both values sends none, so
  // merely opening a level does not report a change.
  if (assigned) {
    if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::LevelEditorLevelChanged);
  }
}

void LevelSection::ActivateFromTrigger(const std::string& zoneID) {
  LevelSectionManager* manager = LevelSectionManager::Instance();
  if (manager == nullptr) return;
  // The disable set is tested first, which is what makes hiding win for a zone in both lists.
  // Showing passes the section itself so that the manager also records its name as the last one
  // shown; hiding needs only the GUID.
  if (_disableTriggerZoneIDs.count(zoneID) != 0) {
    manager->SetShowing(SectionGuid, false);
  } else if (_enableTriggerZoneIDs.count(zoneID) != 0) {
    manager->SetShowing(*this, true);
  }
}

void LevelSection::EnableFromAnimation() {
  if (LevelSectionManager* manager = LevelSectionManager::Instance()) manager->SetShowing(*this, true);
}

void LevelSection::DisableFromAnimation() {
  if (LevelSectionManager* manager = LevelSectionManager::Instance()) manager->SetShowing(SectionGuid, false);
}

// Sends the GUID while the section still exists, so listeners can drop their references to it.
void LevelSection::OnAboutToBeDeleted() {
  if (GlobalEventManager* bus = GlobalEventManager::Instance())
    bus->Dispatch<std::string>(GlobalEvents::SectionAboutToBeDeleted, SectionGuid);
}

std::vector<ToggleListOption> LevelSection::GetOptions(const std::string& fieldName) {
  // Both zone lists offer the same zone ids; other fields have no options.
  if (!HasOptions(fieldName)) return {};
  return AIManager::GetEnableAIZoneIDOptions();
}

bool LevelSection::IsOptionSelected(const std::string& option, const std::string& fieldName) {
  if (fieldName == "EnableOnTriggers") return IsCommaSeparatedEntry(EnableOnTriggers, option);
  if (fieldName == "DisableOnTriggers") return IsCommaSeparatedEntry(DisableOnTriggers, option);
  return false;
}

bool LevelSection::HasOptions(const std::string& fieldName) {
  return fieldName == "EnableOnTriggers" || fieldName == "DisableOnTriggers";
}

// ---------------------------------------------------------------- SectionDisableSelector

std::vector<std::string> SectionDisableSelector::GetSectionGUIDs() const {
  // No text means no sections to give way to, so this section stays as the level start left it.
  if (DisableOnStartIfOtherEnabled.empty()) return {};
  return StringUtils::GetNonEmptySplitOfCommaSeparatedString(DisableOnStartIfOtherEnabled);
}

// The field name is ignored because the component has a single field. The list is not filtered, so
// the section that owns the selector appears in it too.
std::vector<ToggleListOption> SectionDisableSelector::GetOptions(const std::string&) { return GetSectionOptions(); }

bool SectionDisableSelector::IsOptionSelected(const std::string& option, const std::string&) {
  return IsCommaSeparatedEntry(DisableOnStartIfOtherEnabled, option);
}
