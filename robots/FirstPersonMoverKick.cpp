// Kicks, falls, stun and getting up of a humanoid robot: the kick command and
// its rendering on every peer, what a kick probe does to a robot or a piece
// of garbage, being knocked over, lying, rolling back up, and the stun.
#include <cmath>

#include "ai/enemies/RidableCharacter.h"
#include "arena/PlayerCameraManager.h"
#include "combat/abilities/Ability.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "combat/melee/WeaponModel.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "input/aim/AutoAimController.h"
#include "modes/ArenaCoopManager.h"
#include "net/schema/events/CreateKickVFXEvent.h"
#include "net/schema/events/SendFallingEvent.h"
#include "platform/Arpu.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::Vector3;
using engine::net::Network;

namespace {

Vector3 unitOrZero(const Vector3& v) {
  const float length = v.magnitude();
  return length > 0.00001f ? v / length : Vector3::zero();
}

int commandFrame(IFPMoveCommandInput& moveCommand) {
  const FPMoveCommand* command = FPMoveCommand::Of(&moveCommand);
  return command != nullptr ? command->serverFrame() : TimeManager::GetNetworkServerFrame();
}

// Taking a member pointer lets callers name a clip without first checking that the library exists.
// If either singleton is null the sound is skipped.
void playAt(AudioLibrary::Clips AudioLibrary::*clips, engine::Transform* at) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtTransform(&(library->*clips), at);
}

}  // namespace

// One damaged leg or a damaged tail is enough to prevent a kick, whereas tryDash is refused only
// when both legs are damaged.
bool FirstPersonMover::KickDisabledDueToBodyDamage() const {
  return IsDamaged(MechBodyPartType::LeftLeg) || IsDamaged(MechBodyPartType::RightLeg) ||
         IsDamaged(MechBodyPartType::Tail);
}

void FirstPersonMover::tryKick(const Vector3& /*moveDirection*/, IFPMoveCommandInput& moveCommand,
                               bool /*isFirstExecution*/, bool isOwner) {
  // On the ground each kick needs a fresh press. While jetting, holding both keys counts as
  // pressed, so kicks repeat as soon as the previous one has ended.
  const bool pressed = moveCommand.SecondAttackDown() ||
                       (_isJetpackEngaged && moveCommand.SecondAttackHeld() && moveCommand.JetpackHeld());
  if (!pressed) return;
  const int frame = commandFrame(moveCommand);
  if (!HasUpgrade(UpgradeType::KickUnlock) || _nockedArrow || _isOnFloorFromKick || _isKicking ||
      IsRidingOtherCharacter() || IsSwingingMeleeWeapon(frame) || IsUsingSpecialAttackAbility())
    return;
  // Left null for everyone but the main player, so the refusal events below fire only for that
  // robot.
  GlobalEventManager* events = IsMainPlayer() ? GlobalEventManager::Instance() : nullptr;
  if (CharacterModel* model = _characterModel.get();
      model != nullptr && model->IsWeaponModelVisibleAndNotDropped(WeaponType::Shield)) {
    // With a visible shield the key never leads to an ordinary kick: it either starts a shield
    // bash, which has its own cooldown and energy checks in tryDash, or does nothing but report
    // the attempt.
    if (DashUpgrade* bash = GetUpgrade<DashUpgrade>(UpgradeType::ShieldBash)) {
      tryDash(Vector3::zero(), moveCommand, bash, true, isOwner);
    } else if (events != nullptr) {
      events->Dispatch(GlobalEvents::PlayerTriedKickingWithShield);
    }
    return;
  }
  if (KickDisabledDueToBodyDamage()) {
    if (events != nullptr) events->Dispatch(GlobalEvents::PlayerTriedToKickWithLegDamage);
    return;
  }
  FacingDirection direction = FacingDirection::Forward;
  const AutoAimController* aim = AutoAimController::Instance();
  const bool lockedTarget = IsMainPlayer() && aim != nullptr && _lockedTarget;
  // While jetting or with a locked target the kick stays Forward whatever keys are held; for the
  // jet this selects the special branch in tryRenderKick.
  if (!_isJetpackEngaged && !lockedTarget) {
    const bool up = IsUp(moveCommand);
    const bool down = IsDown(moveCommand);
    const bool right = IsRight(moveCommand);
    const bool left = IsLeft(moveCommand);
    // The order of the tests settles contradictory keys: left with right gives Left, up with left
    // and right gives ForwardRight, and up with down gives Back, or a back diagonal if a side key
    // is held too.
    if (left && !up && !down)
      direction = FacingDirection::Left;
    else if (right && !up && !down)
      direction = FacingDirection::Right;
    else if (up && right && !down)
      direction = FacingDirection::ForwardRight;
    else if (up && left && !down)
      direction = FacingDirection::ForwardLeft;
    else if (down && left)
      direction = FacingDirection::BackLeft;
    else if (down && right)
      direction = FacingDirection::BackRight;
    else if (down)
      direction = FacingDirection::Back;
  }
  // The kick is shown here at once, without waiting for the replicated state to come back.
  tryRenderKick(frame, direction);
  if (isOwner) {
    if (IFirstPersonMoverState* moverState = GetState()) {
      // The direction is written before the frame, because the change of the frame is what
      // triggers rendering, and the handler then reads the direction from the state.
      moverState->SetAttackDirection(static_cast<int>(direction));
      moverState->SetLatestKickServerFrame(frame);
    }
  }
}

