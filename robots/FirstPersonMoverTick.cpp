// One network tick of a humanoid robot: the controller packs its keys into a
// move command; owner and controller execute it (the controller as
// prediction, and again after the owner's result has reset it). Also the
// robot's every-frame, physics-step and after-frame steps.
#include <cmath>

#include "arena/MovingPlatform.h"
#include "combat/abilities/Ability.h"
#include "combat/abilities/EnergySource.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "core/util/NumberUtils.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Physics.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "online/SpeedHackCommandMonitor.h"
#include "platform/DebugManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;
using engine::net::Network;

// ---- packing a command ------------------------------------------------------------

void FirstPersonMover::SimulateController() {
  if (!IsAlive()) return;
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState != nullptr && moverState->IsWaitingForConstruction()) return;
  Character::SimulateController();
  // Without a model no command is made, and the return comes before the key fields are cleared, so
  // a press made now waits for the first tick that can send it.
  if (!_characterModel) return;
  IFPMoveCommandInput* input = FPMoveCommand::Create();
  if (input == nullptr) return;
  _moveCommandInput = input;
  input->SetAttackKeyDown(_attackKeyDown);
  input->SetAttackKeyHeld(_attackKeyHeld);
  input->SetAttackKeyUp(_attackKeyUp);
  input->SetVerticalMovement(_verticalMovement);
  input->SetHorizontalMovement(_horizontalMovement);
  input->SetHorizontalCursorMovement(_horizontalCursorMovement);
  // Held inputs such as this one, the movement axes and the scroll delta are not reset after
  // packing, unlike the pressed-once keys, so the next command repeats them unless they are set
  // anew.
  input->SetJetpackHeld(_jetpackKeyDown);
  input->SetJump(_jumpKeyDown);
  input->SetNextAbilityDown(_isNextAbilityKeyDown);
  input->SetScrollWheelDelta(_scrollWheelDelta);
  input->SetSecondAttackDown(_secondAttackKeyDown);
  input->SetSecondAttackHeld(_secondAttackKeyHeld);
  input->SetSecondAttackUp(_secondAttackKeyUp);
  input->SetTransferConsciousnessDown(_isTransferConciousnessKeyDown);
  input->SetUseKeyDown(_isUseKeyDown);
  input->SetUseAbilityDown(_isUseAbilityKeyDown);
  input->SetUseAbilityHeld(_isUseAbilityKeyHeld);
  input->SetVerticalCursorMovement(_verticalCursorMovement);
  input->SetWeapon1(_isWeapon1Down);
  input->SetWeapon2(_isWeapon2Down);
  input->SetWeapon3(_isWeapon3Down);
  input->SetWeapon4(_isWeapon4Down);
  input->SetWeapon5(_isWeapon5Down);
  input->SetNextWeapon(_isNextWeaponKeyDown);
  input->SetIsEmoteKeyHeld(_IsEmoteKeyHeld);
  input->SetIsResetLookKeyDown(_isResetLookKeyDown);
  input->SetAttackDirection(_attackDirection);
  input->SetHaveCameraTarget(_haveCameraTarget);
  input->SetCameraTargetRotationX(_cameraTargetRotationX);
  input->SetCameraTargetRotationY(_cameraTargetRotationY);
  input->SetLockedTargetNetworkID(_lockedTargetNetworkID);
  if (engine::net::NetEntity* networkEntity = entity())
    networkEntity->QueueInput(dynamic_cast<engine::net::NetObject*>(input));
  // Pressed-once keys reach exactly one command; look deltas start again from 0.
  _attackKeyDown = false;
  _attackKeyUp = false;
  _horizontalCursorMovement = 0.0f;
  _jumpKeyDown = false;
  _isNextAbilityKeyDown = false;
  _secondAttackKeyDown = false;
  _secondAttackKeyUp = false;
  _isTransferConciousnessKeyDown = false;
  _isUseKeyDown = false;
  _isUseAbilityKeyDown = false;
  _verticalCursorMovement = 0.0f;
  _isWeapon1Down = false;
  _isWeapon2Down = false;
  _isWeapon3Down = false;
  _isWeapon4Down = false;
  _isWeapon5Down = false;
  _isNextWeaponKeyDown = false;
  _isResetLookKeyDown = false;
  // The attack ship flags are not part of this command, but they expire on the same tick as the
  // keys that are.
  _attackShipLaserDown = false;
  _attackShipLaserUp = false;
  _attackShipRocketDown = false;
  _attackShipRocketUp = false;
}

