// Melee strikes of a humanoid robot: the strike lock between strikes, the
// weapon's damage window that the strike animation opens and closes, and the
// queries other concerns ask of a swing in progress.
#include <algorithm>

#include "combat/melee/AttackManager.h"
#include "combat/melee/WeaponModel.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/FireSoundManager.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "input/aim/AutoAimController.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using engine::net::Network;

// The lock length comes from dividing the weapon's base time by the attack speed, so a faster
// robot is locked for less time: a Hammer at speed 1.5 gives 1.2 / 1.5 = 0.8 seconds. Weapons
// outside the list get 0, which leaves only the frame of the last strike itself locked in
// isWaitingForMeleeStrikeToFinish.
float FirstPersonMover::getWeaponDisabledTimeAfterCut() const {
  const float speed = GetAttackSpeed();
  switch (_currentWeapon) {
    case WeaponType::Sword: return (GameModeManager::IsNonCoopMultiplayer() ? 0.7f : 0.6f) / speed;
    case WeaponType::Hammer: return 1.2f / speed;
    case WeaponType::Spear: return 0.85f / speed;
    case WeaponType::DualSword:
    case WeaponType::DualHammer: return 3.0f / speed;
    case WeaponType::ClawLeft:
    case WeaponType::ClawRight: return 2.2f / speed;
    default: return 0.0f;
  }
}

// Compares whole server frames since the last rendered strike with the lock time turned into
// frames. At 30 ticks per second a Hammer at speed 1 locks for 36 frames; the comparison is
// inclusive, so a command 36 frames later is still refused and one 37 frames later passes. A frame
// older than the last strike gives a negative age and is refused too. A negative argument means
// the current server frame, and a detached robot is never locked.
bool FirstPersonMover::isWaitingForMeleeStrikeToFinish(int serverFrame) const {
  if (IsDetached()) return false;
  if (serverFrame < 0) serverFrame = TimeManager::GetNetworkServerFrame();
  const float lockFrames = getWeaponDisabledTimeAfterCut() * static_cast<float>(networkTickRate());
  if (lockFrames >= static_cast<float>(serverFrame - _latestAttackServerFrameRendered)) return true;
  // With the jetpack engaged the lock can outlast its frames: while an attack is marked as started
  // and either weapon can still do damage, no further strike may begin.
  return _isJetpackEngaged && _playerStartedAttack && IsWeaponDamageActive();
}

// Wider than the damage window alone: the swing also counts through the rest of the strike lock,
// so a robot recovering after its window has closed is still swinging here. Without a current
// weapon the answer is false, whatever the lock says.
bool FirstPersonMover::IsSwingingMeleeWeapon(int serverFrame) const {
  const WeaponModel* current = _currentWeaponModel.get();
  if (current == nullptr) return false;
  return current->IsWeaponDamageActive() || isWaitingForMeleeStrikeToFinish(serverFrame);
}

bool FirstPersonMover::IsWeaponDamageActive() const {
  const WeaponModel* current = _currentWeaponModel.get();
  const WeaponModel* secondary = _secondaryWeaponModel.get();
  return (current != nullptr && current->IsWeaponDamageActive()) ||
         (secondary != nullptr && secondary->IsWeaponDamageActive());
}

// Two things must hold at once: the current weapon's window is open and the upper body plays one
// of the four side strikes. The wind-up and recovery of a side strike therefore do not count.
// SetIsJumpingBools relies on this to leave the legs alone during a heavy side strike.
bool FirstPersonMover::IsSwingingMeleeWeaponHorizontally() const {
  const WeaponModel* current = _currentWeaponModel.get();
  if (current == nullptr || !current->IsWeaponDamageActive()) return false;
  const engine::AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  return info.IsName("Base Layer.StrikeRight") || info.IsName("Base Layer.StrikeRight_Heavy") ||
         info.IsName("Base Layer.StrikeLeft") || info.IsName("Base Layer.StrikeLeft_Heavy");
}

// Reads the state rather than a field of the robot, so the strike and its rendering use the value
// SetPlayerAttackDirection stored during the charge. Without a state the strike counts as light.
bool FirstPersonMover::WasLastMeleeWeaponAttackHeavy() const {
  const IFirstPersonMoverState* moverState = GetState();
  return moverState != nullptr && moverState->LastMeleeAttackWasHeavy();
}

