// A humanoid robot moves through its capsule controller: once per executed
// command the ground is probed, the tick's displacement is added up (walking,
// jet, knock-back, neighbours, platforms, pads, belts, jumps, the robot's own
// velocity), the controller moves once, then friction or gravity applies.
// Also the jump rules, the contact rules, placing spawned robots on the
// ground, rewinding the arena lift and keeping proxies on its floor.
#include <cmath>

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "arena/ConveyorBelt.h"
#include "arena/JumpPad.h"
#include "arena/MovingPlatform.h"
#include "combat/abilities/Ability.h"
#include "combat/abilities/EnergySource.h"
#include "combat/abilities/EnergyUI.h"
#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetSession.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"

using engine::Vector3;
using engine::net::Network;

namespace {

// A component looked up through the scene's cache when there is one.
template <class T>
T* cached(engine::Transform* transform) {
  // Null is passed through, so probeGround can hand over the transform of a hit without checking
  // it first.
  if (transform == nullptr) return nullptr;
  if (CacheManager::Instance() != nullptr) return CacheManager::GetCached<T>(transform);
  return transform->gameObject()->GetComponent<T>();
}

// The value is added to the upward velocity, so it has to be negative to pull down;
// TriggerJumpTargetPoint also needs that sign under its root.
float worldGravity() {
  if (const PhysicsManager* physics = PhysicsManager::Instance()) return physics->Gravity;
  return engine::Physics::gravity().y;
}

// Accepts slopes of less than 45 degrees: the normal (0.6, 0.8, 0) is walkable, (0.8, 0.6, 0) is
// not, and neither is a ceiling.
bool isWalkable(const Vector3& normal) {
  return normal.y > 0.0f && std::sqrt(normal.x * normal.x + normal.z * normal.z) < std::fabs(normal.y);
}

}  // namespace

// ---- velocity ----------------------------------------------------------------------

void FirstPersonMover::SetVelocity(const Vector3& velocity) {
  _velocity = velocity;
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>(); body != nullptr && !body->isKinematic())
    body->SetVelocity(velocity);
}

void FirstPersonMover::AddVelocity(const Vector3& velocityToAdd) {
  _velocity += velocityToAdd;
  // The body gets the increment on top of its own velocity, not a copy of _velocity, because the
  // two can differ. A kinematic body is left alone.
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>(); body != nullptr && !body->isKinematic())
    body->SetVelocity(body->velocity() + velocityToAdd);
}

// A command result carries the burst quantised to +-100 per axis and in
// distance, so the robot's own burst stays inside that range: owner and
// corrected controller then agree.
void FirstPersonMover::SetTemporaryKnockBack(const Vector3& velocity, float distance) {
  constexpr float kLimit = 99.99f;
  _temporaryKnockBackVelocity =
      Vector3(engine::Mathf::Clamp(velocity.x, -kLimit, kLimit), engine::Mathf::Clamp(velocity.y, -kLimit, kLimit),
              engine::Mathf::Clamp(velocity.z, -kLimit, kLimit));
  // applyMovement runs the burst only while this is above 0, so a distance of 0 or less means no
  // burst.
  _distanceLeftToKnockBack = engine::Mathf::Clamp(distance, -kLimit, kLimit);
}

void FirstPersonMover::KnockBackCharacter(const Vector3& velocity, float distance) {
  const float now = TimeManager::GetNetworkServerTime();
  // At most one knock-back every two seconds of server time; one that comes too early is dropped,
  // not queued. The vertical part is removed, so the burst only slides the robot.
  if (!(now - _lastKnockBackTime > 2.0f)) return;
  SetTemporaryKnockBack(Vector3(velocity.x, 0.0f, velocity.z), distance);
  _lastKnockBackTime = now;
}

void FirstPersonMover::MoveXAndZToPosition(const Vector3& newPosition) {
  const Vector3 position = transform()->position();
  transform()->SetPosition(Vector3(newPosition.x, position.y, newPosition.z));
}

