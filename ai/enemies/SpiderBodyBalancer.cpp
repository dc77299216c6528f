/*
 * Moves and tilts a spider's body on each physics step with a velocity it keeps itself. In
 * FixedUpdate, move counts the grounded legs and measures the head's height, turns these into a
 * push, a fall or a bounce and passes the step to the character controller; tilt then leans the
 * body by the height of the legs. Refreshes asked for by flags come last. The belt and aiming
 * queries read what move stored, so their answers are as old as the last step. Start hooks into
 * the owner's death and the head's damage, and OnDestroy unhooks both.
 */
#include "ai/enemies/SpiderBodyBalancer.h"

#include <algorithm>
#include <cmath>

#include "ai/enemies/SpiderLegIKController.h"
#include "arena/ConveyorBelt.h"
#include "core/CacheManager.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "robots/Character.h"

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

namespace {

using DamageListener = engine::Event<int, Vector3, Character*, DamageSourceType>::Listener;

// The signs in move rely on this being negative: adding it pulls the body down, subtracting it
// pushes the body up.
float WorldGravity() {
  if (const PhysicsManager* physics = PhysicsManager::Instance()) return physics->Gravity;
  return engine::Physics::gravity().y;
}

// Brings an angle into the range above -180 up to and including 180: 350 becomes -10, -190 becomes
// 170, and -180 becomes 180.
float Wrapped(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

bool LevelIsSpawning() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr && levels->IsSpawningCurrentLevel();
}

}  // namespace

ConveyorBelt* SpiderBodyBalancer::ConveyorBeltOf(engine::Transform* hitTransform) {
  if (hitTransform == nullptr) return nullptr;
  if (CacheManager::Instance() != nullptr) return CacheManager::GetConveyorBelt(hitTransform);
  return hitTransform->gameObject()->GetComponent<ConveyorBelt>();
}

// Entries can be null, so each loop over them tests the pointer.
std::array<SpiderLegIKController*, 4> SpiderBodyBalancer::legs() const {
  return {FrontRightLeg.get(), FrontLeftLeg.get(), BackRightLeg.get(), BackLeftLeg.get()};
}

void SpiderBodyBalancer::Awake() {
  _rigidBody = gameObject()->GetComponent<engine::Rigidbody>();
  _characterController = gameObject()->GetComponent<engine::CharacterController>();
}

void SpiderBodyBalancer::Start() {
  if (Character* owner = gameObject()->GetComponentInParent<Character>()) {
    // Remembered so that OnDestroy removes the listener from this same character and need not
    // search the parents again.
    _owner = owner;
    owner->AddDeathListener(Character::DeathListener::Bind(this, &SpiderBodyBalancer::onOwnerDied));
  }
  if (BaseBodyPart* head = HeadBodyPart.get())
    head->BodyPartDamaged.AddListener(DamageListener::Bind(this, &SpiderBodyBalancer::onHeadDamaged));
  _simulationWaitingForLevelToSpawn = LevelIsSpawning();
}

void SpiderBodyBalancer::OnDestroy() {
  if (Character* owner = _owner.get())
    owner->RemoveDeathListener(Character::DeathListener::Bind(this, &SpiderBodyBalancer::onOwnerDied));
  if (BaseBodyPart* head = HeadBodyPart.get())
    head->BodyPartDamaged.RemoveListener(DamageListener::Bind(this, &SpiderBodyBalancer::onHeadDamaged));
}

void SpiderBodyBalancer::onHeadDamaged(int /*attackID*/, Vector3 /*impactDirection*/, Character* /*damageOrigin*/,
                                       DamageSourceType /*damageSourceType*/) {
  // Only a flag is set, so several hits before the next physics step cost one refresh.
  _shouldRefreshHeadMinYNextFrame = true;
}

void SpiderBodyBalancer::onOwnerDied() {
  // The legs are switched off first, then this component destroys itself; the game object stays.
  for (SpiderLegIKController* leg : legs())
    if (leg != nullptr) leg->SwitchOff();
  engine::Destroy(this);
}

// Each hit restarts the wait, and until it ends tilt uses RotationMultiplierAfterDamage.
void SpiderBodyBalancer::OnLegDamaged() { _timeToReturnToIdle = engine::Time::time() + WaitBeforeReturningToidle; }

