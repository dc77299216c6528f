#pragma once
// The chapter-two escape, in which a garbage robot snatches the player from
// the arena and carries him along the escape route over the city into the
// hideout. The carrying robot walks the route's travel points and then the
// hideout's, and reports its arrival at the hideout's entrance (the arena's
// light fades out) and the drop (the hideout's scene starts). When the robot
// picks the player up the chase music and the escape's fog come on.

#include <cstddef>
#include <vector>

#include "core/PooledTemplate.h"
#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "story/chapters/HideoutBuilding.h"
#include "story/chapters/SpeedingBuildingContainer.h"

class GarbageBotEscapeScene : public engine::Behaviour {
 public:
  // The robot's route over the city, in order.
  std::vector<engine::Ref<engine::Transform>> GarbageBotTravelPoints;
  // The parent of the points' markers, hidden at run time.
  engine::Ref<engine::GameObject> TravelPointsRoot;
  // The fade of the arena's light at the hideout.
  TweenHash LightDropHash;
  engine::Ref<::HideoutBuilding> HideoutBuilding;
  // The city streaming past below the route, and the pools of its buildings.
  engine::Ref<SpeedingBuildingContainer> CityBuildings;
  std::vector<PooledTemplate> CityBuildingPools;

  // The escape of the arena: a route from above the arena out over the city
  // to the hideout, whose shaft leads down into the room under it, and a
  // strip of city buildings streaming past below the route.
  static engine::Template MakeTemplate();

  // Called by the cutscene manager right after it makes the scene; the city
  // below fills its strip and starts scrolling.
  void Initialize();

  // The travel point at the current index; none past the end.
  engine::Transform* GetCurrentTravelTarget() const {
    return _currentTravelPointIndex < GarbageBotTravelPoints.size()
               ? GarbageBotTravelPoints[_currentTravelPointIndex].get()
               : nullptr;
  }
  // Advances without bound: past the end the target stays none.
  void AdvanceToNextTravelTarget() { ++_currentTravelPointIndex; }

  void OnGarbageRobotArrivedAtHideoutEntrance();
  void OnGarbageRobotDroppedPlayer();

  // What the carrying robot has reported so far.
  int GetTimesArrivedAtHideoutEntrance() const { return _timesArrivedAtHideoutEntrance; }
  int GetTimesPlayerDropped() const { return _timesPlayerDropped; }

 protected:
  // The escape of the level just loaded is the cutscene manager's.
  void Awake() override;
  void OnDestroy() override;

 private:
  void onEscapeBotPickedUpPlayer();

  std::size_t _currentTravelPointIndex = 0;
  int _timesArrivedAtHideoutEntrance = 0;
  int _timesPlayerDropped = 0;
  bool _hasAddedEventListeners = false;
};