void FirstPersonMover::OnClawCrawlingDragJumpImpulse() {
  if (!IsEntityOwner()) return;
  const engine::Transform* t = transform();
  // The impulse is given along the robot's own axes, so the same setting works whichever way it
  // faces.
  AddVelocity(t->right() * CrawlingDragJumpVelocity.x + t->up() * CrawlingDragJumpVelocity.y +
              t->forward() * CrawlingDragJumpVelocity.z);
}

bool FirstPersonMover::IsFreeFallingWithNoGroundInSight() const {
  return _isFreeFallingWithNoGroundInSight && _velocity.y < -1.0f;
}

void FirstPersonMover::SetMovingPlatformCollidedWithThisFrame(MovingPlatform* movingPlatform) {
  _movingPlatformCollidedThisFrame = movingPlatform;
  _timeToUnsetMovingPlatform = engine::Time::time() + 0.2f;
}

// Only the pad used last is blocked: triggered at frame 100, it stays blocked up to frame 129 and
// can fire at 130. A different pad works at once.
bool FirstPersonMover::HasActivatedJumpPadRecently(int jumpPadSceneID) const {
  return jumpPadSceneID == _lastJumpPadIDTriggered &&
         TimeManager::GetNetworkServerFrame() - _lastJumpPadServerFrame < 30;
}

void FirstPersonMover::SetJumpPadTriggeredData(int serverFrame, int jumpPadSceneID) {
  _lastJumpPadServerFrame = serverFrame;
  _lastJumpPadIDTriggered = jumpPadSceneID;
}

// ---- one tick of movement ------------------------------------------------------------

void FirstPersonMover::probeGround(bool isOwner, bool isFirstExecution) {
  // Fills only what is still empty: applyMovement must first clear the ground flags, platform, pad
  // and belt, or the values of the previous tick would stay. It must also have checked the
  // controller, which is used here without a test.
  engine::CharacterController* controller = _characterController.get();
  const Vector3 position = transform()->position();
  const float radius = _rayCastCollisionRadius;
  // The sweep starts a little above the feet: a capsule resting exactly on
  // the floor would otherwise begin inside it, and a sweep that starts
  // inside a collider reports it at distance 0, which never counts.
  const float lift = controller->skinWidth() + 0.02f;
  const Vector3 origin = position + CenterOfCharacterOffset + Vector3(0.0f, radius + lift, 0.0f);
  const int count = engine::Physics::SphereCastNonAlloc(origin, radius, Vector3::down(), _groundRayHits, 5.0f + lift,
                                                        PhysicsManager::GetEnvironmentLayerMask(),
                                                        engine::QueryTriggerInteraction::Ignore);
  // Stands for no ground found until a hit overwrites it.
  _distanceAboveGroundY = -1.0f;
  // The controller rests its skin width above the floor, so that gap has to count as contact. With
  // a skin of 0.08 the feet may be 0.13 above the ground, plus the robot's own buffer.
  const float threshold = controller->skinWidth() + 0.05f + AdditionalGroundedBuffer;
  for (int i = 0; i < count && i < static_cast<int>(_groundRayHits.size()); ++i) {
    const engine::RaycastHit& hit = _groundRayHits[static_cast<std::size_t>(i)];
    if (hit.distance() == 0.0f) continue;
    _isFreeFallingWithNoGroundInSight = false;
    _distanceAboveGroundY = position.y - hit.point().y;
    const bool close = _distanceAboveGroundY <= threshold;
    // A rising robot is not put back on the ground although the floor is still within reach.
    // Otherwise the grounded branch of applyMovement would end its jump on the next tick.
    if (!isOnGround && _velocity.y <= 0.0f && close && isWalkable(hit.normal())) isOnGround = true;
    engine::Transform* hitTransform = hit.collider() != nullptr ? hit.collider()->transform() : nullptr;
    // Looked up before the distance test, so a platform further below is known as well, and on the
    // parent of the collider that was hit.
    if (!_movingPlatform && hitTransform != nullptr && hitTransform->parent() != nullptr)
      _movingPlatform = cached<MovingPlatform>(hitTransform->parent());
    if (!close) continue;
    if (!_jumpPad) {
      if (const JumpPadReference* reference = cached<JumpPadReference>(hitTransform))
        _jumpPad = reference->JumpPad.get();
    }
    // A belt counts only when no platform or pad was found first, so the order of these lookups
    // matters. A falling robot is not carried by belts.
    if (!_isFalling && !_movingPlatform && !_jumpPad && !_conveyorBelt)
      _conveyorBelt = cached<ConveyorBelt>(hitTransform);
    if (isOwner && isFirstExecution) _isOnGroundServer = true;
  }
}

