#pragma once
// The hideout of the story, where a garbage bot drops the player into a
// shaft. What is here so far: the points the carrying garbage bot flies
// through to the shaft, and the call that starts the hideout scene, which
// notes the dropped player and tells the escape robots that the player is in
// the shaft ("PlayerEnteredHideoutShaft"); the scene itself comes with the
// story code.

#include <cstddef>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class FirstPersonMover;

class HideoutBuilding : public engine::Behaviour {
 public:
  // The way into the shaft, in order.
  std::vector<engine::Ref<engine::Transform>> TravelPoints;

  // The travel point at the current index; none past the end.
  engine::Transform* GetCurrentTravelTarget() const {
    return _currentTravelPointIndex < TravelPoints.size() ? TravelPoints[_currentTravelPointIndex].get() : nullptr;
  }
  // The escape robot moves on to the next point.
  void AdvanceToNextTravelTarget() { ++_currentTravelPointIndex; }

  // Starts the hideout scene for the player dropped into the shaft.
  void OnPlayerDroppedByGarbageBot(FirstPersonMover* player) {
    _droppedPlayer = player;
    ++_timesDropped;
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::PlayerEnteredHideoutShaft);
  }
  FirstPersonMover* GetDroppedPlayer() const { return _droppedPlayer.get(); }
  int GetTimesDropped() const { return _timesDropped; }

 private:
  std::size_t _currentTravelPointIndex = 0;
  engine::Ref<FirstPersonMover> _droppedPlayer;
  int _timesDropped = 0;
};
