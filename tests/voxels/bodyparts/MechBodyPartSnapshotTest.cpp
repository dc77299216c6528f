/*
 * Checks a snapshot's voxel lookup, its live count and the dictionary built from its tree of
 * children, using snapshots filled by hand.
 */
#include "voxels/bodyparts/MechBodyPartSnapshot.h"

#include <gtest/gtest.h>

#include <tuple>

using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Color32;

namespace {

TEST(MechBodyPartSnapshotTest, VoxelLookupsAndLiveCount) {
  MechBodyPartSnapshot s;
  s.XSize = 2;
  s.YSize = 2;
  s.ZSize = 2;
  s.Voxels.assign(8, Voxel(VoxelState::Active, 0, Color32(9, 9, 9, 255)));
  // The flat index is x + XSize * (y + YSize * z), here 1 + 2 * (1 + 2 * 1) = 7, the last voxel.
  s.Voxels[1 + 2 * (1 + 2 * 1)] = Voxel(VoxelState::Active, 3, Color32(1, 1, 1, 255));
  s.Voxels[0].State = VoxelState::Hidden;
  s.Voxels[1].Value = 1;  // value 1 never counts as live
  EXPECT_EQ(s.GetVoxelAtArrayPosition(1, 1, 1)->Value, 3);
  for (const auto& [x, y, z] : {std::tuple{-1, 0, 0}, {2, 0, 0}, {0, -1, 0}, {0, 2, 0}, {0, 0, -1}, {0, 0, 2}})
    EXPECT_FALSE(s.GetVoxelAtArrayPosition(x, y, z)) << x << y << z;
  // Eight voxels less the hidden one and the one with value 1.
  EXPECT_EQ(s.GetTotalActiveVoxels(), 6);
  s.Voxels.resize(4);  // sizes that overstate the array read as missing voxels
  // (0, 0, 1) has index 4, the first one past the shortened array.
  EXPECT_FALSE(s.GetVoxelAtArrayPosition(0, 0, 1));
}

TEST(MechBodyPartSnapshotTest, DictionaryHoldsTheTreeDepthFirstAndLaterIdsWin) {
  MechBodyPartSnapshot root;
  root.ID = MakeMechBodyPartID("Robot", MechBodyPartType::Torso);
  MechBodyPartSnapshot a;
  a.ID = MakeMechBodyPartID("Arm", MechBodyPartType::LeftArm);
  MechBodyPartSnapshot deep = a;  // same id, deeper in the first branch
  deep.XSize = 1;
  a.Children.push_back(deep);
  MechBodyPartSnapshot b = a;  // same id again, in the later branch
  b.Children.clear();
  b.XSize = 2;
  root.Children = {a, b};
  MechBodyPartSnapshot::Dictionary dictionary;
  root.AddSelfAndChildrenToDictionary(dictionary);
  ASSERT_EQ(dictionary.size(), 2u);
  EXPECT_EQ(dictionary.at(root.ID), &root);
  // Entries are written in the order root, a, deep, b, so b replaces both earlier ones. The
  // dictionary points into the tree, which must outlive it.
  EXPECT_EQ(dictionary.at(a.ID), &root.Children[1]);
}

}  // namespace