// ---- executing a command -------------------------------------------------------------

bool FirstPersonMover::isMovementSimulationAllowed() const {
  // Shared by the walking check and by the movement, attack and animation steps of ExecuteCommand.
  // The level only blocks while _simulationWaitingForLevelToSpawn is set and the level manager
  // still reports spawning; with no manager it does not block.
  if (_movementSimulationDisabled) return false;
  if (const GameFlowManager* flow = GameFlowManager::Instance(); flow != nullptr && flow->IsAsyncLoadingInProgress())
    return false;
  if (_simulationWaitingForLevelToSpawn) {
    const LevelManager* levels = LevelManager::Instance();
    if (levels != nullptr && levels->IsSpawningCurrentLevel()) return false;
  }
  return true;
}

// The fall flags count even without replicated state. A stun is judged by its recovery time on the
// network clock, not by the IsStunned flag, so the robot is free at the recovery time itself even
// if Update has not yet cleared the flag.
bool FirstPersonMover::isImmobilized() const {
  if (_isOnFloorFromKick || _isFalling) return true;
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr) return false;
  return TimeManager::GetNetworkServerTime() < moverState->TimeToRecoverFromStunned();
}

// ExecuteCommand sets the timestamp only on a command's first execution, so replays after a
// correction do not make an idle player look active. Walking, an attack press or a look delta
// above 0.1 counts; merely holding the attack key does not.
float FirstPersonMover::GetSecondsSinceLastInputReceived() const {
  return engine::Time::time() - _lastInputReceivedTime;
}

void FirstPersonMover::SetIsMovingBools(bool isMoving) {
  if (!_characterModel) return;
  _characterModel->SetUpperBool(PROPERTY_IS_MOVING, isMoving);
  _characterModel->SetLegsBool(PROPERTY_IS_MOVING, isMoving);
}

// The answer for a command that is not simulated. Position and yaw are the current ones and all
// motion is zero, so a controller that resets from it stops moving and loses any knock-back still
// running.
void FirstPersonMover::writePoseResult(IFPMoveCommandResult& result) const {
  result.SetPosition(transform()->position());
  result.SetRotationY(transform()->localEulerAngles().y);
  result.SetRotationX(0.0f);
  result.SetVelocity(Vector3::zero());
  result.SetTemporaryKnockBackVelocity(Vector3::zero());
  result.SetDistanceLeftToKnockBack(0.0f);
  result.SetIsJumping(false);
}

// Counterpart of resetFromResult: what is stored here is what the controller restores before it
// replays its later commands. State that one command hands to the next must be added to both, or
// the replay starts from the controller's own predicted value.
void FirstPersonMover::writeResult(IFPMoveCommandResult& result, float tilt) const {
  result.SetPosition(transform()->position());
  result.SetRotationY(transform()->localEulerAngles().y);
  result.SetRotationX(tilt);
  result.SetVelocity(_velocity);
  result.SetDistanceLeftToKnockBack(_distanceLeftToKnockBack);
  result.SetTemporaryKnockBackVelocity(_temporaryKnockBackVelocity);
  result.SetIsJumping(_isJumping);
  // The qualified call names the base class version, so this is the same source that
  // resetFromResult restores and step 12 refills.
  if (const EnergySource* energy = Character::GetEnergySource()) result.SetEnergyLevel(energy->GetCurrentEnergy());
}