void FirstPersonMover::applyMovement(bool /*movedThisFrame*/, const Vector3& moveDirection,
                                     IFPMoveCommandInput& moveCommand, bool isImmobile, bool isOwner,
                                     bool isFirstExecution) {
  engine::CharacterController* controller = _characterController.get();
  // A robot switched off (held out of sight by a scene) does not move.
  if (IsRidingOtherCharacter() || _isGrabbedByGarbageBot || controller == nullptr || !controller->enabled() ||
      !controller->gameObject()->activeInHierarchy())
    return;
  const FPMoveCommand* commandObject = FPMoveCommand::Of(&moveCommand);
  // Platform positions, the jump window and the pad stamp below all use the command's own frame,
  // so the outcome follows from the command and not from when it is executed.
  const int serverFrame =
      commandObject != nullptr ? commandObject->serverFrame() : TimeManager::GetNetworkServerFrame();
  const float dt = networkTickDuration();
  const float fps = static_cast<float>(networkTickRate());

  // These describe the current tick only, and probeGround depends on finding them cleared.
  isOnGround = false;
  _isOnGroundServer = false;
  _conveyorBelt = nullptr;
  _jumpPad = nullptr;
  _movingPlatform = nullptr;
  _distanceToMove = Vector3::zero();

  probeGround(isOwner, isFirstExecution);

  // Walking: the same on the ground and in the air.
  if (!_collidedWithWallLastMove && !isImmobile) {
    float speed = dt * GetBaseMoveSpeed() * _moveSpeedMultiplier;
    if (!IsPlayerTeam) {
      if (const SettingsManager* settings = SettingsManager::Instance()) speed *= settings->GetEnemyMovementSpeed();
    }
    _distanceToMove += moveDirection * speed;
  }
  if (_isJetpackEngaged && !isImmobile) applyJetpackTravel(moveDirection, moveCommand);

  // Knock-back (or dash) burst.
  if (_distanceLeftToKnockBack > 0.0f && TimeManager::GetNetworkServerTime() > _timeToEngageTemporaryVelocity) {
    // The distance is used up by the path length of each tick, and the last tick is not shortened:
    // at 15 units per second and 30 ticks, 0.2 left still moves 0.5 and leaves -0.3, which ends
    // the burst.
    _distanceLeftToKnockBack -= dt * _temporaryKnockBackVelocity.magnitude();
    _distanceToMove += _temporaryKnockBackVelocity * dt;
  }

  // Mutual push-back from the nearest robot.
  const float levelTime = engine::Time::timeSinceLevelLoad();
  // The search for the nearest robot runs at most every 0.1 seconds. The distance to the robot
  // found is still measured each tick.
  if (_pushBackCheckTimer <= levelTime) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    _nearestCharacter = tracker != nullptr ? tracker->GetClosestLivingCharacterWithCollisionRadius(this) : nullptr;
    _pushBackCheckTimer = levelTime + 0.1f;
  }
  if (Character* nearest = _nearestCharacter.get(); nearest != nullptr && nearest->IsAlive()) {
    // Measured from where this robot would be after the movement added up so far. With radii
    // summing to 1.0 and a distance of 0.7, it is moved back by the missing 0.3.
    const Vector3 d = nearest->GetPositionForCharacterCollisionRadiusCheck(this) -
                      (GetPositionForCharacterCollisionRadiusCheck(nearest) + _distanceToMove);
    const float minimum = CollisionRadius + nearest->CollisionRadius;
    const float length = d.magnitude();
    // The order of the conditions counts: the cascade is tried only on overlap, and if it knocks
    // the neighbour over there is no push-back. The last test avoids dividing by zero when both
    // stand on the same spot.
    if (length < minimum && !tryCascadeKnockBackOtherCharacter(nearest, isOwner) && length > 1e-5f)
      _distanceToMove -= d / length * (minimum - length);
  }

  // Moving platforms.
  const float start = static_cast<float>(serverFrame) / fps;
  const float end = static_cast<float>(serverFrame + 1) / fps;
  Vector3 platformDisplacement = Vector3::zero();
  if (MovingPlatform* platform = _movingPlatform.get(); platform != nullptr && platform->IsCurrentlyMoving()) {
    // Looks one tick ahead: if the platform is about to sink, the robot is lowered by the measured
    // gap so that it does not hang in the air behind it. A platform is only known after a hit, so
    // the gap is a real measurement here and not the -1.
    if (_velocity.y <= 0.0f && platform->GetPositionDiff(end, end + dt).y < 0.0f && !_isJumping)
      _distanceToMove.y -= _distanceAboveGroundY;
    // Only a robot standing on the platform is carried, but the displacement is kept for
    // tryEnableJump as well, which turns it into starting speed.
    platformDisplacement = platform->GetPositionDiff(start, end);
    if (isOnGround && !_isJumping) _distanceToMove += platformDisplacement;
  } else if (MovingPlatform* pusher = _movingPlatformCollidedThisFrame.get(); pusher != nullptr && isFirstExecution) {
    const Vector3 push = pusher->GetPositionDiff(start, end);
    // Assigned, not added: a platform hitting from the side replaces walking and knock-back on
    // both horizontal axes, and moves the robot half as far again as itself.
    _distanceToMove.x = push.x * 1.5f;
    _distanceToMove.z = push.z * 1.5f;
  }

  // Jump pads and conveyor belts.
  bool padFired = false;
  if (JumpPad* pad = _jumpPad.get(); pad != nullptr && !HasActivatedJumpPadRecently(pad->_uniqueSceneIndex)) {
    if (isFirstExecution) {
      _lastJumpPadServerFrame = serverFrame;
      _lastJumpPadIDTriggered = pad->_uniqueSceneIndex;
      if (Ability* ability = _currentAbility.get()) ability->OnJumpedOnJumpPad();
    }
    // Without this the grounded branch below would apply friction and end the jump on the very
    // tick the pad launches the robot.
    isOnGround = false;
    pad->SendCharacterFlying(this, isFirstExecution);
    padFired = true;
  }
  if (ConveyorBelt* belt = _conveyorBelt.get(); belt != nullptr && !padFired) {
    const Vector3 beltSpeed = belt->GetCurrentMoveSpeed();
    auto follow = [](float velocity, float speed) {
      // The belt's speed is a target and not an addition: with a belt speed of 3, a velocity of 1
      // becomes 3 and a velocity of 5 stays 5; with -3, a velocity of 1 becomes -3.
      return speed > 0.0f ? std::max(velocity, speed) : std::min(velocity, speed);
    };
    _velocity.x = follow(_velocity.x, beltSpeed.x);
    _velocity.z = follow(_velocity.z, beltSpeed.z);
    if (!_isJumping) _velocity.y = follow(_velocity.y, beltSpeed.y);
  }

  // Leaving the ground at once keeps the grounded branch from clearing the jump that has just
  // begun.
  if (tryEnableJump(moveCommand, platformDisplacement, dt, isImmobile, isFirstExecution)) isOnGround = false;
  // A low obstacle met in the previous move gives a grounded robot a small hop of 0.4 of its jump
  // speed, which helps it over the edge. A real jump has already cleared isOnGround and does not
  // get it on top.
  if (_collidedAtKneeHeightLastMove && isOnGround) _velocity.y += JumpVelocity.y * 0.4f;

  // The one controller move of the tick (its contacts run the contact rules).
  _collidedWithWallLastMove = false;
  _collidedAtKneeHeightLastMove = false;
  // Added last, since the pad, the belt, the jump and the hop above may all have changed the
  // velocity in this tick.
  _distanceToMove += _velocity * dt;
  controller->Move(_distanceToMove);

  if (isOnGround) {
    _lastServerFrameTouchedGround = serverFrame;
    if (_velocity.y < 0.0f) _velocity.y = 0.0f;
    if (!_wasOnGroundLastMove && _movingPlatform) {
      // A grounded robot is carried by the platform's displacement, so on landing the platform's
      // own speed is taken out of its velocity and not counted twice: 5 on a platform moving at 3
      // becomes 2, and 2 becomes 0.
      const Vector3 o = _movingPlatform->GetPositionDiff(start, end) / dt;
      auto land = [](float velocity, float platform) {
        if (velocity > 0.0f) velocity -= std::min(velocity, platform);
        if (velocity < 0.0f) velocity -= std::max(velocity, platform);
        return velocity;
      };
      _velocity.x = land(_velocity.x, o.x);
      _velocity.z = land(_velocity.z, o.z);
    }
    // The share of horizontal speed kept per tick: with 30 ticks per second and a multiplier of 3
    // it is 1 - 3 / 30 = 0.9.
    const float friction =
        1.0f -
        dt * (PhysicsManager::Instance() != nullptr ? PhysicsManager::Instance()->GroundFrictionMultiplier : 1.0f);
    _velocity.x *= friction;
    _velocity.z *= friction;
    if (isFirstExecution) {
      stopAirCleavingIfActive();
      if (isOwner) {
        if (IFirstPersonMoverState* moverState = GetState()) {
          moverState->SetIsJumping(false);
          if (moverState->IsAirCleaving()) moverState->SetIsAirCleaving(false);
        }
      }
      SetIsJumpingBools(false);
      stopFallingFromGroundCollision(isOwner);
    }
  } else {
    // Applied after the move, so this tick's gravity is first felt in the displacement of the next
    // one.
    _velocity.y += dt * worldGravity() * GravityMultiplier;
  }
  _wasOnGroundLastMove = isOnGround;
}

