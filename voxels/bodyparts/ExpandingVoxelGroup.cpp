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
    : _owners(&owners), _id(id), _positionsToExpandToDict(owners.size(), false), _currentFrame(&frame) {}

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
  const auto i = static_cast<std::size_t>(_currentFrame->GetArrayIndex(p));
  if ((*_owners)[i] != _id) {
    (*_owners)[i] = _id;
    _expandedOrder.push_back(p);
  }
  addExpansionPositionAround(p, groups);
}

void ExpandingVoxelGroup::addExpansionPositionAround(const CubrixPoint& p, std::vector<ExpandingVoxelGroup*>& groups) {
  bool bumped = false;
  addExpansionPositionAt(p, groups, 1, 0, 0, bumped);
  addExpansionPositionAt(p, groups, -1, 0, 0, bumped);
  addExpansionPositionAt(p, groups, 0, 1, 0, bumped);
  addExpansionPositionAt(p, groups, 0, -1, 0, bumped);
  addExpansionPositionAt(p, groups, 0, 0, 1, bumped);
  addExpansionPositionAt(p, groups, 0, 0, -1, bumped);
  if (bumped) _positionsNextToNeigbour.push_back(p);
}

void ExpandingVoxelGroup::addExpansionPositionAt(const CubrixPoint& p, std::vector<ExpandingVoxelGroup*>& groups, int dx,
                                                 int dy, int dz, bool& bumped) {
  const Cubrix::Frame& f = *_currentFrame;
  const CubrixPoint q(p.X + dx, p.Y + dy, p.Z + dz);
  if (q.X < 0 || q.Y < 0 || q.Z < 0 || q.X >= f.XSize || q.Y >= f.YSize || q.Z >= f.ZSize) return;
  const int index = f.GetArrayIndex(q);
  if (index >= static_cast<int>(_owners->size())) return;
  if (HasPositionToExpandTo(index)) return;
  const std::uint8_t holder = (*_owners)[static_cast<std::size_t>(index)];
  if (holder == NotLive) return;
  if (holder != Free) {
    if (holder != _id) bumped = true;
    return;
  }
  _positionsToExpandTo.push_back(q);
  _positionsToExpandToDict[static_cast<std::size_t>(index)] = true;
}

std::optional<CubrixPoint> ExpandingVoxelGroup::PopFirstPositionToExpandTo(std::vector<ExpandingVoxelGroup*>& groups) {
  while (_frontierStart < _positionsToExpandTo.size()) {
    const CubrixPoint p = _positionsToExpandTo[_frontierStart++];
    const int index = _currentFrame->GetArrayIndex(p);
    _positionsToExpandToDict[static_cast<std::size_t>(index)] = false;
    if (!hasAnyGroupExpandedTo(index, groups)) return p;
  }
  return std::nullopt;
}

bool ExpandingVoxelGroup::TryExpandToNextPosition(std::vector<ExpandingVoxelGroup*>& groups) {
  const auto p = PopFirstPositionToExpandTo(groups);
  if (!p) return false;
  ExpandToPosition(*p, groups);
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
    _positionsToExpandToDict[static_cast<std::size_t>(_currentFrame->GetArrayIndex(other._positionsToExpandTo[i]))] = true;
  }
  _positionsNextToNeigbour.insert(_positionsNextToNeigbour.end(), other._positionsNextToNeigbour.begin(),
                                  other._positionsNextToNeigbour.end());
}
