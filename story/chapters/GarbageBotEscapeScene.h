#pragma once
// The chapter-two escape, in which a garbage robot snatches the player from
// the arena and carries him along the escape route into the hideout. What is
// here so far: the route's travel points, which the carrying robot flies
// through in order, the hideout at the end of it, and the two moments the
// robot reports (at the hideout's entrance, and the player dropped); the
// scene's music, fog and light come with the story code.

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "story/chapters/HideoutBuilding.h"
#include "story/cutscenes/CutSceneManager.h"

class GarbageBotEscapeScene : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> TravelPoints;
  engine::Ref<::HideoutBuilding> HideoutBuilding;

  // The travel point at the current index; none past the end.
  engine::Transform* GetCurrentTravelTarget() const {
    return _currentIndex < TravelPoints.size() ? TravelPoints[_currentIndex].get() : nullptr;
  }
  void AdvanceToNextTravelTarget() { ++_currentIndex; }

  void OnGarbageRobotArrivedAtHideoutEntrance() { ++_timesArrivedAtHideoutEntrance; }
  void OnGarbageRobotDroppedPlayer() { ++_timesPlayerDropped; }

  int GetTimesArrivedAtHideoutEntrance() const { return _timesArrivedAtHideoutEntrance; }
  int GetTimesPlayerDropped() const { return _timesPlayerDropped; }

 protected:
  // The escape of the level just loaded is the cutscene manager's.
  void Awake() override { CutSceneManager::SetGarbageBotEscapeScene(this); }

 private:
  std::size_t _currentIndex = 0;
  int _timesArrivedAtHideoutEntrance = 0;
  int _timesPlayerDropped = 0;
};
