#pragma once
// The scene's overview of computer-driven robots: it decides when enemy AI is
// switched on and off (the activation queue), keeps how many AIs target each
// robot, holds the place the player's allies are sent to, and ties level
// objects and spawned robots to the level's trigger zones by zone id.

#include <string>
#include <unordered_map>
#include <vector>

#include "ai/controllers/AIController.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "levels/objects/InspectorOptions.h"

namespace engine {
class Transform;
}
class Character;
class ITriggerActivationReceiver;
class LevelEditorBaseTrigger;
class SpawnPoint;

class AIManager : public Singleton<AIManager> {
 public:
  // Period of the full rebuild of the target counts (seconds; 0: every frame).
  float AITargetCountRefreshInterval = 1.0f;

  // The manager as the scene holds it, tuned from data/templates/AIManager.json.
  static engine::Template MakeTemplate();
  void ApplyValues(const engine::TemplateValues& values);

  // ---- activation queue

  // A robot placed by a level's spawn point: its AI is switched off and
  // queued, and tied to the spawn point's activation trigger if it has one.
  void OnEnemySpawnedFromSpawnPoint(engine::Transform* spawnedEnemy, const SpawnPoint* spawnPoint);
  // A robot spawned during play: switched off, queued when the mode wakes AI
  // at game start, and switched on at once when enemies spawn active now.
  void OnEnemySpawnedWhileCombatActive(engine::Transform* spawnedEnemy);
  // Ties the robot (and its rider) to every trigger zone with one of the ids;
  // nothing for an empty list or one starting with the empty id.
  static void SetUpTriggerZones(engine::Transform* spawnedEnemy, const std::vector<std::string>& triggerZoneIDs);
  // Switches off every living enemy's AI and queues it.
  void DeactivateEnemyAI();
  // Enables every queued AI that neither waits on a trigger nor is held by a
  // stealth controller, then empties the queue.
  void ActivateEnemyAI();
  // As ActivateEnemyAI, but only the AIs that once waited on a trigger.
  void ActivateEnemiesWhoWerePreviouslyActivated();
  void OnAIControllerDestroyed(AIController* controller);

  // ---- target counts

  int GetNumEnemiesTargetingCharacter(const Character* character) const;
  void OnStartedToTargetCharacter(Character* character);
  // Never drops a count below 0.
  void OnStoppedTargetingCharacter(Character* character);
  // Rebuilds the counts from the living robots' AI targets now.
  void RebuildTargetCounts();

  // ---- the place the player's allies go to

  void SetPlayerTeamOverrideMoveTarget(engine::Transform* target);
  void ClearPlayerTeamOverrideMoveTarget() { _playerTeamMoveTarget = nullptr; }
  bool HasPlayerTeamOverrideMoveTarget() const { return static_cast<bool>(_playerTeamMoveTarget); }
  engine::Transform* GetPlayerTeamOverrideMoveTarget() const { return _playerTeamMoveTarget.get(); }

  // ---- trigger zones

  // For each id in order, adds the receiver to every trigger zone of the
  // active scene (inactive ones included) whose zone id equals it.
  static void AddReceiverToTriggerZones(ITriggerActivationReceiver* receiver, const std::vector<std::string>& zoneIDs);
  // One option per trigger zone of the active scene (inactive ones included)
  // except those with the given id: its display name and its zone id, sorted
  // by display name in byte order.
  static std::vector<ToggleListOption> GetEnableAIZoneIDOptions(const std::string* zoneIDToExclude = nullptr);

 protected:
  void Update() override;

 private:
  static std::vector<LevelEditorBaseTrigger*> GetAllTriggers();
  static void tieToTrigger(AIController* controller, LevelEditorBaseTrigger* trigger);

  std::vector<engine::Ref<AIController>> _aiControllersToActivateOnGameStart;
  std::unordered_map<const Character*, int> _aiEnemyTargetCounts;
  float _nextTargetCountRefresh = 0.0f;
  engine::Ref<engine::Transform> _playerTeamMoveTarget;
};
