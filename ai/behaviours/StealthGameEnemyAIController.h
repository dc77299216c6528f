#pragma once
// The stealth layer of a stealth enemy: a second, composable controller on a
// child of the robot that holds the robot's own combat controller off and
// runs the search and patrol behaviours until the robot notices the player;
// then it switches the combat controller on and stands aside for good. It
// decides on the server only; peers follow the replicated search state.

#include <string>

#include "ai/behaviours/AIComposableBehaviourController.h"
#include "engine/core/Ref.h"

class FirstPersonMover;
class LevelEnemySpawnerStealthEnabler;

class StealthGameEnemyAIController : public AIComposableBehaviourController {
 public:
  // Takes the robot's combat controller, the robot itself, the enabler's
  // ranges and route and the spawner's start-moving range; holds the combat
  // controller off and creates the behaviours.
  void Initialize(AIController* combatAIController, FirstPersonMover* targetCharacter,
                  const LevelEnemySpawnerStealthEnabler* stealthEnabler, float playerRangeToStartMove);
  // The robot noticed the player: combat starts (and its rider's AI).
  void EnableCombatController();

  float GetPlayerRangeToStartMove() const { return _playerRangeToStartMove; }
  float GetInstantActivationRange() const { return _instantActivationRange; }
  const std::string& GetPatrolRouteName() const { return _patrolRouteName; }
  float GetSightRange() const { return _sightRange; }
  AIController* GetCombatController() const { return _combatController.get(); }
  bool IsRunningStealthBehaviours() const { return _shouldRunStealthBehaviours; }

  void Step() override;

 protected:
  // The stealth layer raises no enabled event of its own: only the combat
  // controller's switching on counts as the robot's AI coming on.
  void OnEnable() override {}

 private:
  engine::Ref<AIController> _combatController;
  bool _shouldRunStealthBehaviours = false;
  float _instantActivationRange = 30.0f;
  float _sightRange = 120.0f;
  std::string _patrolRouteName;
  float _playerRangeToStartMove = 0.0f;
};
