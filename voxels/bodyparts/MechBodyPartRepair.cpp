// Snapshots of a body-part tree and the step-by-step repair from them.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "robots/Character.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

using Cubrix::CubrixPoint;
using Cubrix::Voxel;
using Cubrix::VoxelState;

MechBodyPartSnapshot MechBodyPart::TakeSnapshot() const {
  MechBodyPartSnapshot s;
  s.ID = _bodyPartID;
  s.CanBeDamaged = CanBeDamaged;
  s.CanBeDamagedByEnvironment = CanBeDamagedByEnvironment;
  s.DisableHammerPropagation = DisableHammerPropagation;
  s.IgnoreColorBurnForGlowingVoxels = IgnoreColorBurnForGlowingVoxels;
  if (ParentConnection && ParentConnection->ParentBodyPart != nullptr) {
    s.ParentID = ParentConnection->ParentBodyPart->GetBodyPartID();
    s.ConnectionPositionsInParent = ParentConnection->PositionsInParent;
    s.ConnectionPositionsInChild = ParentConnection->PositionsInChild;
  }
  if (_currentFrame != nullptr) {
    s.Voxels = _currentFrame->Voxels;
    s.XSize = _currentFrame->XSize;
    s.YSize = _currentFrame->YSize;
    s.ZSize = _currentFrame->ZSize;
    s.FrameLocalPosition = _currentFrame->transform()->localPosition();
  }
  if (_volume != nullptr) s.VolumePivot = _volume->Pivot;
  s.LocalPosition = transform()->localPosition();
  for (const auto& c : _childConnections)
    if (c->ChildBodyPart != nullptr) s.Children.push_back(c->ChildBodyPart->TakeSnapshot());
  return s;
}

namespace {
// Whether the repair restores the cell: the snapshot holds a live voxel there
// and the part's voxel is missing, not Active or struck.
bool needsRepair(const MechBodyPartSnapshot& snapshot, const Cubrix::Frame& frame, int x, int y, int z) {
  const auto was = snapshot.GetVoxelAtArrayPosition(x, y, z);
  if (!MechBodyPart::IsLive(was)) return false;
  const auto now = frame.GetVoxelAtArrayPosition(x, y, z);
  return !now || now->State != VoxelState::Active || now->Value == 1;
}

// Walks the cells in repair order (z outermost, then x, then y) while at most
// `n` have qualified so far, so up to n + 1 cells qualify.
template <class Visit>
void forRepairCells(const MechBodyPartSnapshot& snapshot, const Cubrix::Frame& frame, int n, Visit visit) {
  if (n < 0 || frame.ZSize < 1) return;
  int restored = 0;
  for (int z = 0; z < frame.ZSize; ++z)
    for (int x = 0; x < frame.XSize; ++x)
      for (int y = 0; y < frame.YSize; ++y) {
        if (restored > n) return;
        if (!needsRepair(snapshot, frame, x, y, z)) continue;
        visit(x, y, z, *snapshot.GetVoxelAtArrayPosition(x, y, z));
        ++restored;
      }
}
}  // namespace

void MechBodyPart::RepairBodyPart(const MechBodyPartSnapshot& snapshot, int numVoxelsToRepair,
                                  const engine::Color& repairColor, float repairColorDuration) {
  VoxelsToRecolorBatch batch;
  batch.TimeToRecolor = engine::Time::time() + repairColorDuration;
  if (_currentFrame != nullptr) {
    Cubrix::Frame& frame = *_currentFrame;
    const engine::Color32 repair(repairColor);
    forRepairCells(snapshot, frame, numVoxelsToRepair, [&](int x, int y, int z, const Voxel& was) {
      engine::Color c = was.Color;
      if (was.Color.a == 255) {
        c.r *= 2.5f;
        c.g *= 2.5f;
        c.b *= 2.5f;
      }
      batch.AddColorEntry(x, y, z, c);
      frame.SetVoxelAtArrayPosition(x, y, z, Voxel(VoxelState::Active, was.Value, repair));
      _numDestroyedOrSeparatedVoxels -= 1;
      const std::size_t key = static_cast<std::size_t>(frame.GetArrayIndex(x, y, z));
      if (key < _countedAsDestroyed.size()) _countedAsDestroyed[key] = false;
    });
  }
  if (!batch.ArrayPositions.empty()) _recolorBatches.push_back(std::move(batch));
  if (_numDestroyedOrSeparatedVoxels == 0)
    if (Character* owner = GetOwner()) owner->OnBodyPartFullyRepaired(this);
}

engine::Vector3 MechBodyPart::GetWorldPositionOfNextRepairVoxels(const MechBodyPartSnapshot& snapshot,
                                                                 int numVoxelsToRepair) const {
  if (_currentFrame == nullptr) return GetVolumeWorldCenterPosition();
  double sx = 0, sy = 0, sz = 0;
  int count = 0;
  forRepairCells(snapshot, *_currentFrame, numVoxelsToRepair, [&](int x, int y, int z, const Voxel&) {
    sx += x;
    sy += y;
    sz += z;
    ++count;
  });
  if (count == 0) return GetVolumeWorldCenterPosition();
  auto mean = [count](double s) { return static_cast<int>(engine::Mathf::Round(static_cast<float>(s / count))); };
  return _currentFrame->GetVoxelWorldPosition(mean(sx), mean(sy), mean(sz));
}
