#pragma once
// The stealth AI's bookkeeping of patrol routes: the way points of the scene
// in the order they were added, grouped by route name.
//
// What is here so far: the route list and its neighbour queries, and the
// events way points raise when they come and go; the stealth behaviour, the
// patrols and the alert states come with the AI code.

#include <algorithm>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "levels/objects/PatrolWayPoint.h"

class StealthAIManager : public Singleton<StealthAIManager> {
 public:
  void Initialize() {}

  void OnPatrolWayPointAdded(PatrolWayPoint* wayPoint) {
    if (std::find(_wayPoints.begin(), _wayPoints.end(), wayPoint) == _wayPoints.end()) _wayPoints.push_back(wayPoint);
    if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::PatrolWayPointAdded);
  }
  void OnPatrolWayPointDestroyed(PatrolWayPoint* wayPoint) {
    std::erase(_wayPoints, wayPoint);
    if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::PatrolWayPointDestroyed);
  }
  // The next (previous) active way point of the same route in list order;
  // none at the end (start).
  PatrolWayPoint* GetNextWayPoint(const PatrolWayPoint* wayPoint) const { return neighbour(wayPoint, +1); }
  PatrolWayPoint* GetPreviousWayPoint(const PatrolWayPoint* wayPoint) const { return neighbour(wayPoint, -1); }

 private:
  PatrolWayPoint* neighbour(const PatrolWayPoint* wayPoint, int step) const {
    const auto at = std::find(_wayPoints.begin(), _wayPoints.end(), wayPoint);
    if (at == _wayPoints.end()) return nullptr;
    auto i = static_cast<long>(at - _wayPoints.begin()) + step;
    for (; i >= 0 && i < static_cast<long>(_wayPoints.size()); i += step) {
      PatrolWayPoint* other = _wayPoints[static_cast<std::size_t>(i)];
      if (other->RouteName == wayPoint->RouteName && other->gameObject()->activeInHierarchy()) return other;
    }
    return nullptr;
  }
  std::vector<PatrolWayPoint*> _wayPoints;
};
