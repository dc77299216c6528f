#pragma once
// Watches a few points around its object and reports, every physics step,
// the first active voxel of a tagged voxel object found at one of them.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "voxels/Voxel.h"

namespace Cubrix {

class Volume;

// collisonObject, voxel, worldPosition.
using OnVoxelCollision = engine::Event<Volume*, Voxel, engine::Vector3>;

class CollisionDetector : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> DetectionPoints{engine::Vector3::zero()};
  OnVoxelCollision Collided;

  void ClearEvents() { Collided.RemoveAllListeners(); }
  // The first object tagged "CubrixObject" with an active voxel at worldPos.
  bool DetectCollision(const engine::Vector3& worldPos, Voxel& voxel, Volume*& hitObject) const;
  // One physics step's check.
  void Detect();

 protected:
  void FixedUpdate() override { Detect(); }
};

}  // namespace Cubrix
