/*
 * Takes the current frame apart into a height-sorted list, then refills it by walking that list
 * with two cursors. One cursor marks voxels promised to a caller, the other voxels already put
 * back; they move independently and set-up returns both to zero. Set-up has to come first, because
 * claims, targets and spawns are indexes into the recorded list.
 */
#include "story/cutscenes/VoxelVolumeConstructor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"

void VoxelVolumeConstructor::HideVolumeAndSetupSpawnData() {
  _originalVoxelsAtPositions.clear();
  _reservedSpawnIndex = _spawnIndex = 0;
  Cubrix::Volume* volume = GetComponent<Cubrix::Volume>();
  if (volume == nullptr || volume->NumFrames() == 0) return;
  Cubrix::Frame& frame = volume->GetCurrentFrame();
  for (int z = 0; z < frame.ZSize; ++z)
    for (int y = 0; y < frame.YSize; ++y)
      for (int x = 0; x < frame.XSize; ++x) {
        const Cubrix::Voxel& voxel = frame.Voxels[static_cast<std::size_t>(frame.GetArrayIndex(x, y, z))];
        if (!voxel.Active()) continue;
        _originalVoxelsAtPositions.push_back({Cubrix::CubrixPoint(x, y, z), frame.GetLocalPostion(x, y, z), voxel,
                                              frame.GetVoxelWorldPosition(x, y, z).y});
      }
  // World height, not the frame's own y, decides the order, so a tilted volume still fills from
  // the ground up.
  std::stable_sort(_originalVoxelsAtPositions.begin(), _originalVoxelsAtPositions.end(),
                   [](const Recorded& a, const Recorded& b) { return a.WorldHeight < b.WorldHeight; });
  for (const Recorded& r : _originalVoxelsAtPositions)
    frame.SetVoxelStateAtArrayPosition(r.Point, Cubrix::VoxelState::Inactive);
  frame.UpdateAllChunks();
  _isSetUp = true;
}

void VoxelVolumeConstructor::ClaimVoxelsToSpawn(int n) {
  // With 10 voxels and 8 reserved, a claim of 5 stops at 10; a negative n claims nothing.
  _reservedSpawnIndex = std::min(GetNumVoxelsToSpawn(), _reservedSpawnIndex + std::max(0, n));
}

engine::Vector3 VoxelVolumeConstructor::GetUnclaimedSpawnTarget(int n) const {
  if (!_isSetUp) return transform()->position();
  const Cubrix::Volume* volume = GetComponent<Cubrix::Volume>();
  const engine::Transform* frameTransform =
      volume != nullptr && volume->NumFrames() > 0 ? volume->GetCurrentFrame().transform() : transform();
  // This reserves nothing, so ask for a batch's target before claiming it. An n below 1 counts as
  // 1, which with the next test keeps the divisor above zero.
  const int end = std::min(GetNumVoxelsToSpawn(), _reservedSpawnIndex + std::max(1, n));
  if (_reservedSpawnIndex >= end) return transform()->position();
  engine::Vector3 sum = engine::Vector3::zero();
  for (int i = _reservedSpawnIndex; i < end; ++i)
    sum = sum + _originalVoxelsAtPositions[static_cast<std::size_t>(i)].LocalPosition;
  return frameTransform->TransformPoint(sum / static_cast<float>(end - _reservedSpawnIndex));
}

void VoxelVolumeConstructor::SpawnVoxels(int n) {
  Cubrix::Volume* volume = GetComponent<Cubrix::Volume>();
  const int end = std::min(GetNumVoxelsToSpawn(), _spawnIndex + std::max(0, n));
  if (volume == nullptr || volume->NumFrames() == 0) {
    // The cursor advances even with no frame to fill, so a caller looping on HasUnspawnedVoxels
    // still finishes.
    _spawnIndex = end;
    return;
  }
  Cubrix::Frame& frame = volume->GetCurrentFrame();
  for (; _spawnIndex < end; ++_spawnIndex) {
    const Recorded& r = _originalVoxelsAtPositions[static_cast<std::size_t>(_spawnIndex)];
    frame.SetVoxelAtArrayPosition(r.Point, r.Voxel);
  }
  frame.UpdateAllChunksNextFrame();
}
