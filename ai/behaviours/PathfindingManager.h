#pragma once
// Keeps the level's navigation mesh in step with what is shown: when a level
// section appears (or the level editor's lift doors open), at the end of that
// frame it measures the visible level objects, fits the mesh's bounds to them
// (grown by the agent's height) and rebuilds the mesh one tile per frame. A
// request that comes while a rebuild runs is kept, and one more rebuild
// follows. It also answers the AI's path requests at the next frame.

#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/navigation/NavMesh.h"

class AIPathfindingLink;
class ObjectPlacedInLevel;

class PathfindingManager : public Singleton<PathfindingManager> {
 public:
  // The swordsman draws its path in the editor's view (developer aid).
  bool DebugDrawPaths = false;

  PathfindingManager();

  void RefreshPathfindingAfterLevelChange();
  void RefreshMeshOnNextFrame() { _shouldRefreshNextFrame = true; }
  static bool LevelUsesPathfinding();
  // The box that encloses the objects' bounds (a unit box at (1, 1, 1) when
  // none has any).
  static engine::Bounds BoundsForMeshes(const std::vector<ObjectPlacedInLevel*>& visibleObjects);
  void UpdateRegion(const engine::Bounds& bounds);
  engine::Routine RefreshMesh();

  engine::navigation::NavMesh& GetNavMesh() { return _navMesh; }
  engine::navigation::PathRequestQueue& GetPathRequests() { return _pathRequests; }
  bool IsRefreshing() const { return _isRefreshing; }
  int GetRebuildCount() const { return _rebuildCount; }

  // Environment-layer colliders (not triggers, not tagged to stay out of path
  // finding) and the level's path-finding links.
  static void CollectGeometry(const engine::Bounds& bounds, engine::navigation::NavGeometry& out);
  // The links for the mesh, numbered in the order found; GetLink answers a path corner's link.
  std::vector<engine::navigation::NavLink> CollectLinks();
  AIPathfindingLink* GetLink(int linkId) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  engine::Routine pollRegionUpdate();

  engine::navigation::NavMesh _navMesh;
  engine::navigation::PathRequestQueue _pathRequests{_navMesh};
  bool _shouldRefreshNextFrame = false;
  bool _isRefreshing = false;
  bool _rescanPending = false;
  bool _isPollingRegion = false;
  bool _hasAddedListeners = false;
  int _rebuildCount = 0;
  std::vector<engine::Ref<AIPathfindingLink>> _links;
};
