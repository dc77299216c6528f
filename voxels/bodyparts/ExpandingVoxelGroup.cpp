#include "voxels/bodyparts/ExpandingVoxelGroup.h"

#include "voxels/Frame.h"
#include "voxels/Volume.h"

using Cubrix::CubrixPoint;

void ExpandingVoxelGroup::FillOwnerTable(const Cubrix::Frame& frame, OwnerTable& owners) {
  owners.resize(frame.Voxels.size());
  for (std::size_t i = 0; i < owners.size(); ++i) {
    const Cubrix::Voxel& v = frame.Voxels[i];
    owners[i] = (v.State == Cubrix::VoxelState::Active && v.Value != 1) ? Free : NotLive;
  }
}

ExpandingVoxelGroup::ExpandingVoxelGroup(const Cubrix::Frame& frame, OwnerTable& owners, std::uint8_t id)
    : _owners(&owners), _id(id), _positionsToExpandToDict(owners.size(), 0), _currentFrame(&frame) {}

// Pieces that left the list have released their voxels, so any holder is in the list.
bool ExpandingVoxelGroup::hasAnyGroupExpandedTo(int arrayIndex, const std::vector<ExpandingVoxelGroup*>&) const {
  return (*_owners)[static_cast<std::size_t>(arrayIndex)] < Free;
}

void ExpandingVoxelGroup::ReleaseAll() {
  for (const CubrixPoint& p : _expandedOrder) {
    const auto i = static_cast<std::size_t>(_currentFrame->GetArrayIndex(p));
    if ((*_owners)[i] == _id) (*_owners)[i] = Free;
  }
}

void ExpandingVoxelGroup::ExpandToPosition(const CubrixPoint& p, std::vector<ExpandingVoxelGroup*>& groups) {
  expandTo(p, _currentFrame->GetArrayIndex(p));
}

void ExpandingVoxelGroup::expandTo(const CubrixPoint& p, int index) {
  const auto i = static_cast<std::size_t>(index);
  std::uint8_t* owners = _owners->data();
  if (owners[i] != _id) {
    owners[i] = _id;
    _expandedOrder.push_back(p);
  }
  // The live face neighbours (+x, -x, +y, -y, +z, -z) join the frontier;
  // meeting a voxel another piece holds puts `p` on this piece's border.
  const Cubrix::Frame& f = *_currentFrame;
  const int strideY = f.XSize, strideZ = f.XSize * f.YSize;
  const int count = static_cast<int>(_owners->size());
  bool bumped = false;
  auto offer = [&](bool inside, int x, int y, int z, int q) __attribute__((always_inline)) {
    if (!inside || q >= count) return;
    if (_positionsToExpandToDict[static_cast<std::size_t>(q)]) return;
    const std::uint8_t holder = owners[static_cast<std::size_t>(q)];
    if (holder == NotLive) return;
    if (holder != Free) {
      if (holder != _id) bumped = true;
      return;
    }
    _positionsToExpandTo.push_back({CubrixPoint(x, y, z), q});
    _positionsToExpandToDict[static_cast<std::size_t>(q)] = 1;
  };
  offer(p.X + 1 < f.XSize, p.X + 1, p.Y, p.Z, index + 1);
  offer(p.X > 0, p.X - 1, p.Y, p.Z, index - 1);
  offer(p.Y + 1 < f.YSize, p.X, p.Y + 1, p.Z, index + strideY);
  offer(p.Y > 0, p.X, p.Y - 1, p.Z, index - strideY);
  offer(p.Z + 1 < f.ZSize, p.X, p.Y, p.Z + 1, index + strideZ);
  offer(p.Z > 0, p.X, p.Y, p.Z - 1, index - strideZ);
  if (bumped) _positionsNextToNeigbour.push_back(p);
}

const ExpandingVoxelGroup::FrontierEntry* ExpandingVoxelGroup::popFrontier() {
  while (_frontierStart < _positionsToExpandTo.size()) {
    const FrontierEntry& e = _positionsToExpandTo[_frontierStart++];
    _positionsToExpandToDict[static_cast<std::size_t>(e.Index)] = 0;
    if ((*_owners)[static_cast<std::size_t>(e.Index)] >= Free) return &e;
  }
  return nullptr;
}

std::optional<CubrixPoint> ExpandingVoxelGroup::PopFirstPositionToExpandTo(std::vector<ExpandingVoxelGroup*>& groups) {
  const FrontierEntry* e = popFrontier();
  if (e == nullptr) return std::nullopt;
  return e->Point;
}

bool ExpandingVoxelGroup::TryExpandToNextPosition(std::vector<ExpandingVoxelGroup*>& groups) {
  const FrontierEntry* e = popFrontier();
  if (e == nullptr) return false;
  const FrontierEntry taken = *e;  // the frontier may grow (and move) while expanding
  expandTo(taken.Point, taken.Index);
  return true;
}

void ExpandingVoxelGroup::AddAllPositionsFrom(const ExpandingVoxelGroup& other) {
  for (const CubrixPoint& p : other._expandedOrder) {
    const auto i = static_cast<std::size_t>(_currentFrame->GetArrayIndex(p));
    (*_owners)[i] = _id;
    _expandedOrder.push_back(p);
  }
  for (std::size_t i = other._frontierStart; i < other._positionsToExpandTo.size(); ++i) {
    _positionsToExpandTo.push_back(other._positionsToExpandTo[i]);
    _positionsToExpandToDict[static_cast<std::size_t>(other._positionsToExpandTo[i].Index)] = 1;
  }
  _positionsNextToNeigbour.insert(_positionsNextToNeigbour.end(), other._positionsNextToNeigbour.begin(),
                                  other._positionsNextToNeigbour.end());
}