// Reached both from the command and from the replicated frame. The frame check lets each kick play
// once: a frame equal to or older than the last rendered one is ignored, so the echo of a locally
// started kick does nothing.
void FirstPersonMover::tryRenderKick(int kickServerFrame, FacingDirection kickDirection) {
  CharacterModel* model = _characterModel.get();
  if (_latestKickServerFrameRendered >= kickServerFrame || model == nullptr) return;
  _latestKickServerFrameRendered = kickServerFrame;
  _kickDirection = kickDirection;
  _timeToStopKicking = TimeManager::GetNetworkServerTime() + KickAnimationDuration;
  // Peers that learn of the kick late start the animation part of the way in, so that it lines up
  // with the kick's frame.
  const float skip = getAttackSkipDuration(kickServerFrame);
  // Only peers that move the robot add the small step. It is left out in a jump, and when a unit
  // or more of an earlier push remains, because the step uses the same temporary velocity and
  // would cut that push short.
  const bool stepAllowed = !_isJumping && (IsEntityOwner() || HasLocalControl()) && _distanceLeftToKnockBack < 1.0f;
  const IFirstPersonMoverState* moverState = GetState();
  // The controlling peer goes by its own flag, which may be ahead of the replicated one; other
  // peers read the state when there is one.
  const bool jetpack = HasLocalControl() || moverState == nullptr ? _isJetpackEngaged : moverState->IsJetpackEngaged();
  // The jet already carries the robot, so this kick has its own animation and adds no step.
  if (jetpack && kickDirection == FacingDirection::Forward) {
    model->PlayLegs("KickJetpackSideLeft", 0.0f);
    model->PlayUpper("KickJetpackSideLeft_Sword", 0.0f);
  } else {
    const Vector3 forward = transform()->forward();
    const Vector3 right = transform()->right();
    const char* legs = "KickForwardSideLeft";
    const char* upper = "KickSideLeft";
    // The default is the forward kick: 1 unit at 13 per second, a step of about 0.08 s. Back
    // halves the distance.
    Vector3 velocity = forward * 13.0f;
    float distance = 1.0f;
    switch (kickDirection) {
      case FacingDirection::Back:
        legs = "KickBackSideRight";
        upper = "KickSideRight";
        velocity = forward * -13.0f;
        distance = 0.5f;
        break;
      case FacingDirection::Left:
        legs = upper = "KickSideLeft";
        velocity = right * -13.0f;
        break;
      case FacingDirection::Right:
        legs = upper = "KickSideRight";
        velocity = right * 13.0f;
        break;
      case FacingDirection::ForwardRight:
        legs = upper = "KickSideRight";
        // Forward plus right has a length of about 1.41, so without scaling to unit length a
        // diagonal step would run at 18.4 instead of 13.
        velocity = unitOrZero(forward + right) * 13.0f;
        break;
      case FacingDirection::ForwardLeft:
        legs = upper = "KickSideLeft";
        velocity = unitOrZero(forward - right) * 13.0f;
        break;
      case FacingDirection::BackRight:
        legs = upper = "KickSideRight";
        velocity = unitOrZero(right - forward) * 13.0f;
        break;
      case FacingDirection::BackLeft:
        legs = upper = "KickSideLeft";
        velocity = unitOrZero(-forward - right) * 13.0f;
        break;
      default: break;
    }
    model->PlayLegsWithTimeSkipped(legs, skip, false);
    // Only the bow has its own upper-body variant; every other weapon uses the sword one.
    model->PlayUpperWithTimeSkipped(std::string(upper) + (_currentWeapon == WeaponType::Bow ? "_Bow" : "_Sword"), skip,
                                    false);
    if (stepAllowed) SetTemporaryKnockBack(velocity, distance);
  }
  playAt(&AudioLibrary::KickSwoosh, transform());
  _isKicking = true;
}