bool SpiderBodyBalancer::HasHeadHitCeilingRecently() const {
  // A stored time of zero or less means no ceiling hit. A hit at time 10 counts as recent until
  // just before time 12.
  return _lastTimeHeadHitCeiling > 0.0f && engine::Time::time() - _lastTimeHeadHitCeiling < 2.0f;
}

void SpiderBodyBalancer::FixedUpdate() {
  if (const TimeManager* time = TimeManager::Instance(); time != nullptr && time->IsGamePaused()) return;
  if (GameModeManager::IsInLevelEditorOrTakingScreenshots()) return;
  // Waits out only the level spawn that was running at Start; once cleared, the flag does not hold
  // the body still again.
  if (_simulationWaitingForLevelToSpawn) {
    if (LevelIsSpawning()) return;
    _simulationWaitingForLevelToSpawn = false;
  }
  const float dt = engine::Time::fixedDeltaTime();
  move(dt);
  tilt(dt);
  if (_shouldRefreshHeadMinYNextFrame) {
    _shouldRefreshHeadMinYNextFrame = false;
    const BaseBodyPart* head = HeadBodyPart.get();
    engine::Transform* ray = HeadRaycastPosition.get();
    // Puts the ray's start at the lowest point the head has left, so later heights are measured
    // from there. Only y changes, and without a lowest point the ray stays where it was.
    if (head != nullptr && ray != nullptr)
      if (const auto lowest = head->GetWorldPositionOfMinLocalY()) {
        Vector3 p = ray->position();
        p.y = lowest->y;
        ray->SetPosition(p);
      }
  }
  // Comes after move and tilt, so the legs reconnect to the body where this step has left it.
  if (_shouldRefreshLegConnectionNextFrame) {
    _shouldRefreshLegConnectionNextFrame = false;
    for (SpiderLegIKController* leg : legs())
      if (leg != nullptr) leg->RefreshConnectionToBody();
  }
}

std::optional<float> SpiderBodyBalancer::castHeadRay(float raise, ConveyorBelt*& belt) const {
  const engine::Transform* from = HeadRaycastPosition.get();
  if (from == nullptr) from = transform();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from->position() + Vector3{0.0f, raise, 0.0f}, Vector3::down(), hit, 30.0f,
                                PhysicsManager::GetEnvironmentLayerMask(), engine::QueryTriggerInteraction::Ignore))
    return std::nullopt;
  belt = ConveyorBeltOf(hit.transform());
  return hit.distance() - raise;
}