void FirstPersonMover::resetFromResult(const IFPMoveCommandResult& result) {
  const bool smoothing = shouldSmoothMouseRotation();
  // The rotation goes back to the last post-command state before the correction is applied, and
  // the corrected rotation is recorded below as the new one. Recording it earlier would keep the
  // old yaw and tilt as the base for smoothing.
  if (smoothing) resetToLastPostCommandRotationState();
  // A rider or a robot grabbed for an upgrade keeps its current position; rotation, velocity,
  // energy and knock-back are still restored.
  if (!IsRidingOtherCharacter() && !_isGrabbedForUpgrade) transform()->SetPosition(result.Position());
  // Only the yaw is replaced; the other two angles keep their current values.
  Vector3 euler = transform()->localEulerAngles();
  euler.y = result.RotationY();
  transform()->SetLocalEulerAngles(euler);
  setVerticalTiltOfCameraAndTorso(result.RotationX());
  if (smoothing) recordLastPostCommandRotationState();
  SetVelocity(result.Velocity());
  if (EnergySource* energy = Character::GetEnergySource()) energy->SetCurrentEnergy(result.EnergyLevel());
  _temporaryKnockBackVelocity = result.TemporaryKnockBackVelocity();
  _distanceLeftToKnockBack = result.DistanceLeftToKnockBack();
  _isJumping = result.IsJumping();
}