bool FirstPersonMover::tryCascadeKnockBackOtherCharacter(Character* targetCharacter, bool isOwner) {
  // Returning true means the neighbour was knocked over, and applyMovement then leaves out the
  // push-back. Only the owner decides this, and only while the robot slides over the floor faster
  // than 0.2 or is falling, after a kick by a robot with KickPower. The kicker itself and robots
  // already down, falling or riding are spared.
  if (!isOwner || _isGettingUpFromKick) return false;
  const bool knockedAbout = (_isOnFloorFromKick && _velocity.magnitude() > 0.2f) || _isFalling;
  if (!knockedAbout) return false;
  auto* kicker = dynamic_cast<FirstPersonMover*>(GetCharacterWhoKickedUsServer());
  if (kicker == nullptr || !kicker->HasUpgrade(UpgradeType::KickPower)) return false;
  auto* neighbour = dynamic_cast<FirstPersonMover*>(targetCharacter);
  if (neighbour == nullptr || !neighbour->IsAlive() || neighbour->IsOnFloorFromKick() || neighbour->IsFalling() ||
      neighbour->IsRidingOtherCharacter() || neighbour == kicker)
    return false;
  // The original kicker is passed on as the cause, not the robot that bumped into the neighbour.
  neighbour->SendFalling(_velocity.normalized(), 1.0f, 1.0f, 0.5f, kicker);
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && AudioLibrary::Instance() != nullptr)
    audio->PlayClipAtTransform(&AudioLibrary::Instance()->KickImpact, transform());
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateKickHitVFX((transform()->position() + neighbour->transform()->position()) * 0.5f +
                              Vector3(0.0f, 1.0f, 0.0f));
  return true;
}