void SpiderBodyBalancer::move(float dt) {
  const float now = engine::Time::time();
  int standing = 0;
  for (const SpiderLegIKController* leg : legs())
    if (leg != nullptr && leg->IsGrounded(IsOnGroundBufferLegs)) ++standing;

  ConveyorBelt* belt = nullptr;
  std::optional<float> height = castHeadRay(10.0f, belt);
  // A negative height can mean the ray struck something overhead. With a ceiling 4 m above the
  // head, the first cast hits after 6 m and gives -4; the second starts 2 m up, below the ceiling,
  // and finds the floor. If it is negative again the head is taken as sunk into the ground. The
  // belt is reset because the second cast may hit nothing.
  if (height && *height < 0.0f) {
    belt = nullptr;
    height = castHeadRay(2.0f, belt);
  }
  // Zero also stands for no ground found, which is why the friction test below asks for more than
  // zero.
  _headDistanceToGround = height ? *height : 0.0f;
  _conveyorFromHeadRaycast = height && *height < IsOnGroundBufferHead ? belt : nullptr;

  _isHeadOnGround = height && *height < IsOnGroundBufferHead;
  // Three standing legs hold the body up, and so does the head resting on the ground.
  _isOnGround = standing >= 3 || _isHeadOnGround;

  const float g = WorldGravity();
  if (_isOnGround) {
    // A head that reaches the ground while falling bounces: at -4 with a fraction of 0.5 it leaves
    // at 2, or at MaxBounceVelocity if that is less. Otherwise a low head is pushed up and a high
    // one let down, so the body settles around HeadDistanceToStopPushingUp.
    if (height && *height < IsOnGroundBufferHead && _velocity.y < 0.0f)
      _velocity.y = std::min(-_velocity.y * HeadBounceFraction, MaxBounceVelocity);
    else if (height && *height < HeadDistanceToStopPushingUp)
      _velocity.y -= g * GroundedUpwardAcceleration * dt * GravityMultiplier;
    else
      _velocity.y += g * GroundedDownwardAcceleration * dt * GravityMultiplier;
    if (const ConveyorBelt* under = GetConveyorBeltUnderFeet())
      if (engine::Rigidbody* body = _rigidBody.get()) {
        // The belt's speed goes to the rigidbody and not into _velocity, so it neither adds up
        // from step to step nor is worn down by the friction below.
        const Vector3 speed = under->GetCurrentMoveSpeed();
        body->SetVelocity({speed.x, 0.0f, speed.z});
      }
    _lastTimeTouchedGround = now;
  } else {
    _velocity.y += g * dt * GravityMultiplier;
  }

  // Two standing legs are enough for friction, though three are needed to count as on the ground.
  // After more than 3 seconds without ground contact, sideways speed is damped in mid-air too.
  if (_isOnGround || standing > 1 ||
      (_headDistanceToGround > 0.0f && _headDistanceToGround < HeadDistanceToApplyFriction) ||
      now - _lastTimeTouchedGround > 3.0f) {
    // With a step of 0.02 s and a multiplier of 5, 0.9 of the sideways speed is kept; vertical
    // speed is left alone.
    const float keep = 1.0f - dt * GroundFrictionMultiplier;
    _velocity.x *= keep;
    _velocity.z *= keep;
  }

  engine::CharacterController* capsule = _characterController.get();
  // Without a controller the body is moved directly, and there are no collision flags for the
  // ceiling and wall handling below.
  if (capsule == nullptr) {
    transform()->SetPosition(transform()->position() + _velocity * dt);
    return;
  }
  const engine::CollisionFlags flags = capsule->Move(_velocity * dt);
  // Dropping the upward speed lets the body fall at once; otherwise it would press against the
  // ceiling until gravity had used that speed up.
  if (engine::HasFlag(flags, engine::CollisionFlags::Above) && _velocity.y > 0.0f) {
    _velocity.y = 0.0f;
    _lastTimeHeadHitCeiling = now;
  }
  if (engine::HasFlag(flags, engine::CollisionFlags::Sides)) {
    const float speed = _velocity.magnitude();
    engine::RaycastHit hit;
    // The lower bound keeps the division from running on a zero speed. The ray reaches as far as
    // the body would travel in one second, and if it finds no wall the velocity stays as it is.
    if (speed > 1e-5f &&
        engine::Physics::Raycast(transform()->position() + capsule->center(), _velocity / speed, hit, speed,
                                 PhysicsManager::GetEnvironmentLayerMask(), engine::QueryTriggerInteraction::Ignore)) {
      const Vector3 n = hit.normal();
      // Reflects the velocity off the wall and keeps 0.7 of the speed. Moving at (3, 0, 0) into a
      // wall with normal (-1, 0, 0) gives (-3, 0, 0), then (-2.1, 0, 0).
      const Vector3 mirrored = _velocity - 2.0f * Vector3::Dot(_velocity, n) * n;
      const float length = mirrored.magnitude();
      _velocity = length < 1e-5f ? Vector3::zero() : mirrored / length * (0.7f * speed);
    }
  }
}

// The body leans towards the side whose legs hang higher; a lost leg counts as 2 m up.
void SpiderBodyBalancer::tilt(float dt) {
  auto height = [](const SpiderLegIKController* leg) {
    return leg != nullptr && leg->HasLowerLegsAttached() ? leg->GetDistanceToGround() : 2.0f;
  };
  const float frontRight = height(FrontRightLeg.get());
  const float frontLeft = height(FrontLeftLeg.get());
  const float backRight = height(BackRightLeg.get());
  const float backLeft = height(BackLeftLeg.get());
  const float k = engine::Time::time() >= _timeToReturnToIdle ? RotationMultiplierIdle : RotationMultiplierAfterDamage;
  Vector3 euler = transform()->localEulerAngles();
  // The angle is wrapped before clamping, since a slight lean read back as 350 would otherwise be
  // cut to the positive limit. The higher leg of each pair counts: front 1.5 and back 0.5 with a
  // step of 0.02 and a factor of 10 turn the body by 0.2 degrees.
  euler.x = Mathf::Clamp(
      Wrapped(Wrapped(euler.x) + (std::max(frontRight, frontLeft) - std::max(backRight, backLeft)) * dt * k),
      -MaxAngleToRotate, MaxAngleToRotate);
  euler.z = Mathf::Clamp(
      Wrapped(Wrapped(euler.z) + (std::max(frontLeft, backLeft) - std::max(frontRight, backRight)) * dt * k),
      -MaxAngleToRotate, MaxAngleToRotate);
  transform()->SetLocalEulerAngles(euler);
}