void FirstPersonMover::onLatestKickServerFrameChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr) return;
  // On a peer that already rendered this kick from the command, the frame check in tryRenderKick
  // makes this a no-op.
  tryRenderKick(moverState->LatestKickServerFrame(), static_cast<FacingDirection>(moverState->AttackDirection()));
}

void FirstPersonMover::onKickDirectionChanged(int attackDirection) {
  _kickDirection = static_cast<FacingDirection>(attackDirection);
}

// The direction is stored relative to the robot and turned into world space on each call, so a
// robot that turns during a kick hits along its current facing.
Vector3 FirstPersonMover::getKickVector() const {
  const Vector3 forward = transform()->forward();
  const Vector3 right = transform()->right();
  switch (_kickDirection) {
    case FacingDirection::Back: return -forward;
    case FacingDirection::Left: return -right;
    case FacingDirection::Right: return right;
    case FacingDirection::ForwardRight: return unitOrZero(forward + right);
    case FacingDirection::ForwardLeft: return unitOrZero(forward - right);
    case FacingDirection::BackRight: return unitOrZero(right - forward);
    case FacingDirection::BackLeft: return unitOrZero(-forward - right);
    default: return forward;
  }
}

// Runs on the server only, which decides what a kick does. A body with a Character is handled
// first and always ends the method; only other bodies are tried as garbage or as an Arpu.
void FirstPersonMover::OnKickProbeCollidedWith(engine::Collider* collider, bool sendFlyingRelativeProbePos,
                                               bool disableKickingGarbage) {
  if (!Network::IsServer() || collider == nullptr) return;
  // Colliders without a rigidbody cannot be pushed, and the kicker's own body parts must not count
  // as a hit.
  engine::Rigidbody* body = collider->attachedRigidbody();
  if (body == nullptr || body->gameObject() == gameObject()) return;

  if (auto* target = body->GetComponent<Character>()) {
    auto* robot = dynamic_cast<FirstPersonMover*>(target);
    // A held weapon or an ignored trigger can belong to the character's body too, but touching it
    // is not a hit on the character.
    if (!target->IsAlive() || collider->GetComponentInParent<WeaponModel>() != nullptr ||
        CacheManager::GetIgnoreAsPlayerTrigger(collider->transform()) != nullptr)
      return;
    // A robot that is already falling or lying is left alone, so a probe touching it again does
    // not restart its fall or lengthen its time on the floor. A robot riding the kicker is spared
    // as well.
    if (robot != nullptr &&
        (robot->_isFalling || robot->_isOnFloorFromKick || robot == this || robot->GetCharacterWeAreRiding() == this))
      return;
    const ArenaCoopManager* coop = ArenaCoopManager::Instance();
    if (target->IsPlayer() && IsPlayer() && GameModeManager::IsCoop() && !(coop != nullptr && coop->IsFriendlyFireOn()))
      return;

    Vector3 direction = getKickVector();
    // This kind of probe throws the target sideways, to the right or left with equal chance,
    // regardless of the kick direction.
    if (sendFlyingRelativeProbePos)
      direction = engine::Random::Range(0.0f, 1.0f) < 0.5f ? transform()->right() : -transform()->right();
    const PowerKickUpgrade* power = GetUpgrade<PowerKickUpgrade>(UpgradeType::KickPower);
    const float powerMultiplier = power != nullptr ? power->PowerMultiplier : 1.0f;
    float stay = power != nullptr ? power->StayDownTimeMultiplier : 1.0f;
    // The bonus multiplies with the power kick: a StayDownTimeMultiplier of 2 becomes 3.
    if (robot != nullptr && HasUpgrade(UpgradeType::RaptorTamer) && robot->GetComponent<RidableCharacter>() != nullptr)
      stay *= 1.5f;
    // Bends the throw toward another upright enemy, so the kicked robot flies at it. Height is
    // dropped after scaling, so an enemy on another level gives a vector shorter than 1: (3, 4, 0)
    // becomes (0.6, 0, 0).
    if (power != nullptr && power->AutoAimForOtherEnemy && robot != nullptr) {
      if (const CharacterTracker* tracker = CharacterTracker::Instance()) {
        if (FirstPersonMover* other = tracker->GetLivingUprightEnemyInDirection(
                this, robot, direction, power->AutoAimMaxDistance, power->MaxAutoAimAngleY)) {
          direction = unitOrZero(other->transform()->position() - robot->transform()->position());
          direction.y = 0.0f;
        }
      }
    }
    // The target must dismount first, because SendFalling returns at once for a robot that is
    // riding.
    if (robot != nullptr) robot->StopRiding();
    // Recoil: with a level kick direction the kicker is thrown back and up at 45 degrees.
    SetVelocity(unitOrZero(Vector3::up() - direction) * KickVelocityMagnitude);
    // A power kick adds less lift, for a flatter throw: about 11 degrees above level instead of 27
    // for a unit-length direction.
    target->SendFalling(direction, powerMultiplier, stay, power != nullptr ? 0.2f : 0.5f, this);
    if (!IsDetached()) {
      if (CreateKickVFXEvent* kickEvent = CreateKickVFXEvent::Create(entity(), engine::net::EntityTargets::Everyone)) {
        const CharacterModel* model = _characterModel.get();
        const Vector3 probe = model != nullptr ? model->GetActiveKickProbePosition() : transform()->position();
        kickEvent->SetVFXPosition(probe + Vector3(0.0f, 1.0f, 0.0f));
        kickEvent->Send();
      }
    }
    return;
  }

  if (disableKickingGarbage) return;
  const int frame = TimeManager::GetNetworkServerFrame();
  bool hit = false;
  // Only garbage that is ready to collect can be kicked; in any other state it is not touched.
  if (auto* garbage = body->GetComponent<GarbageTarget>();
      garbage != nullptr && garbage->State == GarbageState::ReadyToCollect) {
    // The sum is not scaled back to unit length, so a level kick sends the garbage off at 1.25
    // times KickedVelocityMagnitude.
    body->SetVelocity((getKickVector() + Vector3::up() * 0.75f) * KickedVelocityMagnitude);
    hit = true;
  } else if (auto* arpu = body->GetComponent<Arpu>()) {
    arpu->HandleArpuHit(getKickVector());
    hit = true;
  }
  // Every piece hit is pushed, but a kick into a pile makes one sound and one effect per server
  // frame.
  if (!hit || _latestServerFrameWithKickGarbageSoundPlayed == frame) return;
  _latestServerFrameWithKickGarbageSoundPlayed = frame;
  playAt(&AudioLibrary::KickImpact, transform());
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateKickHitVFX(collider->bounds().center());
}

