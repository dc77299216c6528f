// Cuts, stabs and the replay of received damage on a voxel body part.
#include <cmath>

#include "arena/FireManager.h"
#include "arena/GlobalFireParticleSystem.h"
#include "combat/melee/AttackManager.h"
#include "core/AdaptivePerformanceManager.h"
#include "core/PhysicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "robots/FirstPersonMover.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/VoxelParticleSystem.h"
#include "voxels/bodyparts/MechBodyPart.h"

using Cubrix::CubrixPoint;
using Cubrix::Frame;
using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Vector3;

namespace {
constexpr float kCutStep = 0.09f;
constexpr float kWouldCutStep = 0.03f;
constexpr float kStabStep = 0.03f;
constexpr float kScatteredDebrisChance = 0.15f;
constexpr float kScatteredDebrisSpeed = 7.0f;

// Hits whose replay plays the generic cut sound rather than the weapon's.
bool playsGenericCutSound(DamageSourceType source) {
  return source == DamageSourceType::Arrow || source == DamageSourceType::SawBlade ||
         source == DamageSourceType::SpikeTrap || source == DamageSourceType::DeflectedArrow;
}

// Vectors too short to divide by give zero, so a motionless edge or a hit at the very centre adds
// no direction instead of an infinite one.
Vector3 normalisedOrZero(const Vector3& v) {
  const float m = v.magnitude();
  return m <= 0.00001f ? Vector3::zero() : v / m;
}
engine::Color32 strikeColour(const FireSpreadDefinition* fire) {
  return engine::Color32(fire ? AttackManager::Tuning().BodyOnFireColor : AttackManager::Tuning().HitColor);
}

// Walks the blade sweep of a cut in frame space; `visit` gets each sample and
// returns true to stop. Returns false when the sweep samples nothing.
template <class Visit>
bool sweep(const Vector3& L1, const Vector3& L2, const Vector3& N1, const Vector3& N2, float step, Visit visit) {
  const Vector3 D1 = N1 - L1, D2 = N2 - L2;
  // A blade that did not move samples nothing, even if it rests inside the part.
  if (D1.magnitude() == 0.0f && D2.magnitude() == 0.0f) return false;
  // The faster end sets the number of steps, so neither end moves further than one step between
  // samples.
  const float count = std::ceil(std::max(D1.magnitude(), D2.magnitude()) / step);
  // Checked before the conversion to int, which is undefined for infinite, NaN or too large
  // values; it also bounds the length of the loop.
  if (!std::isfinite(count) || count > 1.0e6f) return false;
  const int c = static_cast<int>(count);
  for (int i = 0; i <= c; ++i) {
    const float t = c == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(c);
    const Vector3 P1 = L1 + D1 * t, P2 = L2 + D2 * t;
    const Vector3 S = P2 - P1;
    const float length = S.magnitude();
    const float nf = std::ceil(length / step);
    if (!std::isfinite(nf) || nf > 1.0e6f) return false;
    const int n = static_cast<int>(nf);
    // A blade whose two ends meet is a single point, sampled once per step, and this avoids
    // dividing by zero below.
    if (length == 0.0f || n == 0) {
      if (visit(P1)) return true;
      continue;
    }
    for (int j = 0; j <= n; ++j)
      if (visit(P1 + S * (static_cast<float>(j) / static_cast<float>(n)))) return true;
  }
  // Reached when no visit asked to stop. True therefore means that the sweep ran, not that it hit;
  // callers keep their own record of hits.
  return true;
}
}  // namespace

// Shows a hit on one voxel and queues its removal. Needs a current frame. The sample comes in
// frame space, while the impact direction and centre are in world space.
void MechBodyPart::strikeVoxel(const CubrixPoint& position, const std::optional<Voxel>& found,
                               const Vector3& localPosition, const Vector3& volumeCenter,
                               const Vector3& impactDirection, const FireSpreadDefinition* fire) {
  Frame& frame = *_currentFrame;
  if (found) {
    const Vector3 W = frame.transform()->TransformPoint(localPosition);
    const Vector3 A = normalisedOrZero(W - volumeCenter);
    // Both particles fly outward from the volume's centre and along the blow, the second faster. A
    // blow of (1,0,0) with an outward direction of (0,1,0) gives (1,1,0) and (4,1,0).
    const Vector3 V1 = impactDirection + A;
    const Vector3 V2 = V1 + impactDirection * 3.0f;
    if (fire != nullptr) {
      GlobalFireParticleSystem::SpawnSingleBig(W, V1, 1.0f);
      GlobalFireParticleSystem::SpawnSingleBig(W, V2, 1.0f);
    } else if (Cubrix::VoxelParticleSystem* particles = Cubrix::VoxelParticleSystem::Instance()) {
      particles->SpawnSingle(W, found->Color, getVoxelParticleSize() * 0.75f, V1);
      particles->SpawnSingle(W, found->Color, getVoxelParticleSize() * 0.75f, V2);
    }
  }
  // The voxel stays active in the strike colour until its wait is over, so it is still part of the
  // frame for now. The old colour was read from the caller's copy.
  frame.SetVoxelAtArrayPosition(position, Voxel(VoxelState::Active, 1, strikeColour(fire)));
  DestroyVoxelAfterWait(position, fire);
}