// Works in two modes. With resetState set, it loads the owner's result and stops; otherwise it
// simulates the command and fills in the result. The numbered steps depend on their order: pose
// and state are written only after movement, energy, rotation and attacks have changed them.
void FirstPersonMover::ExecuteCommand(engine::net::NetCommand& command, bool resetState) {
  auto* moveCommand = dynamic_cast<FPMoveCommand*>(&command);
  if (moveCommand == nullptr) return;
  IFPMoveCommandInput& input = *moveCommand->Input();
  IFPMoveCommandResult& result = *moveCommand->Result();

  // 1. The command-rate monitor of a human player's robot on a match server.
  bool refused = false;
  if (SpeedHackCommandMonitor* monitor = _speedHackCommandMonitor.get()) {
    monitor->TrackCommand(command);
    // Both conditions are needed: even with the ban verdict standing, a command that brings a new
    // server frame is still executed, and only one that repeats a frame is refused.
    refused = monitor->ShouldBeBanned() && monitor->IsDuplicateServerFrame(command.serverFrame());
  }
  // 2. A refused command, a dead robot or one being built answers with its pose.
  const IFirstPersonMoverState* moverState = GetState();
  if (refused || !IsAlive() || (moverState != nullptr && moverState->IsWaitingForConstruction())) {
    writePoseResult(result);
    return;
  }
  // 3. The package's own execute step.
  Character::ExecuteCommand(command, resetState);
  // 4. Correction: the owner's result only; the replayed commands redo the rest.
  if (resetState) {
    resetFromResult(result);
    return;
  }

  // 5. Move direction.
  const bool isFirstExecution = command.isFirstExecution();
  Vector3 moveDirection = Vector3::zero();
  // Cleared before the walking check, so a robot that cannot walk reports no direction instead of
  // that of its previous command.
  _isMovingForward = _isMovingBack = _isMovingRight = _isMovingLeft = false;
  const bool up = IsUp(input);
  const bool down = IsDown(input);
  const bool right = IsRight(input);
  const bool left = IsLeft(input);
  bool moved = false;
  const bool cannotWalk = _isOnFloorFromKick || _isFalling || _isGrabbedByGarbageBot ||
                          IsUsingAbility(UpgradeType::EnergyLaser) || IsRidingOtherCharacter() ||
                          !isMovementSimulationAllowed();
  if (!cannotWalk) {
    moved = up || down;
    if (moved) {
      // Scaled by the axis value, so half input gives a half-length vector until the normalization
      // below.
      moveDirection += transform()->forward() * input.VerticalMovement();
      _isMovingForward = up;
      _isMovingBack = down;
    }
    if (right || left) {
      moveDirection += transform()->right() * input.HorizontalMovement();
      // The sideways flags are set only without forward or back movement, and right wins over
      // left. Forward plus right sets just _isMovingForward, though moveDirection contains both
      // parts.
      if (!_isMovingForward && !_isMovingBack) {
        _isMovingRight = right;
        _isMovingLeft = !right && left;
      }
      moved = true;
    }
    // Forward 1 and right 1 add up to length 1.41 and are scaled back to 1, so diagonals are not
    // faster; an axis at 0.5 is raised to 1 as well. With SupportPartialMoveSpeed the length is
    // kept. Parts that cancel out give zero instead of a division by almost nothing.
    if (!SupportPartialMoveSpeed) {
      const float length = moveDirection.magnitude();
      moveDirection = length > 1e-5f ? moveDirection / length : Vector3::zero();
    }
  }
  // 6. The time of the last command that carried real input.
  if (isFirstExecution && (moved || input.AttackKeyDown() || std::fabs(input.HorizontalCursorMovement()) > 0.1f ||
                           std::fabs(input.VerticalCursorMovement()) > 0.1f))
    _lastInputReceivedTime = engine::Time::time();
  // 7.
  const bool isOwner = entity() != nullptr && entity()->IsOwner();
  // 8. Transfer and use (either may end the robot's life).
  tryTransferConsciousness(input, isFirstExecution);
  tryUseThingsOrDismountCurrentMount(input, isFirstExecution);
  // 9.
  if (!IsAlive()) return;
  // 10.
  if (_simulationWaitingForLevelToSpawn) {
    const LevelManager* levels = LevelManager::Instance();
    // A missing level manager counts as done. Once the flag is cleared,
    // isMovementSimulationAllowed stops asking the level manager, so a later spawn does not freeze
    // the robot unless the flag is set again.
    if (levels == nullptr || !levels->IsSpawningCurrentLevel()) _simulationWaitingForLevelToSpawn = false;
  }
  // 11. Movement.
  bool immobile = false;
  // Kept in a local so that movement, rotation, attacks and the moving animation all act on one
  // answer for this command.
  const bool simulationAllowed = isMovementSimulationAllowed();
  if (simulationAllowed) {
    if (_isGrabbedByGarbageBot) executeGrabbedByGarbageBotCommands(input, isFirstExecution);
    tryChangeEquippedWeapon(input, isFirstExecution);
    tryEnableJetpackOrDash(moveDirection, input, isFirstExecution, isOwner);
    tryGetUpFromFall(input, isFirstExecution, isOwner);
    // Read after the get-up step, so movement and attacks see any change it made to the fall flags
    // in this same command.
    immobile = isImmobilized();
    // The lift is moved back to the time of the command so that the robot moves against it as it
    // stood then. Null means nothing was rewound. The restore has to happen on the normal path and
    // on an exception, or the lift would stay in the past for everything else that uses it.
    MovingPlatform* rewound = tryRewindArenaLiftToCommandTime(input);
    try {
      applyMovement(moved, moveDirection, input, immobile, isOwner, isFirstExecution);
    } catch (...) {
      if (rewound != nullptr) rewound->RestoreFromRewind();
      throw;
    }
    if (rewound != nullptr) rewound->RestoreFromRewind();
    updateHammerIdleRight(input, isFirstExecution, isOwner);
    if (isFirstExecution && IsMainPlayer()) tryShowEmoteMenu(input);
    // An emote started at 10.0 s survives movement until just after 10.5 s, so the steps of a
    // robot that is still walking do not cancel it at once.
    if (moved && _shouldInterruptEmoteOnMove && engine::Time::time() - _lastEmoteTime > 0.5f) stopCurrentEmote();
  } else {
    immobile = isImmobilized();
  }
  // 12. Energy.
  const float tickDuration = networkTickDuration();
  // The refill comes before the aiming drain, so energy gained in this tick can already pay for
  // it.
  if (EnergySource* ownEnergy = Character::GetEnergySource()) ownEnergy->SimulateFillUpOverTime(tickDuration);
  if (_isSlowMoAiming && _slowMoAimEnergyDrain > 0.0f) {
    // The drain is a rate per second: 3 with a tick of 1/60 s asks for 0.05. If the source cannot
    // cover that amount, nothing is taken and slow-motion aiming ends.
    const float drain = _slowMoAimEnergyDrain * tickDuration;
    EnergySource* source = GetEnergySource();
    if (source != nullptr && source->CanConsume(drain))
      source->Consume(drain);
    else
      stopSlowMoAiming();
  }
  // 13.
  IsBowAutoAimingLockedToCurrentTarget = false;
  // 14. Lock-on, rotation and attacks.
  float tilt = 0.0f;
  if (simulationAllowed) {
    if (input.HaveCameraTarget()) {
      Character* target = CharacterTracker::GetCharacterWithNetworkID(input.LockedTargetNetworkID());
      // Only a change of target restarts the lock time, the bow's start frame and the summed
      // camera movement. Doing this on each command would keep them from ever building up on one
      // target.
      if (target != _lockedTarget.get()) {
        _lockedTarget = target;
        _lastLockedTargetChange = engine::Time::time();
        _serverFrameBowDrawStartedOrTargetChanged = command.serverFrame();
        _totalCameraMovementWhileBowAimingAutoTargeting = Vector3::zero();
      }
      // An unknown, dead or own ID gives no aim rotation. The target found stays in _lockedTarget
      // all the same, so repeating the same ID does not count as a new change.
      if (target == nullptr || !target->IsAlive() || target == this) {
        ResetArrowWasNocked();
      } else if (_currentWeapon == WeaponType::Bow) {
        ExecuteAutoAimRotationBowEquipped(input, target, isFirstExecution, isOwner);
      } else {
        ResetArrowWasNocked();
        ExecuteAutoAimRotationDefault(target);
      }
    } else {
      ResetArrowWasNocked();
      _lockedTarget = nullptr;
    }
    // Rotation runs before the attacks so that a strike or shot starts from this command's facing.
    // The tilt it returns goes into both the replicated state and the result.
    tilt = executeRotationCommands(input, moved, moveDirection, isFirstExecution, isOwner);
    executeAttackCommands(moveDirection, input, immobile, isFirstExecution, isOwner);
  }
  // 15. The owner replicates the pose.
  const float yaw = transform()->localEulerAngles().y;
  if (isOwner) {
    if (IFirstPersonMoverState* ownerState = GetState()) {
      ownerState->SetIsMoving(moved);
      ownerState->SetIsMovingBack(_isMovingBack);
      ownerState->SetTorsoTiltX(tilt);
      // The replicated angles pass through the range helper, while writeResult stores the plain
      // yaw, which resetFromResult puts straight back into the Euler angles.
      ownerState->SetRotationY(NumberUtils::ClampMinus180To180(yaw));
      if (_characterModel)
        ownerState->SetCharacterModelRotationY(
            NumberUtils::ClampMinus180To180(_characterModel->transform()->localEulerAngles().y));
    }
  }
  // 16.
  if (isFirstExecution && HasLocalControl() && simulationAllowed) SetIsMovingBools(moved);
  // 17.
  writeResult(result, tilt);
  // 18.
  _movedLastFrame = moved;
}