void FirstPersonMover::OnEvent(CreateKickVFXEvent& createKickVFXEvent) {
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateKickHitVFX(createKickVFXEvent.VFXPosition());
  playAt(&AudioLibrary::KickImpact, transform());
  if (const PlayerCameraManager* cameras = PlayerCameraManager::Instance()) cameras->ShakeCamera(0.1f, 0.2f);
}

// ---------------------------------------------------------------- falling

void FirstPersonMover::SendFalling(const Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                                   float verticalForceAddition, Character* characterWhoKickedUs) {
  // Only the server starts a fall; the other peers follow through the event and the replicated
  // flag. Riders cannot be knocked over, so a caller has to dismount them beforehand.
  if (CannotFallOver || IsRidingOtherCharacter() || !Network::IsServer()) return;
  // The base records the kicker and sets the same velocity the event carries.
  Character::SendFalling(direction, powerMultiplier, stayDownMultiplier, verticalForceAddition, characterWhoKickedUs);
  IFirstPersonMoverState* moverState = GetState();
  if (moverState != nullptr) moverState->SetIsFalling(true);
  // Scaling after the lift is added means the lift changes the angle and not the speed: (0, 0, 1)
  // with 0.5 becomes about (0, 0.45, 0.89).
  const Vector3 d = unitOrZero(direction + Vector3::up() * verticalForceAddition);
  // The GetUp upgrade replaces the time of either game mode. The kicker's multiplier still applies
  // on top, so 2 s with a multiplier of 1.5 keeps the robot down for 3 s.
  const SingleValueFloatUpgrade* getUp = GetUpgrade<SingleValueFloatUpgrade>(UpgradeType::GetUp);
  const float stayDown = getUp != nullptr                                    ? getUp->Value
                         : GameModeManager::IsUsingMultiplayerStayDownTime() ? KickedTimeToStayDownMultiplayer
                                                                             : KickedTimeToStayDown;
  if (moverState != nullptr)
    moverState->SetTimeToRecoverFromFall(TimeManager::GetNetworkServerTime() + stayDown * stayDownMultiplier);
  const Vector3 velocity = d * (KickedVelocityMagnitude * powerMultiplier);
  SendFallingEvent* fallEvent =
      IsDetached() ? nullptr : SendFallingEvent::Create(entity(), engine::net::EntityTargets::Everyone);
  if (fallEvent != nullptr) {
    fallEvent->SetNewVelocity(velocity);
    fallEvent->Send();
  }
}

