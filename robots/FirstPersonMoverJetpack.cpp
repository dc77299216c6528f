// The jetpack key of a humanoid robot: with the Jetpack upgrade a jet pushes
// the robot along a slowly turning direction while it drains energy; with the
// Dash upgrade a short burst along the walking direction fires once per key
// press, then cools down. A dash and a knock-back share the temporary
// velocity that the movement applies until its distance is used up.
#include <cmath>

#include "arena/JetpackVFX.h"
#include "combat/abilities/EnergySource.h"
#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "net/schema/events/DashEvent.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;
using engine::net::Network;

namespace {

// A near-zero vector comes back as exactly zero, which lets callers test for "no direction" with
// == and fall back to the robot's forward. (3, 0, 4) gives (0.6, 0, 0.8).
Vector3 normalisedOrZero(const Vector3& v) {
  const float length = v.magnitude();
  return length > 1e-5f ? v / length : Vector3::zero();
}

// Turns `current` toward `target` by at most maxRadians, and its length by at
// most maxLength.
Vector3 rotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLength) {
  const float currentLength = current.magnitude();
  const float targetLength = target.magnitude();
  // A vector with almost no length has no direction to turn, and dividing by its length would blow
  // up, so this case moves in a straight line instead.
  if (currentLength < 1e-6f || targetLength < 1e-6f) return Vector3::MoveTowards(current, target, maxLength);
  const Vector3 from = current / currentLength;
  const Vector3 to = target / targetLength;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN,
  // and that would spread into the robot's position.
  const float dot = std::fmax(-1.0f, std::fmin(1.0f, Vector3::Dot(from, to)));
  const float angle = std::acos(dot);
  // When the remaining angle fits within maxRadians the result lands exactly on the target
  // direction, so the turn never overshoots.
  Vector3 direction = to;
  if (angle > maxRadians && angle > 1e-6f) {
    Vector3 axis = Vector3::Cross(from, to);
    // Opposite vectors have no usable cross product. Any axis perpendicular to `from` will do, so
    // one is built from up, or from right when `from` is itself nearly vertical.
    if (axis.sqrMagnitude() < 1e-12f)
      axis = std::fabs(from.y) < 0.99f ? Vector3::Cross(from, Vector3::up()) : Vector3::Cross(from, Vector3::right());
    axis = axis.normalized();
    // Rodrigues' rotation of `from` about the axis by maxRadians.
    const float c = std::cos(maxRadians);
    const float s = std::sin(maxRadians);
    direction = from * c + Vector3::Cross(axis, from) * s + axis * (Vector3::Dot(axis, from) * (1.0f - c));
  }
  const float length = currentLength + std::fmax(-maxLength, std::fmin(maxLength, targetLength - currentLength));
  return direction * length;
}

}  // namespace

// ---- per command ------------------------------------------------------------------------

void FirstPersonMover::tryEnableJetpackOrDash(const Vector3& moveDirection, IFPMoveCommandInput& moveCommand,
                                              bool isFirstExecution, bool isOwner) {
  // Every one of these states re-arms the dash, not only a released key: a key held through a fall
  // can dash again once the robot is back up.
  if (!moveCommand.JetpackHeld() || _isJetpackEngaged || _isFalling || _isOnFloorFromKick || _isGrabbedByGarbageBot ||
      IsUsingSpecialAttackAbility() || IsRidingOtherCharacter()) {
    _hasDashedForThisKeyHeld = false;
    return;
  }
  // The Jetpack upgrade takes precedence; with it the key never starts a dash.
  JetpackUpgrade* jetpack = GetUpgrade<JetpackUpgrade>(UpgradeType::Jetpack);
  if (jetpack == nullptr) {
    // tryDash sets the flag only when it succeeds, so a press refused for cooldown or energy is
    // tried again on later commands while the key stays held.
    if (_hasDashedForThisKeyHeld || _isKicking) return;
    if (DashUpgrade* dash = GetUpgrade<DashUpgrade>(UpgradeType::Dash))
      tryDash(moveDirection, moveCommand, dash, isFirstExecution, isOwner);
    return;
  }
  if (isDashOnCooldown(moveCommand)) return;
  if (engine::Time::time() - _timeRecoveredFromRotationLock < 0.2f) return;
  const EnergySource* energy = GetEnergySource();
  // This only checks the energy and takes none; the drain happens tick by tick in
  // applyJetpackTravel. A robot without an energy source can start at any time.
  if (energy == nullptr || energy->CanConsume(jetpack->MinEnergyToActivate)) {
    SetJetpackEngaged(true, jetpack);
    const Vector3 direction = normalisedOrZero(moveDirection);
    // SetJetpackEngaged resets the direction to forward on a fresh start, so the walking direction
    // has to be written after that call.
    _jetPackCurrentDirection = direction == Vector3::zero() ? transform()->forward() : direction;
  } else if (IsMainPlayer()) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, jetpack->MinEnergyToActivate);
  }
}

