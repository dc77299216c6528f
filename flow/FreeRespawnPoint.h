#pragma once
// A level object that gives the player a new robot without spending a clone:
// while it is active in the scene, the main player's death is followed, two
// seconds later, by a new main robot standing on it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class FreeRespawnPoint : public engine::Behaviour {
 public:
  // Shown at the point as the robot appears (none: no effect).
  engine::Template SpawnLightEffect;
  // The audio library entry played at the point.
  std::string SpawnSound = "ActivateClone";

  // The first free respawn point active in the scene, or none.
  static FreeRespawnPoint* FindActive();
  // Starts the respawn on this point.
  void WaitThenRespawnHumanHere();

 private:
  engine::Routine waitThenRespawn();
};
