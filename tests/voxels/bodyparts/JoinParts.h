#pragma once
// Joins a child body part to a parent at one voxel on each side (the child's
// first voxel), as the authoring of joint lists would.
#include "voxels/bodyparts/MechBodyPart.h"

namespace bodypartstest {

inline void JoinParts(MechBodyPart* parent, MechBodyPart* child, int positionInParent) {
  child->ParentConnection->ParentBodyPart = parent;
  child->ParentConnection->ChildBodyPart = child;
  child->ParentConnection->PositionsInParent = {positionInParent};
  child->ParentConnection->PositionsInChild = {0};
  parent->OnChildPartStarted(child->ParentConnection);
}

}  // namespace bodypartstest
