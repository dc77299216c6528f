// The four rotations of a humanoid robot: its yaw (turned by the look
// input), the legs' yaw (toward the walking direction), the pitch of camera
// holder and torso, and the torso's counter-turn against the legs. Lock-on
// and the bow's auto-aim may take over; rotation smoothing lets the player's
// view follow the look input every frame between commands; proxies copy the
// replicated angles.
#include <cmath>

#include "combat/abilities/EnergyLaserAbility.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/PhysicsManager.h"
#include "core/WorldQueries.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/util/NumberUtils.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "flow/GameModeManager.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

using engine::Mathf;
using engine::Vector3;

namespace {

float wrap(float degrees) { return NumberUtils::ClampMinus180To180(degrees); }

// The gameplay variables, or a record with the code defaults when no
// experimental-branch manager is in the scene.
const GameplayVariablesData& gameVariables() {
  // The static record outlives every call, so the returned reference stays valid. The manager is
  // looked up each time and may therefore appear or vanish between calls.
  static const GameplayVariablesData defaults;
  return ExperimentalBranchManager::Instance() != nullptr ? ExperimentalBranchManager::GameVarData() : defaults;
}

// Changes the world yaw and writes pitch and roll back as read. The melee lock needs world angles
// because legs and torso are carried along when the body turns.
void setWorldYaw(engine::Transform* t, float yaw) {
  Vector3 euler = t->eulerAngles();
  euler.y = yaw;
  t->SetEulerAngles(euler);
}

void setLocalYaw(engine::Transform* t, float yaw) {
  Vector3 euler = t->localEulerAngles();
  euler.y = yaw;
  t->SetLocalEulerAngles(euler);
}

}  // namespace

// ---- the rotation step of a command ---------------------------------------------------

float FirstPersonMover::executeRotationCommands(IFPMoveCommandInput& moveCommand, bool movedThisFrame,
                                                const Vector3& moveDirection, bool isFirstExecution, bool isOwner) {
  const FPMoveCommand* commandObject = FPMoveCommand::Of(&moveCommand);
  // Without a command object the previous frame number stays. rotateForMovement uses these stored
  // values, also when it runs between commands, so they must be set before the early return below.
  _lastServerFrameRotated = commandObject != nullptr ? commandObject->serverFrame() : _lastServerFrameRotated;
  _lastServerFrameMoved = movedThisFrame;
  _lastServerFrameMoveDirection = moveDirection;
  const bool smoothing = shouldSmoothMouseRotation();
  // Frames since the last command have already turned the robot as a preview. That has to be
  // undone before the command applies its own input, or the same movement would count twice.
  if (smoothing) resetToLastPostCommandRotationState();
  // While the bow's auto-aim holds the robot, cursor rotation is off. ResetArrowWasNocked gives it
  // back.
  if (_arrowWasNockedPreviousFrame) return 0.0f;
  const float tilt = rotateForMovement(moveCommand.HorizontalCursorMovement(), moveCommand.VerticalCursorMovement(),
                                       moveCommand.IsResetLookKeyDown(), networkTickDuration(), isFirstExecution,
                                       isOwner, moveCommand.IsEmoteKeyHeld());
  // Only the pose left by a command is recorded, so the preview frames always start from it.
  if (smoothing) recordLastPostCommandRotationState();
  return tilt;
}