// Layer 0 of the upper animator. With no model or animator a default info comes back, so callers
// can ask for state names without a null check of their own.
engine::AnimatorStateInfo FirstPersonMover::GetCurrentAnimatorStateInfo() const {
  const CharacterModel* model = _characterModel.get();
  const engine::Animator* upper = model != nullptr ? model->UpperAnimator.get() : nullptr;
  return upper != nullptr ? upper->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
}

// The local flag changes on whichever machine calls this, but only the server passes the value on
// to the state.
void FirstPersonMover::SetPlayerStartedAttack(bool value) {
  _playerStartedAttack = value;
  if (Network::IsServer()) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetPlayerStartedAttack(value);
  }
}

void FirstPersonMover::turnMeleeWeaponDamageOff() {
  if (WeaponModel* current = _currentWeaponModel.get()) current->SetWeaponDamageActive(false);
  if (WeaponModel* secondary = _secondaryWeaponModel.get()) secondary->SetWeaponDamageActive(false);
}

void FirstPersonMover::disableWeaponDamageAndKickProbes() {
  turnMeleeWeaponDamageOff();
  if (CharacterModel* model = _characterModel.get()) model->DisableAllKickProbes();
}

void FirstPersonMover::stopAirCleavingIfActive() {
  // The early return matters: applyMovement calls this on every grounded first execution, and
  // without it each such tick would close the damage window of an ordinary strike made while
  // standing.
  if (!_isAirCleaving) return;
  _isAirCleaving = false;
  if (CharacterModel* model = _characterModel.get()) model->SetUpperBool("StrikeAirCleave", false);
  turnMeleeWeaponDamageOff();
}

void FirstPersonMover::OnSwordCutFinished() { turnMeleeWeaponDamageOff(); }

void FirstPersonMover::OnAirCleaveIntroFinished() {
  // While the cleave is still going the window stays open past the intro, and
  // stopAirCleavingIfActive closes it on landing. If the cleave has already ended, the window is
  // closed here instead.
  if (!_isAirCleaving) turnMeleeWeaponDamageOff();
}

// ---------------------------------------------------------------- strikes

namespace {

// Decides which weapons tryRenderAttack animates. The list matches the one in
// getWeaponDisabledTimeAfterCut; a new melee weapon has to be added to both, or it would strike
// without a lock time or show no strike.
bool isMeleeWeapon(WeaponType weaponType) {
  switch (weaponType) {
    case WeaponType::Sword:
    case WeaponType::Hammer:
    case WeaponType::Spear:
    case WeaponType::DualSword:
    case WeaponType::DualHammer:
    case WeaponType::ClawLeft:
    case WeaponType::ClawRight: return true;
    default: return false;
  }
}

// Strikes are stamped with the frame of the command, not the frame on which it happens to be
// executed, so the lock measures the distance between commands. Input of another kind falls back
// to the current server frame.
int commandServerFrame(IFPMoveCommandInput& moveCommand) {
  const FPMoveCommand* command = FPMoveCommand::Of(&moveCommand);
  return command != nullptr ? command->serverFrame() : TimeManager::GetNetworkServerFrame();
}

}  // namespace

// Not symmetric: the DualSword must be the one in hand and the DualHammer merely owned. With the
// DualHammer in hand this is false, and the strike direction is then never Back.
bool FirstPersonMover::hasTwoDualWieldingWeaponsEquipped() const {
  return _currentWeapon == WeaponType::DualSword && HasWeapon(WeaponType::DualHammer);
}

// Finds the arm that carries the strike. Dual weapons use the arm on the side of the strike, claws
// the opposite one: a Left strike with a claw is refused when the right arm is damaged. Back is
// refused if either arm is damaged, while Forward and AirCleave pass, as does every strike with
// another weapon.
bool FirstPersonMover::CantAttackInDirectionDueToLimbDamage(AttackDirection attackDirection) const {
  MechBodyPartType leftSide;
  MechBodyPartType rightSide;
  switch (_currentWeapon) {
    case WeaponType::DualSword:
    case WeaponType::DualHammer:
      leftSide = MechBodyPartType::LeftArm;
      rightSide = MechBodyPartType::RightArm;
      break;
    case WeaponType::ClawLeft:
    case WeaponType::ClawRight:
      leftSide = MechBodyPartType::RightArm;
      rightSide = MechBodyPartType::LeftArm;
      break;
    default: return false;
  }
  switch (attackDirection) {
    case AttackDirection::Left: return IsDamaged(leftSide);
    case AttackDirection::Right: return IsDamaged(rightSide);
    case AttackDirection::Back: return IsDamaged(leftSide) || IsDamaged(rightSide);
    default: return false;
  }
}