// ---- the jet ----------------------------------------------------------------------------

void FirstPersonMover::SetJetpackEngaged(bool engaged, JetpackUpgrade* jetpackUpgrade) {
  // The one switch for the jet, used by the local command and by the replicated flag. Without a
  // model, or when detached, it returns before changing any state.
  CharacterModel* model = _characterModel.get();
  if (model == nullptr || IsDetached()) return;
  if (engaged && !_isJetpackEngaged) _jetPackCurrentDirection = transform()->forward();
  _isJetpackEngaged = engaged;
  // The server publishes the flag here; clients without control of the robot pick it up in
  // onJetpackEngagedChanged.
  if (Network::IsServer() && !Network::IsSinglePlayer()) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetIsJetpackEngaged(engaged);
  }
  model->SetLegsBool("IsJetPackEngaged", engaged);
  model->SetUpperBool("IsJetPackEngaged", engaged);
  if (!engaged) model->DisableAllKickProbes();
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) cameraAnimator->SetBool("HasJetPack", engaged);
  if (engaged) {
    // Sets the minimum burn: until this amount has drained, releasing the key does not stop the
    // jet. It is capped by the energy at hand, so with 0.6 left and an EnergyToDrain of 1 the
    // minimum is 0.6. Calls without an upgrade leave it untouched.
    if ((IsEntityOwner() || HasLocalControl()) && jetpackUpgrade != nullptr) {
      const EnergySource* energy = GetEnergySource();
      _minJetpackEnergyLeftToDrain = energy != nullptr
                                         ? std::fmin(energy->GetCurrentEnergy(), jetpackUpgrade->EnergyToDrain)
                                         : jetpackUpgrade->EnergyToDrain;
    }
    // A kick already playing keeps its leg animation.
    if (!_isKicking) model->PlayLegs("Jetpack_Idle", 0.0f);
  } else {
    if (IsEntityOwner()) {
      if (IFirstPersonMoverState* moverState = GetState()) moverState->SetPlayerStartedAttack(false);
    }
    if (HasLocalControl()) _playerStartedAttack = false;
  }
  if (JetpackVFX* vfx = model->JetpackVFX.get()) vfx->SetVFXActive(engaged);
  if (IsMainPlayer()) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(engaged ? GlobalEvents::PlayerJetpackEngaged : GlobalEvents::PlayerJetpackDisengaged);
  }
}