// Cuts along the area the blade edge swept between two poses: strikes the voxels met, splits off
// what came loose, sets fire to it if the blade burns, and sends the result. Returns false if
// nothing was struck.
bool MechBodyPart::TryCutVolume(const Vector3& lastEdgePosition1, const Vector3& lastEdgePosition2,
                                const Vector3& newEdgePosition1, const Vector3& newEdgePosition2, int attackID,
                                bool KnockbackOnImpact, Character* damageOrigin, DamageSourceType damageSourceType,
                                const FireSpreadDefinition* fireSpreadDefinition, bool allowClientSimulation) {
  if (!IsAllowedToCalculateDamage(dynamic_cast<FirstPersonMover*>(damageOrigin), allowClientSimulation)) return false;
  if (_currentFrame == nullptr) return false;
  Frame& frame = *_currentFrame;
  const engine::Transform* ft = frame.transform();
  // The ends are moved into frame space so that the samples can be mapped to cells directly.
  const Vector3 L1 = ft->InverseTransformPoint(lastEdgePosition1), L2 = ft->InverseTransformPoint(lastEdgePosition2);
  const Vector3 N1 = ft->InverseTransformPoint(newEdgePosition1), N2 = ft->InverseTransformPoint(newEdgePosition2);
  // Adds the movement of both ends in world space; ends that move in opposite ways by the same
  // amount cancel out and leave no direction.
  const Vector3 impactDirection =
      normalisedOrZero((newEdgePosition1 - lastEdgePosition1) + (newEdgePosition2 - lastEdgePosition2));
  const Vector3 volumeCenter = GetVolumeWorldCenterPosition();
  // This member is reused by each cut and stab, so hits from the last one must go first.
  _struckPositions.clear();
  const bool sampled = sweep(L1, L2, N1, N2, kCutStep, [&](const Vector3& sample) {
    if (!frame.IsLocalPositionInBounds(sample)) return false;
    const CubrixPoint p = frame.GetVoxelArrayPositionFromLocalPos(sample);
    const auto v = frame.GetVoxelAtArrayPosition(p);
    // Several samples often fall in one voxel. Striking it queues it, so the later samples skip it
    // and it is listed and shown just once.
    if (IsLive(v) && !IsVoxelWaitingToBeDestroyed(p)) {
      _struckPositions.push_back(p);
      strikeVoxel(p, v, sample, volumeCenter, impactDirection, fireSpreadDefinition);
    }
    // A cut goes on through the whole sweep rather than ending at the first voxel.
    return false;
  });
  if (!sampled || _struckPositions.empty()) return false;
  // Noted before the pieces come off: a cut that kills detaches a client's
  // robot from the network, and the server must still hear of that cut.
  const engine::net::NetworkId ownerID = attachedOwnerID();
  _numTimesCut += 1;
  const std::vector<CubrixPoint>& struck = _struckPositions;
  const std::vector<BaseBodyPart*> detached =
      DisconnectSegmentsAfterCut(struck, attackID, impactDirection, KnockbackOnImpact, damageOrigin, damageSourceType);
  if (fireSpreadDefinition != nullptr) {
    _lastFireDamageOrigin = damageOrigin;
    _lastSourceOfFire = damageSourceType;
    // Only pieces that pass the performance check can catch fire, and they do so where they border
    // the struck voxels.
    for (BaseBodyPart* part : detached)
      if (auto* mech = dynamic_cast<MechBodyPart*>(part);
          mech && AdaptivePerformanceManager::ShouldSetFireToGarbageFromWeaponImpact(
                      mech, damageOrigin, static_cast<int>(damageSourceType)))
        mech->setFireIfNextTo(struck, fireSpreadDefinition);
  }
  sendDamageEvent(ownerID, struck, impactDirection, attackID, KnockbackOnImpact, damageOrigin,
                  fireSpreadDefinition ? fireSpreadDefinition->FireType : FireType::None, true, damageSourceType, true);
  return true;
}

