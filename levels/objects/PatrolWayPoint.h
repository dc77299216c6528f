#pragma once
// One point of a named patrol route. The stealth AI keeps the order of a
// route; a point answers its neighbours, closing the loop from a point marked
// to loop back, and in the level editor shows a bar towards the next point.

#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/core/Ref.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

class PatrolWayPoint : public ManagedBehaviour, public IHasLevelEditorFields {
 public:
  std::string RouteName;
  float TimeToWaitHere = 0.0f;
  bool ReverseDirection = false;
  bool LoopBackToStart = false;
  bool MatchRotationY = false;
  // The preview bar's template (set on the way point's template).
  const engine::Template* NextPatrolWayPointCubeTemplate = nullptr;

  PatrolWayPoint* GetNextWaypoint(bool evaluateLoop) const;
  PatrolWayPoint* GetPreviousWaypoint(bool evaluateLoop) const;
  PatrolWayPoint* GetFirstWayPoint() const;
  PatrolWayPoint* GetLastEndPoint() const;
  bool HasPatrolRouteName() const { return !RouteName.empty(); }
  engine::GameObject* RoutePreview() const { return _routePreview.get(); }

  void UpdateMe() override;
  VORNAK_LEVEL_EDITOR_FIELDS(PatrolWayPoint)

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void refreshPreview();
  engine::Ref<engine::GameObject> _routePreview;
  bool _hasAddedEventListeners = false;
};