// How far into its animation a late strike starts, so that it catches up with the moment of the
// command. A command 6 frames old at 30 ticks per second gives 6 / 30 = 0.2 seconds, cut to the
// manager's maximum. With no AttackManager that maximum is 0.
float FirstPersonMover::getAttackSkipDuration(int attackServerFrame) const {
  if (!GameModeManager::ShouldCompensateForLagInAttacks()) return 0.0f;
  const AttackManager* attacks = AttackManager::Instance();
  const float maxSkip = attacks != nullptr ? attacks->MaxAnimationTimeToSkipInMultiplayer : 0.0f;
  const float behind = static_cast<float>(TimeManager::GetNetworkServerFrame() - attackServerFrame) /
                       static_cast<float>(networkTickRate());
  return std::min(maxSkip, behind);
}

float FirstPersonMover::GetMeleeAttackHoldDuration() const {
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr || !_playerStartedAttack) return 0.0f;
  return TimeManager::GetNetworkServerTime() - moverState->PlayerStartedAttackTime();
}

// Takes effect even in the middle of a charge, because SetPlayerAttackDirection works out the
// heaviness afresh on each call.
void FirstPersonMover::SetHeavyAttacksDisabled(bool disabled) { _areHeavyAttacksDisabled = disabled; }

void FirstPersonMover::SetPlayerAttackDirection(float holdAttackDirection, bool attackHold, bool isOwner) {
  CharacterModel* model = _characterModel.get();
  IFirstPersonMoverState* moverState = GetState();
  if (model == nullptr || moverState == nullptr || !attackHold) return;
  // The hold is timed on the server clock from the start stored in the state. The comparison is
  // strict: a hold of exactly the trigger duration is still light.
  const float heldFor = TimeManager::GetNetworkServerTime() - moverState->PlayerStartedAttackTime();
  const bool heavy =
      !_areHeavyAttacksDisabled && heldFor > ExperimentalBranchManager::GameVarData().HoldDurationToTriggerHeavyAttack;
  model->SetAttackDirection(holdAttackDirection);
  model->SetIsHeavyStrike(heavy);
  // The model is posed by whoever runs this, but only the owner writes the state.
  // WasLastMeleeWeaponAttackHeavy later reads that state, so this write decides whether the
  // released strike is heavy.
  if (isOwner) {
    moverState->SetHoldAttackDirection(holdAttackDirection);
    moverState->SetLastMeleeAttackWasHeavy(heavy);
  }
}

// Choosing a side also turns the torso of a rider towards it, negative for left. The two strike
// direction methods therefore change the robot and are not plain queries; call them once per
// strike.
AttackDirection FirstPersonMover::riderStrikeDirection(bool toTheLeft) {
  if (IsRidingOtherCharacter())
    _ridingTorsoRotationOffset = toTheLeft ? -RidingTorsoAttackOffset : RidingTorsoAttackOffset;
  return toTheLeft ? AttackDirection::Left : AttackDirection::Right;
}

// The order of the tests sets the priority. A Spear goes Forward whatever the aim; aim 0.5 gives
// Left and -0.4 gives Right. Between the limits a grabbed or riding robot still strikes Right, so
// it gets no Back, AirCleave or Forward. After that Back beats AirCleave, so a jumping robot with
// both dual weapons strikes Back.
AttackDirection FirstPersonMover::getPlayerStrikeDirection(float aim) {
  if (_currentWeapon == WeaponType::Spear) return AttackDirection::Forward;
  if (aim >= 0.4f) return riderStrikeDirection(true);
  if (aim <= -0.4f || _isGrabbedByGarbageBot || IsRidingOtherCharacter()) return riderStrikeDirection(false);
  if (hasTwoDualWieldingWeaponsEquipped()) return AttackDirection::Back;
  if (_isJumping && !_isJetpackEngaged) return AttackDirection::AirCleave;
  return AttackDirection::Forward;
}