void FirstPersonMover::OnEvent(SendFallingEvent& sendFallingEvent) {
  const Vector3 velocity = sendFallingEvent.NewVelocity();
  // Peers that move the robot take the velocity and the floor state from the event; the rest only
  // show the fall.
  if (IsEntityOwner() || HasLocalControl()) {
    SetVelocity(velocity);
    // Turns the robot to face against its flight, so that it falls backwards: a velocity along +z
    // gives a yaw of 180 degrees. A zero velocity has no heading, so the yaw is kept.
    if (velocity != Vector3::zero())
      transform()->SetEulerAngles(Vector3(0.0f, std::atan2(velocity.x, velocity.z) * 57.2957795f + 180.0f, 0.0f));
    if (Ability* ability = _currentAbility.get()) {
      ability->OnOwnerKicked();
      stopUsingCurrentAbility();
    }
    if (IsEntityOwner()) {
      if (IFirstPersonMoverState* moverState = GetState()) moverState->SetIsOnFloorFromKick(true);
    }
    _isOnFloorFromKick = true;
    // A kick that lands during a roll cancels it. If the old end time stayed set, tryGetUpFromFall
    // would declare the robot upright in the middle of the new fall.
    _isGettingUpFromKick = false;
    _timeToStopBeingKnockedOver = -1.0f;
  }
  SetFallingBools(true);
}

void FirstPersonMover::SetFallingBools(bool value) {
  CharacterModel* model = _characterModel.get();
  if (value) {
    turnMeleeWeaponDamageOff();
    // The event and the replicated flag can both report the same fall, so the intro plays only on
    // the change. This is why _isFalling is written last.
    if (!_isFalling && model != nullptr) model->PlayUpper("FallDown_Intro", 0.0f);
    StopJetpackingAndAimingBow();
  }
  if (model != nullptr) {
    model->SetLegsBool("IsFalling", value);
    model->SetUpperBool("IsFalling", value);
  }
  _isFalling = value;
}

