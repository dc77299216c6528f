#pragma once
// One connected island of a damaged part while the part decides what falls
// off: its voxels, whether it still holds the joint to the parent, the child
// parts joined to it and whether one of those is (or holds) an artificial root.
#include <vector>

#include "voxels/CubrixPoint.h"

class MechBodyPart;

struct BodyPartVoxelGroup {
  std::vector<Cubrix::CubrixPoint> Positions;
  bool HasParentConnection = false;
  std::vector<MechBodyPart*> ChildPartsInGroup;
  bool HasArtificialRootInChildren = false;

  // Sets the flag when a child part is an artificial root or holds one; never clears it.
  void RefreshArtificalRootsInChildren();
};
