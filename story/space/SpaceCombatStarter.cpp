/*
 * Turns trigger firings and animation calls into requests to the shared space-combat manager. The
 * starter's trigger has the manager make the cruiser; the camera methods then fetch that ship back
 * from the manager, since the starter keeps no pointer to it. The animation therefore has to fire
 * the trigger before it calls them, or they find no ship and do nothing. Without a manager, all of
 * these calls do nothing.
 */
#include "story/space/SpaceCombatStarter.h"

#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/SpaceCombatManager.h"

// The animation methods are exposed by name here so that level animations can call them on the
// object.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    SpaceCombatStarter, SimpleTriggerReceiver,
    ({VORNAK_FIELD(SpaceCombatStarter, DestroyExistingPlayer, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(SpaceCombatStarter, ReparentCameraTime, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(SpaceCombatStarter, ActivatePlayerShip, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(SpaceCombatStarter, AnimateCameraToBridge, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(SpaceCombatStarter, AnimateCameraToPlayer, CallFromAnimation{})}))

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    SpaceCombatStopper, SimpleTriggerReceiver,
    ({VORNAK_FIELD(SpaceCombatStopper, DestroyPlayerShip, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(SpaceCombatStopper, StopSpaceCombatAndSpawnPlayerRobot, CallFromAnimation{})}))

bool SpaceCombatLevelObjectsActHere() {
  // All three conditions must hold, so a server running a workshop challenge still ignores the
  // triggers.
  return engine::net::Network::IsServer() && !GameModeManager::IsWorkshopChallenge() &&
         !GameModeManager::IsPlayingWorkshopLevel();
}

void SpaceCombatStarter::activateFromTrigger() {
  if (!SpaceCombatLevelObjectsActHere()) return;
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance())
    manager->SpawnPlayerBattleCruiser(transform(), DestroyExistingPlayer);
}

// Unlike the trigger, this does not ask SpaceCombatLevelObjectsActHere; it passes straight to the
// manager.
void SpaceCombatStarter::ActivatePlayerShip() {
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance())
    manager->ActivateSpawnedPlayerShip(ReparentCameraTime);
}

void SpaceCombatStarter::AnimateCameraToBridge() {
  const SpaceCombatManager* manager = SpaceCombatManager::Instance();
  // A missing manager and a ship not yet spawned both end up as null here and skip the animation.
  if (BattleCruiserController* ship = manager != nullptr ? manager->GetLastPlayerShipSpawned() : nullptr)
    ship->PlayCameraBridgeIntroAnimation();
}

void SpaceCombatStarter::AnimateCameraToPlayer() {
  const SpaceCombatManager* manager = SpaceCombatManager::Instance();
  if (BattleCruiserController* ship = manager != nullptr ? manager->GetLastPlayerShipSpawned() : nullptr)
    ship->PlayCameraBackToShipAnimation();
}

void SpaceCombatStopper::activateFromTrigger() {
  if (!SpaceCombatLevelObjectsActHere()) return;
  // The robot appears at the stopper's own transform, and the animation method takes this same
  // path, server check included.
  if (SpaceCombatManager* manager = SpaceCombatManager::Instance())
    manager->SpawnPlayerRobotAndStopSpaceCombat(transform(), DestroyPlayerShip);
}
