#pragma once
// The editor's casts into the level: every hit along a ray on the layers the
// editor clicks (the gizmos' own layer left out), and the nearest one a
// filter keeps (the first found on equal distance). No allocation once the
// buffer has grown to the level's deepest cast.

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "editor/workspace/LevelEditorCameraManager.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

template <class Keep>
std::optional<engine::RaycastHit> NearestLevelHit(const engine::Ray& ray, Keep keep) {
  // Reused between casts, and grown until one cast holds every hit.
  thread_local std::vector<engine::RaycastHit> hits(64);
  int count = 0;
  for (;;) {
    count = engine::Physics::RaycastNonAlloc(ray, std::span(hits), engine::Physics::kInfinity,
                                             LevelEditorCameraManager::SceneRaycastMask(),
                                             engine::QueryTriggerInteraction::Collide);
    if (count < static_cast<int>(hits.size())) break;
    hits.resize(hits.size() * 2);
  }
  std::optional<engine::RaycastHit> nearest;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
    if (hit.collider() == nullptr || !(hit.distance() < best) || !keep(hit)) continue;
    best = hit.distance();
    nearest = hit;
  }
  return nearest;
}
