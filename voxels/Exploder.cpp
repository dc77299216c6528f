/*
 * Applies an explosion to each enabled volume that passes the target choice and lies within reach,
 * then turns the batch of voxels it returns into flying particles. Distance is measured to the
 * volume's hit box in its own local space, so rotated volumes are handled too.
 */
#include "voxels/Exploder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "voxels/VoxelParticleSystem.h"

namespace Cubrix {

using engine::Vector3;

Vector3 Exploder::ClosestPointOnHitbox(const Volume& volume, const Vector3& point) {
  const engine::Transform& t = *volume.transform();
  const Vector3 local = t.InverseTransformPoint(point);
  // In local space the box starts at -Pivot: with Pivot.x 1 and a width of 4 it spans -1 to 3, and
  // a local x of 5 is clamped to 3.
  const Vector3 low = -volume.Pivot;
  const Vector3 high = low + volume.HitboxSize();
  const Vector3 clamped(std::clamp(local.x, low.x, high.x), std::clamp(local.y, low.y, high.y),
                        std::clamp(local.z, low.z, high.z));
  return t.TransformPoint(clamped);
}

void Exploder::Explode(const Vector3& additionalVelocity) {
  const Vector3 here = transform()->position();
  const engine::Transform* ownRoot = transform()->root();
  for (Volume* volume : engine::FindObjectsOfType<Volume>()) {
    if (!volume->isActiveAndEnabled() || volume->NumFrames() == 0) continue;
    // Volumes sharing this object's root count as self, not just one on the same object.
    const bool self = volume->transform()->root() == ownRoot;
    if (ExplodeTarget == ExplodeTargets::AllButSelf && self) continue;
    if (ExplodeTarget == ExplodeTargets::SelfOnly && !self) continue;
    if (Vector3::Distance(ClosestPointOnHitbox(*volume, here), here) > ExplosionRadius &&
        !volume->GetVoxelAtWorldPosition(here).has_value()) {
      continue;
    }
    // The volume is changed before the particle system is looked up, so the hole appears even
    // without debris.
    Batch batch = volume->Explode(here, ExplosionRadius, ValueFilter, ValueFilterOperation);
    if (!batch.Voxels.empty()) {
      if (VoxelParticleSystem* particles = VoxelParticleSystem::Instance()) {
        particles->SpawnBatch(batch, [&](const Vector3& p) {
          const float k = engine::Random::Range(ParticleVelocity - 1.0f, ParticleVelocity + 1.0f);
          return (p + engine::Random::insideUnitSphere() - here) * k + additionalVelocity;
        });
      }
    }
    batch.Dispose();
  }
}

}  // namespace Cubrix
