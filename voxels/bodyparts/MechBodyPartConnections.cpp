// Authoring of a part's joint to its parent: which of its voxels touch which
// voxels of the parent part.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "robots/FirstPersonMover.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

using Cubrix::CubrixPoint;

namespace {
// Steps to the six face neighbours along the child frame's own axes; diagonal neighbours are not
// probed.
constexpr std::array<std::array<int, 3>, 6> kFaces = {
    {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

// Upward from the part's grandparent: the first direct child carrying a
// volume; never into the humanoid robot's own object.
Cubrix::Volume* findParentVolume(engine::Transform* partObject) {
  engine::Transform* parent = partObject->parent();
  if (parent == nullptr) return nullptr;
  for (engine::Transform* ancestor = parent->parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
    // Tested before this ancestor's children are searched, so a volume directly under the mover is
    // not returned as a parent.
    if (ancestor->gameObject()->GetComponent<FirstPersonMover>() != nullptr) return nullptr;
    for (engine::Transform* child : ancestor->children())
      if (auto* volume = child->gameObject()->GetComponent<Cubrix::Volume>()) return volume;
  }
  return nullptr;
}
}  // namespace

// Drops the runtime pointers and child joints, then rebuilds the link to the parent.
void MechBodyPart::OnAfterRestore() {
  BaseBodyPart::OnAfterRestore();
  _childConnections.clear();
  _volume = nullptr;
  _currentFrame = nullptr;
  _parentRigidbody = nullptr;
  if (!ParentConnection) return;
  // The joint is copied before it is changed, so another holder of the old one does not see its
  // ends move to this part.
  auto joint = std::make_shared<BodyPartConnection>(*ParentConnection);
  joint->ChildBodyPart = this;
  // A joint with no parent part stays that way; otherwise the parent is looked up again in this
  // hierarchy and becomes null if none is found.
  if (joint->ParentBodyPart != nullptr) {
    Cubrix::Volume* parentVolume = findParentVolume(transform());
    joint->ParentBodyPart =
        parentVolume != nullptr ? parentVolume->gameObject()->GetComponent<MechBodyPart>() : nullptr;
  }
  ParentConnection = std::move(joint);
}

// Adds pairs to the joint without clearing it first: positions already listed stay and cannot be
// paired again.
void MechBodyPart::populateBodyPartConnectionLists() {
  if (_volume == nullptr || _volume->NumFrames() == 0 || !ParentConnection) return;
  Cubrix::Volume* parentVolume = ConnectedParentOverride ? ConnectedParentOverride : findParentVolume(transform());
  if (parentVolume == nullptr || parentVolume->NumFrames() == 0) return;
  Cubrix::Frame& frame = _volume->GetCurrentFrame();
  Cubrix::Frame& parentFrame = parentVolume->GetCurrentFrame();
  MechBodyPart* parentPart = parentVolume->gameObject()->GetComponent<MechBodyPart>();
  BodyPartConnection& c = *ParentConnection;
  // With a voxel size of 0.1 the limit is 0.12, which admits a face neighbour at 0.1 and refuses a
  // diagonal one at about 0.14.
  const float maxDistance = 1.2f * parentVolume->VoxelSize;

  auto connect = [&](int x, int y, int z) {
    const auto own = frame.GetVoxelAtArrayPosition(x, y, z);
    if (!own || !own->Active()) return;
    const engine::Vector3 ownWorld = frame.GetVoxelWorldPosition(x, y, z);
    for (const auto& n : kFaces) {
      // The neighbour cell may lie outside the child's own grid. Only its world position is used,
      // to find the parent voxel there, since the two grids need not line up.
      const engine::Vector3 world = frame.GetVoxelWorldPosition(x + n[0], y + n[1], z + n[2]);
      if (!parentFrame.IsWorldPositionInBounds(world)) continue;
      const auto theirs = parentFrame.GetVoxelAtWorldPosition(world);
      if (!theirs || !theirs->Active()) continue;
      const CubrixPoint p = parentFrame.GetVoxelArrayPosition(world);
      if ((parentFrame.GetVoxelWorldPosition(p) - ownWorld).magnitude() > maxDistance) continue;
      const int childIndex = frame.GetArrayIndex(x, y, z), parentIndex = parentFrame.GetArrayIndex(p);
      // Pairs are one to one: a voxel on either side joins once, and entry i of one list belongs
      // to entry i of the other. After its first match a child voxel fails this test for its other
      // faces.
      if (std::find(c.PositionsInChild.begin(), c.PositionsInChild.end(), childIndex) != c.PositionsInChild.end() ||
          std::find(c.PositionsInParent.begin(), c.PositionsInParent.end(), parentIndex) != c.PositionsInParent.end())
        continue;
      c.ParentBodyPart = parentPart;
      c.ChildBodyPart = this;
      c.PositionsInChild.push_back(childIndex);
      c.PositionsInParent.push_back(parentIndex);
    }
  };
  for (int x = 0; x < frame.XSize; ++x)
    for (int y = 0; y < frame.YSize; ++y)
      for (int z = 0; z < frame.ZSize; ++z) connect(x, y, z);

  // Keeps just the outermost layer of the joint. Found heights 3, 4 and 4 give layer 4 with the
  // top flag and 3 with the bottom one; the top flag wins if both are set.
  if ((OnlyConnectTopYToParent || OnlyConnectBottomYToParent) && !c.PositionsInChild.empty()) {
    std::vector<CubrixPoint> found;
    for (int index : c.PositionsInChild) found.push_back(frame.GetVoxelArrayPosition(index));
    int layer = found.front().Y;
    for (const CubrixPoint& p : found) layer = OnlyConnectTopYToParent ? std::max(layer, p.Y) : std::min(layer, p.Y);
    std::erase_if(found, [layer](const CubrixPoint& p) { return p.Y != layer; });
    if (!found.empty()) {
      // The lists must be emptied before connecting again, or the duplicate test would refuse the
      // old pairs. Pairing afresh also lets the kept layer claim parent voxels that a dropped
      // layer had taken.
      c.ClearPositions();
      for (const CubrixPoint& p : found) connect(p.X, p.Y, p.Z);
    }
  }
  // Runs after the last change to the two position lists.
  c.PrepareLookups();
  engine::Transform* parentObject = transform()->parent();
  engine::Debug::Log(name() + " " + (parentObject ? parentObject->name() : std::string()) +
                     " ||| parent connections: " + std::to_string(c.PositionsInChild.size()));
}