// One network tick of flight: steer, add the distance to this tick's movement, then pay for it.
// After a wall hit the steering and the push are skipped, but the energy still drains.
void FirstPersonMover::applyJetpackTravel(const Vector3& moveDirection, IFPMoveCommandInput& moveCommand) {
  JetpackUpgrade* jetpack = GetUpgrade<JetpackUpgrade>(UpgradeType::Jetpack);
  const float dt = networkTickDuration();
  if (!_collidedWithWallLastMove && jetpack != nullptr) {
    const float travelSpeed =
        GameModeManager::UsesMultiplayerJetpackSpeed() ? jetpack->TravelVelocityMultiplayer : jetpack->TravelVelocity;
    Vector3 target = normalisedOrZero(moveDirection);
    if (target == Vector3::zero()) target = transform()->forward();
    // The same number limits the turn in radians and the change of length. With a tick of 0.02 s
    // and a _jetpackDirectonChange of 3, the jet turns by at most 0.06 radians, about 3.4 degrees,
    // per tick.
    const float turn = dt * _jetpackDirectonChange;
    _jetPackCurrentDirection = rotateTowards(_jetPackCurrentDirection, target, turn, turn);
    _distanceToMove += _jetPackCurrentDirection * (dt * travelSpeed);
  }
  const float drain = dt * (jetpack != nullptr ? jetpack->EnergyDrainPerSecond : 0.0f);
  EnergySource* energy = GetEnergySource();
  // Lack of energy ends the jet even if the minimum burn is not used up. Otherwise it ends only
  // when the key is up and the minimum is spent: with a minimum of 0.5 and a drain of 0.1 per
  // tick, a quick tap still flies for about five ticks.
  if (energy != nullptr && !energy->CanConsume(drain)) {
    SetJetpackEngaged(false);
  } else if (_minJetpackEnergyLeftToDrain <= 0.0f && !moveCommand.JetpackHeld()) {
    SetJetpackEngaged(false);
  } else if (energy != nullptr) {
    energy->Consume(drain);
  }
  _minJetpackEnergyLeftToDrain -= drain;
}

// ---- the dash ---------------------------------------------------------------------------

bool FirstPersonMover::isDashOnCooldown(IFPMoveCommandInput& moveCommand, DashUpgrade* dashUpgrade) const {
  if (dashUpgrade == nullptr) return false;
  // Time is taken from the command's own frame where there is one, so the answer depends on when
  // the command was issued, not on when it is executed.
  const FPMoveCommand* commandObject = FPMoveCommand::Of(&moveCommand);
  const int serverFrame =
      commandObject != nullptr ? commandObject->serverFrame() : TimeManager::GetNetworkServerFrame();
  // The frame of the dash itself is exempt, so the command that dashed passes this check again if
  // it is executed a second time.
  if (serverFrame == _lastServerFrameDashed) return false;
  // A frame before the last dash counts as on cooldown.
  const float secondsSince =
      static_cast<float>(serverFrame - _lastServerFrameDashed) / static_cast<float>(networkTickRate());
  // At 60 ticks per second with a CooldownTime of 1, a dash on frame 600 still blocks frame 630
  // (0.5 s) and frees frame 660 (1 s).
  return dashUpgrade->CooldownTime > secondsSince;
}

bool FirstPersonMover::isDashOnCooldown(IFPMoveCommandInput& moveCommand) const {
  return isDashOnCooldown(moveCommand, GetUpgrade<DashUpgrade>(UpgradeType::Dash));
}

// Returns true only if the dash started. All refusals come before the first write, so a refused
// attempt leaves the key flag, the cooldown frame and the energy as they were.
bool FirstPersonMover::tryDash(const Vector3& moveDirection, IFPMoveCommandInput& moveCommand, DashUpgrade* dashUpgrade,
                               bool isFirstExecution, bool isOwner) {
  if (dashUpgrade == nullptr || isDashOnCooldown(moveCommand, dashUpgrade) || HasLegDamageInBothLegs()) return false;
  EnergySource* energy = GetEnergySource();
  if (energy != nullptr && !energy->CanConsume(dashUpgrade->EnergyCost)) {
    if (IsMainPlayer()) {
      if (GlobalEventManager* events = GlobalEventManager::Instance())
        events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, dashUpgrade->EnergyCost);
    }
    return false;
  }
  const FPMoveCommand* commandObject = FPMoveCommand::Of(&moveCommand);
  _hasDashedForThisKeyHeld = true;
  // Must use the same frame source as isDashOnCooldown, which subtracts this value. Shield bashes
  // write it too, so both kinds of dash share one timestamp.
  _lastServerFrameDashed =
      commandObject != nullptr ? commandObject->serverFrame() : TimeManager::GetNetworkServerFrame();
  Vector3 direction = normalisedOrZero(moveDirection);
  // A shield bash from tryKick passes a zero direction and therefore goes straight ahead.
  if (moveDirection == Vector3::zero()) direction = transform()->forward();
  // Speed and distance together set the duration: 30 units per second over 6 units lasts about 0.2
  // s.
  SetTemporaryKnockBack(direction * dashUpgrade->DashSpeed, dashUpgrade->DashDistance);
  if (const auto* jumpDash = dynamic_cast<const JumpDashUpgrade*>(dashUpgrade)) {
    TriggerJump(Vector3(0.0f, jumpDash->VerticalVelocity, 0.0f));
    if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateRocketJumpVFX(GetCenterOfChestPosition());
  }
  if (energy != nullptr) energy->Consume(dashUpgrade->EnergyCost);
  // Movement, energy and cooldown above apply on every execution of the command; animation, kick
  // state and the network event belong to the first one only.
  if (isFirstExecution) {
    SetJetpackEngaged(false);
    const bool isShieldBash = dashUpgrade->UpgradeType == UpgradeType::ShieldBash;
    playDashAnimation(isShieldBash);
    if (isShieldBash) {
      // Set after playDashAnimation, which returns at once while _isKicking is true and would
      // otherwise skip the bash animation.
      _isKicking = true;
      _timeToStopKicking = TimeManager::GetNetworkServerTime() + KickAnimationDuration;
    }
    if (isOwner && IsAttachedAndAlive()) {
      // The controller is left out because it has already played the dash through its own command.
      if (DashEvent* dashEvent = DashEvent::Create(entity(), engine::net::EntityTargets::EveryoneExceptController)) {
        dashEvent->SetIsShieldBash(isShieldBash);
        dashEvent->Send();
      }
    }
  }
  return true;
}

