/*
 * Ties a voxel body part to its neighbours and its frame, and answers questions about both. Awake
 * finds the volume and registers the joint with the parent part; OnEnable then binds the current
 * frame and sizes the per-voxel tables, which the voxel queries rely on. A joint is one object
 * held by both sides, so severing it from the child is seen by the parent at once. Questions about
 * a whole robot climb or descend these joints part by part and stop at severed ones. Without a
 * frame, queries give a fallback such as false, an empty result or the transform's position.
 */
#include "voxels/bodyparts/MechBodyPart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "arena/FireManager.h"
#include "combat/melee/AttackManager.h"
#include "core/AdaptivePerformanceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "platform/DebugManager.h"
#include "robots/FirstPersonMover.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/VoxelParticleSystem.h"

using Cubrix::CubrixPoint;
using Cubrix::Frame;
using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Vector3;

namespace {
constexpr std::size_t kStruckRoom = 256;  // voxels one sword cut strikes, with room
constexpr std::size_t kIslandRoom = 64;   // islands one cut leaves, with room
}  // namespace

// ---- Life cycle ----

void MechBodyPart::Awake() {
  BaseBodyPart::Awake();
  _voxelsToSetOnFire.clear();
  _recolorBatches.clear();
  _numDestroyedOrSeparatedVoxels = 0;
  _volume = gameObject()->GetComponent<Cubrix::Volume>();
  if (ParentConnection && ParentConnection->ParentBodyPart != nullptr) {
    // The child has to be set on the joint before the parent is told, since OnChildPartStarted
    // compares the ids of the child parts to find an entry to replace.
    ParentConnection->ChildBodyPart = this;
    ParentConnection->ParentBodyPart->OnChildPartStarted(ParentConnection);
  }
  // A negative size means not yet measured; getVoxelParticleSize fills it in on first use.
  _voxelParticleSize = -1.0f;
  _fireProbabilityMultiplier = 1.0f;
  // Room for the voxels of a cut and the islands it leaves, so that the
  // part's first cut in a fight grows neither.
  _struckPositions.reserve(kStruckRoom);
  _freedGroups.reserve(kIslandRoom);
}

void MechBodyPart::OnEnable() {
  BaseBodyPart::OnEnable();
  // The pointer stays null for a part without a volume or frames, and the methods below test for
  // that before they read voxels.
  _currentFrame = (_volume != nullptr && _volume->NumFrames() > 0) ? &_volume->GetCurrentFrame() : nullptr;
  ensureFrameTables();
}

void MechBodyPart::Start() {
  BaseBodyPart::Start();
  if (DebugManager::IsShowBodyPartSeamsOn()) ShowBodyPartSeams();
  if (IsArtificialRoot)
    if (Character* owner = GetOwner()) owner->SetHasArtificialBodyPartRoot();
}

void MechBodyPart::OnDisable() {
  BaseBodyPart::OnDisable();
  TryFadeFireClip();
}

void MechBodyPart::OnDestroy() {
  BaseBodyPart::OnDestroy();
  TryFadeFireClip();
  // The joints outlive this part on the other side (a parent keeps the joint of
  // a severed child that later went away): forget this part there.
  if (ParentConnection && ParentConnection->ChildBodyPart == this) ParentConnection->ChildBodyPart = nullptr;
  for (const auto& c : _childConnections)
    if (c->ParentBodyPart == this) c->ParentBodyPart = nullptr;
}

void MechBodyPart::ShowBodyPartSeams() {
  if (_currentFrame == nullptr) return;
  Frame& frame = *_currentFrame;
  const int count = static_cast<int>(frame.Voxels.size());
  auto paint = [&frame, count](const std::vector<int>& indices, const engine::Color32& colour) {
    // Joint lists are stored as flat indices, so any that fall outside this frame are skipped
    // before they are turned into positions.
    for (int index : indices)
      if (index >= 0 && index < count)
        frame.SetVoxelAtArrayPosition(frame.GetVoxelArrayPosition(index), Voxel(VoxelState::Active, 0, colour));
  };
  for (const auto& c : _childConnections) paint(c->PositionsInParent, engine::Color32(255, 0, 0, 255));
  if (ParentConnection) paint(ParentConnection->PositionsInChild, engine::Color32(0, 255, 0, 255));
  if (_volume != nullptr) _volume->UpdateAllChunksNextFrame();
}

