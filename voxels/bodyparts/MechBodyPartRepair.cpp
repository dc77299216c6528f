// Snapshots of a body-part tree and the step-by-step repair from them.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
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
  if (ParentConnection) {
    if (ParentConnection->ParentBodyPart != nullptr) s.ParentID = ParentConnection->ParentBodyPart->GetBodyPartID();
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
  if (_volume != nullptr) {
    const engine::BoxCollider* hitbox = _volume->Hitbox.get();
    s.EnableHitbox = hitbox != nullptr && hitbox->enabled() && hitbox->gameObject()->activeSelf();
    if (s.EnableHitbox) s.HitboxLayer = hitbox->gameObject()->layer();
    s.MeshColliderSetting = _volume->CollisionMode;
    s.MeshColliderIsTrigger = _volume->CollisionTrigger;
    s.VolumeMaterial = _volume->Material;
    s.VolumePivot = _volume->Pivot;
  }
  s.LocalPosition = transform()->localPosition();
  s.Children.reserve(_childConnections.size());
  for (const auto& c : _childConnections)
    if (c->ChildBodyPart != nullptr) s.Children.push_back(c->ChildBodyPart->TakeSnapshot());
  return s;
}

void MechBodyPart::SetEverythingButVoxelsFromSnapshot(const MechBodyPartSnapshot& snapshot) {
  _bodyPartID = snapshot.ID;
  CanBeDamaged = snapshot.CanBeDamaged;
  CanBeDamagedByEnvironment = snapshot.CanBeDamagedByEnvironment;
  DisableHammerPropagation = snapshot.DisableHammerPropagation;
  IgnoreColorBurnForGlowingVoxels = snapshot.IgnoreColorBurnForGlowingVoxels;

  Character* owner = GetOwner();
  // The owner's part lists may predate parts rebuilt since: look them up afresh,
  // and let this part be found under its id from now on.
  if (owner != nullptr) owner->OnNewBodyPartCreated();
  if (snapshot.ParentID) {
    // A fresh joint: a reused one could carry a severed flag or joint tables
    // built from other lists.
    ParentConnection = std::make_shared<BodyPartConnection>();
    ParentConnection->ChildBodyPart = this;
    ParentConnection->PositionsInParent = snapshot.ConnectionPositionsInParent;
    ParentConnection->PositionsInChild = snapshot.ConnectionPositionsInChild;
    // A parent the owner no longer has leaves the joint empty: the part is a root.
    MechBodyPart* parent = owner != nullptr ? owner->GetBodyPart(*snapshot.ParentID) : nullptr;
    if (parent == this) parent = nullptr;
    ParentConnection->ParentBodyPart = parent;
    if (parent != nullptr) parent->OnChildPartStarted(ParentConnection);
  }

  _numDestroyedOrSeparatedVoxels = snapshot.GetTotalActiveVoxels();

  if (_volume == nullptr) _volume = gameObject()->GetComponent<Cubrix::Volume>();
  if (_volume != nullptr) {
    Cubrix::Volume& volume = *_volume;
    volume.XSize = snapshot.XSize;
    volume.YSize = snapshot.YSize;
    volume.ZSize = snapshot.ZSize;
    volume.Pivot = snapshot.VolumePivot;
    volume.Material = snapshot.VolumeMaterial;
    volume.CollisionMode = snapshot.MeshColliderSetting;
    volume.CollisionTrigger = snapshot.MeshColliderIsTrigger;
    // The restored voxels need a frame to live in.
    if (volume.NumFrames() == 0) {
      volume.AddFrame(0);
      volume.SetFrame(0);
    }
    Cubrix::Frame& frame = volume.GetCurrentFrame();
    frame.XSize = snapshot.XSize;
    frame.YSize = snapshot.YSize;
    frame.ZSize = snapshot.ZSize;
    const std::size_t count = static_cast<std::size_t>(std::max(snapshot.XSize, 0)) *
                              static_cast<std::size_t>(std::max(snapshot.YSize, 0)) *
                              static_cast<std::size_t>(std::max(snapshot.ZSize, 0));
    frame.Voxels.assign(count, Voxel());
    frame.transform()->SetLocalPosition(snapshot.FrameLocalPosition);
    _currentFrame = &frame;
    // Every voxel starts over: none counted, none queued.
    _countedAsDestroyed.assign(count, 0);
    _voxelsToDestroy.Reset(static_cast<int>(count));

    if (engine::BoxCollider* hitbox = volume.Hitbox.get()) {
      hitbox->SetEnabled(snapshot.EnableHitbox);
      hitbox->gameObject()->SetActive(snapshot.EnableHitbox);
      hitbox->gameObject()->SetLayer(snapshot.HitboxLayer);
    }
    volume.CreateChunks();
  }
  transform()->SetLocalPosition(snapshot.LocalPosition);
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
      if (key < _countedAsDestroyed.size()) _countedAsDestroyed[key] = 0;
      // A restored voxel that was struck must not be hidden (or burn) again.
      _voxelsToDestroy.Remove(static_cast<int>(key));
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
