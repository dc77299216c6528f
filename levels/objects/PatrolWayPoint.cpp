/*
 * Links a patrol point to its neighbours and draws the editor's bar to the next one. Each point
 * reports itself to the StealthAIManager on Awake and on destruction, and asks it for the plain
 * order of the route; the loop from the last point to the first is added here on top. The bar is
 * rebuilt from that answer on route events, on updates and on disabling, and refreshPreview
 * decides each time whether to create, move or remove it.
 */
#include "levels/objects/PatrolWayPoint.h"

#include "ai/behaviours/StealthAIManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "flow/GameFlowManager.h"

// Five fields are offered to the level editor, with the waiting time held to a minimum of 0. The
// bar's template isn't among them.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(PatrolWayPoint, void,
                                  ({VORNAK_FIELD(PatrolWayPoint, RouteName, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(PatrolWayPoint, TimeToWaitHere, IncludeInLevelEditor::AtLeast(0)),
                                    VORNAK_FIELD(PatrolWayPoint, ReverseDirection, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(PatrolWayPoint, LoopBackToStart, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(PatrolWayPoint, MatchRotationY, IncludeInLevelEditor::Plain())}),
                                  ({}))

void PatrolWayPoint::Awake() {
  if (StealthAIManager* stealth = StealthAIManager::Instance()) stealth->OnPatrolWayPointAdded(this);
}

PatrolWayPoint* PatrolWayPoint::GetNextWaypoint(bool evaluateLoop) const {
  if (LoopBackToStart && evaluateLoop) {
    PatrolWayPoint* first = GetFirstWayPoint();
    // A looping point that is itself the first has no other point to close to, so it goes on to
    // the manager's answer.
    if (first != this) return first;
  }
  const StealthAIManager* stealth = StealthAIManager::Instance();
  return stealth != nullptr ? stealth->GetNextWayPoint(this) : nullptr;
}

PatrolWayPoint* PatrolWayPoint::GetPreviousWaypoint(bool evaluateLoop) const {
  const StealthAIManager* stealth = StealthAIManager::Instance();
  if (PatrolWayPoint* previous = stealth != nullptr ? stealth->GetPreviousWayPoint(this) : nullptr) return previous;
  // Only a point with nothing before it gets here. Its predecessor is then the route's last point,
  // provided that one loops back.
  if (!evaluateLoop) return nullptr;
  PatrolWayPoint* last = GetLastEndPoint();
  return last != nullptr && last->LoopBackToStart ? last : nullptr;
}

// Walks with loop evaluation off. With it on, a closed route would have no start and the walk
// would never end; GetLastEndPoint does the same forwards.
PatrolWayPoint* PatrolWayPoint::GetFirstWayPoint() const {
  const PatrolWayPoint* point = this;
  while (PatrolWayPoint* previous = point->GetPreviousWaypoint(false)) point = previous;
  return const_cast<PatrolWayPoint*>(point);
}

PatrolWayPoint* PatrolWayPoint::GetLastEndPoint() const {
  const PatrolWayPoint* point = this;
  while (PatrolWayPoint* next = point->GetNextWaypoint(false)) point = next;
  return const_cast<PatrolWayPoint*>(point);
}

void PatrolWayPoint::Start() {
  if (GlobalEventManager* bus = GlobalEventManager::Instance()) {
    const auto refresh = GlobalEventManager::Callback::Bind(this, &PatrolWayPoint::refreshPreview);
    bus->AddEventListener(GlobalEvents::PatrolWayPointAdded, refresh);
    bus->AddEventListener(GlobalEvents::PatrolWayPointDestroyed, refresh);
    _hasAddedEventListeners = true;
  }
  refreshPreview();
}

void PatrolWayPoint::UpdateMe() {
  // The events cover added and destroyed points only, so a point that was merely moved is followed
  // from here.
  if (GameFlowManager::IsInEditorMode()) refreshPreview();
}

void PatrolWayPoint::OnDisable() {
  ManagedBehaviour::OnDisable();
  refreshPreview();
}

void PatrolWayPoint::OnDestroy() {
  if (_hasAddedEventListeners) {
    if (GlobalEventManager* bus = GlobalEventManager::Instance()) {
      // Bound to the same object and method as in Start, so that it names the listener added
      // there.
      const auto refresh = GlobalEventManager::Callback::Bind(this, &PatrolWayPoint::refreshPreview);
      bus->RemoveEventListener(GlobalEvents::PatrolWayPointAdded, refresh);
      bus->RemoveEventListener(GlobalEvents::PatrolWayPointDestroyed, refresh);
    }
    _hasAddedEventListeners = false;
  }
  if (engine::GameObject* bar = _routePreview.get()) engine::Destroy(bar);
  if (StealthAIManager* stealth = StealthAIManager::Instance()) stealth->OnPatrolWayPointDestroyed(this);
}

// The bar towards the next point, in the level editor only.
void PatrolWayPoint::refreshPreview() {
  if (!GameFlowManager::IsInEditorMode()) return;
  const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  if (transitions != nullptr && transitions->IsDisconnecting()) return;
  PatrolWayPoint* next = GetNextWaypoint(true);
  engine::GameObject* bar = _routePreview.get();
  if (bar == nullptr && next != nullptr && NextPatrolWayPointCubeTemplate != nullptr) {
    bar = engine::Instantiate(*NextPatrolWayPointCubeTemplate);
    _routePreview = bar;
  }
  if (bar == nullptr) return;
  if (next == nullptr || !gameObject()->activeInHierarchy()) {
    engine::Destroy(bar);
    _routePreview = nullptr;
    return;
  }
  const engine::Vector3 from = transform()->position();
  const engine::Vector3 to = next->transform()->position();
  const engine::Vector3 along = to - from;
  // Two points in the same place give no direction, so the bar keeps its old facing and gets
  // length 0.
  if (along.sqrMagnitude() > 0.0f) bar->transform()->SetForward(along);
  engine::Vector3 scale = bar->transform()->localScale();
  // The length goes into the z scale and the bar is centred between the points, which suits a
  // template one unit long: from z 0 to z 6 gives scale 6 at z 3.
  scale.z = along.magnitude();
  bar->transform()->SetLocalScale(scale);
  bar->transform()->SetPosition((from + to) * 0.5f);
}