// Ability switching and activation are limited to the first execution, so a replayed command
// cannot advance the index twice or activate again. An ability already running executes on replays
// too.
void FirstPersonMover::executeAttackCommands(const Vector3& moveDirection, IFPMoveCommandInput& moveCommand,
                                             bool isImmobile, bool isFirstExecution, bool isOwner) {
  if (isImmobile || _isGrabbedByGarbageBot) return;
  tryKick(moveDirection, moveCommand, isFirstExecution, isOwner);
  if (Ability* ability = _currentAbility.get()) {
    // Read once, before any activation, so an ability started by this command first executes with
    // the next one. The ability pointer is also taken before the switch, so pressing both keys
    // together activates the ability that was current before it.
    const bool using_ = ability->IsUsingAbility();
    if (isFirstExecution && moveCommand.NextAbilityDown() && !using_ && _abilities && _abilities->size() > 1) {
      if (IFirstPersonMoverState* moverState = GetState()) {
        // Wraps around: with three abilities, index 2 is followed by (2 + 1) % 3 = 0.
        const int next = (moverState->CurrentAbilityIndex() + 1) % static_cast<int>(_abilities->size());
        moverState->SetCurrentAbilityIndex(next);
        onCurrentAbilityIndexChanged();
      }
    }
    if (isFirstExecution && moveCommand.UseAbilityDown() && !using_) {
      if (const FPMoveCommand* commandObject = FPMoveCommand::Of(&moveCommand))
        ability->TryActivateAbility(commandObject->serverFrame());
    }
    if (using_) {
      if (FPMoveCommand* commandObject = FPMoveCommand::Of(&moveCommand)) ability->ExecuteCommand(*commandObject);
    }
  }
  const bool jetpackWeapon = _currentWeapon == WeaponType::Sword || _currentWeapon == WeaponType::Hammer ||
                             _currentWeapon == WeaponType::Spear;
  // With the jetpack on, these three weapons use the jetpack attack and skip the switch below.
  // During a kick, or with dual weapons or claws, the ordinary weapon path still runs.
  if (_isJetpackEngaged && !_isKicking && jetpackWeapon) {
    TryPerfromJetpackAttackOrKick(moveCommand, isOwner);
    return;
  }
  switch (_currentWeapon) {
    case WeaponType::Sword:
    case WeaponType::Hammer:
    case WeaponType::Spear:
    case WeaponType::DualSword:
    case WeaponType::DualHammer:
    case WeaponType::ClawLeft:
    case WeaponType::ClawRight: executeMeleeAttacks(moveCommand, isFirstExecution, isOwner); break;
    case WeaponType::Bow: tryExecuteBowCommands(moveCommand, isFirstExecution, isOwner); break;
    case WeaponType::Grenade: tryExecuteGrenadeCommands(moveCommand, isFirstExecution, isOwner); break;
    case WeaponType::None:
    case WeaponType::Shield: break;
  }
}

