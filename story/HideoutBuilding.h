#pragma once
// The hideout of the story, where a garbage bot drops the player into a
// shaft. What is here so far: the call that starts the hideout scene, which
// notes the dropped player; the scene itself comes with the story code.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class FirstPersonMover;

class HideoutBuilding : public engine::Behaviour {
 public:
  // Starts the hideout scene for the player dropped into the shaft.
  void OnPlayerDroppedByGarbageBot(FirstPersonMover* player) {
    _droppedPlayer = player;
    ++_timesDropped;
  }
  FirstPersonMover* GetDroppedPlayer() const { return _droppedPlayer.get(); }
  int GetTimesDropped() const { return _timesDropped; }

 private:
  engine::Ref<FirstPersonMover> _droppedPlayer;
  int _timesDropped = 0;
};
