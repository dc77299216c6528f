#pragma once
// The editor's casts into the level: every hit along a ray on the layers the
// editor clicks (the gizmos' own layer left out), and the nearest one a
// filter keeps (the first found on equal distance).

#include <limits>
#include <optional>

#include "editor/workspace/LevelEditorCameraManager.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

template <class Keep>
std::optional<engine::RaycastHit> NearestLevelHit(const engine::Ray& ray, Keep keep) {
  std::optional<engine::RaycastHit> nearest;
  float best = std::numeric_limits<float>::infinity();
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(ray, engine::Physics::kInfinity, LevelEditorCameraManager::SceneRaycastMask(),
                                   engine::QueryTriggerInteraction::Collide)) {
    if (hit.collider() == nullptr || !(hit.distance() < best) || !keep(hit)) continue;
    best = hit.distance();
    nearest = hit;
  }
  return nearest;
}
