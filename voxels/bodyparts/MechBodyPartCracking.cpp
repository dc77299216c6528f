// Cracking a voxel body part into pieces; the pieces that lose the parent
// joint fall off, and the blow may pass on to the parent part.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "arena/FireManager.h"
#include "arena/FireSpreadDefinition.h"
#include "core/AdaptivePerformanceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "robots/FirstPersonMover.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/VoxelParticleSystem.h"
#include "voxels/bodyparts/ExpandingVoxelGroup.h"
#include "voxels/bodyparts/MechBodyPart.h"

using Cubrix::CubrixPoint;
using Cubrix::Frame;

namespace {

// The working buffers of one crack: the holder table, the pieces and the
// voxel groups handed to the island rules. They are kept between cracks, so
// a steady run of cracks allocates nothing for them; a crack started while
// another one runs (from a listener) takes a set of its own.
struct CrackScratch {
  ExpandingVoxelGroup::OwnerTable Owners;
  // Held by pointer so that the raw pointers in Pieces stay valid when this vector grows.
  std::vector<std::unique_ptr<ExpandingVoxelGroup>> Pool;  // pieces made so far, reused in order
  std::vector<ExpandingVoxelGroup*> Pieces;
  std::vector<BodyPartVoxelGroup> Groups;
};

// Lends a buffer set for the length of a scope. A set on loan is off the spare list, which is how
// a nested crack comes to get a different one; the destructor puts it back for the next crack.
class CrackScratchLease {
 public:
  CrackScratchLease() {
    if (spare().empty()) {
      _scratch = std::make_unique<CrackScratch>();
    } else {
      _scratch = std::move(spare().back());
      spare().pop_back();
    }
  }
  ~CrackScratchLease() { spare().push_back(std::move(_scratch)); }
  CrackScratchLease(const CrackScratchLease&) = delete;
  CrackScratchLease& operator=(const CrackScratchLease&) = delete;
  CrackScratch& operator*() const { return *_scratch; }

 private:
  // One list for each thread, so leases need no lock.
  static std::vector<std::unique_ptr<CrackScratch>>& spare() {
    thread_local std::vector<std::unique_ptr<CrackScratch>> sets;
    return sets;
  }
  std::unique_ptr<CrackScratch> _scratch;
};

}  // namespace

// Entry for a new blow: checks that damage may be calculated here, picks the nearest voxel unless
// the caller names one, and announces the blow before the frame overload starts changing voxels.
void MechBodyPart::CrackVolumeAround(const engine::Vector3& impactCenterPointPosition,
                                     const engine::Vector3& impactDirection, int attackID, Character* damageOrigin,
                                     int numPieces, const FireSpreadDefinition* fireSpreadDefinition,
                                     int environmentMeleeAreaID, DamageSourceType damageSourceType,
                                     std::optional<CubrixPoint> closestPoint) {
  if (!IsAllowedToCalculateDamage(dynamic_cast<FirstPersonMover*>(damageOrigin), true)) return;
  if (_currentFrame == nullptr) return;
  const CubrixPoint start =
      closestPoint ? *closestPoint : GetPositionWithVoxelClosestTo(*_currentFrame, impactCenterPointPosition);
  sendHammerEvent(start, impactDirection, attackID, damageOrigin, std::clamp(numPieces, 0, 20),
                  fireSpreadDefinition ? fireSpreadDefinition->FireType : FireType::None, environmentMeleeAreaID,
                  damageSourceType);
  CrackVolumeAround(*_currentFrame, start, impactCenterPointPosition, impactDirection, attackID, damageOrigin,
                    numPieces, fireSpreadDefinition, environmentMeleeAreaID, damageSourceType);
}