void FirstPersonMover::onIsFallingChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState != nullptr) SetFallingBools(moverState->IsFalling());
}

// Landing ends only the fall. _isOnFloorFromKick stays set, and the robot lies there until
// tryGetUpFromFall has finished.
void FirstPersonMover::stopFallingFromGroundCollision(bool isOwner) {
  if (!_isFalling) return;
  SetFallingBools(false);
  if (isOwner) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetIsFalling(false);
  }
}

void FirstPersonMover::onIsOnFloorFromKickChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState != nullptr && Network::IsClient()) _isOnFloorFromKick = moverState->IsOnFloorFromKick();
}

bool FirstPersonMover::IsDownFromKickByOtherCharacter() const {
  return (_isOnFloorFromKick || _isFalling || _isGettingUpFromKick) && WasKickedByCharacter();
}

// ---------------------------------------------------------------- getting up

void FirstPersonMover::tryGetUpFromFall(IFPMoveCommandInput& moveCommand, bool /*isFirstExecution*/, bool isOwner) {
  IFirstPersonMoverState* moverState = GetState();
  const float now = TimeManager::GetNetworkServerTime();
  // Getting up has two stages. Here the owner waits until both the fall and the stun have run out,
  // then takes the first direction key as the choice; the block at the end closes the roll.
  if (isOwner && moverState != nullptr && _isOnFloorFromKick && !_isGettingUpFromKick &&
      now > moverState->TimeToRecoverFromFall() && now > moverState->TimeToRecoverFromStunned()) {
    bool chosen = true;
    FacingDirection direction = FacingDirection::Forward;
    // The attack key counts as up. With no key the robot stays down for as long as the player
    // likes.
    if (IsUp(moveCommand) || moveCommand.AttackKeyDown())
      direction = FacingDirection::Forward;
    else if (IsRight(moveCommand))
      direction = FacingDirection::Right;
    else if (IsLeft(moveCommand))
      direction = FacingDirection::Left;
    else if (IsDown(moveCommand))
      direction = FacingDirection::Back;
    else
      chosen = false;
    if (chosen) {
      moverState->SetGetUpFacingDirection(static_cast<int>(direction));
      // A counter, unlike a flag, changes on every roll, so two rolls in the same direction both
      // reach the other peers. The direction is set first because the handler reads it.
      moverState->SetGetUpCount(moverState->GetUpCount() + 1);
      onGetUpCountChanged();
    }
  }
  // -1 means that no roll is running. This is checked on every command, also on a controlling peer
  // that is not the owner, which clears only its local flags.
  if (_timeToStopBeingKnockedOver > 0.0f && now > _timeToStopBeingKnockedOver) {
    if (isOwner && moverState != nullptr) moverState->SetIsOnFloorFromKick(false);
    _isOnFloorFromKick = false;
    _isGettingUpFromKick = false;
    _timeToStopBeingKnockedOver = -1.0f;
  }
}

void FirstPersonMover::onGetUpCountChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  // A count of zero means that the robot has not got up yet, so there is nothing to play.
  if (moverState == nullptr || moverState->GetUpCount() <= 0) return;
  const auto direction = static_cast<FacingDirection>(moverState->GetUpFacingDirection());
  if (_isGettingUpFromKick && (IsEntityOwner() || HasLocalControl())) return;  // this roll is under way
  if (IsEntityOwner() || HasLocalControl()) {
    _isGettingUpFromKick = true;
    const Vector3 forward = transform()->forward();
    const Vector3 right = transform()->right();
    const float now = TimeManager::GetNetworkServerTime();
    // The stand time has to outlast the movement. Sideways, 10 units at 25 per second take 0.4 s
    // of 0.8; back takes 0.3 s of delay plus 0.4; forward takes 0.6 plus 0.08, both within 1 s.
    float standTime = 1.0f;
    switch (direction) {
      case FacingDirection::Back:
        SetTemporaryKnockBack(forward * -25.0f, 10.0f);
        _timeToEngageTemporaryVelocity = now + 0.3f;
        break;
      case FacingDirection::Left:
        SetTemporaryKnockBack(right * -25.0f, 10.0f);
        standTime = 0.8f;
        break;
      case FacingDirection::Right:
        SetTemporaryKnockBack(right * 25.0f, 10.0f);
        standTime = 0.8f;
        break;
      default:
        SetTemporaryKnockBack(forward * 25.0f, 2.0f);
        _timeToEngageTemporaryVelocity = now + 0.6f;
        break;
    }
    _timeToStopBeingKnockedOver = now + standTime;
  }
  // Peers that do not move the robot reach this directly and only play the animation; its position
  // comes from elsewhere.
  playGetUpAnimation(direction);
}

