/*
 * Lookups on a stored body-part tree: indexing its snapshots by id, reading single voxels and
 * counting the live ones.
 */
#include "voxels/bodyparts/MechBodyPartSnapshot.h"

#include <cstddef>

void MechBodyPartSnapshot::AddSelfAndChildrenToDictionary(Dictionary& dictionary) const {
  // The dictionary points into this tree, so the tree must outlive it unmoved. For a repeated id
  // the snapshot visited last wins.
  dictionary[ID] = this;
  for (const MechBodyPartSnapshot& child : Children) child.AddSelfAndChildrenToDictionary(dictionary);
}

std::optional<Cubrix::Voxel> MechBodyPartSnapshot::GetVoxelAtArrayPosition(int x, int y, int z) const {
  if (x < 0 || y < 0 || z < 0 || x >= XSize || y >= YSize || z >= ZSize) return std::nullopt;
  // x runs fastest, then y, then z: with sizes 4, 3, 2 the cell (1, 2, 1) is 1 + 4 * (2 + 3 * 1) =
  // 21.
  const std::size_t i =
      static_cast<std::size_t>(x) +
      static_cast<std::size_t>(XSize) *
          (static_cast<std::size_t>(y) + static_cast<std::size_t>(YSize) * static_cast<std::size_t>(z));
  // A record whose array is shorter than its sizes has no voxel there.
  if (i >= Voxels.size()) return std::nullopt;
  return Voxels[i];
}

int MechBodyPartSnapshot::GetTotalActiveVoxels() const {
  int n = 0;
  // An Active voxel with Value 1 is left out of the count.
  for (const Cubrix::Voxel& v : Voxels) n += (v.State == Cubrix::VoxelState::Active && v.Value != 1) ? 1 : 0;
  return n;
}
