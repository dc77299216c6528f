#pragma once
// A deep copy of a body part and the parts below it, taken once a robot model
// has started, from which a repair restores lost voxels and rebuilt parts.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "voxels/CollisionMode.h"
#include "voxels/Voxel.h"
#include "voxels/bodyparts/MechBodyPartID.h"

namespace engine {
class Material;
}

struct MechBodyPartSnapshot {
  // Snapshots by part id; the entries point into a tree that outlives the map.
  using Dictionary = std::map<MechBodyPartID, const MechBodyPartSnapshot*>;

  MechBodyPartID ID;
  bool CanBeDamaged = true;
  bool CanBeDamagedByEnvironment = true;
  bool DisableHammerPropagation = false;
  bool IgnoreColorBurnForGlowingVoxels = false;
  std::optional<MechBodyPartID> ParentID;
  std::vector<int> ConnectionPositionsInParent;
  std::vector<int> ConnectionPositionsInChild;
  std::vector<Cubrix::Voxel> Voxels;
  int XSize = 0, YSize = 0, ZSize = 0;
  engine::Vector3 FrameLocalPosition;
  // The volume's hit box was enabled on an active object.
  bool EnableHitbox = false;
  // The hit box object's layer; kept only when EnableHitbox is set.
  int HitboxLayer = 0;
  Cubrix::CollisionMode MeshColliderSetting = Cubrix::CollisionMode::None;
  bool MeshColliderIsTrigger = false;
  std::shared_ptr<engine::Material> VolumeMaterial;
  engine::Vector3 VolumePivot;
  engine::Vector3 LocalPosition;
  std::vector<MechBodyPartSnapshot> Children;

  // Stores this snapshot under its id, then its children depth first; a later
  // equal id overwrites an earlier one.
  void AddSelfAndChildrenToDictionary(Dictionary& dictionary) const;
  // None outside the sizes.
  std::optional<Cubrix::Voxel> GetVoxelAtArrayPosition(int x, int y, int z) const;
  // Voxels that are Active with a value other than 1.
  int GetTotalActiveVoxels() const;
};