Vector3 SpiderBodyBalancer::GetGroundedPointClosestTo(const Vector3& position) const {
  // The head point is the first candidate, so there is a result even when no leg is grounded. A
  // foot replaces it only by being strictly nearer.
  Vector3 best = HeadRaycastPosition ? HeadRaycastPosition.get()->position() : transform()->position();
  float bestDistance = (best - position).sqrMagnitude();
  for (const SpiderLegIKController* leg :
       {FrontLeftLeg.get(), FrontRightLeg.get(), BackLeftLeg.get(), BackRightLeg.get()}) {
    if (leg == nullptr || !leg->IsGrounded(3.0f)) continue;
    const Vector3 foot = leg->GetFootTransformPosition();
    const float d = (foot - position).sqrMagnitude();
    if (d < bestDistance) {
      best = foot;
      bestDistance = d;
    }
  }
  return best;
}

ConveyorBelt* SpiderBodyBalancer::GetConveyorBeltUnderFeet() const {
  // The belt under a head near the ground wins; after that the first leg with a belt decides, in
  // the order listed.
  if (ConveyorBelt* belt = _conveyorFromHeadRaycast.get()) return belt;
  for (const SpiderLegIKController* leg :
       {FrontLeftLeg.get(), FrontRightLeg.get(), BackLeftLeg.get(), BackRightLeg.get()})
    if (leg != nullptr)
      if (ConveyorBelt* belt = leg->GetConveyorBeltFoundLastRaycast()) return belt;
  return nullptr;
}

std::optional<Vector3> SpiderBodyBalancer::GetLegPositionForAIToAimAt() const {
  // No leg is offered while the head is within 3 m of the ground, nor when no ground was found, as
  // that is stored as zero.
  if (_headDistanceToGround <= 3.0f) return std::nullopt;
  const SpiderLegIKController* order[] = {FrontLeftLeg.get(), FrontRightLeg.get(), BackRightLeg.get(),
                                          BackLeftLeg.get()};
  // Undamaged legs come first, then any leg that still has its lower part. The point lies 2 m
  // above the foot.
  for (const SpiderLegIKController* leg : order)
    if (leg != nullptr && !leg->HasTakenDamage()) return leg->GetFootTransformPosition() + Vector3{0, 2, 0};
  for (const SpiderLegIKController* leg : order)
    if (leg != nullptr && leg->HasLowerLegsAttached()) return leg->GetFootTransformPosition() + Vector3{0, 2, 0};
  return std::nullopt;
}

// Adds to whatever the list already holds and, unlike GetLegPositionForAIToAimAt, does not look at
// the head's height. An undamaged leg with its lower part attached is added by both loops and so
// appears twice.
void SpiderBodyBalancer::AddLegPositionToList(std::vector<Vector3>& list) const {
  const SpiderLegIKController* order[] = {FrontLeftLeg.get(), FrontRightLeg.get(), BackRightLeg.get(),
                                          BackLeftLeg.get()};
  for (const SpiderLegIKController* leg : order)
    if (leg != nullptr && !leg->HasTakenDamage()) list.push_back(leg->GetFootTransformPosition() + Vector3{0, 2, 0});
  for (const SpiderLegIKController* leg : order)
    if (leg != nullptr && leg->HasLowerLegsAttached())
      list.push_back(leg->GetFootTransformPosition() + Vector3{0, 2, 0});
}

Vector3 SpiderBodyBalancer::GetGroundPlantLocation(const Vector3& position) {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(position, Vector3::down(), hit)) return hit.point();
  // With nothing below the position the result is the world origin, which a caller cannot tell
  // from a real hit there.
  return Vector3::zero();
}

// The pitch from a to b in degrees, negative when b is higher. From (0, 0, 0) to (3, 5, 4) the
// flat distance is 5 and the rise 5, which gives -45.
float SpiderBodyBalancer::getAngleDeltaBetweenPositions(const Vector3& a, const Vector3& b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  return -Mathf::Atan2(b.y - a.y, std::sqrt(dx * dx + dz * dz)) * Mathf::Rad2Deg;
}
