#pragma once
// A deep copy of a body part and the parts below it, taken once a robot model
// has started, from which a repair restores lost voxels and rebuilt parts.
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "voxels/Voxel.h"
#include "voxels/bodyparts/MechBodyPartID.h"

struct MechBodyPartSnapshot {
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
  engine::Vector3 VolumePivot;
  engine::Vector3 LocalPosition;
  std::vector<MechBodyPartSnapshot> Children;

  // None outside the sizes.
  std::optional<Cubrix::Voxel> GetVoxelAtArrayPosition(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= XSize || y >= YSize || z >= ZSize) return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(x + XSize * (y + YSize * z));
    if (i >= Voxels.size()) return std::nullopt;
    return Voxels[i];
  }
  int GetTotalActiveVoxels() const {
    int n = 0;
    for (const Cubrix::Voxel& v : Voxels) n += (v.State == Cubrix::VoxelState::Active && v.Value != 1) ? 1 : 0;
    return n;
  }
};