void FirstPersonMover::playDashAnimation(bool isShieldBash) {
  CharacterModel* model = _characterModel.get();
  if (IsDetached() || model == nullptr || _isKicking) return;
  const bool swinging = IsSwingingMeleeWeapon();
  // A melee swing keeps the upper body, so dashing does not cut off the attack animation.
  if (!swinging && !_isUnbalanced) model->PlayUpper(isShieldBash ? "ShieldBash" : "Dash", 0.0f);
  // A jump dash always spins the legs. Otherwise the legs play the dash unless a heavy swing is
  // using them.
  if (dynamic_cast<const JumpDashUpgrade*>(GetUpgrade<DashUpgrade>(UpgradeType::Dash)) != nullptr)
    model->PlayLegs("SpinKickForward", 0.0f);
  else if (!(swinging && WasLastMeleeWeaponAttackHeavy()))
    model->PlayLegs("Dash", 0.0f);
  if (IsMainPlayer() && !IsAimingBow()) {
    if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) cameraAnimator->Play("Dash", 0, 0.0f);
  }
  const JetpackVFX* vfx = model->JetpackVFX.get();
  if (vfx == nullptr || (vfx->DisableVFXForEnemies && !IsPlayer())) {
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && AudioLibrary::Instance() != nullptr)
      audio->PlayClipAtTransform(AudioLibrary::Instance()->DashActivateNoJetpack, transform());
  } else if (AttackManager* attacks = AttackManager::Instance()) {
    attacks->CreateDashVFX(vfx->transform());
  }
}

// Uses the dash's temporary velocity without its energy cost or cooldown: 6 units at 17 per
// second, about 0.35 s.
void FirstPersonMover::OnHeavyAttackExtraDash() {
  if (!Network::IsServer() && !HasLocalControl()) return;
  SetTemporaryKnockBack(transform()->forward() * 17.0f, 6.0f);
}

// ---- replicated presentation ---------------------------------------------------------------

void FirstPersonMover::OnEvent(DashEvent& dashEvent) {
  // The owner and the controlling peer run tryDash themselves; playing the event there would
  // restart the animation.
  if (IsEntityOwner() || HasLocalControl() || _isGrabbedByGarbageBot) return;
  playDashAnimation(dashEvent.IsShieldBash());
}

void FirstPersonMover::onJetpackEngagedChanged() {
  // The controlling peer sets the flag from its own commands, so the replicated value, which may
  // lag behind, must not override it. Passing no upgrade leaves the minimum burn alone.
  if (IsDetached() || !Network::IsClient() || HasLocalControl()) return;
  SetJetpackEngaged(GetState()->IsJetpackEngaged(), nullptr);
}