// Turns the whole robot for one step and returns the tilt target in degrees. Commands and the
// per-frame preview share it; the preview passes false for first execution and owner, which leaves
// the swing counters and the replicated state untouched. The order matters: legs before torso,
// because the torso's local yaw is computed from the legs' yaw, and the body's yaw last.
float FirstPersonMover::rotateForMovement(float inputHorizontalCursorMovement, float inputVerticalCursorMovement,
                                          bool inputIsResetLookPressed, float frameDeltaTime, bool isFirstExecution,
                                          bool isOwner, bool isEmoteKeyHeld) {
  float tiltTarget = getNextTorsoTiltXTarget(isEmoteKeyHeld ? 0.0f : inputVerticalCursorMovement, isFirstExecution);
  // Applied after the tilt was chosen and limited, so the reset key also overrides the locked tilt
  // of a melee swing.
  if (inputIsResetLookPressed) tiltTarget = 0.0f;
  CharacterModel* model = _characterModel.get();
  engine::Transform* torso = model != nullptr ? model->TorsoTransform.get() : nullptr;
  IFirstPersonMoverState* moverState = isOwner ? GetState() : nullptr;
  if (torso != nullptr) {
    engine::Transform* legs = model->transform();
    const bool swinging = IsSwingingMeleeWeapon(_lastServerFrameRotated);
    if (swinging && GameModeManager::ShouldRestrictWeaponSpinningToWin()) {
      // The lock starts once per swing and only on a first execution, since the counters it
      // depends on advance only then.
      if (!_hasRestrictedRotationForMeleeAttack && isFirstExecution &&
          hasRotatedMoreThanAllowedAmountWithMeleeWeapon()) {
        _timeRecoveredFromRotationLock = -1.0f;
        _hasRestrictedRotationForMeleeAttack = true;
        // Both yaws are stored in world space, so the model can hold its direction while the body,
        // and with it the view, keeps turning.
        _lockedCharacterAngleForMeleeAttack = legs->eulerAngles().y;
        _lockedTorsoAngleXForMeleeAttack = tiltTarget;
        _lockedTorsoAngleYForMeleeAttack = torso->eulerAngles().y;
        if (moverState != nullptr) {
          moverState->SetHasRestrictedYRotationForMeleeAttack(true);
          moverState->SetLockedTorsoAngleYForMeleeAttack(wrap(_lockedTorsoAngleYForMeleeAttack));
        }
        if (_isJetpackEngaged) {
          SetJetpackEngaged(false);
          _timeRecoveredFromRotationLock = engine::Time::time();
        }
      }
      // Legs are moved by any turn of the body, so the stored yaw is written again on every step
      // of the lock.
      if (_hasRestrictedRotationForMeleeAttack) setWorldYaw(legs, _lockedCharacterAngleForMeleeAttack);
    } else {
      if (_hasRestrictedRotationForMeleeAttack) {
        _hasRestrictedRotationForMeleeAttack = false;
        // The time of release starts the 0.3 second blend in setVerticalTiltOfCameraAndTorso,
        // which keeps the torso from snapping to its free direction.
        _timeRecoveredFromRotationLock = engine::Time::time();
      }
      // The horizontal total starts over whenever no melee swing is running, so each swing gets
      // its full allowance.
      _rotationYPerformedWhileSwingingMeleeWeapon = 0.0f;
      if (moverState != nullptr) moverState->SetHasRestrictedYRotationForMeleeAttack(false);
    }
    if (!_hasRestrictedRotationForMeleeAttack) {
      bool resetLegs = false;
      const float legsTarget = getRotationDiffFromMove(_lastServerFrameMoved, _lastServerFrameMoveDirection, resetLegs);
      if (resetLegs) legs->SetLocalEulerAngles(Vector3::zero());
      const float y = legs->localEulerAngles().y;
      const float k = _isKicking ? 10.0f : 3.0f;
      // Each step closes a share of the remaining angle, taking the short way round. With 45
      // degrees left and a step of 0.02 s the legs turn 2.7 degrees, or 9 during a kick.
      setLocalYaw(legs, y + k * frameDeltaTime * Mathf::DeltaAngle(y, legsTarget));
    }
  }
  // This has to follow the leg turn; with the old leg yaw the torso would lag one step behind the
  // body.
  setVerticalTiltOfCameraAndTorso(tiltTarget);

  const float h = isEmoteKeyHeld ? 0.0f : inputHorizontalCursorMovement;
  // The tilt has already been applied, so these states block only the turn of the body. A rider,
  // for example, can still look up and down.
  if (h == 0.0f || _isAirCleaving || (_isOnFloorFromKick && !_isGettingUpFromKick) || IsRidingOtherCharacter() ||
      isImmobilized())
    return tiltTarget;
  float speed = CursorRotationSpeedHorizontal;
  // A negative cap means no limit; only the laser upgrade sets one.
  float cap = -1.0f;
  if (IsUsingAbility(UpgradeType::EnergyLaser)) {
    if (const auto* laser = GetUpgrade<EnergyLaserUpgrade>(UpgradeType::EnergyLaser)) {
      speed *= laser->LaserXRotationSpeedMultiplier;
      cap = laser->MaxRotationSpeed;
    }
  }
  float b = h * speed;
  const bool swinging = IsSwingingMeleeWeapon(_lastServerFrameRotated);
  // The halving comes before both the cap and the swing counter, so a hammer swing is charged only
  // for the angle it really turns.
  if (_currentWeapon == WeaponType::Hammer && swinging) b *= 0.5f;
  // The cap is in degrees per second. A cap of 60 with a step of 0.02 s allows at most 1.2 degrees
  // either way.
  if (cap >= 0.0f) b = Mathf::Clamp(b, -cap * frameDeltaTime, cap * frameDeltaTime);
  if (isFirstExecution && swinging) {
    // Absolute values are summed, so turning back does not win allowance: 100 degrees left and 130
    // right count as 230.
    _rotationYPerformedWhileSwingingMeleeWeapon += std::fabs(b);
    if (b >= 0.0f && _rotationYPerformedWhileSwingingMeleeWeapon > 25.0f &&
        !_rotationYWasPositiveWhileSwingingMeleeWeapon)
      _hasChagnedRotationDirectionWhileSwingingMeleeWeapon = true;
    // With the jetpack the total drains by 90 degrees per second, so turning more slowly than that
    // does not build up towards the limit.
    if (_isJetpackEngaged && _rotationYPerformedWhileSwingingMeleeWeapon > 0.0f)
      _rotationYPerformedWhileSwingingMeleeWeapon -= 90.0f * frameDeltaTime;
    // Stored after the test above, which needs the sign from the previous step.
    _rotationYWasPositiveWhileSwingingMeleeWeapon = b >= 0.0f;
  }
  setLocalYaw(transform(), transform()->localEulerAngles().y + b);
  // Limited to first executions so that the hammer's idle position does not shift again when a
  // command is repeated.
  if (_currentWeapon == WeaponType::Hammer && isFirstExecution)
    increaseIdleHammerRight(b * HammerIdleRightFractionPerRotation, isOwner);
  return tiltTarget;
}