void FirstPersonMover::playGetUpAnimation(FacingDirection direction) {
  CharacterModel* model = _characterModel.get();
  if (model == nullptr) return;
  // Directions other than Back, Left and Right, diagonals included, fall through to the forward
  // roll, as in the switch of onGetUpCountChanged.
  const char* state = direction == FacingDirection::Back    ? "Fallen_RollBack"
                      : direction == FacingDirection::Left  ? "Fallen_RollLeft"
                      : direction == FacingDirection::Right ? "Fallen_RollRight"
                                                            : "Fallen_RollUp";
  model->PlayLegs(state, 0.0f);
  model->PlayUpper(state, 0.0f);
}

// ---------------------------------------------------------------- stun

void FirstPersonMover::SetStunned(float stunDuration) {
  if (!IsEntityOwner() || IsDetached()) return;
  if (IFirstPersonMoverState* moverState = GetState()) {
    moverState->SetIsStunned(true);
    // tryGetUpFromFall also waits for this time, so a robot stunned while lying cannot roll up
    // before the stun is over.
    moverState->SetTimeToRecoverFromStunned(TimeManager::GetNetworkServerTime() + stunDuration);
  }
  // Called directly so that the owner shows the stun at once.
  onIsStunnedChanged();
}

void FirstPersonMover::onIsStunnedChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState != nullptr) SetIsStunnedBools(moverState->IsStunned());
}

void FirstPersonMover::SetIsStunnedBools(bool value) {
  CharacterModel* model = _characterModel.get();
  if (model != nullptr && value) {
    // A stun in the middle of a swing must stop the weapon from doing damage, since the swing is
    // cut off here.
    if (WeaponModel* current = _currentWeaponModel.get()) current->SetWeaponDamageActive(false);
    StopJetpackingAndAimingBow();
    // A robot that is falling or lying keeps that pose; the upright stun would make it appear to
    // stand up.
    if (!_isOnFloorFromKick && !_isFalling) {
      model->PlayUpper("Stunned_Upright", 0.0f);
      model->PlayLegs("Stunned_Upright", 0.0f);
    }
    AttackManager* attacks = AttackManager::Instance();
    // A stun renewed before it ends keeps the particles it already has, so they do not pile up.
    if (!_stunnedIdleParticles && attacks != nullptr) {
      if (engine::Transform* sparks = attacks->CreateStunnedIdleParticles()) {
        sparks->SetParent(transform(), true);
        sparks->SetPosition(model->GetCenterOfChestPosition());
        _stunnedIdleParticles = sparks;
      }
    }
  }
  // Outside the model check, so the particles are removed even if the model is already gone.
  if (!value) destroyStunnedIdleParticles();
  if (model != nullptr) {
    model->SetLegsBool("IsStunned", value);
    model->SetUpperBool("IsStunned", value);
  }
}

void FirstPersonMover::RollbackAsIfKicked() {
  if (CharacterModel* model = _characterModel.get()) model->PlayLegs("SpinKickForward", 0.0f);
  // The vector is not scaled to unit length: its length is about 1.14, so the robot is thrown back
  // and up at about 28.5 units per second, for 7 units or roughly 0.25 s. No fall state is set, so
  // it does not have to get up afterwards.
  SetTemporaryKnockBack((Vector3(0.0f, 0.55f, 0.0f) - transform()->forward()) * 25.0f, 7.0f);
}