// ---- jumps --------------------------------------------------------------------------

bool FirstPersonMover::tryEnableJump(IFPMoveCommandInput& moveCommand, const Vector3& platformVelocity,
                                     float frameDeltaTime, bool isImmobile, bool isFirstExecution) {
  // _isJumping stays set until the robot is grounded again, which rules out a second jump in the
  // air.
  if (_isJumping || !moveCommand.Jump() || isImmobile || _isGrabbedByGarbageBot ||
      IsUsingAbility(UpgradeType::EnergyLaser))
    return false;
  if (IsUsingMagBoots) {
    if (IsMainPlayer()) {
      if (GameUIRoot* root = GameUIRoot::Instance(); root != nullptr && root->EnergyUI)
        root->EnergyUI->SetErrorLabelVisible("Jumping disabled by mag boots!");
    }
    return false;
  }
  const FPMoveCommand* commandObject = FPMoveCommand::Of(&moveCommand);
  const int serverFrame =
      commandObject != nullptr ? commandObject->serverFrame() : TimeManager::GetNetworkServerFrame();
  // The time allowed after leaving the ground, rounded to frames: 0.1 seconds at 30 ticks gives 3.
  // The last ground frame is stamped after the move, later than this test, so even a robot
  // standing still is one frame behind and needs at least 1 here.
  const int allowed =
      static_cast<int>(std::nearbyint(NotGroundedTimeToAllowJump * static_cast<float>(networkTickRate())));
  if (serverFrame - _lastServerFrameTouchedGround > allowed) return false;
  const float cost = AttackManager::Tuning().JumpEnergyCost;
  EnergySource* energy = GetEnergySource();
  if (GameModeManager::ShouldJumpCostEnergy()) {
    // Tested before anything changes, so a refused jump costs nothing. A robot without an energy
    // source jumps for free.
    if (energy != nullptr && !energy->CanConsume(cost)) {
      if (IsMainPlayer() && isFirstExecution) {
        if (GlobalEventManager* events = GlobalEventManager::Instance())
          events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, cost);
      }
      return false;
    }
    if (energy != nullptr) energy->Consume(cost);
  }
  float multiplier = 1.0f;
  if (const SizeUpgrade* size = GetUpgrade<SizeUpgrade>(UpgradeType::Size)) multiplier = size->JumpMultiplier;
  // Replaces the velocity instead of adding to it, so a late jump loses none of its height to the
  // fall already begun. The displacement divided by the tick gives the platform's speed: 0.1 units
  // in 0.05 seconds adds 2 units per second.
  _velocity = platformVelocity / frameDeltaTime + JumpVelocity * multiplier;
  if (IsEntityOwner()) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetIsJumping(true);
  }
  if (HasLocalControl() && isFirstExecution) SetIsJumpingBools(true);
  // Set separately because SetIsJumpingBools runs only under local control on a first execution,
  // and changes this flag only when there is a model.
  _isJumping = true;
  return true;
}