// ---- every frame, every physics step, after the frame ---------------------------------

namespace {

// Upper-body states in which a stuck strike, kick or emote is reset.
constexpr const char* kIdleStates[] = {
    "Base Layer.Idle.Idle_Sword",          "Base Layer.Idle.Idle_Bow",
    "Base Layer.Idle.Idle_Hammer",         "Base Layer.Idle.Idle_NoWeapons",
    "Base Layer.Idle.Idle_Spear_NoShield", "Base Layer.Idle.Idle_Spear_Underhand",
    "Base Layer.Idle.Idle_DualWielding",   "Base Layer.Running.Runforward_Spear",
    "Base Layer.Running.Runforward_Sword",
};

bool isInIdleState(const engine::AnimatorStateInfo& info) {
  // Without valid animator data the robot does not count as idle, so Update does not cut off a
  // strike merely because the state is unknown.
  if (!info.valid) return false;
  for (const char* name : kIdleStates)
    if (info.fullPathHash == engine::AnimatorStringToHash(name)) return true;
  return false;
}

}  // namespace

void FirstPersonMover::Update() {
  // Tried each frame until the character is ready, and before the base update, so the frame that
  // builds the model also goes on to use it.
  if (!_hasInitializedCharacter && isReadyToInitializeCharacter()) initializeCharacterModelAndUpgrades();
  Character::Update();
  if (!_characterModel || !IsAlive() || gameObject() == nullptr) return;
  CharacterModel* model = _characterModel.get();

  // Model placement under the robot.
  if (const engine::GameObject* floorCollider = model->FloorCollider.get()) {
    const Vector3 local = model->transform()->localPosition();
    // Closes part of the remaining gap each frame: at 0.02 s per frame the factor is 0.1, so from
    // 0 towards 1 the model goes to 0.1, then 0.19.
    const float x = local.x + (_characterModelTargetX - local.x) * engine::Time::deltaTime() * 5.0f;
    // The model moves against the floor collider: with a multiplier of 1, a collider 0.2 above its
    // start height puts the model at -0.2.
    const float y =
        -(floorCollider->transform()->localPosition().y - _startFloorColliderY) * FloorColliderOffserMultiplier;
    model->transform()->SetLocalPosition(Vector3(x, y, 0.0f));
  }
  engine::Transform* spine = model->SpineTransform.get();
  engine::Transform* legs = model->LegsTransform.get();
  if (spine != nullptr && legs != nullptr) {
    // While the garbage bot holds the robot, the spine keeps its own rotation but still follows
    // the position of the legs.
    if (!_isGrabbedByGarbageBot) spine->SetLocalRotation(legs->localRotation());
    spine->SetLocalPosition(legs->localPosition());
  }
  // A detached robot still gets the model placement above; everything below works with the
  // replicated state.
  if (IsDetached()) return;
  IFirstPersonMoverState* moverState = GetState();

  // A rider that joined late catches up with the mount it rides.
  if (GameModeManager::IsMultiplayer() && !IsRidingOtherCharacter() && !moverState->CharacterWeAreRidingID().IsZero()) {
    // Repeated each frame until the mount is found, initialized and alive, because the riding ID
    // can arrive before the mount itself is ready.
    if (auto* mount = dynamic_cast<FirstPersonMover*>(
            CharacterTracker::GetCharacterWithNetworkID(moverState->CharacterWeAreRidingID()));
        mount != nullptr && mount->IsInitialized() && mount->IsAlive())
      StartRiding(mount);
  }
  if (shouldSmoothMouseRotation() && !moverState->IsWaitingForConstruction()) {
    const DebugManager* debug = DebugManager::Instance();
    if (debug == nullptr || !debug->DisableRotationSmoothing) updateRotationSmoothingFromCursor();
  }
  // Safety reset of a strike, kick or emote whose end the animation never reported.
  const bool emoteRunning = _isPlayingUpperEmoteAnimation && engine::Time::time() - _lastEmoteTime > 0.2f;
  // These flags normally end with their animation. Finding the upper body idle while one is set
  // means the end was missed, and the flag would otherwise stay on. An emote is tested only after
  // 0.2 s, which gives the animator time to leave idle, and manual animation is exempt because the
  // animator state then says nothing about it.
  if ((_isUnbalanced || IsWeaponDamageActive() || _isKicking || emoteRunning) &&
      !model->IsManualUpperAnimationEnabled() && isInIdleState(GetCurrentAnimatorStateInfo())) {
    _isUnbalanced = false;
    disableWeaponDamageAndKickProbes();
    if (_isPlayingUpperEmoteAnimation) {
      _isPlayingUpperEmoteAnimation = false;
      stopCurrentEmote();
    }
  }
  // The end of a kick.
  if (_isKicking && TimeManager::GetNetworkServerTime() > _timeToStopKicking && !_isJetpackEngaged) {
    _isKicking = false;
    model->DisableAllKickProbes();
    _timeToStopKicking = -1.0f;
  }
  // The flag gathers refresh requests into one refresh per frame and stays set while there is no
  // upgrade collection yet.
  if (_upgradesNeedsRefreshing && _upgradeCollection) {
    RefreshUpgrades();
    _upgradesNeedsRefreshing = false;
  }
  // Only the owner writes the replicated flag; other peers wait for it to arrive.
  if (IsEntityOwner() && moverState->IsStunned() &&
      TimeManager::GetNetworkServerTime() > moverState->TimeToRecoverFromStunned())
    moverState->SetIsStunned(false);
  updateFreeFallEvaluation();
}