void MechBodyPart::ensureFrameTables() {
  if (_currentFrame == nullptr) return;
  const std::size_t count = _currentFrame->Voxels.size();
  // The tables are rebuilt only when the voxel count changes, so disabling and enabling a part
  // with the same frame size keeps its damage flags and its queue. BindFreshFrame clears the flags
  // first to force a rebuild for a frame of equal size.
  if (_countedAsDestroyed.size() != count) {
    _countedAsDestroyed.assign(count, 0);
    _voxelsToDestroy.Reset(static_cast<int>(count));
  }
}

void MechBodyPart::OnChildPartStarted(const std::shared_ptr<BodyPartConnection>& newChildConnection) {
  if (!newChildConnection) return;
  // A child with an id already in the list takes over that entry instead of adding a second one,
  // so a child that wakes again or is replaced by a copy leaves one joint per id.
  for (auto& existing : _childConnections) {
    if (existing->ChildBodyPart && newChildConnection->ChildBodyPart &&
        existing->ChildBodyPart->GetBodyPartID() == newChildConnection->ChildBodyPart->GetBodyPartID()) {
      existing = newChildConnection;
      return;
    }
  }
  _childConnections.push_back(newChildConnection);
}

// ---- Connection queries ----

bool MechBodyPart::IsConnectedToParent() const {
  return ParentConnection && ParentConnection->ParentBodyPart != nullptr && !ParentConnection->HasBeenSevered();
}
// A severed joint stays severed after the parent it named went away.
bool MechBodyPart::HasParentConnectionBeenSevered() const {
  return ParentConnection && ParentConnection->HasBeenSevered();
}
bool MechBodyPart::HasLostAllConnectionPointsToParent() const {
  if (!ParentConnection) return false;
  if (ParentConnection->HasBeenSevered()) return true;
  // A parent that is gone without the joint having been severed does not count as lost; only a
  // severed joint, or one with no joint voxels left on this side, does.
  if (ParentConnection->ParentBodyPart == nullptr) return false;
  return !ParentConnection->HasAnyConnectionPointsInChildToParent(_currentFrame);
}
// Climbs to the topmost part still attached and compares root with that one alone, so passing a
// part from the middle of the chain gives false.
bool MechBodyPart::IsConnectedToRootParent(const BaseBodyPart* root) const {
  if (IsConnectedToParent()) return ParentConnection->ParentBodyPart->IsConnectedToRootParent(root);
  return root == this;
}
BaseBodyPart* MechBodyPart::GetRootParent() {
  if (IsConnectedToParent()) return ParentConnection->ParentBodyPart->GetRootParent();
  return this;
}
bool MechBodyPart::HasAnyConnectionToChildBodyParts() const {
  return std::any_of(_childConnections.begin(), _childConnections.end(),
                     [](const auto& c) { return !c->HasBeenSevered(); });
}
bool MechBodyPart::HasConnectionToChildBodyPart(const MechBodyPart* child) const {
  for (const auto& c : _childConnections)
    if (c->ChildBodyPart == child) return !c->HasBeenSevered();
  return false;
}
bool MechBodyPart::IsAnyParentOrChildDisconnected() const {
  if (HasParentConnectionBeenSevered()) return true;
  return std::any_of(_childConnections.begin(), _childConnections.end(),
                     [](const auto& c) { return c->HasBeenSevered(); });
}
bool MechBodyPart::AreAllChildConnectionsDestroyed() const {
  // A part without children reports false, as there was nothing to destroy. Otherwise the answer
  // rests on this part's own joint voxels and not on the severed flags: one live voxel in any
  // joint is enough for false.
  if (_childConnections.empty()) return false;
  for (const auto& c : _childConnections)
    for (int index : c->PositionsInParent)
      if (HasVoxelAtPosition(index)) return false;
  return true;
}
bool MechBodyPart::HasArtificialRootInChildren() const {
  for (const auto& c : _childConnections) {
    // A severed child is skipped with everything below it, so an artificial root that has come off
    // with it no longer counts.
    if (c->HasBeenSevered() || c->ChildBodyPart == nullptr) continue;
    if (c->ChildBodyPart->IsArtificialRoot || c->ChildBodyPart->HasArtificialRootInChildren()) return true;
  }
  return false;
}
std::vector<BaseBodyPart*> MechBodyPart::getChildBodyPartsThatCouldTakeHitToArmor() const {
  std::vector<BaseBodyPart*> result;
  for (const auto& c : _childConnections)
    if (!c->HasBeenSevered() && c->ChildBodyPart != nullptr && c->ChildBodyPart->IsArmorProtectingParent())
      result.push_back(c->ChildBodyPart);
  return result;
}
bool MechBodyPart::hasChildProtectingParentWithArmor() const {
  for (const auto& c : _childConnections)
    if (!c->HasBeenSevered() && c->ChildBodyPart != nullptr && c->ChildBodyPart->IsArmorProtectingParent()) return true;
  return false;
}
// Only ever raises the flag; a group already marked stays marked even if its children hold no
// artificial root.
void BodyPartVoxelGroup::RefreshArtificalRootsInChildren() {
  for (MechBodyPart* child : ChildPartsInGroup)
    if (child != nullptr && (child->IsArtificialRoot || child->HasArtificialRootInChildren()))
      HasArtificialRootInChildren = true;
}