// The spear locks beyond 140 degrees or on a flagged change of direction, sword and hammer beyond
// 220 degrees. Other weapons are never restricted.
bool FirstPersonMover::hasRotatedMoreThanAllowedAmountWithMeleeWeapon() const {
  if (_currentWeapon == WeaponType::Spear)
    return _rotationYPerformedWhileSwingingMeleeWeapon > 140.0f || _hasChagnedRotationDirectionWhileSwingingMeleeWeapon;
  if (_currentWeapon == WeaponType::Sword || _currentWeapon == WeaponType::Hammer)
    return _rotationYPerformedWhileSwingingMeleeWeapon > 220.0f;
  return false;
}

float FirstPersonMover::getNextTorsoTiltXTarget(float verticalCursorMovement, bool isFirstExecution) {
  // During the lock the stored tilt is returned before any counter changes, and the cursor has no
  // effect on it.
  if (_hasRestrictedRotationForMeleeAttack) return _lockedTorsoAngleXForMeleeAttack;
  // A non-zero camera target replaces the cursor altogether. Zero stands for no target, and then
  // the cursor movement is added to the camera's present tilt.
  float t = _cameraVerticalAngleTarget;
  if (t == 0.0f) t = wrap(CursorRotationSpeedVertical * verticalCursorMovement + GetVerticalCameraTilt());
  if (isFirstExecution) {
    const bool swinging = IsSwingingMeleeWeapon(_lastServerFrameRotated);
    if (!swinging) {
      _rotationXPerformedWhileSwingingMeleeWeapon = 0.0f;
    } else if (verticalCursorMovement != 0.0f) {
      const bool positive = verticalCursorMovement > 0.0f;
      // Small reversals are tolerated until 40 degrees of vertical movement have been made in the
      // swing. After that, a change of direction raises the flag that
      // hasRotatedMoreThanAllowedAmountWithMeleeWeapon reads for the spear.
      if (_rotationXPerformedWhileSwingingMeleeWeapon > 40.0f &&
          positive != _rotationXWasPositiveWhileSwingingMeleeWeapon)
        _hasChagnedRotationDirectionWhileSwingingMeleeWeapon = true;
      _rotationXWasPositiveWhileSwingingMeleeWeapon = positive;
      // Added after the test, so the movement that reverses direction is judged by what came
      // before it.
      _rotationXPerformedWhileSwingingMeleeWeapon += std::fabs(CursorRotationSpeedVertical * verticalCursorMovement);
    }
  }
  // The hammer has its own lower limit; the upper one is shared by all weapons.
  t = std::max(t, _currentWeapon == WeaponType::Hammer ? MinCameraTiltHammer : MinCameraTilt);
  return std::min(t, MaxCameraTilt);
}

// Returns the local yaw the legs should ease towards. The output flag asks the caller to set the
// legs' angles to zero at once instead of easing from where they are.
float FirstPersonMover::getRotationDiffFromMove(bool movedThisFrame, const Vector3& moveDirection,
                                                bool& resetCharModelLocalEulerAngles) const {
  float diff = Character::getRotationDiffFromMove(movedThisFrame, _isMovingBack, _isMovingForward, _isMovingLeft,
                                                  _isMovingRight, moveDirection);
  resetCharModelLocalEulerAngles = false;
  // The first step of a walk also snaps the legs straight. This branch comes before the kick, so a
  // robot that is falling or riding ignores the kick direction.
  if ((movedThisFrame && !_movedLastFrame) || _isFalling || _isOnFloorFromKick || _isAirCleaving || _isJetpackEngaged ||
      IsRidingOtherCharacter()) {
    diff = 0.0f;
    resetCharModelLocalEulerAngles = true;
  } else if (_isKicking) {
    // Opposite diagonals share one angle, so the legs line up with the diagonal of the kick in
    // both directions. Straight kicks need no turn.
    switch (_kickDirection) {
      case FacingDirection::ForwardRight:
      case FacingDirection::BackLeft: diff = -45.0f; break;
      case FacingDirection::ForwardLeft:
      case FacingDirection::BackRight: diff = 45.0f; break;
      default: diff = 0.0f; break;
    }
  }
  // Overrides every case above but leaves the reset flag alone, so breathing flames alone makes
  // the legs ease forward without a snap.
  if (IsUsingAbility(UpgradeType::FlameBreath)) diff = 0.0f;
  return diff;
}

