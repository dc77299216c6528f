#pragma once
// The level objects that begin and end the last chapter's space combat. The
// starter gives the world zero gravity and makes the player's cruiser at its
// own place when one of its trigger zones fires on the server (the level's
// animation then flies the camera to the bridge and back and hands the ship
// over); the stopper restores gravity and brings the player's robot back.
// Clients, workshop challenges and workshop levels ignore both.

#include "levels/triggers/SimpleTriggerReceiver.h"

class SpaceCombatStarter : public SimpleTriggerReceiver {
 public:
  bool DestroyExistingPlayer = false;
  float ReparentCameraTime = 1.0f;

  void ActivatePlayerShip();
  void AnimateCameraToBridge();
  void AnimateCameraToPlayer();

  VORNAK_LEVEL_EDITOR_FIELDS(SpaceCombatStarter)

 protected:
  void activateFromTrigger() override;
};

class SpaceCombatStopper : public SimpleTriggerReceiver {
 public:
  bool DestroyPlayerShip = false;

  void StopSpaceCombatAndSpawnPlayerRobot() { activateFromTrigger(); }

  VORNAK_LEVEL_EDITOR_FIELDS(SpaceCombatStopper)

 protected:
  void activateFromTrigger() override;
};

// Whether a space-combat level object acts here: on the server, outside workshop play.
bool SpaceCombatLevelObjectsActHere();
