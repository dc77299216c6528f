#pragma once
// The voxels a cut removed from one body part: the flat index of each voxel in
// the part's current voxel frame, in the order the voxels were cut.

#include <cstdint>
#include <vector>

#include "engine/net/ProtocolToken.h"

class VoxelPositionsToken : public engine::net::IProtocolToken {
 public:
  std::vector<std::int32_t> VoxelPositions;

  VoxelPositionsToken() = default;
  explicit VoxelPositionsToken(std::vector<std::int32_t> positions) : VoxelPositions(std::move(positions)) {}
  // From the cut voxel points (anything with X, Y, Z) and the frame they lie in.
  template <class PointList, class VoxelFrame>
  VoxelPositionsToken(const PointList& points, const VoxelFrame& frame) {
    VoxelPositions.reserve(points.size());
    for (const auto& p : points) VoxelPositions.push_back(frame.GetArrayIndex(p.X, p.Y, p.Z));
  }

  // Cleans a received list in place for a frame of `voxelCount` voxels:
  // indices outside it are dropped, and with `dropRepeats` repeated ones too
  // (so at most `voxelCount` remain); the order of the rest is kept. Returns
  // how many were dropped.
  int KeepIndicesWithin(int voxelCount, bool dropRepeats);

  void Write(engine::net::Packet& packet) const override;
  void Read(engine::net::Packet& packet) override;
};
