/*
 * Runs the stealth behaviours for as long as the combat controller is off, and hands over to it
 * through EnableCombatController. Initialize stores the combat controller and the robot and starts
 * with the behaviours stopped; Step then decides anew whether the base step, and with it the
 * behaviours, may run.
 */
#include "ai/behaviours/StealthGameEnemyAIController.h"

#include "ai/behaviours/LevelEnemySpawnerStealthEnabler.h"
#include "engine/net/NetSession.h"
#include "robots/FirstPersonMover.h"

void StealthGameEnemyAIController::Initialize(AIController* combatAIController, FirstPersonMover* targetCharacter,
                                              const LevelEnemySpawnerStealthEnabler* stealthEnabler,
                                              float playerRangeToStartMove) {
  if (stealthEnabler != nullptr) {
    _instantActivationRange = stealthEnabler->InstantActivationRange;
    _sightRange = stealthEnabler->SightRange;
    _patrolRouteName = stealthEnabler->PatrolRouteName;
  }
  _combatController = combatAIController;
  _playerRangeToStartMove = playerRangeToStartMove;
  _shouldRunStealthBehaviours = false;
  _character = targetCharacter;
  setFirstPersonMover(targetCharacter);
  if (combatAIController != nullptr) combatAIController->SetHasStealthControllerControllingActivation();
  tryInitializeAIBehaviours();
}

void StealthGameEnemyAIController::EnableCombatController() {
  _shouldRunStealthBehaviours = false;
  if (AIController* combat = _combatController.get()) combat->SetEnabled(true);
  FirstPersonMover* robot = mover();
  if (robot != nullptr && robot->HasCharacterRiding()) {
    // The rider's AI is woken along with the robot that carries it.
    if (FirstPersonMover* rider = robot->characterRidingUs.get()) rider->ActivateAI();
  }
}

void StealthGameEnemyAIController::Step() {
  // Without a combat controller the flag keeps its last value, which is false after Initialize.
  if (const AIController* combat = _combatController.get()) {
    const Character* robot = _character.get();
    // Without a running network session the local game counts as the server; clients do not run
    // the behaviours.
    const bool server = !engine::net::Network::IsRunning() || engine::net::Network::IsServer();
    _shouldRunStealthBehaviours =
        server && robot != nullptr && robot->IsAlive() && !combat->enabled() && !robot->IsMainPlayer();
  }
  if (!_shouldRunStealthBehaviours) return;
  AIComposableBehaviourController::Step();
}
