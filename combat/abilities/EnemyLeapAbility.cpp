/*
 * Carries a leap from take-off to a timed stop. TryActivateAbility picks the opponent, lets
 * GetLeap work out where and how steeply to jump, and starts the ability; Update then watches for
 * ground contact and runs the landing, the settling and the stop in that order. A negative
 * _landedTime means the robot is still in the air, and the landed flag, stored by the subclass,
 * lets the settling step run once per leap. Times are network server times in seconds.
 */
#include "combat/abilities/EnemyLeapAbility.h"

#include <algorithm>
#include <cmath>

#include "arena/GarbageManager.h"
#include "combat/melee/AttackManager.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/GarbageTarget.h"

namespace {
// A leap never lands within its first second, even if the robot touches the ground.
constexpr float kMinAirTime = 1.0f;
// Seconds from landing to the settling step.
constexpr float kSettleTime = 0.2f;
constexpr float kGarbageLift = 10.0f;
constexpr float kGarbageSpeed = 20.0f;
}  // namespace

// The offset is applied first, so distance and angle below are measured to the landing point and
// not to the opponent.
EnemyLeapAbility::Leap EnemyLeapAbility::GetLeap(const engine::Vector3& from, const engine::Vector3& to) const {
  engine::Vector3 v = to - from;
  const float offset = landingOffsetDistance();
  if (offset != 0.0f) {
    // Flattened so that the offset moves the landing point without changing its height. For v =
    // (6, 0, 8) and an offset of 5 the direction is (0.6, 0, 0.8) and v becomes (9, 0, 12), a
    // distance of 15.
    const engine::Vector3 flat = engine::Vector3(v.x, 0.0f, v.z).normalized();
    v = v + flat * offset;
  }
  Leap leap;
  leap.LandingPoint = from + v;
  const float d = v.magnitude();
  const float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
  const float elevation = std::atan2(v.y, horizontal) * engine::Mathf::Rad2Deg;
  // A steep target overrides the distance rules, since a jump must start steeper than the line to
  // its target to reach it. Halfway between that line and the vertical is the angle that needs the
  // least speed: an elevation of 40 degrees gives 65.
  if (elevation > 30.0f && elevation < 90.0f) {
    leap.JumpAngle = (90.0f + elevation) / 2.0f;
  } else if (d < NearDistance) {
    leap.JumpAngle = NearJumpAngle;
  } else if (d > FarDistance) {
    leap.JumpAngle = FarJumpAngle;
  } else {
    // With the defaults a distance of 15 lies 10/15 of the way from 5 to 20, so the angle is 60 -
    // 20 = 40 degrees.
    leap.JumpAngle = NearJumpAngle + (d - NearDistance) / (FarDistance - NearDistance) * (FarJumpAngle - NearJumpAngle);
  }
  return leap;
}

engine::Vector3 EnemyLeapAbility::GetGarbagePushVelocity(const engine::Vector3& landingPosition,
                                                         const engine::Vector3& garbagePosition, float pushRange) {
  const engine::Vector3 w = garbagePosition - landingPosition + engine::Vector3(0.0f, kGarbageLift, 0.0f);
  return w.normalized() * kGarbageSpeed * std::max(0.0f, 1.0f - w.magnitude() / pushRange);
}

// A refused attempt changes nothing: the checks and the search for an opponent come before the
// dust, the jump and the state changes.
void EnemyLeapAbility::TryActivateAbility(int serverFrame) {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || owner->IsRidingOtherCharacter() || owner->IsOnFloorFromKick() || owner->IsJumping() ||
      owner->HasLegDamage())
    return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* opponent = tracker != nullptr ? tracker->GetClosestLivingActiveOpponentOf(owner, false) : nullptr;
  if (opponent == nullptr) return;
  const engine::Vector3 position = owner->transform()->position();
  const Leap leap = GetLeap(position, opponent->transform()->position());
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateEmperorJumpTakeOffDust(position);
  owner->TriggerJumpTargetPoint(leap.LandingPoint, leap.JumpAngle);
  // The state of the previous leap is cleared before the ability starts. An old landing time would
  // make Update skip the landing and go straight on to the stop.
  _landedTime = -1.0f;
  _startedAbilityTime = TimeManager::GetNetworkServerTime();
  clearLandedFlag();
  SetIsUsingAbility(true, serverFrame);
}

void EnemyLeapAbility::OnStartedUsingAbility(int) {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsAttachedAndAlive()) return;
  if (CharacterModel* model = owner->GetCharacterModel()) {
    model->PlayUpper("LongJump");
    model->PlayLegs("LongJump");
  }
}

void EnemyLeapAbility::OnStoppedUsingAbility() {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || owner->GetCharacterModel() == nullptr || !owner->IsAttachedAndAlive()) return;
  owner->CrossfadeUpperAnimationToIdle();
  owner->RestoreLowerAnimationToIdle();
}

void EnemyLeapAbility::Update() {
  if (!_isUsingAbility) return;
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsAlive()) {
    SetIsUsingAbility(false, currentServerFrame());
    return;
  }
  // The steps below, the stop after landing included, run where the owner is controlled locally;
  // the check for a dead owner above runs everywhere.
  if (!owner->HasLocalControl()) return;
  const float now = TimeManager::GetNetworkServerTime();
  if (now <= _startedAbilityTime + kMinAirTime) return;
  // Read before the landing zeroes the velocity, so whileFalling can still run in the frame of the
  // landing.
  const float verticalVelocity = owner->GetVelocity().y;
  // The test on _landedTime limits this to one landing per leap.
  if (verticalVelocity <= 0.0f && owner->IsOnGround() && _landedTime < 0.0f) {
    owner->SetVelocity(engine::Vector3::zero());
    if (CharacterModel* model = owner->GetCharacterModel()) {
      model->PlayUpper("DramaticLanding");
      model->PlayLegs("DramaticLanding");
    }
    _landedTime = now;
    onLanded();
  }
  if (verticalVelocity < 0.0f) whileFalling();
  if (_landedTime < 0.0f) return;
  // Landing at 10.0 s, this runs in the first frame after 10.2 s and the default stop follows
  // after 10.5 s. A WaitAfterLanding shorter than the settle time can end the leap before this
  // step is reached.
  if (now > _landedTime + kSettleTime && !landedFlag()) {
    onSettled();
    const engine::Vector3 position = owner->transform()->position();
    if (const GarbageManager* garbage = GarbageManager::Instance()) {
      _garbage = garbage->GetUnclaimedGarbageAround(position, GarbagePushRange);
      for (GarbageTarget* piece : _garbage) {
        // Pieces without a rigid body are left as they are.
        if (engine::Rigidbody* body = piece->GetComponent<engine::Rigidbody>())
          body->SetVelocity(GetGarbagePushVelocity(position, piece->transform()->position(), GarbagePushRange));
      }
    }
    setLandedFlag();
  }
  if (now > _landedTime + WaitAfterLanding) SetIsUsingAbility(false, currentServerFrame());
}