void FirstPersonMover::setVerticalTiltOfCameraAndTorso(float targetTorsoTiltX) {
  if (_isPlayingVictoryAnimation) return;
  if (engine::Transform* holder = GetCameraHolder()) {
    // While the laser is in use the camera stays level and only the torso follows the tilt.
    const float pitch = IsUsingAbility(UpgradeType::EnergyLaser) ? 0.0f : targetTorsoTiltX;
    holder->SetLocalEulerAngles(Vector3(pitch, holder->localEulerAngles().y, 0.0f));
    // A tilted parent, such as a mount, can give the holder a roll in world space. Removing it
    // keeps the horizon level, and the write is skipped when there is none.
    Vector3 world = holder->eulerAngles();
    if (world.z != 0.0f) {
      world.z = 0.0f;
      holder->SetEulerAngles(world);
    }
  }
  CharacterModel* model = _characterModel.get();
  engine::Transform* torso = model != nullptr ? model->TorsoTransform.get() : nullptr;
  // A dangling robot still gets its camera tilt above, but its torso belongs to
  // renderDanglingRotation.
  if (torso == nullptr || _isGrabbedByGarbageBot) return;
  const float legsYaw = model->transform()->localEulerAngles().y;
  // The torso inherits the legs' yaw, so subtracting it keeps the chest facing with the body: legs
  // at 30 give -30 here. A riding offset of 20 adds 20 to the yaw and rolls the torso by -13.2.
  torso->SetLocalEulerAngles(
      Vector3(targetTorsoTiltX, _ridingTorsoRotationOffset - legsYaw, _ridingTorsoRotationOffset * -0.66f));
  if (_hasRestrictedRotationForMeleeAttack) {
    setWorldYaw(torso, _lockedTorsoAngleYForMeleeAttack);
  } else if (_timeRecoveredFromRotationLock > 0.0f) {
    const float since = engine::Time::time() - _timeRecoveredFromRotationLock;
    // The blend runs from the locked yaw to the free yaw just computed. With 100 locked and 160
    // free, the torso stands at 130 after 0.15 s. The locked yaw must therefore survive the
    // release of the lock.
    if (since < 0.3f) {
      const float free = torso->eulerAngles().y;
      setWorldYaw(torso, _lockedTorsoAngleYForMeleeAttack +
                             (since / 0.3f) * Mathf::DeltaAngle(_lockedTorsoAngleYForMeleeAttack, free));
    }
  }
}

// ---- rotation smoothing -----------------------------------------------------------------

bool FirstPersonMover::shouldSmoothMouseRotation() const {
  // Smoothing needs an enabled input controller, an active player camera and permission to
  // simulate movement. A robot lacking any of these turns only by its commands or replicated
  // angles.
  if (_rotationSmoothingDisabled) return false;
  const PlayerInputController* input = const_cast<FirstPersonMover*>(this)->GetPlayerInputController();
  if (input == nullptr || !input->enabled()) return false;
  const engine::Camera* camera = GetPlayerCamera();
  if (camera == nullptr || !camera->gameObject()->activeInHierarchy()) return false;
  return isMovementSimulationAllowed();
}

void FirstPersonMover::recordLastPostCommandRotationState() {
  if (!_rotationSmoothingState) _rotationSmoothingState.emplace();
  RotationSmoothingState& record = *_rotationSmoothingState;
  // Angles are stored relative to their parents, so a record is valid only while the hierarchy
  // stays the same. StartRiding and StopRiding pause smoothing for that reason.
  if (const engine::Transform* holder = GetCameraHolder())
    record.CameraHolderLocalEulerAngles = holder->localEulerAngles();
  if (CharacterModel* model = _characterModel.get()) {
    record.CharacterModelLocalEulerAngles = model->transform()->localEulerAngles();
    if (const engine::Transform* torso = model->TorsoTransform.get())
      record.TorsoTransformLocalEulerAngles = torso->localEulerAngles();
  }
  record.LocalEulerAngles = transform()->localEulerAngles();
  // The preview measures its elapsed time from this moment.
  record.StateCaptureTime = engine::Time::time();
}

