/*
 * Decides when enemy AIs start and keeps count of how many robots target each character. Spawning
 * switches a controller off and queues it, and the two Activate methods empty that queue, passing
 * over controllers that a trigger or stealth controller will start. AIController reports each
 * change of opponent here, and Update rebuilds the counts from the living robots at an interval.
 * The rest links robots and receivers to trigger zones by ID and holds the move target of the
 * player's team.
 */
#include "ai/controllers/AIManager.h"

#include <algorithm>

#include "ai/controllers/AIController.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/SpawnPoint.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

engine::Template AIManager::MakeTemplate() {
  return engine::Template("AIManager", [](engine::GameObject& root, const engine::TemplateValues& values) {
    root.AddComponent<AIManager>()->ApplyValues(values);
  });
}

void AIManager::ApplyValues(const engine::TemplateValues& values) {
  // The current value is passed as the default, so a template without this entry leaves it
  // unchanged.
  AITargetCountRefreshInterval = values.GetFloat("AITargetCountRefreshInterval", AITargetCountRefreshInterval);
}

// ---------------------------------------------------------------- activation queue

namespace {
AIController* ControllerOf(engine::Transform* robot) {
  return robot != nullptr ? robot->gameObject()->GetComponent<AIController>() : nullptr;
}
}  // namespace

// Links both sides: the trigger learns whom to start, and the waiting flag makes the queue pass
// the robot over. A null on either side does nothing, so callers may hand in a missing rider or
// trigger.
void AIManager::tieToTrigger(AIController* controller, LevelEditorBaseTrigger* trigger) {
  if (controller == nullptr || trigger == nullptr) return;
  trigger->AddControllerToActivate(controller);
  controller->SetWaitingOnTrigger(true);
}

void AIManager::OnEnemySpawnedFromSpawnPoint(engine::Transform* spawnedEnemy, const SpawnPoint* spawnPoint) {
  AIController* controller = ControllerOf(spawnedEnemy);
  if (controller == nullptr) return;
  controller->SetEnabled(false);
  // Queued even when a trigger is tied below; the waiting flag is checked when the queue is
  // emptied, not here.
  _aiControllersToActivateOnGameStart.emplace_back(controller);
  if (spawnPoint != nullptr) tieToTrigger(controller, spawnPoint->ActivationTrigger.get());
}

void AIManager::OnEnemySpawnedWhileCombatActive(engine::Transform* spawnedEnemy) {
  AIController* controller = ControllerOf(spawnedEnemy);
  if (controller == nullptr) return;
  controller->SetEnabled(false);
  // The two questions are independent, so a robot can be queued for the game start and also be
  // switched on at once.
  if (GameModeManager::ShouldActivateAIOnGameStart()) _aiControllersToActivateOnGameStart.emplace_back(controller);
  if (GameModeManager::ShouldEnemiesSpawnActive()) controller->SetEnabled(true);
}

void AIManager::SetUpTriggerZones(engine::Transform* spawnedEnemy, const std::vector<std::string>& triggerZoneIDs) {
  // The first ID decides: if it is blank, the list counts as naming no zones.
  if (triggerZoneIDs.empty() || triggerZoneIDs.front().empty()) return;
  AIController* controller = ControllerOf(spawnedEnemy);
  if (controller == nullptr) return;
  AIController* riderController = nullptr;
  // The rider has an AI of its own and must wait for the same triggers, or it would start fighting
  // while its mount still stands idle.
  if (const auto* mount = spawnedEnemy->gameObject()->GetComponent<FirstPersonMover>()) {
    if (const FirstPersonMover* rider = mount->characterRidingUs.get())
      riderController = rider->GetComponent<AIController>();
  }
  const std::vector<LevelEditorBaseTrigger*> triggers = GetAllTriggers();
  for (const std::string& id : triggerZoneIDs) {
    for (LevelEditorBaseTrigger* trigger : triggers) {
      // Several triggers may share an ID, and the robot is tied to each of them, so the loop goes
      // on after a match.
      if (trigger->ZoneID != id) continue;
      tieToTrigger(controller, trigger);
      tieToTrigger(riderController, trigger);
    }
  }
}

void AIManager::DeactivateEnemyAI() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  for (Character* enemy : tracker->GetEnemyCharacters()) {
    AIController* controller = enemy->GetComponent<AIController>();
    if (controller == nullptr) continue;
    controller->SetEnabled(false);
    // Queued without regard to whether it was running before, so the next activation may start it
    // either way.
    _aiControllersToActivateOnGameStart.emplace_back(controller);
  }
}

void AIManager::ActivateEnemyAI() {
  // Enabling may run code that queues again; work on the queue as it was.
  std::vector<engine::Ref<AIController>> queue;
  queue.swap(_aiControllersToActivateOnGameStart);
  for (const engine::Ref<AIController>& handle : queue) {
    AIController* controller = handle.get();
    // A controller passed over here has left the queue for good; from then on its trigger or
    // stealth controller has to switch it on. Robots destroyed in the meantime give a null handle.
    if (controller != nullptr && !controller->IsWaitingOnTriggerOrHasStealthController()) controller->SetEnabled(true);
  }
}