AttackDirection FirstPersonMover::getNPCStrikeDirection(const IFPMoveCommandInput& moveCommand) {
  if (_currentWeapon == WeaponType::Spear) return AttackDirection::Forward;
  if (moveCommand.HorizontalMovement() > 0.5f) return riderStrikeDirection(true);
  if (moveCommand.HorizontalMovement() < -0.5f || _isGrabbedByGarbageBot || IsRidingOtherCharacter())
    return riderStrikeDirection(false);
  if (moveCommand.VerticalMovement() < -0.5f && hasTwoDualWieldingWeaponsEquipped()) return AttackDirection::Back;
  if (_isJumping && !_isJetpackEngaged) return AttackDirection::AirCleave;
  return AttackDirection::Forward;
}

// The two paths differ in timing: a player charges while the key is held and strikes on release,
// an NPC strikes on the press.
void FirstPersonMover::executeMeleeAttacks(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner) {
  if (IsAIControlled())
    NPCExecuteMeleeAttack(moveCommand, isFirstExecution, isOwner);
  else
    MainPlayerExecuteMeleeAttack(moveCommand, isFirstExecution, isOwner);
}

void FirstPersonMover::MainPlayerExecuteMeleeAttack(IFPMoveCommandInput& moveCommand, bool isFirstExecution,
                                                    bool isOwner) {
  // A repeated execution of a command is ignored, so it cannot charge or strike twice. This return
  // also leaves _wasHoldingLastFrame untouched: if the key is let go during a kick, the first tick
  // after the kick still sees held before, not held now, and treats it as the release.
  if (!isFirstExecution || _isKicking || _isUnbalanced || IsUsingSpecialAttackAbility()) return;
  const int frame = commandServerFrame(moveCommand);
  const bool held = moveCommand.AttackKeyHeld();
  const bool wasHolding = _wasHoldingLastFrame;
  _wasHoldingLastFrame = held;
  IFirstPersonMoverState* moverState = GetState();

  if (!_playerStartedAttack) {
    // The key press counts as well as the hold, so a tap that is already over when the command is
    // sampled still starts a charge.
    if ((held || moveCommand.AttackKeyDown()) && _currentWeaponModel && !isWaitingForMeleeStrikeToFinish(frame)) {
      _playerStartedAttack = true;
      if (CharacterModel* model = _characterModel.get())
        model->PlayUpperWithTimeSkipped("ReadyStrike", getAttackSkipDuration(frame), false);
      if (isOwner && moverState != nullptr) {
        // The start time is what every later hold duration is measured from. The heavy flag is
        // cleared with it so that the previous strike's heaviness does not carry over.
        moverState->SetPlayerStartedAttack(true);
        moverState->SetLastMeleeAttackWasHeavy(false);
        moverState->SetPlayerStartedAttackTime(TimeManager::GetNetworkServerTime());
      }
    }
    if (!_playerStartedAttack) return;
  }

  // Runs before the release is examined, so the tick that releases the key still updates the
  // direction and can still turn the strike heavy.
  SetPlayerAttackDirection(moveCommand.AttackDirection(), _playerStartedAttack, isOwner);

  // Either sign is enough: an explicit key-up, or a key that was held on the previous processed
  // tick and is not now. A charge is thus released even when no key-up arrives with the command.
  const bool released = moveCommand.AttackKeyUp() || (wasHolding && !held);
  if (!released || !_currentWeaponModel || isWaitingForMeleeStrikeToFinish(frame)) return;

  const AttackDirection direction = getPlayerStrikeDirection(moveCommand.AttackDirection());
  const bool air = direction == AttackDirection::AirCleave;
  // A refused strike keeps the charge: the next release tries again.
  if (CantAttackInDirectionDueToLimbDamage(direction)) return;

  _playerStartedAttack = false;
  if (isOwner && moverState != nullptr) {
    moverState->SetLatestAttackServerFrame(frame);
    moverState->SetAttackDirection(static_cast<int>(direction));
    moverState->SetIsAirCleaving(air);
    moverState->SetPlayerStartedAttack(false);
  }
  const bool heavy = WasLastMeleeWeaponAttackHeavy();
  // A light strike starts part of the way into its animation, 0.25 for most weapons and 0.1 for
  // the Spear, on top of any lag skip. A heavy strike gets no extra skip.
  const float extraSkip = heavy ? 0.0f : (_currentWeapon == WeaponType::Spear ? 0.1f : 0.25f);
  // A heavy strike lunges forward through the knock-back burst: 15 units per second until 10 units
  // are used up, about 0.67 seconds. It sets the burst directly, so the two second pause of
  // KnockBackCharacter does not apply.
  if (heavy) SetTemporaryKnockBack(transform()->forward() * 15.0f, 10.0f);
  tryRenderAttack(frame, direction, extraSkip);
}