void FirstPersonMover::TriggerJump(const Vector3& jumpVelocity) {
  if (IsRidingOtherCharacter()) return;
  // Ends a fall before the launch. Unlike tryEnableJump, this asks for neither ground contact nor
  // energy.
  stopFallingFromGroundCollision(IsEntityOwner());
  if (IsEntityOwner()) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetIsJumping(true);
  }
  SetVelocity(jumpVelocity);
  SetIsJumpingBools(true);
  stopAirCleavingIfActive();
}

void FirstPersonMover::TriggerJumpTargetPoint(const Vector3& worldTargetPoint, float jumpAngleOverride) {
  // Solves the throw for a fixed angle and returns without a launch if there is no solution. At 45
  // degrees with gravity -10 and a target 10 units away at the same height, the root is that of
  // 50, about 7.07, and the speed is 10: 7.07 forward and 7.07 up, landing after about 1.41
  // seconds. An override of 0 or less selects BigTargetJumpAngle.
  const float angle = (jumpAngleOverride > 0.0f ? jumpAngleOverride : BigTargetJumpAngle) * engine::Mathf::Deg2Rad;
  const float g = worldGravity();
  const Vector3 position = transform()->position();
  const Vector3 horizontal(worldTargetPoint.x - position.x, 0.0f, worldTargetPoint.z - position.z);
  const float length = horizontal.magnitude();
  const float dy = position.y - worldTargetPoint.y;
  // Only a reachable point gives a launch: the root's argument must be positive.
  const float denominator = dy + length * std::tan(angle);
  if (!(denominator > 0.0f)) return;
  const float speed = (1.0f / std::cos(angle)) * std::sqrt(-0.5f * g * length * length / denominator);
  const Vector3 direction = length > 1e-5f ? horizontal / length : Vector3::zero();
  const Vector3 velocity = direction * (speed * std::cos(angle)) + Vector3::up() * (speed * std::sin(angle));
  // A gravity of the wrong sign or an extreme angle gives values that are not finite; the robot
  // then keeps its velocity, since such a value would spoil its position on the next move.
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) return;
  SetVelocity(velocity);
  SetIsJumpingBools(true);
}