// Splits the frame by growing pieces outward from seeds until no free voxel can be reached, then
// hands the pieces to DisconnectSegmentsAfterCut. Returns whether some piece came out with fewer
// than six voxels before the rebalance; that result also decides whether the blow may pass a
// broken joint.
bool MechBodyPart::CrackVolumeAround(Frame& frame, CubrixPoint start, const engine::Vector3& impactCenterPointPosition,
                                     const engine::Vector3& impactDirection, int attackID, Character* damageOrigin,
                                     int numPieces, const FireSpreadDefinition* fire, int environmentMeleeAreaID,
                                     DamageSourceType damageSourceType) {
  ensureFrameTables();
  if (start.X < 0 || start.Y < 0 || start.Z < 0 || start.X >= frame.XSize || start.Y >= frame.YSize ||
      start.Z >= frame.ZSize)
    return false;  // a start outside the frame (a peer's value) cracks nothing
  // Optional so that the buffers can be given back before the function ends.
  std::optional<CrackScratchLease> lease(std::in_place);
  CrackScratch& scratch = **lease;
  ExpandingVoxelGroup::OwnerTable& owners = scratch.Owners;
  ExpandingVoxelGroup::FillOwnerTable(frame, owners);
  // The rebalance below can make three more pieces, and their ids must still fit under MaxPieces.
  numPieces = std::min(numPieces, ExpandingVoxelGroup::MaxPieces - 3);  // room for the rebalance's three
  std::vector<ExpandingVoxelGroup*>& pieces = scratch.Pieces;
  pieces.clear();
  std::size_t made = 0;
  // Ids follow the count of pieces made, not the size of the list, so erasing a piece from the
  // list does not let a later one share its id in the owner table.
  auto newPiece = [&]() {
    const auto id = static_cast<std::uint8_t>(made);
    if (made == scratch.Pool.size())
      scratch.Pool.push_back(std::make_unique<ExpandingVoxelGroup>(frame, owners, id));
    else
      scratch.Pool[made]->Reset(frame, owners, id);
    ExpandingVoxelGroup* piece = scratch.Pool[made++].get();
    pieces.push_back(piece);
    return piece;
  };
  ExpandingVoxelGroup* p0 = newPiece();

  // The first crack of an undamaged part with reduced damage starts at a joint voxel that still
  // exists rather than at the impact, so the first piece grows around the joint.
  if (ReduceHammerDamage && IsConnectedToParent() && _numDestroyedOrSeparatedVoxels == 0) {
    for (int index : ParentConnection->PositionsInChild)
      if (HasVoxelAtPosition(index)) {
        start = frame.GetVoxelArrayPosition(index);
        break;
      }
  }
  p0->ExpandToPosition(start, pieces);
  // The first piece grows until its edge offers one seed for each other piece: with five pieces
  // wanted it stops at four open positions, or earlier if it runs out of room.
  while (p0->GetPositionsToExpandToCount() > 0 && p0->GetPositionsToExpandToCount() < numPieces - 1)
    p0->TryExpandToNextPosition(pieces);
  if (numPieces > 1) {
    while (p0->GetPositionsToExpandToCount() > 0 && static_cast<int>(pieces.size()) < numPieces) {
      // Seeds are taken from the first piece's edge. Fewer pieces than asked for result when the
      // edge runs dry, as on a very small part.
      const auto seed = p0->PopFirstPositionToExpandTo(pieces);
      if (!seed) break;
      newPiece()->ExpandToPosition(*seed, pieces);
    }
  }
  ExpandingVoxelGroup::GrowUntilSpent(pieces);

  // Finds the largest piece, the first one on a tie, and notes whether the split left a tiny one.
  std::size_t largest = 0;
  bool fine = false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i]->GetPositionsExpandedToCount() > pieces[largest]->GetPositionsExpandedToCount()) largest = i;
    if (pieces[i]->GetPositionsExpandedToCount() < 6) fine = true;
  }
  // Breaks the largest piece into three when another is tiny. Seeds come from the start, middle
  // and end of its positions: 30 voxels give entries 0, 15 and 29. At least six voxels guarantees
  // three different entries.
  if (fine && pieces[largest]->GetPositionsExpandedToCount() >= 6) {
    ExpandingVoxelGroup* removed = pieces[largest];
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(largest));
    // Its voxels must be free before the new seeds can claim them. The removed piece keeps its
    // pool slot, so its position list can still be read while the new pieces use later slots.
    removed->ReleaseAll();
    const int taken = removed->GetPositionsExpandedToCount();
    for (const int seed : {0, taken / 2, taken - 1})
      newPiece()->ExpandToPosition(removed->GetPositionExpandedTo(seed), pieces);
    ExpandingVoxelGroup::GrowUntilSpent(pieces);
  }
  // Reduced damage joins the first two pieces, so less of the part is split up; the later pieces
  // move down one place.
  if (numPieces >= 3 && ReduceHammerDamage && pieces.size() >= 3) {
    pieces[0]->AddAllPositionsFrom(*pieces[1]);
    pieces.erase(pieces.begin() + 1);
  }
  _numTimesCut += 1;

  std::vector<BodyPartVoxelGroup>& groups = scratch.Groups;
  groups.resize(pieces.size());
  Cubrix::VoxelParticleSystem* particles = Cubrix::VoxelParticleSystem::Instance();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    pieces[i]->CopyPositionsExpandedTo(groups[i].Positions);
    const int border = pieces[i]->GetPositionsNextToNeighboursCount();
    // One particle for every tenth border voxel, at most 20 for a piece: a border of 35 gives
    // four, at 0, 10, 20 and 30.
    for (int b = 0; b < border && b < 200; b += 10) {
      const CubrixPoint at = pieces[i]->GetPositionNextToNeighbour(b);
      const auto v = frame.GetVoxelAtArrayPosition(at);
      if (!v || particles == nullptr) continue;
      const float a = engine::Random::Range(-1.0f, 1.0f), bb = engine::Random::Range(-1.0f, 1.0f),
                  c = engine::Random::Range(-1.0f, 1.0f);
      particles->SpawnSingle(frame.GetVoxelWorldPosition(at), v->Color, getVoxelParticleSize(),
                             impactDirection * 7.0f + engine::Vector3(a, bb, c));
    }
  }
  const std::vector<BaseBodyPart*> detached =
      DisconnectSegmentsAfterCut(groups, attackID, impactDirection, true, damageOrigin, damageSourceType);

  if (fire != nullptr) {
    for (const BodyPartVoxelGroup& g : groups) {
      const auto& taken = g.Positions;
      // Lights the first few voxels of each piece. Each index is tried on the detached parts that
      // pass the performance check and on this part, because the voxel may have left with a piece.
      for (int k = 0; k < fire->ImpactVoxelCount && k < static_cast<int>(taken.size()); ++k) {
        const int index = frame.GetArrayIndex(taken[static_cast<std::size_t>(k)]);
        for (BaseBodyPart* part : detached)
          if (auto* mech = dynamic_cast<MechBodyPart*>(part);
              mech && AdaptivePerformanceManager::ShouldSetFireToGarbageFromWeaponImpact(
                          mech, damageOrigin, static_cast<int>(damageSourceType)))
            mech->TrySetOnFire(index, fire, damageSourceType);
        TrySetOnFire(index, fire, damageSourceType);
      }
    }
    _lastFireDamageOrigin = damageOrigin;
    _lastSourceOfFire = damageSourceType;
  }

  lease.reset();  // the parent's crack reuses the same buffers
  // A blow that has broken a joint stops here unless the split left a tiny piece.
  if (DisableHammerPropagation || (IsAnyParentOrChildDisconnected() && !fine)) return fine;
  // The attack id check keeps one blow from cracking a parent it has already damaged. The parent
  // picks its own nearest voxel, since this part's start means nothing in its frame.
  if (IsConnectedToParent() && ParentConnection->ParentBodyPart->GetLastDamageByAttackID() != attackID)
    ParentConnection->ParentBodyPart->CrackVolumeAround(impactCenterPointPosition, impactDirection, attackID,
                                                        damageOrigin, numPieces, fire, environmentMeleeAreaID,
                                                        damageSourceType, std::nullopt);
  return fine;
}

// Replays a blow at a given voxel. It goes straight to the frame overload, so there is no
// permission check and no event for this part, and it limits the piece count to the same 0 to 20
// that the event carries.
void MechBodyPart::ProcessHammerImpact(const CubrixPoint& impactPoint, const engine::Vector3& impactDirection,
                                       int attackID, int numPieces, FireType fireType, Character* damageOrigin,
                                       DamageSourceType damageSourceType) {
  if (_currentFrame == nullptr) return;
  CrackVolumeAround(*_currentFrame, impactPoint, engine::Vector3::zero(), impactDirection, attackID, damageOrigin,
                    std::clamp(numPieces, 0, 20), FireManager::GetFireSpreadDefinition(fireType), -1, damageSourceType);
}