void FirstPersonMover::NPCExecuteMeleeAttack(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner) {
  if (!moveCommand.AttackKeyDown() || !isFirstExecution || _isKicking || _isUnbalanced || IsUsingSpecialAttackAbility())
    return;
  const WeaponModel* current = _currentWeaponModel.get();
  const int frame = commandServerFrame(moveCommand);
  // Besides the lock, an open damage window on the current weapon holds an NPC back, which matters
  // when a swing lasts longer than its lock.
  if (current == nullptr || current->IsWeaponDamageActive() || isWaitingForMeleeStrikeToFinish(frame)) return;
  const AttackDirection direction = getNPCStrikeDirection(moveCommand);
  if (CantAttackInDirectionDueToLimbDamage(direction)) return;
  if (isOwner) {
    if (IFirstPersonMoverState* moverState = GetState()) {
      moverState->SetLatestAttackServerFrame(frame);
      moverState->SetAttackDirection(static_cast<int>(direction));
      moverState->SetIsAirCleaving(direction == AttackDirection::AirCleave);
    }
  }
  tryRenderAttack(frame, direction, 0.0f);
}

// Jet strikes go Forward whatever the command holds, and Forward is a direction that limb damage
// does not block.
AttackDirection FirstPersonMover::GetJetpackAttackDirection(const IFPMoveCommandInput& /*moveCommand*/) const {
  return AttackDirection::Forward;
}

void FirstPersonMover::TryPerfromJetpackAttackOrKick(IFPMoveCommandInput& moveCommand, bool isOwner) {
  const int frame = commandServerFrame(moveCommand);
  if (isWaitingForMeleeStrikeToFinish(frame)) return;
  const AttackDirection direction = GetJetpackAttackDirection(moveCommand);
  if (isOwner) {
    if (IFirstPersonMoverState* moverState = GetState()) {
      moverState->SetLatestAttackServerFrame(frame);
      moverState->SetAttackDirection(static_cast<int>(direction));
      moverState->SetIsAirCleaving(false);
      moverState->SetPlayerStartedAttack(true);
    }
  }
  // Set before rendering because tryRenderAttack clears it again once it accepts a new frame with
  // a melee weapon. The state keeps the true written above.
  _playerStartedAttack = true;
  tryRenderAttack(frame, direction, 0.0f);
}

// ---------------------------------------------------------------- rendering