void FirstPersonMover::resetToLastPostCommandRotationState() {
  if (!_rotationSmoothingState) return;
  const RotationSmoothingState& record = *_rotationSmoothingState;
  if (engine::Transform* holder = GetCameraHolder()) {
    Vector3 euler = holder->localEulerAngles();
    // Only the pitch is restored; the holder's yaw is not part of what is undone here.
    euler.x = record.CameraHolderLocalEulerAngles.x;
    holder->SetLocalEulerAngles(euler);
    Vector3 world = holder->eulerAngles();
    world.z = 0.0f;
    holder->SetEulerAngles(world);
  }
  if (CharacterModel* model = _characterModel.get()) {
    model->transform()->SetLocalEulerAngles(record.CharacterModelLocalEulerAngles);
    // The dangling pose is excluded because it changes outside these records, and restoring an old
    // torso angle would break the swing.
    if (engine::Transform* torso = model->TorsoTransform.get(); torso != nullptr && !_isGrabbedByGarbageBot)
      torso->SetLocalEulerAngles(record.TorsoTransformLocalEulerAngles);
  }
  transform()->SetLocalEulerAngles(record.LocalEulerAngles);
}

void FirstPersonMover::updateRotationSmoothingFromCursor() {
  if (!_rotationSmoothingState) return;
  // The time runs from the last command and not from the last frame. Each frame recomputes the
  // whole preview from the recorded pose, so earlier previews never add up.
  const float elapsed = engine::Time::time() - _rotationSmoothingState->StateCaptureTime;
  resetToLastPostCommandRotationState();
  rotateForMovement(_horizontalCursorMovement, _verticalCursorMovement, false, elapsed, false, false, _IsEmoteKeyHeld);
}

// Returns to the last command's pose, drops the record and blocks smoothing. Code that writes
// angles directly calls this first; with the old record still there, the next restore would wipe
// out its changes. Since the restore itself changes angles, any angle to be kept must be written
// after this call.
void FirstPersonMover::PauseRotationSmoothing() {
  resetToLastPostCommandRotationState();
  _rotationSmoothingState.reset();
  _rotationSmoothingDisabled = true;
}

// This is a plain flag and not a counter, so an inner resume also ends an outer pause. The dropped
// record is not brought back; previews wait for the next command to make one.
void FirstPersonMover::ResumeRotationSmoothing() { _rotationSmoothingDisabled = false; }

// ---- lock-on and the bow's auto-aim -------------------------------------------------------

bool FirstPersonMover::lockedTargetIsRotationInXAllowed(const Character* lockedTarget) const {
  // Decides whether lock-on may pitch freely: always with the bow, with the spear against
  // Spidertrons, and otherwise only at a target lying on the floor after a kick.
  if (_currentWeapon == WeaponType::Bow) return true;
  if (_currentWeapon == WeaponType::Spear && lockedTarget != nullptr &&
      lockedTarget->CharacterCategory == EnemyCategory::Spidertrons)
    return true;
  return lockedTarget != nullptr && lockedTarget->IsOnFloorFromKick();
}

// Returns the target's aim point plus a shift for the weapon in hand. The target must not be null.
// The spear aims half a unit to the robot's left; other weapons are shifted only during and
// shortly after a jetpack sword swing.
Vector3 FirstPersonMover::lockedTargetGetPosition(const Character* lockedTarget) {
  Vector3 offset = Vector3::zero();
  const Vector3 right = transform()->right();
  const Vector3 forward = transform()->forward();
  if (_currentWeapon == WeaponType::Spear) {
    offset = right * -0.5f;
  } else {
    // The time is refreshed as long as the swing lasts, so the half second of fading begins when
    // it ends.
    if (_currentWeapon == WeaponType::Sword && _isJetpackEngaged && IsSwingingMeleeWeapon())
      _lockedTargetLastJetpackSwingTime = engine::Time::realtimeSinceStartup();
    const float elapsed = engine::Time::realtimeSinceStartup() - _lockedTargetLastJetpackSwingTime;
    if (elapsed < 0.5f) {
      // The sideways shift fades from 1.7 at once to 0.85 after 0.25 s and zero after 0.5 s. The
      // forward part keeps its size until the window closes.
      const float k = (1.0f - 2.0f * elapsed) * 1.7f;
      if (_lastRenderedAttackDirection == AttackDirection::Left) offset -= right * k + forward * 0.5f;
      if (_lastRenderedAttackDirection == AttackDirection::Right) offset += right * k + forward * 0.5f;
    }
  }
  return lockedTarget->GetPositionForAIToAimAt(_currentWeapon == WeaponType::Bow) + offset;
}

float FirstPersonMover::lockedTargetGetRotationXOffset(bool isRotationXAllowed) const {
  return _currentWeapon == WeaponType::Spear && !isRotationXAllowed ? -3.0f : 0.0f;
}