// Tests the same sweep as TryCutVolume without changing anything, at a finer step, and ends at the
// first voxel that a cut could still strike.
bool MechBodyPart::WouldCutVolume(const Vector3& lastEdgePosition1, const Vector3& lastEdgePosition2,
                                  const Vector3& newEdgePosition1, const Vector3& newEdgePosition2) {
  if (_currentFrame == nullptr) return false;
  const Frame& frame = *_currentFrame;
  const engine::Transform* ft = frame.transform();
  bool hit = false;
  sweep(ft->InverseTransformPoint(lastEdgePosition1), ft->InverseTransformPoint(lastEdgePosition2),
        ft->InverseTransformPoint(newEdgePosition1), ft->InverseTransformPoint(newEdgePosition2), kWouldCutStep,
        [&](const Vector3& sample) {
          if (!frame.IsLocalPositionInBounds(sample)) return false;
          const CubrixPoint p = frame.GetVoxelArrayPositionFromLocalPos(sample);
          // The flag may be rewritten by each sample, but a true value ends the sweep at once, so
          // no later sample can clear it.
          hit = IsLive(frame.GetVoxelAtArrayPosition(p)) && !IsVoxelWaitingToBeDestroyed(p);
          return hit;
        });
  return hit;
}

// Handles one cell of a stab's cube. Coordinates may lie outside the frame, where there is no
// voxel to find, so the caller need not trim the cube. Needs a current frame.
void MechBodyPart::tryDestroyVoxel(int x, int y, int z, const Vector3& volumeCenter, const Vector3& impactDirection,
                                   const FireSpreadDefinition* fire) {
  Frame& frame = *_currentFrame;
  const CubrixPoint p(x, y, z);
  const auto v = frame.GetVoxelAtArrayPosition(p);
  if (!IsLive(v) || IsVoxelWaitingToBeDestroyed(p)) return;
  DestroyVoxelAfterWait(p, fire);
  const Vector3 W = frame.GetVoxelWorldPosition(p);
  // Half along the blow and half away from the centre: when both point the same way the speed is
  // 6, when they are opposed it is 0.
  Vector3 velocity = (impactDirection + normalisedOrZero(W - volumeCenter)) * 3.0f;
  // Under a level's own gravity some debris scatters every way instead.
  const PhysicsManager* physics = PhysicsManager::Instance();
  // About 15 in 100 pieces of debris lose the computed velocity and get a random one on each axis.
  if (physics != nullptr && physics->HasGravityOverride() && engine::Random::value() < kScatteredDebrisChance) {
    velocity.x = engine::Random::Range(-kScatteredDebrisSpeed, kScatteredDebrisSpeed);
    velocity.y = engine::Random::Range(-kScatteredDebrisSpeed, kScatteredDebrisSpeed);
    velocity.z = engine::Random::Range(-kScatteredDebrisSpeed, kScatteredDebrisSpeed);
  }
  if (Cubrix::VoxelParticleSystem* particles = Cubrix::VoxelParticleSystem::Instance())
    particles->SpawnSingle(W, v->Color, getVoxelParticleSize(), velocity);
  _struckPositions.push_back(p);
  frame.SetVoxelAtArrayPosition(p, Voxel(VoxelState::Active, 1, strikeColour(fire)));
}