void FirstPersonMover::tryRenderAttack(int attackServerFrame, AttackDirection attackDirection,
                                       float additionalSkipDuration) {
  // One strike can arrive twice, from the command and from the change of the state. Only a newer
  // frame passes: after 120, another 120 or a late 118 is dropped and 121 is shown.
  if (_latestAttackServerFrameRendered >= attackServerFrame) return;
  // This stamp is also the start of the strike lock. It is taken before the weapon is checked, so
  // a frame with a non-melee weapon counts as handled too.
  _latestAttackServerFrameRendered = attackServerFrame;
  if (!isMeleeWeapon(_currentWeapon)) return;

  _playerStartedAttack = false;
  ++_numAttacksRendered;
  const float skip = getAttackSkipDuration(attackServerFrame) + additionalSkipDuration;
  const bool heavy = WasLastMeleeWeaponAttackHeavy();
  CharacterModel* model = _characterModel.get();
  if (model != nullptr) {
    // Only Sword and Spear have jet strikes; other weapons play their usual strikes with the
    // jetpack engaged. The cleave is tested first and wins over the jet strike.
    const bool chargeStrike =
        _isJetpackEngaged && (_currentWeapon == WeaponType::Sword || _currentWeapon == WeaponType::Spear);
    if (attackDirection == AttackDirection::AirCleave) {
      model->PlayUpperWithTimeSkipped("StrikeAirCleave", skip, false);
    } else if (chargeStrike) {
      const char* state = attackDirection == AttackDirection::Right  ? "StrikeChargeRight"
                          : attackDirection == AttackDirection::Left ? "StrikeChargeLeft"
                                                                     : "StrikeChargeForward";
      model->PlayUpperWithTimeSkipped(state, skip, false);
    } else if (attackDirection == AttackDirection::Back) {
      model->PlayUpperWithTimeSkipped("StrikeBack", skip, false);
    } else if (attackDirection == AttackDirection::Right || attackDirection == AttackDirection::Left) {
      const char* state = attackDirection == AttackDirection::Right ? (heavy ? "StrikeRight_Heavy" : "StrikeRight")
                                                                    : (heavy ? "StrikeLeft_Heavy" : "StrikeLeft");
      model->PlayUpperWithTimeSkipped(state, skip, false);
      // A heavy side strike takes over the legs as well, with the same state and skip so that both
      // halves stay in step. Light strikes leave the legs to their movement.
      if (heavy) model->PlayLegsWithTimeSkipped(state, skip, false);
    } else {
      model->PlayUpperWithTimeSkipped(heavy ? "StrikeForward_Heavy" : "StrikeForward", skip, false);
      if (heavy) model->PlayLegs("Dash", 0.0f);
    }
  }
  _lastRenderedAttackDirection = attackDirection;

  if (IsMainPlayer()) {
    const AutoAimController* aim = AutoAimController::Instance();
    if (aim != nullptr && aim->ShouldSlowTimeOnAttack()) {
      if (TimeManager* time = TimeManager::Instance()) time->SetTimeScaleForSeconds(1.0f, 1.0f, true);
    }
  } else if (const CharacterTracker* tracker = CharacterTracker::Instance()) {
    const float distance = tracker->GetDistanceToPlayer(transform()->position());
    // Swings of other robots are marked only at a distance strictly between 0 and 10; a result of
    // 0 or less does not count as close.
    if (distance > 0.0f && distance < 10.0f) {
      if (TimeManager* time = TimeManager::Instance()) time->MarkEnemyCloseProximitySwingTime();
    }
  }

  if (model != nullptr) {
    // Every flag is written on each strike, so the ones left by the previous strike are cleared: a
    // Left after a Right switches StrikeRight off.
    model->SetUpperBool("StrikeLeft", attackDirection == AttackDirection::Left);
    model->SetUpperBool("StrikeRight", attackDirection == AttackDirection::Right);
    model->SetUpperBool("StrikeAirCleave", attackDirection == AttackDirection::AirCleave);
    model->SetUpperBool("IsJetpackSwingEnabled", _isJetpackEngaged && _currentWeapon == WeaponType::Sword);
  }

  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  WeaponModel* current = _currentWeaponModel.get();
  if (audio != nullptr && library != nullptr && current != nullptr) {
    if (HasUpgrade(UpgradeType::FireSword) && HasWeapon(WeaponType::Sword))
      audio->PlayClipAtTransform(library->BeginFireSwordSwing, current->transform());
    audio->PlayClipAtTransform(&library->BeginSwordSwings, current->transform());
  }
  _isAirCleaving = attackDirection == AttackDirection::AirCleave;
}

void FirstPersonMover::onLatestAttackServerFrameChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr) return;
  // tryRenderAttack clears this flag when it shows a new melee strike. On a machine that has
  // already shown the frame it returns early and the flag keeps the jetpack's value, which
  // isWaitingForMeleeStrikeToFinish reads to prolong a jet strike.
  _playerStartedAttack = _isJetpackEngaged;
  tryRenderAttack(moverState->LatestAttackServerFrame(), static_cast<AttackDirection>(moverState->AttackDirection()),
                  0.0f);
}

void FirstPersonMover::onPlayerStartedAttackChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  // Only for machines that merely watch the robot. The server and the controlling machine set the
  // flag while executing commands, and a value coming back from the state would overwrite theirs.
  if (Network::IsServer() || HasLocalControl() || moverState == nullptr || !_characterModel) return;
  _playerStartedAttack = moverState->PlayerStartedAttack();
  if (_playerStartedAttack)
    _characterModel->PlayUpperWithTimeSkipped("ReadyStrike",
                                              getAttackSkipDuration(moverState->LatestAttackServerFrame()), false);
}

void FirstPersonMover::OnPlayerHoldAttackDirectionChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  if (Network::IsServer() || HasLocalControl() || moverState == nullptr || !_characterModel) return;
  // Gives a watching machine the same two model settings that SetPlayerAttackDirection makes where
  // the charge is executed.
  _characterModel->SetAttackDirection(moverState->HoldAttackDirection());
  _characterModel->SetIsHeavyStrike(moverState->LastMeleeAttackWasHeavy());
}

