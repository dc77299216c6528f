/*
 * Ties robots and level receivers to the trigger zones of the active scene, and holds enemy AI
 * back until a game starts. Zones are looked up afresh on each call and matched by exact id, so
 * zones sharing an id all take effect. Switching enemy AI off stores the controllers in a list
 * that ActivateEnemyAI later drains, passing over those that still wait for a zone.
 */
#include "ai/AIManager.h"

#include <algorithm>

#include "ai/AIController.h"
#include "engine/core/GameObject.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "robots/Character.h"

void AIManager::AddReceiverToTriggerZones(ITriggerActivationReceiver* receiver,
                                          const std::vector<std::string>& zoneIDs) {
  if (receiver == nullptr || zoneIDs.empty()) return;
  const std::vector<LevelEditorBaseTrigger*> zones = LevelEditorBaseTrigger::ZonesInActiveScene();
  for (const std::string& id : zoneIDs) {
    for (LevelEditorBaseTrigger* zone : zones) {
      if (zone->ZoneID == id) zone->AddTriggerReceiverToActivate(receiver);
    }
  }
}

std::vector<ToggleListOption> AIManager::GetEnableAIZoneIDOptions(const std::string* zoneIDToExclude) {
  std::vector<ToggleListOption> options;
  for (const LevelEditorBaseTrigger* zone : LevelEditorBaseTrigger::ZonesInActiveScene()) {
    if (zoneIDToExclude != nullptr && zone->ZoneID == *zoneIDToExclude) continue;
    options.emplace_back(zone->ZoneID, zone->DisplayName);
  }
  // A stable sort keeps options with equal display names in zone order.
  std::stable_sort(options.begin(), options.end(), [](const ToggleListOption& a, const ToggleListOption& b) {
    return a.DisplayName < b.DisplayName;  // byte order of UTF-8 is code-point order
  });
  return options;
}

void AIManager::SetUpTriggerZones(Character* spawnedCharacter, const std::vector<std::string>& zoneIDs) {
  // An empty first id counts as no choice: the whole list is skipped, later ids included, and the
  // controller stays as it was.
  if (zoneIDs.empty() || zoneIDs.front().empty() || spawnedCharacter == nullptr) return;
  AIController* controller = spawnedCharacter->GetComponent<AIController>();
  if (controller == nullptr) return;
  const std::vector<LevelEditorBaseTrigger*> zones = LevelEditorBaseTrigger::ZonesInActiveScene();
  for (const std::string& id : zoneIDs) {
    for (LevelEditorBaseTrigger* zone : zones) {
      if (zone->ZoneID != id) continue;
      zone->AddControllerToActivate(controller);
      // Marked just when a zone matched: ActivateEnemyAI skips a waiting controller, so one marked
      // without a zone would stay off at game start.
      controller->SetWaitingOnTrigger(true);
    }
  }
}

void AIManager::DeactivateEnemyAI() {
  for (Character* character : engine::FindObjectsOfType<Character>()) {
    if (character->IsPlayerTeam) continue;
    AIController* controller = character->GetComponent<AIController>();
    if (controller == nullptr) continue;
    controller->SetEnabled(false);
    RememberControllerForGameStart(controller);
  }
}

void AIManager::ActivateEnemyAI() {
  for (const engine::Ref<AIController>& handle : _controllersToActivate) {
    AIController* controller = handle.get();
    // A handle can have gone null since it was stored; a controller stored twice is merely enabled
    // twice.
    if (controller != nullptr && !controller->IsWaitingOnTrigger()) controller->SetEnabled(true);
  }
  _controllersToActivate.clear();
}

void AIManager::RememberControllerForGameStart(AIController* controller) {
  if (controller != nullptr) _controllersToActivate.emplace_back(controller);
}