// Physics steps without contact do not drop the platform at once; it is forgotten only when its
// time has passed, so short gaps in contact do not count as leaving it. A dead robot is skipped
// and keeps the reference.
void FirstPersonMover::FixedUpdate() {
  if (!IsAlive() || !_movingPlatformCollidedThisFrame) return;
  if (engine::Time::time() > _timeToUnsetMovingPlatform) _movingPlatformCollidedThisFrame = nullptr;
}

void FirstPersonMover::LateUpdate() { keepProxyOnMovingLiftFloor(); }

void FirstPersonMover::updateFreeFallEvaluation() {
  // Nothing is tested until _distanceAboveGroundY falls below -0.5: -0.4 returns, -0.6 goes on.
  // Once no ground was found the answer stands, and this method does not test again.
  if (!(_distanceAboveGroundY < -0.5f) || _isFreeFallingWithNoGroundInSight) return;
  const float now = engine::Time::time();
  // At most one ray per second for each robot, since this is called every frame. A fall over a pit
  // may therefore be noticed up to a second late.
  if (now - _lastFreeFallingEvaluationTime < 1.0f) return;
  _lastFreeFallingEvaluationTime = now;
  engine::RaycastHit hit;
  // True when nothing in the environment layers lies within 100 units below. Triggers are ignored,
  // so a trigger volume does not pass for ground.
  _isFreeFallingWithNoGroundInSight =
      !engine::Physics::Raycast(transform()->position(), Vector3::down(), hit, 100.0f,
                                PhysicsManager::GetEnvironmentLayerMask(), engine::QueryTriggerInteraction::Ignore);
}

// Falls back to 60 without a session or with a rate of zero or less, so the result is always
// positive and can be divided by.
int FirstPersonMover::networkTickRate() {
  const engine::net::NetSession* session = Network::session();
  const int rate = session != nullptr ? session->config().simulationRate : 60;
  return rate > 0 ? rate : 60;
}