void FirstPersonMover::SetIsJumpingBools(bool isJumping) {
  if (CharacterModel* model = _characterModel.get()) {
    // The animator's own flag tells whether the jump is new, so repeated calls do not restart the
    // animation or the sound.
    const bool startsNow = isJumping && !model->GetLegsBool(PROPERTY_IS_JUMPING);
    if (startsNow && !_isJetpackEngaged && !_isOnFloorFromKick && !_isFalling && !_isKicking) {
      // A heavy side strike plays on the legs too, and the jump animation would cut it off. The
      // jump sound is still played.
      if (!(IsSwingingMeleeWeaponHorizontally() && WasLastMeleeWeaponAttackHeavy()))
        model->PlayLegs(PROPERTY_JUMP, 0.0f);
      if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && AudioLibrary::Instance() != nullptr)
        audio->PlayClipAtTransform(AudioLibrary::Instance()->JumpUp, transform());
    }
    model->SetUpperBool(PROPERTY_IS_JUMPING, isJumping);
    model->SetLegsBool(PROPERTY_IS_JUMPING, isJumping);
    _isJumping = isJumping;
  }
}

// ---- contacts --------------------------------------------------------------------------

void FirstPersonMover::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  const engine::Collider* collider = hit.collider();
  if (collider == nullptr || !PhysicsManager::IsEnvironment(collider->gameObject()->layer())) return;
  const Vector3 n = hit.normal();
  // Height of the contact above the robot's position. The rules below compare it with 0.8 of the
  // collision radius to separate contacts near the feet from those higher up.
  const float h = hit.point().y - transform()->position().y;
  const float horizontal = std::sqrt(n.x * n.x + n.z * n.z);
  const float r = 0.8f * CollisionRadius;
  // Ordinary floor under the feet ends here, so walking neither slows the robot nor sets one of
  // the contact flags.
  if (isWalkable(n) && h <= r) return;
  _collidedAtKneeHeightLastMove = h < 0.4f * CollisionRadius;
  // Steeper than 45 degrees but still facing upwards, such as the normal (0.8, 0.6, 0).
  const bool steep = horizontal > std::fabs(n.y) && n.y > 0.0f;
  const float dt = networkTickDuration();
  if (h > r && (n.y < 0.0f || steep)) {
    const float wallFriction =
        PhysicsManager::Instance() != nullptr ? PhysicsManager::Instance()->WallFrictionMultiplier : 1.0f;
    _velocity.x *= 1.0f - dt * wallFriction;
    _velocity.z *= 1.0f - dt * wallFriction;
  }
  if (steep && _velocity.y < 0.0f) {
    _collidedWithWallLastMove = true;
    // A falling robot slides along the steep face with its whole speed instead of losing it, and
    // the flag above makes the next tick skip walking.
    _velocity = PhysicsManager::GetVectorAlongVerticalWall(n, false) * _velocity.magnitude();
  }
  // A mostly downward normal above the feet is a ceiling: the rise stops at once, so the robot
  // does not stick to it until gravity has used up its speed.
  if (h > r && n.y < 0.0f && horizontal < std::fabs(n.y) && _velocity.y > 0.0f) _velocity.y = 0.0f;
}

// ---- placing spawned robots -----------------------------------------------------------

void FirstPersonMover::PushUpIfUnderGround() {
  engine::CharacterController* controller = _characterController.get();
  if (IsRidingOtherCharacter() || GameModeManager::IsInLevelEditor() || controller == nullptr) return;
  const Vector3 position = transform()->position();
  // The ray starts at the top of the capsule, so it finds a floor lying between head and feet.
  // Feet at 1.0 under a floor at 1.5 are set to 1.6.
  const float top = controller->bounds().max().y;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(Vector3(position.x, top, position.z), Vector3::down(), hit, 20.0f,
                                PhysicsManager::GetEnvironmentLayerMask()))
    return;
  if (position.y < hit.point().y) transform()->SetPosition(Vector3(position.x, hit.point().y + 0.1f, position.z));
}

