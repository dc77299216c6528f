#pragma once
// The scene's overview of computer-driven robots, and the binding of robots
// and level receivers to trigger zones.
//
// What is here so far: how many AI robots target a given robot; binding
// receivers and spawned robots to the zones of the active scene, the zone
// picker of the inspector, and switching enemy AI off and on; the AI's
// stealth and scheduling come with the AI code.

#include <string>
#include <vector>

#include "ai/AIController.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "levels/objects/InspectorOptions.h"
#include "robots/CharacterTracker.h"

class ITriggerActivationReceiver;

class AIManager : public Singleton<AIManager> {
 public:
  // The living robots whose enabled AI targets `character` (0 without a registry).
  int GetNumEnemiesTargetingCharacter(const Character* character) const {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker == nullptr || character == nullptr) return 0;
    int count = 0;
    for (Character* robot : tracker->GetAllLivingCharacters()) {
      const AIController* ai = robot != nullptr ? robot->GetComponent<AIController>() : nullptr;
      if (ai != nullptr && ai->enabled() && ai->GetTargetOpponent() == character) ++count;
    }
    return count;
  }

  // For each id in order, adds the receiver to every trigger zone of the
  // active scene (inactive ones included) whose zone id equals it.
  static void AddReceiverToTriggerZones(ITriggerActivationReceiver* receiver, const std::vector<std::string>& zoneIDs);
  // One option per trigger zone of the active scene (inactive ones included)
  // except the one with the given id: its display name and its zone id,
  // sorted by display name (code-point order).
  static std::vector<ToggleListOption> GetEnableAIZoneIDOptions(const std::string* zoneIDToExclude = nullptr);
  // Binds a spawned robot's controller to the zones: it is added to every
  // zone with one of the ids and marked waiting.
  static void SetUpTriggerZones(Character* spawnedCharacter, const std::vector<std::string>& zoneIDs);

  // Switches off the AI controller of every enemy robot and remembers it for
  // the next game start.
  void DeactivateEnemyAI();
  // Enables every remembered controller that does not wait on a trigger,
  // then forgets them.
  void ActivateEnemyAI();
  void RememberControllerForGameStart(AIController* controller);
  void ClearPlayerTeamOverrideMoveTarget() { _hasPlayerTeamOverrideMoveTarget = false; }
  bool HasPlayerTeamOverrideMoveTarget() const { return _hasPlayerTeamOverrideMoveTarget; }
  void SetPlayerTeamOverrideMoveTarget() { _hasPlayerTeamOverrideMoveTarget = true; }

 private:
  std::vector<engine::Ref<AIController>> _controllersToActivate;
  bool _hasPlayerTeamOverrideMoveTarget = false;
};
