/*
 * Schedules and runs rebuilds of the navigation mesh and supplies its geometry and links. Level
 * events only set a flag; LateUpdate turns it into a RefreshMesh routine, which fits the bounds,
 * hands over the links and polls the scan frame by frame. Smaller region updates share the same
 * mesh and are polled by their own routine unless a full rebuild is already doing so. The busy
 * flags keep the two routines from being started twice.
 */
#include "ai/behaviours/PathfindingManager.h"

#include <cstdint>
#include <optional>

#include "ai/controllers/AIPathfindingLink.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelSectionManager.h"
#include "robots/Tags.h"

using engine::Bounds;
using engine::Vector3;
using engine::navigation::NavGeometry;
using engine::navigation::NavLink;

PathfindingManager::PathfindingManager() = default;

void PathfindingManager::Awake() {
  Singleton<PathfindingManager>::Awake();
  // Set in Awake so that the mesh has its geometry source before anything started later asks for a
  // scan.
  _navMesh.SetGeometrySource(&PathfindingManager::CollectGeometry);
}

void PathfindingManager::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto refresh =
        GlobalEventManager::Callback::Bind(this, &PathfindingManager::RefreshPathfindingAfterLevelChange);
    events->AddEventListener(GlobalEvents::SectionMadeVisible, refresh);
    events->AddEventListener(GlobalEvents::LevelEditorElevatorDoorsFullyOpened, refresh);
    _hasAddedListeners = true;
  }
}

void PathfindingManager::OnDestroy() {
  if (!_hasAddedListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto refresh =
        GlobalEventManager::Callback::Bind(this, &PathfindingManager::RefreshPathfindingAfterLevelChange);
    events->RemoveEventListener(GlobalEvents::SectionMadeVisible, refresh);
    events->RemoveEventListener(GlobalEvents::LevelEditorElevatorDoorsFullyOpened, refresh);
  }
  _hasAddedListeners = false;
}

bool PathfindingManager::LevelUsesPathfinding() { return GameModeManager::UsesPathfinding(); }

void PathfindingManager::RefreshPathfindingAfterLevelChange() {
  // Only a flag is set, so several events in one frame lead to a single rebuild.
  if (LevelUsesPathfinding() && !GameFlowManager::IsInEditorMode()) _shouldRefreshNextFrame = true;
}

void PathfindingManager::LateUpdate() {
  // Path requests are polled each frame, whether or not a rebuild is due.
  _pathRequests.Poll();
  if (!_shouldRefreshNextFrame) return;
  // Cleared before the routine starts, so a request made from then on is kept for the next frame.
  _shouldRefreshNextFrame = false;
  StartRoutine(RefreshMesh());
}

Bounds PathfindingManager::BoundsForMeshes(const std::vector<ObjectPlacedInLevel*>& visibleObjects) {
  const Bounds start(Vector3(1.0f, 1.0f, 1.0f), Vector3(1.0f, 1.0f, 1.0f));
  Bounds bounds = start;
  const auto same = [](const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-5f * 1e-5f; };
  for (const ObjectPlacedInLevel* object : visibleObjects) {
    if (object == nullptr) continue;
    const std::optional<Bounds> own = object->GetGlobalRendererBounds();
    if (!own) continue;
    // The starting box is only a placeholder that the first real bounds replace. Encapsulating
    // from it would stretch the result back to (1, 1, 1): a lone object at x = 100 would give a
    // box about 100 units long.
    if (same(bounds.center(), start.center()) && same(bounds.extents(), start.extents()))
      bounds = *own;
    else
      bounds.Encapsulate(*own);
  }
  return bounds;
}

engine::Routine PathfindingManager::RefreshMesh() {
  // A request while a rebuild runs is kept for one more rebuild after it.
  if (_isRefreshing) {
    // Any number of requests during one pass adds up to a single further pass.
    _rescanPending = true;
    co_return;
  }
  _isRefreshing = true;
  do {
    // Reset at the top of the pass, before the level is measured, so a change that comes later
    // triggers another pass.
    _rescanPending = false;
    const LevelSectionManager* sections = LevelSectionManager::Instance();
    Bounds bounds =
        BoundsForMeshes(sections != nullptr ? sections->GetVisibleObjects() : std::vector<ObjectPlacedInLevel*>{});
    bounds.Expand(_navMesh.settings.walkableHeight);
    _navMesh.forcedBoundsCenter = bounds.center();
    _navMesh.forcedBoundsSize = bounds.size();
    // Links are collected afresh for each pass, because this also refills the table GetLink reads;
    // the ids in the mesh and in the table have to match.
    _navMesh.SetLinks(CollectLinks());
    _navMesh.BeginScan();
    // Counts rebuilds as they begin, not as they finish.
    ++_rebuildCount;
    while (_navMesh.PollScan()) co_await engine::Wait::NextFrame();
    // IsRefreshing stays true for one more frame, and a request in that frame is still picked up
    // by the loop condition.
    co_await engine::Wait::NextFrame();
  } while (_rescanPending);
  _isRefreshing = false;
}