std::vector<int> MechBodyPart::GetArrayPositionsOfCubeWithYOffsetFromParentConnectors(int offsetY, int height) const {
  std::vector<int> result;
  if (!ParentConnection || ParentConnection->ParentBodyPart == nullptr || _currentFrame == nullptr) return result;
  // Looks at a column above or below each joint voxel: with a joint at Y 4, offsetY 1 and height
  // 2, it tests Y 5 and 6. Columns of joints stacked on each other overlap, and the result then
  // holds the same index more than once.
  for (int index : ParentConnection->PositionsInChild) {
    const CubrixPoint p = _currentFrame->GetVoxelArrayPosition(index);
    for (int i = 0; i < height; ++i) {
      const auto v = _currentFrame->GetVoxelAtArrayPosition(p.X, p.Y + offsetY + i, p.Z);
      if (v && v->Active()) result.push_back(_currentFrame->GetArrayIndex(p.X, p.Y + offsetY + i, p.Z));
    }
  }
  return result;
}

namespace {
std::optional<CubrixPoint> firstLiveByMinY(const Frame* f) {
  if (f == nullptr) return std::nullopt;
  // Y is the outermost loop, so the first live voxel met lies in the lowest layer that has one;
  // within that layer the smallest X wins, then the smallest Z.
  for (int y = 0; y < f->YSize; ++y)
    for (int x = 0; x < f->XSize; ++x)
      for (int z = 0; z < f->ZSize; ++z)
        if (MechBodyPart::IsLive(f->GetVoxelAtArrayPosition(x, y, z))) return CubrixPoint(x, y, z);
  return std::nullopt;
}
}  // namespace