void FirstPersonMover::ExecuteAutoAimRotationDefault(Character* targetCharacter) {
  if (targetCharacter == nullptr || !targetCharacter->IsAlive()) return;
  const bool rotateInX = lockedTargetIsRotationInXAllowed(targetCharacter);
  const Vector3 aim = lockedTargetGetPosition(targetCharacter);
  const float now = engine::Time::time();
  const float c = now - _lastLockedTargetChange;
  // In the first second after a target change each call closes at most 40 percent of the remaining
  // yaw; after half a second it is 20 percent. From then on the robot faces the target fully.
  const float yawFraction = c < 1.0f ? Mathf::Clamp01(c) * 0.4f : 1.0f;
  // The pitch follows a separate clock that starts with the last weapon switch, reaching full
  // strength after one second.
  const float pitchFraction = Mathf::Clamp01(now - _lastWeaponSwitchTime);
  InstantlyOrientTowardsWithLerp(aim, yawFraction, pitchFraction, rotateInX, lockedTargetGetRotationXOffset(rotateInX));
}

void FirstPersonMover::ExecuteAutoAimRotationBowEquipped(IFPMoveCommandInput& moveCommand, Character* targetCharacter,
                                                         bool /*isFirstExecution*/, bool /*isOwner*/) {
  // Losing the arrow or the target ends the auto-aim and returns rotation to the cursor.
  if (!_nockedArrow || targetCharacter == nullptr) {
    ResetArrowWasNocked();
    return;
  }
  // The flag makes executeRotationCommands skip cursor rotation from now on, and the movement
  // total starts from zero once per nocked arrow.
  if (!_arrowWasNockedPreviousFrame) {
    _arrowWasNockedPreviousFrame = true;
    _totalCameraMovementWhileBowAimingAutoTargeting = Vector3::zero();
  }
  const FPMoveCommand* commandObject = FPMoveCommand::Of(&moveCommand);
  // Without a command object the start frame itself is used, so the elapsed time is zero.
  const int frame = commandObject != nullptr ? commandObject->serverFrame() : _serverFrameBowDrawStartedOrTargetChanged;
  // Time is counted in server frames: 10 frames of 0.02 s make 0.2 s. When the window has passed,
  // the player aims by hand again.
  if (!(networkTickDuration() * static_cast<float>(frame - _serverFrameBowDrawStartedOrTargetChanged) <
        gameVariables().TimeToTargetWhenBowNocked * engine::Time::timeScale())) {
    ResetArrowWasNocked();
    return;
  }
  Vector3 aim = targetCharacter->GetPositionForAIToAimAt(true, GetCenterOfChestPosition());
  if (dynamic_cast<FirstPersonMover*>(targetCharacter) != nullptr) {
    const Vector3 targetPosition = targetCharacter->transform()->position();
    engine::RaycastHit hit;
    // Moves the aim down to where the target would stand, so a jump does not drag the bow upward.
    // With feet at 3, aim at 4.5 and ground at 1, the new aim height is 2.5. The ray starts 0.2
    // above the feet so that ground exactly at foot level is still hit; with no ground within 5
    // units the aim stays.
    if (engine::Physics::Raycast(targetPosition + Vector3(0.0f, 0.2f, 0.0f), Vector3::down(), hit, 5.0f,
                                 PhysicsManager::GetEnvironmentLayerMask(), engine::QueryTriggerInteraction::Ignore))
      aim = hit.point() + (aim - targetPosition);
  }
  IsBowAutoAimingLockedToCurrentTarget = true;
  const float pitch = wrap(WorldQueries::GetRotationXFromDirection(aim - transform()->position()));
  // Targets 60 degrees or more above or below are not followed, and the robot keeps its present
  // pose.
  if (std::fabs(pitch) >= 60.0f) return;
  const float now = engine::Time::time();
  InstantlyOrientTowardsWithLerp(aim, Mathf::Clamp01(now - _lastLockedTargetChange),
                                 Mathf::Clamp01(now - _lastWeaponSwitchTime), true, 0.0f);
}

void FirstPersonMover::ResetArrowWasNocked() {
  _arrowWasNockedPreviousFrame = false;
  _totalCameraMovementWhileBowAimingAutoTargeting = Vector3::zero();
}

