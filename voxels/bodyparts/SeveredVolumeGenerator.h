#pragma once
// Makes the physics copies of islands cut off a body part. Copies come from
// a pool of severed-piece objects (a root with a rigid body, a garbage target
// and a SeveredBodyPart, and a child with a volume and a MechBodyPart) that is
// pre-filled at game start at one object per 0.1 s.
#include <vector>

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "voxels/bodyparts/VoxelAtPosition.h"

namespace Cubrix {
class Volume;
}
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class MechBodyPart;
class SeveredBodyPart;

class SeveredVolumeGenerator : public Singleton<SeveredVolumeGenerator> {
 public:
  SeveredVolumeGenerator();

  static constexpr float DefaultSeveredPartVelocity = 5.0f;
  float SeveredPartVelocity = DefaultSeveredPartVelocity;
  PooledTemplate SeveredBodyPartTemplate;
  engine::Template EmptyBodyPartTemplate;

  static constexpr float PrefillDelaySeconds = 0.5f;
  static constexpr float PrefillIntervalSeconds = 0.1f;

  // Starts the pool pre-fill: after 0.5 s, MaxCount objects, one per 0.1 s.
  void Initialize();
  SeveredBodyPart* CreateVolumeCopy(const Cubrix::Volume& source, const std::vector<VoxelAtPosition>& voxels,
                                    const engine::Vector3& impactDirection, int numTimesCut);
  void SetImpactVelocityCancelled(bool value) { _isImpactVelocityCancelled = value; }
  MechBodyPart* CreateEmptyBodyPart(engine::Transform* parent);
  // The copy made on a fresh object when the scene has no generator (tools, tests).
  static SeveredBodyPart* CreateUnpooledVolumeCopy(const Cubrix::Volume& source,
                                                   const std::vector<VoxelAtPosition>& voxels,
                                                   const engine::Vector3& impactDirection);

  // Builds the parts of a severed-piece object on a fresh root (the pool's
  // template when no designer template is set).
  static void BuildSeveredPieceObject(engine::GameObject& root);
  // Writes the copy of `source` holding `voxels` into a severed-piece object
  // and launches it; null when the object lacks a volume child.
  static SeveredBodyPart* FillCopy(engine::GameObject& object, const Cubrix::Volume& source,
                                   const std::vector<VoxelAtPosition>& voxels, const engine::Vector3& velocity);
  engine::Vector3 LaunchVelocity(const engine::Vector3& impactDirection) const {
    return LaunchVelocity(impactDirection, SeveredPartVelocity, _isImpactVelocityCancelled);
  }
  static engine::Vector3 LaunchVelocity(const engine::Vector3& impactDirection, float speed, bool cancelled);

 private:
  engine::Routine prefillPool();

  bool _isImpactVelocityCancelled = false;
  engine::RoutineHandle _prefill;
};