// Follows a point's path to the first voxel that can be struck and destroys a cube around it.
// Damage beyond that comes from the radius, not from the rest of the path.
bool MechBodyPart::TryStabVolume(const Vector3& lastWorldPosition, const Vector3& newWorldPosition, int attackID,
                                 int voxelDestructionRadius, Character* damageOrigin, FireType fireType,
                                 bool knockBackOnCut, DamageSourceType damageSourceType) {
  if (!IsAllowedToCalculateDamage(dynamic_cast<FirstPersonMover*>(damageOrigin), false)) return false;
  const FireSpreadDefinition* fire = FireManager::GetFireSpreadDefinition(fireType);
  const Vector3 impactDirection = normalisedOrZero(newWorldPosition - lastWorldPosition);
  const Vector3 volumeCenter = GetVolumeWorldCenterPosition();  // the part's position without a frame
  _struckPositions.clear();
  bool met = false;
  if (_currentFrame != nullptr) {
    const Frame& frame = *_currentFrame;
    const engine::Transform* ft = frame.transform();
    const Vector3 L = ft->InverseTransformPoint(lastWorldPosition), N = ft->InverseTransformPoint(newWorldPosition);
    const Vector3 D = N - L;
    const float countF = std::ceil(D.magnitude() / kStabStep);
    // A path too long or not finite gives -1, so the loop does not run. A path of no length gives
    // 0 and one sample at its start; one of 0.1 gives four steps and five samples.
    const int count = std::isfinite(countF) && countF <= 1.0e6f ? static_cast<int>(countF) : -1;
    for (int i = 0; i <= count && !met; ++i) {
      const Vector3 sample = count == 0 ? L : L + D * (static_cast<float>(i) / static_cast<float>(count));
      if (!frame.IsLocalPositionInBounds(sample)) continue;
      const CubrixPoint c = frame.GetVoxelArrayPositionFromLocalPos(sample);
      if (!isLiveAndUnqueued(c)) continue;
      met = true;
      const int R = voxelDestructionRadius;
      // The cube has a side of 2R + 1 cells: radius 0 takes the met voxel alone, radius 1 up to
      // 27.
      for (int x = c.X - R; x <= c.X + R; ++x)
        for (int y = c.Y - R; y <= c.Y + R; ++y)
          for (int z = c.Z - R; z <= c.Z + R; ++z) tryDestroyVoxel(x, y, z, volumeCenter, impactDirection, fire);
    }
  }
  // The server tells its clients even when the path met nothing.
  sendDamageEvent(attachedOwnerID(), _struckPositions, impactDirection, attackID, knockBackOnCut, damageOrigin,
                  fireType, false, damageSourceType, false);
  // Past this point a voxel was met, which needs a frame, so the frame may be used below without
  // another check.
  if (!met) return false;
  if (fire != nullptr) {
    _lastFireDamageOrigin = damageOrigin;
    _lastSourceOfFire = damageSourceType;
  }
  Frame& frame = *_currentFrame;
  // The darkening works on the surroundings of the struck voxels and must come before the split,
  // while they are still in this frame.
  if (fireType == FireType::NoDamageDarkenAroundImpactWeak)
    tryBurnColorsAround(frame, _struckPositions, AttackManager::Tuning().NoDamageBurnColorMultiplierWeak);
  else if (fireType == FireType::NoDamageDarkenAroundImpact)
    tryBurnColorsAround(frame, _struckPositions, AttackManager::Tuning().NoDamageBurnColorMultiplier);
  DisconnectSegmentsAfterCut(_struckPositions, attackID, impactDirection, knockBackOnCut, damageOrigin,
                             damageSourceType);
  return true;
}

// Replays damage received as voxel indices of this frame. It makes no permission check and sends
// no event, so a replayed hit is not passed on again from here.
void MechBodyPart::ProcessDamage(std::span<const std::int32_t> voxelPositions, FireType fireType,
                                 const Vector3& impactDirection, int attackID, bool knockBack, bool isCuttingDamage,
                                 Character* damageOrigin, DamageSourceType damageSourceType) {
  if (_currentFrame == nullptr) return;
  Frame& frame = *_currentFrame;
  const FireSpreadDefinition* fire = FireManager::GetFireSpreadDefinition(fireType);
  const Vector3 volumeCenter = GetVolumeWorldCenterPosition();
  // Collected locally and moved to the member at the end, so the member keeps its former content
  // while the pieces come off.
  std::vector<CubrixPoint> struck;
  struck.reserve(voxelPositions.size());
  for (const std::int32_t index : voxelPositions) {
    const CubrixPoint p = frame.GetVoxelArrayPosition(index);
    const auto v = frame.GetVoxelAtArrayPosition(p);  // none outside the frame
    if (!IsLive(v)) continue;                         // hidden or already struck here: nothing to show again
    struck.push_back(p);
    // A replayed hit has no blade sample, so the voxel's own local position stands in for it.
    const Vector3 local = frame.GetLocalPostion(p.X, p.Y, p.Z);
    strikeVoxel(p, v, local, volumeCenter, impactDirection, fire);
  }
  // The sound follows the strikes.
  if (playsGenericCutSound(damageSourceType)) {
    if (AttackManager* attacks = AttackManager::Instance())
      attacks->PlayCutDamageSoundForNewtworkCutEvent(attackID, fire != nullptr, transform());
  } else if (auto* mover = dynamic_cast<FirstPersonMover*>(damageOrigin); mover != nullptr && isCuttingDamage) {
    mover->TryPlayImpactSoundForCurrentWeapon(attackID, this);
  }
  // The strikes above used the direction as received; the split gets it at unit length, or zero if
  // there was none.
  const Vector3 direction = normalisedOrZero(impactDirection);
  const std::vector<BaseBodyPart*> detached =
      DisconnectSegmentsAfterCut(struck, attackID, direction, knockBack, damageOrigin, damageSourceType);
  // Only cutting damage lights the detached pieces, as in TryCutVolume; a stab does not light its
  // pieces either. Here the performance check is not consulted.
  if (isCuttingDamage && fire != nullptr) {
    _lastFireDamageOrigin = damageOrigin;
    _lastSourceOfFire = damageSourceType;
    for (BaseBodyPart* part : detached)
      if (auto* mech = dynamic_cast<MechBodyPart*>(part)) mech->setFireIfNextTo(struck, fire);
  }
  _struckPositions = std::move(struck);
}