// Turns the body by the fraction t and the torso by the fraction tx of the way to the target. A
// fraction of 1 reaches it in one call. When pitch is not allowed, the torso goes to the offset
// alone, unless the gameplay variables permit limited pitch.
void FirstPersonMover::InstantlyOrientTowardsWithLerp(const Vector3& targetPosition, float t, float tx, bool rotateInX,
                                                      float rotationXOffset) {
  const Vector3 position = transform()->position();
  const float aimHeight = GetPositionForAIToAimAt(_currentWeapon == WeaponType::Bow).y;
  // Yaw is measured from the body's own axis, pitch from the height of the aim point. Using the
  // aim point's x and z as well would shift the yaw whenever it is off centre.
  const Vector3 d = targetPosition - Vector3(position.x, aimHeight, position.z);
  PauseRotationSmoothing();
  const float yaw = Mathf::LerpAngle(transform()->localEulerAngles().y, WorldQueries::GetRotationYFromDirection(d), t);
  transform()->SetLocalEulerAngles(Vector3(0.0f, yaw, 0.0f));
  float x = rotationXOffset;
  const float pitch = WorldQueries::GetRotationXFromDirection(d) + rotationXOffset;
  if (rotateInX) {
    x = pitch;
  } else if (gameVariables().AllowCameraXMovementOnLockedTarget) {
    x = pitch;
    const float down = gameVariables().MaxLookingDownCameraAngle;
    const float up = gameVariables().MaxLookingUpCameraAngle;
    // Angles between the two limits are out of range and go to the limit on their side of 180.
    // With limits of 40 and 320, an angle of 100 becomes 40 and 250 becomes 320.
    if (x > down && x < up) x = x < 180.0f ? down : up;
  }
  if (CharacterModel* model = _characterModel.get(); model != nullptr && model->TorsoTransform)
    x = Mathf::LerpAngle(model->TorsoTransform->localEulerAngles().x, x, tx);
  // This call pauses and resumes smoothing itself, so the yaw has to be written before it.
  InstantlySetTorsoTiltX(x, entity() != nullptr && entity()->IsOwner());
  ResumeRotationSmoothing();
}

// Turns fully in one call, without blending or pitch limits. It does not write the tilt to the
// replicated state, unlike InstantlySetTorsoTiltX.
void FirstPersonMover::InstantlyOrientTowards(const Vector3& targetPosition) {
  const Vector3 d = targetPosition - GetPositionForAIToAimAt(_currentWeapon == WeaponType::Bow);
  PauseRotationSmoothing();
  transform()->SetLocalEulerAngles(Vector3(0.0f, WorldQueries::GetRotationYFromDirection(d), 0.0f));
  setVerticalTiltOfCameraAndTorso(WorldQueries::GetRotationXFromDirection(d));
  ResumeRotationSmoothing();
}

void FirstPersonMover::InstantlySetTorsoTiltX(float value, bool isOwner) {
  // A dead or detached robot keeps its pose, and nothing is replicated for it.
  if (!IsAttachedAndAlive()) return;
  PauseRotationSmoothing();
  setVerticalTiltOfCameraAndTorso(value);
  // Tilt travels wrapped into -180..180.
  if (isOwner) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetTorsoTiltX(wrap(value));
  }
  ResumeRotationSmoothing();
}

// ---- queries -------------------------------------------------------------------------------

bool FirstPersonMover::shouldUseBowRotation() const {
  // The separate sensitivity applies only to the main player with an arrow nocked and a controller
  // in use.
  if (_currentWeapon != WeaponType::Bow || !_nockedArrow || !IsMainPlayer()) return false;
  const InputManager* input = InputManager::Instance();
  return input != nullptr && input->IsControllerActive();
}

float FirstPersonMover::GetLookMultiplierHorizontal() const {
  return shouldUseBowRotation() ? BowAimSensitivityMultiplier : Character::GetLookMultiplierHorizontal();
}

float FirstPersonMover::GetLookMultiplierVertical() const {
  return shouldUseBowRotation() ? BowAimSensitivityMultiplier : Character::GetLookMultiplierVertical();
}

float FirstPersonMover::GetVerticalCameraTilt() const {
  const engine::Transform* holder = GetCameraHolder();
  // Engine angles may read 350 for a slight upward or downward tilt; wrapping gives -10, which can
  // be added and compared with limits.
  return holder != nullptr ? wrap(holder->localEulerAngles().x) : 0.0f;
}

float FirstPersonMover::GetTotalTilt() const {
  float tilt = GetVerticalCameraTilt() + wrap(transform()->localEulerAngles().x);
  // A rider's view also leans with its mount, so the mount's tilt is added: 10 for the rider and
  // -5 for the mount give 5. The recursion ends at the robot that rides nothing.
  if (const FirstPersonMover* mount = _characterWeAreRiding.get()) tilt += mount->GetTotalTilt();
  return tilt;
}

float FirstPersonMover::GetTorsoRotationX() const {
  const CharacterModel* model = _characterModel.get();
  const engine::Transform* torso = model != nullptr ? model->TorsoTransform.get() : nullptr;
  return torso != nullptr ? wrap(torso->localEulerAngles().x) : 0.0f;
}