void FirstPersonMover::PushDownIfAboveGround() { StartRoutine(waitThenPushDownIfAboveGround()); }

engine::Routine FirstPersonMover::waitThenPushDownIfAboveGround() {
  co_await engine::Wait::Seconds(0.05f);
  // Checked after the wait and not before, because the robot may have mounted another one or lost
  // its controller in the meantime.
  if (IsRidingOtherCharacter() || GameModeManager::IsInLevelEditor() || !_characterController) co_return;
  const Vector3 position = transform()->position();
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(position + CenterOfCharacterOffset, CollisionRadius, Vector3::down(), hit, 20.0f,
                                   PhysicsManager::GetEnvironmentLayerMask(), engine::QueryTriggerInteraction::Ignore))
    co_return;
  // Only ever lowers the robot; PushUpIfUnderGround handles the opposite case. With no ground
  // within the sweep the robot stays where it is.
  if (position.y > hit.point().y) transform()->SetPosition(Vector3(position.x, hit.point().y, position.z));
}

// ---- the arena lift ------------------------------------------------------------------------

MovingPlatform* FirstPersonMover::tryRewindArenaLiftToCommandTime(IFPMoveCommandInput& moveCommand) {
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  ArenaLift* lift = lifts != nullptr ? lifts->Lift.get() : nullptr;
  if (lift == nullptr || !lift->isActiveAndEnabled()) return nullptr;
  // The margin of 2 takes in robots just outside the lift, which may step onto it with this
  // command.
  if (!lift->IsPositionInsideElevatorXZ(transform()->position(), 2.0f)) return nullptr;
  const FPMoveCommand* commandObject = FPMoveCommand::Of(&moveCommand);
  if (commandObject == nullptr) return nullptr;
  const float time = static_cast<float>(commandObject->serverFrame()) / static_cast<float>(networkTickRate());
  // A lift is returned only if it was really rewound, so null tells the caller that nothing was
  // moved. Frame 90 at 30 ticks per second asks for the lift as it stood at 3 seconds.
  return lift->RewindToServerTime(time) ? lift : nullptr;
}

void FirstPersonMover::keepProxyOnMovingLiftFloor() {
  // Only for robots that this client shows but does not control; the locally controlled one
  // follows the lift through applyMovement. Robots that jump, ride or are held are left out below,
  // since their height does not come from the floor.
  if (!Network::IsClient() || IsDetached() || HasLocalControl() || !IsAlive()) return;
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr || moverState->IsJumping() || IsRidingOtherCharacter() || _isGrabbedForUpgrade ||
      _isGrabbedByGarbageBot)
    return;
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  ArenaLift* lift = lifts != nullptr ? lifts->Lift.get() : nullptr;
  // The correction goes on for half a second after the lift stops, so that a proxy is still
  // settled on the floor at its final height.
  if (lift == nullptr || lift->LiftFloorCollider == nullptr || !lift->IsMovingOrStoppedWithin(0.5f)) return;
  const Vector3 position = transform()->position();
  if (!lift->IsPositionInsideElevatorXZ(position, 0.0f)) return;
  engine::RaycastHit hit;
  // Starts 10 above the robot so that the floor is found even when the proxy has sunk into it, and
  // reaches 10 below. Only the floor's collider is tested, so nothing else in the lift can catch
  // the ray.
  const engine::Ray ray(position + Vector3(0.0f, 10.0f, 0.0f), Vector3::down());
  if (!lift->LiftFloorCollider->Raycast(ray, hit, 20.0f)) return;
  // Leaves the same gap above the floor that the controller keeps, so the capsule does not end up
  // inside it.
  const float skin = _characterController ? _characterController->skinWidth() : 0.0f;
  transform()->SetPosition(Vector3(position.x, hit.point().y + skin, position.z));
}
