#pragma once
// Blows a spherical hole into the voxel objects around it and sends the
// removed voxels flying as debris.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "voxels/Volume.h"

namespace Cubrix {

enum class ExplodeTargets : int { All = 0, AllButSelf = 1, SelfOnly = 2 };

class Exploder : public engine::Behaviour {
 public:
  using ExplodeValueFilterOperation = Cubrix::ExplodeValueFilterOperation;

  std::string Tag = "CubrixVolume";
  float ExplosionRadius = 2.0f;
  float ParticleVelocity = 2.0f;
  ExplodeTargets ExplodeTarget = ExplodeTargets::All;
  Cubrix::ExplodeValueFilterOperation ValueFilterOperation = Cubrix::ExplodeValueFilterOperation::GreaterThanOrEqualTo;
  int ValueFilter = 0;

  void Explode() { Explode(engine::Vector3::zero()); }
  void Explode(const engine::Vector3& additionalVelocity);

  // The point of the volume's hit box closest to `point` (the point itself
  // when it lies inside the box).
  static engine::Vector3 ClosestPointOnHitbox(const Volume& volume, const engine::Vector3& point);
};

}  // namespace Cubrix