std::optional<Vector3> MechBodyPart::GetWorldPositionOfMinLocalY() const {
  const auto p = firstLiveByMinY(_currentFrame);
  if (!p) return std::nullopt;
  return _currentFrame->GetVoxelWorldPosition(*p);
}
std::optional<Vector3> MechBodyPart::GetLocalPositionOfMinLocalY() const {
  const auto p = firstLiveByMinY(_currentFrame);
  if (!p) return std::nullopt;
  return _currentFrame->GetLocalPostion(p->X, p->Y, p->Z);
}
int MechBodyPart::GetMinVoxelY() const {
  const auto p = firstLiveByMinY(_currentFrame);
  // -1 stands for no live voxel and can't be mistaken for a layer, as layers start at 0.
  return p ? p->Y : -1;
}
Vector3 MechBodyPart::GetVolumeWorldCenterPosition() const {
  if (_currentFrame == nullptr) return transform()->position();
  // Uses the middle of the grid, whether or not a voxel is live there. Integer division picks
  // index 2 for a size of 4 as well as 5.
  return _currentFrame->GetVoxelWorldPosition(_currentFrame->XSize / 2, _currentFrame->YSize / 2,
                                              _currentFrame->ZSize / 2);
}
bool MechBodyPart::HasLivingOwner() {
  Character* owner = GetOwner();
  return owner != nullptr && owner->IsAlive();
}
bool MechBodyPart::IsOwnedByMainPlayer() {
  Character* owner = GetOwner();
  return owner != nullptr && owner->IsMainPlayer();
}
void MechBodyPart::ApplyDamage(const std::vector<CubrixPoint>& points) {
  if (_currentFrame == nullptr) return;
  // Hides the voxels directly, without going through the destruction queue or changing
  // _numDestroyedOrSeparatedVoxels.
  for (const CubrixPoint& p : points) _currentFrame->SetVoxelStateAtArrayPosition(p, VoxelState::Hidden);
}
void MechBodyPart::SeverConnectionWithParent() {
  if (ParentConnection) ParentConnection->MarkSevered();
}
void MechBodyPart::CopyValuesFromOldBodyPart(const MechBodyPart& old) {
  CanBeDamagedByEnvironment = old.CanBeDamagedByEnvironment;
  _numTimesCut = old._numTimesCut;
  // A severed piece never speaks: the speaking material stays behind.
  _materialWhenNotTakingDamage = old._materialWhenNotTakingDamage;
  _materialWhenTakingDamage = old._materialWhenTakingDamage;
  _materialWhenDead = old._materialWhenDead;
  // A copy (often a pooled object in a new place) looks its rigid body up afresh.
  _parentRigidbody = nullptr;
  _hasCachedParentRigidBody = false;
}

// ---- Voxel queries ----

bool MechBodyPart::HasVoxelAtPosition(int arrayPosition) const {
  return _currentFrame != nullptr && IsLive(_currentFrame->GetVoxelAtArrayPosition(arrayPosition));
}

bool MechBodyPart::isLiveAndUnqueued(const CubrixPoint& p) const {
  // A struck voxel stays live in the frame until its wait is over, so the queue has to be asked as
  // well to leave it out.
  return _currentFrame != nullptr && IsLive(_currentFrame->GetVoxelAtArrayPosition(p)) &&
         !IsVoxelWaitingToBeDestroyed(p);
}

CubrixPoint MechBodyPart::GetPositionWithVoxelClosestTo(const Frame& frame, const Vector3& worldPosition) const {
  const CubrixPoint target = frame.GetVoxelArrayPosition(worldPosition);
  CubrixPoint best(0, 0, 0);
  // -1 marks that nothing has been found yet, so the first live voxel is accepted at any distance.
  // If the frame has none, the result is (0, 0, 0), which callers can't tell from a real hit
  // there.
  long long bestDistance = -1;
  for (int x = 0; x < frame.XSize; ++x)
    for (int y = 0; y < frame.YSize; ++y)
      for (int z = 0; z < frame.ZSize; ++z) {
        if (!IsLive(frame.GetVoxelAtArrayPosition(x, y, z))) continue;
        const long long dx = x - target.X, dy = y - target.Y, dz = z - target.Z;
        // Squared distance in voxels is enough for comparing: offsets of 3, 4 and 0 give 25. The
        // strict comparison below keeps the first voxel found when two are equally near.
        const long long d = dx * dx + dy * dy + dz * dz;
        if (bestDistance < 0 || d < bestDistance) {
          bestDistance = d;
          best = CubrixPoint(x, y, z);
        }
      }
  return best;
}

Vector3 MechBodyPart::GetClosestWorldPositionWithVoxelTo(const Vector3& targetWorldPosition) const {
  if (_currentFrame == nullptr) return transform()->position();
  return _currentFrame->GetVoxelWorldPosition(GetPositionWithVoxelClosestTo(*_currentFrame, targetWorldPosition));
}

float MechBodyPart::getVoxelParticleSize() {
  if (_voxelParticleSize >= 0.0f) return _voxelParticleSize;
  // This fallback is not stored, so the size is still measured once a volume is present.
  if (_volume == nullptr) return 0.1f;
  _voxelParticleSize =
      ParticleSizeOverride > 0.0f ? ParticleSizeOverride : _volume->VoxelSize * transform()->lossyScale().x;
  return _voxelParticleSize;
}