// Starts only robots that once waited for a trigger and no longer do. The queue is emptied all the
// same, so a robot that never waited stays off and a later ActivateEnemyAI won't find it unless it
// is queued again.
void AIManager::ActivateEnemiesWhoWerePreviouslyActivated() {
  std::vector<engine::Ref<AIController>> queue;
  queue.swap(_aiControllersToActivateOnGameStart);
  for (const engine::Ref<AIController>& handle : queue) {
    AIController* controller = handle.get();
    if (controller != nullptr && !controller->IsWaitingOnTriggerOrHasStealthController() &&
        controller->HasEverWaitedForATrigger())
      controller->SetEnabled(true);
  }
}

// Called from the controller's own OnDestroy; removes at most one entry.
void AIManager::OnAIControllerDestroyed(AIController* controller) {
  const auto found =
      std::find_if(_aiControllersToActivateOnGameStart.begin(), _aiControllersToActivateOnGameStart.end(),
                   [controller](const engine::Ref<AIController>& c) { return c.get() == controller; });
  if (found != _aiControllersToActivateOnGameStart.end()) _aiControllersToActivateOnGameStart.erase(found);
}

// ---------------------------------------------------------------- target counts

int AIManager::GetNumEnemiesTargetingCharacter(const Character* character) const {
  // Looks the character up without inserting, so asking about an untargeted robot doesn't grow the
  // map.
  const auto found = _aiEnemyTargetCounts.find(character);
  return found != _aiEnemyTargetCounts.end() ? found->second : 0;
}

void AIManager::OnStartedToTargetCharacter(Character* character) {
  if (character != nullptr) ++_aiEnemyTargetCounts[character];
}

void AIManager::OnStoppedTargetingCharacter(Character* character) {
  if (character == nullptr) return;
  const auto found = _aiEnemyTargetCounts.find(character);
  // Stops at 0, because a stop may be reported for a character whose entry has been cleared or
  // zeroed since.
  if (found != _aiEnemyTargetCounts.end() && found->second > 0) --found->second;
}

void AIManager::RebuildTargetCounts() {
  // Zeroing in place keeps the map's nodes, so a steady rebuild allocates nothing.
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // Entries of robots long gone are dropped once they outnumber the living.
  const std::size_t living = tracker != nullptr ? tracker->GetAllLivingCharacters().size() : 0;
  // With 10 living robots the map is cleared once it holds more than 36 entries; the 16 spare
  // places keep small fights from clearing it again and again.
  if (_aiEnemyTargetCounts.size() > 2 * living + 16) _aiEnemyTargetCounts.clear();
  for (auto& entry : _aiEnemyTargetCounts) entry.second = 0;
  if (tracker == nullptr) return;
  for (const engine::Ref<Character>& handle : tracker->GetAllLivingCharacters()) {
    const Character* robot = handle.get();
    const AIController* ai = robot != nullptr ? robot->GetComponent<AIController>() : nullptr;
    if (ai == nullptr) continue;
    // Counts from what each living robot targets now, on either team, which corrects whatever the
    // single reports have let drift.
    if (const Character* opponent = ai->GetTargetOpponentCharacter()) ++_aiEnemyTargetCounts[opponent];
  }
}

void AIManager::Update() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  // Before the round starts the counts change only through the single reports.
  if (flow == nullptr || !flow->HasRoundStarted()) return;
  const float now = engine::Time::time();
  if (now <= _nextTargetCountRefresh) return;
  RebuildTargetCounts();
  _nextTargetCountRefresh = now + AITargetCountRefreshInterval;
}

// ---------------------------------------------------------------- allies' move target

void AIManager::SetPlayerTeamOverrideMoveTarget(engine::Transform* target) {
  // Robots of the player's team read the target at their next refresh, so the change can take up
  // to about two seconds to show. Null sends them back to choosing opponents.
  _playerTeamMoveTarget = target;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::PlayerTeamOverrideMoveTargetSet);
}

// ---------------------------------------------------------------- trigger zones

std::vector<LevelEditorBaseTrigger*> AIManager::GetAllTriggers() {
  return LevelEditorBaseTrigger::ZonesInActiveScene();
}

void AIManager::AddReceiverToTriggerZones(ITriggerActivationReceiver* receiver,
                                          const std::vector<std::string>& zoneIDs) {
  if (receiver == nullptr || zoneIDs.empty()) return;
  // Every receiver of a level registers as it starts: walk the zones in place
  // rather than listing them for each one.
  const engine::Scene* active = &engine::SceneManager::GetActiveScene();
  for (LevelEditorBaseTrigger* zone : LevelEditorBaseTrigger::AllZones()) {
    for (const std::string& id : zoneIDs) {
      if (zone->ZoneID != id) continue;
      const engine::GameObject* object = zone->gameObject();
      // AllZones isn't limited to one scene, so a zone with the right ID in another scene must be
      // left out here.
      if (object != nullptr && object->scene() == active) zone->AddTriggerReceiverToActivate(receiver);
    }
  }
}

std::vector<ToggleListOption> AIManager::GetEnableAIZoneIDOptions(const std::string* zoneIDToExclude) {
  std::vector<ToggleListOption> options;
  for (const LevelEditorBaseTrigger* zone : GetAllTriggers()) {
    // A null pointer excludes nothing. Zones that share an ID each give an option of their own.
    if (zoneIDToExclude != nullptr && zone->ZoneID == *zoneIDToExclude) continue;
    options.emplace_back(zone->ZoneID, zone->DisplayName);
  }
  // A stable sort keeps zones with the same display name in the order they were listed.
  std::stable_sort(options.begin(), options.end(), [](const ToggleListOption& a, const ToggleListOption& b) {
    return a.DisplayName < b.DisplayName;  // byte order of UTF-8 is code-point order
  });
  return options;
}
