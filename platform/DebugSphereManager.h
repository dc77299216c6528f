#pragma once
// Drops marker spheres at world positions, for developers to see where
// something happened (a hit, a spawn point, a path). The markers stay,
// parented to the manager, until the scene ends.

#include "core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

class DebugSphereManager : public Singleton<DebugSphereManager> {
 public:
  // The marker copied for every sphere.
  engine::Template DebugSphereTemplate;

  // A copy of the template under the manager, at `worldPosition`; null when
  // the manager has no template.
  engine::GameObject* SpawnDebugSphere(const engine::Vector3& worldPosition);

  // The manager with our marker: a small unlit red ball (its template's
  // "Radius", 0.25 m unless tuned).
  static engine::Template MakeTemplate();
  static engine::Template MakeSphereTemplate();
};