void FirstPersonMover::onAttackDirectionChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr) return;
  const int value = moverState->AttackDirection();
  // While the robot kicks, the same state value is handed on as a kick direction, so it is passed
  // as a plain number before being read as an AttackDirection.
  if (_isKicking) onKickDirectionChanged(value);
  if (_isJetpackEngaged) {
    // The rendering pairing, so a proxy shows the strike its owner shows.
    _lastRenderedAttackDirection = static_cast<AttackDirection>(value);
    if (CharacterModel* model = _characterModel.get()) {
      model->SetUpperBool("StrikeLeft", value == static_cast<int>(AttackDirection::Left));
      model->SetUpperBool("StrikeRight", value == static_cast<int>(AttackDirection::Right));
    }
  }
}

// ---------------------------------------------------------------- damage window

void FirstPersonMover::swingStarted(WeaponModel* weaponModel, bool playSound) {
  // The animation may reach its swing event after the robot was knocked over; no window opens
  // then. A null weapon is accepted, so callers can pass a secondary weapon that may not exist.
  if (_isOnFloorFromKick || _isFalling || weaponModel == nullptr) return;
  weaponModel->SetWeaponDamageActive(true);
  if (playSound) playSwordSwingSound(weaponModel);
}

void FirstPersonMover::OnSwordSwingStarted() { swingStarted(_currentWeaponModel.get(), true); }

void FirstPersonMover::OnSecondaryWeaponSwingStarted() { swingStarted(_secondaryWeaponModel.get(), true); }

void FirstPersonMover::OnDualWieldingSwingStarted() {
  OnSwordSwingStarted();
  // The second weapon opens its window silently, since the call above has already played a swing
  // sound.
  swingStarted(_secondaryWeaponModel.get(), false);
}

void FirstPersonMover::SetMeleeWeaponDamageForcedActiveFromAnimation(bool value) {
  // For 0.2 seconds after a sword bounce the animation cannot reopen the window: with a bounce at
  // 5.0 it opens again only after 5.2. Closing is not held back. The weapon is touched only when
  // its state really changes.
  const bool afterBounce = engine::Time::time() > _lastSwordBounceTime + 0.2f;
  for (WeaponModel* weaponModel : {_currentWeaponModel.get(), _secondaryWeaponModel.get()}) {
    if (weaponModel == nullptr) continue;
    const bool on = weaponModel->IsWeaponDamageActive();
    if (!on && value && afterBounce)
      weaponModel->SetWeaponDamageActive(true);
    else if (on && !value)
      weaponModel->SetWeaponDamageActive(false);
  }
}

void FirstPersonMover::playSwordSwingSound(WeaponModel* weaponModel) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (weaponModel == nullptr) return;
  engine::Transform* at = weaponModel->transform();
  const engine::AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  const bool horizontal = info.IsName("Base Layer.StrikeRight") || info.IsName("Base Layer.StrikeRight_Heavy") ||
                          info.IsName("Base Layer.StrikeLeft") || info.IsName("Base Layer.StrikeLeft_Heavy");
  const bool cleave = info.IsName("Base Layer.StrikeAirCleave");
  // Needs both a sword type and the upgrade, so a Hammer keeps its ordinary sound even when the
  // robot owns FireSword.
  const bool fireSword =
      (weaponModel->WeaponType == WeaponType::Sword || weaponModel->WeaponType == WeaponType::DualSword) &&
      HasUpgrade(UpgradeType::FireSword);
  FireSoundManager* fire = FireSoundManager::Instance();
  if (cleave) {
    if (fireSword) {
      if (audio != nullptr && library != nullptr) audio->PlayClipAtTransform(library->FireSwordSwingCleave, at);
    } else if (fire != nullptr) {
      fire->PlayFireSwordSwingCleave(at);
    }
    return;
  }
  if (fireSword) {
    if (fire != nullptr) fire->PlayFireSwordSwing(at);
    return;
  }
  if (audio == nullptr || library == nullptr) return;
  // Any state that is not a side strike ends up as vertical here, forward and back strikes
  // included.
  if (horizontal)
    audio->PlayClipAtTransform(library->SwordSwingHorizontal, at);
  else
    audio->PlayClipAtTransform(&library->SwordSwingsVertical, at);
}