float FirstPersonMover::GetTorsoRotationY() const {
  const CharacterModel* model = _characterModel.get();
  const engine::Transform* torso = model != nullptr ? model->TorsoTransform.get() : nullptr;
  return torso != nullptr ? wrap(torso->localEulerAngles().y) : 0.0f;
}

Vector3 FirstPersonMover::GetArrowHolderPosition() const {
  const CharacterModel* model = _characterModel.get();
  // Without a model or arrow holder the robot's own position serves as the fallback, so callers
  // always get a usable point.
  if (model != nullptr && model->ArrowHolder) return model->ArrowHolder->position();
  return transform()->position();
}

// ---- cinematic camera turns -----------------------------------------------------------------

void FirstPersonMover::SetCameraCinematicRotationSpeed(float rotationSpeed) {
  _cameraCinematicRotationSpeed = rotationSpeed;
  // A speed of zero lifts the override, so the same method both starts and ends a cinematic turn.
  SetCameraRotationOverridden(rotationSpeed != 0.0f);
}

void FirstPersonMover::DisableCinematicCameraRotation() {
  _cameraCinematicRotationSpeed = 0.0f;
  _cameraRotationOffsetY = 0.0f;
}

void FirstPersonMover::SetCinematicCameraRotation(float rotationY) {
  _cameraRotationOffsetY = rotationY;
  // This is the same animator flag that StartRiding sets and StopRiding clears, so a dismount
  // during a cinematic turn also switches it off.
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) cameraAnimator->SetBool("IsRiding", true);
}

// ---- proxies follow the replicated angles -------------------------------------------------

bool FirstPersonMover::isProxyForCallbacks() const { return !IsDetached() && !IsEntityOwner() && !HasLocalControl(); }

void FirstPersonMover::onRotationYChanged() {
  if (!isProxyForCallbacks()) return;
  setLocalYaw(transform(), GetState()->RotationY());
  // Turning the body carries the model along, so a model held by the melee lock has to be put back
  // on its world yaw.
  if (_hasRestrictedRotationForMeleeAttack && _characterModel)
    setWorldYaw(_characterModel->transform(), _lockedCharacterAngleForMeleeAttack);
}

void FirstPersonMover::onTorsoTiltXChanged() {
  if (!isProxyForCallbacks()) return;
  const float value = GetState()->TorsoTiltX();
  if (const auto* laser = dynamic_cast<const EnergyLaserAbility*>(_currentAbility.get());
      laser != nullptr && laser->IsBeingFiredAfterWarmup()) {
    const float torsoPitch = GetTorsoRotationX();
    // The difference is the local pitch minus the received one. Receiving 20 with the torso at 10
    // gives -10 and is discarded, while receiving 5 gives 5 and is applied. During laser fire the
    // replicated tilt can therefore only lower the angle.
    const float delta = Mathf::DeltaAngle(value, torsoPitch);
    if (delta < 0.0f) {
      engine::Debug::Log(
          "While synchronizing torso tilt during EnergyLaserAbility, received rotation was compatible with local "
          "state. Discarding(targetTorsoTiltX: {}, character.Torso.angle.x: {}, delta: {}).",
          value, torsoPitch, delta);
      return;
    }
  }
  setVerticalTiltOfCameraAndTorso(value);
}

void FirstPersonMover::onCharacterModelRotationYChanged() {
  if (!isProxyForCallbacks() || !_characterModel) return;
  if (_hasRestrictedRotationForMeleeAttack)
    setWorldYaw(_characterModel->transform(), _lockedCharacterAngleForMeleeAttack);
  else
    _characterModel->transform()->SetLocalEulerAngles(Vector3(0.0f, GetState()->CharacterModelRotationY(), 0.0f));
}

void FirstPersonMover::onHasRestrictedYRotationForMeleeAttackChanged() {
  if (!isProxyForCallbacks()) return;
  const bool value = GetState()->HasRestrictedYRotationForMeleeAttack();
  // The old value must be read before it is overwritten, because only the change from locked to
  // free may start the blend.
  if (_hasRestrictedRotationForMeleeAttack && !value) _timeRecoveredFromRotationLock = engine::Time::time();
  _hasRestrictedRotationForMeleeAttack = value;
}

void FirstPersonMover::onLockedTorsoAngleYForMeleeAttackChanged() {
  if (!isProxyForCallbacks()) return;
  // Used as the held yaw during the lock and as the start of the blend after it.
  _lockedTorsoAngleYForMeleeAttack = GetState()->LockedTorsoAngleYForMeleeAttack();
}

// Applies the replicated tilt again without waiting for it to change, and without the laser
// comparison made in onTorsoTiltXChanged.
void FirstPersonMover::ForceTorsoTiltXRefresh() {
  if (!isProxyForCallbacks()) return;
  setVerticalTiltOfCameraAndTorso(GetState()->TorsoTiltX());
}