void PathfindingManager::UpdateRegion(const Bounds& bounds) {
  engine::Debug::Log("Updating graphs for: ");
  engine::Debug::Log("Center: ({:.2f}, {:.2f}, {:.2f}), Extents: ({:.2f}, {:.2f}, {:.2f})", bounds.center().x,
                     bounds.center().y, bounds.center().z, bounds.extents().x, bounds.extents().y, bounds.extents().z);
  _navMesh.UpdateRegion(bounds);
  // A running rebuild or region poll already polls the mesh, so a second poller is not needed.
  if (!_isRefreshing && !_isPollingRegion) StartRoutine(pollRegionUpdate());
}

engine::Routine PathfindingManager::pollRegionUpdate() {
  // The loop below ends when the scan is done or when a full rebuild starts, since that polls the
  // mesh itself.
  _isPollingRegion = true;
  while (!_isRefreshing && _navMesh.PollScan()) co_await engine::Wait::NextFrame();
  _isPollingRegion = false;
}

void PathfindingManager::CollectGeometry(const Bounds& bounds, NavGeometry& out) {
  for (const engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
    const engine::GameObject* object = box->gameObject();
    // Cheap tests on the collider come before the bounds test; the mesh colliders below follow the
    // same rules.
    if (!box->enabled() || box->isTrigger() || !PhysicsManager::IsEnvironment(object->layer()) ||
        object->CompareTag(Tags::EnvironmentNoPathfinding) || !box->bounds().Intersects(bounds))
      continue;
    const engine::Transform* at = box->transform();
    // Local points go through the transform, so rotated and scaled boxes keep their true shape.
    out.AddBox(box->center(), box->size(), [at](const Vector3& local) { return at->TransformPoint(local); });
  }
  for (const engine::MeshCollider* collider : engine::FindObjectsOfType<engine::MeshCollider>()) {
    const engine::GameObject* object = collider->gameObject();
    if (!collider->enabled() || collider->isTrigger() || !PhysicsManager::IsEnvironment(object->layer()) ||
        object->CompareTag(Tags::EnvironmentNoPathfinding) || !collider->bounds().Intersects(bounds))
      continue;
    const engine::Transform* at = collider->transform();
    const engine::PhysicsMeshData& mesh = collider->sharedMesh();
    // Taken before the vertices are added, because a mesh's indices count from its own first
    // vertex: with 8 vertices already in the output, index 2 becomes 10.
    const int base = static_cast<int>(out.vertices.size());
    for (const Vector3& v : mesh.vertices) out.vertices.push_back(at->TransformPoint(v));
    for (const int index : mesh.indices) out.indices.push_back(base + index);
  }
}

std::vector<NavLink> PathfindingManager::CollectLinks() {
  std::vector<NavLink> links;
  // Ids from an earlier collection no longer apply after this.
  _links.clear();
  for (AIPathfindingLink* link : engine::FindObjectsOfType<AIPathfindingLink>()) {
    if (!link->gameObject()->activeInHierarchy()) continue;
    // The id is the link's position in the table, so it must be read before the link is appended.
    // Inactive links are skipped and use no number.
    links.push_back(
        NavLink{link->GetStartPosition(), link->GetEndPosition(), link->OneWay, static_cast<int>(_links.size())});
    _links.emplace_back(link);
  }
  return links;
}

AIPathfindingLink* PathfindingManager::GetLink(int linkId) const {
  // With three links only ids 0 to 2 are valid; anything else gives null. The negative test has to
  // come before the cast to an unsigned type.
  if (linkId < 0 || linkId >= static_cast<int>(_links.size())) return nullptr;
  return _links[static_cast<std::size_t>(linkId)].get();
}
