/*
 * Feeds a Character from the mapped player: movement, look, attack, jump, jetpack and weapon keys,
 * for touch as well as for keyboard and gamepad. Each method asks InputManager for the current
 * interface mode where the devices differ. The aim assist found in the constructor is shared by
 * the methods: it can take over the look axes while a target is locked, and it receives the
 * requests to switch targets. The two look axis methods only compute values, which reach the
 * character when they are passed to the default map handler.
 */
#include "input/TouchScreenControllerInputHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/mapping/InputMapping.h"
#include "input/DefaultDeviceInputController.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimState.h"
#include "input/touch/TouchAttackVector.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"

using Actions = PlayerInputController::InputMapCustomActions;

TouchScreenControllerInputHandler::TouchScreenControllerInputHandler(Character* character,
                                                                     FirstPersonMover* firstPersonMover)
    : ControllerInputHandler(character, firstPersonMover) {
  if (const GameUIRoot* ui = GameUIRoot::Instance())
    _autoAimController = ui->gameObject()->GetComponentInChildren<AutoAimController>(true);
  // The scene's aim assist, when the UI root does not hold it.
  if (!_autoAimController) _autoAimController = AutoAimController::Instance();
}

// This has to be asked before _autoAimController is used, as it also covers an empty reference.
// The callers rely on short-circuit evaluation for that.
bool TouchScreenControllerInputHandler::aimAssistOn() const {
  const AutoAimController* aim = _autoAimController.get();
  return aim != nullptr && aim->isActiveAndEnabled();
}

void TouchScreenControllerInputHandler::HandleDefaultMapCategory(const Player* player, float lookVertical,
                                                                 float lookHorizontal, float desiredRotationAmount) {
  Character* c = _character.get();
  if (c == nullptr || player == nullptr) return;
  const Player& p = *player;
  c->SetSecondAttackKeyHeld(GetButton(player, Actions::ActionID_SecondaryAttack, Actions::ActionID_KB_SecondaryAttack));
  // A dash requested from the thumbstick counts as the jetpack key being held for this one call.
  // The flag is cleared straight after, otherwise the jetpack would stay on with no button
  // pressed.
  c->SetJetPackKeyHeld(GetButton(player, Actions::ActionID_Jetpack, Actions::ActionID_KB_Jetpack) ||
                       _isDashFromThumbstick);
  _isDashFromThumbstick = false;
  c->SetScrollWheelDelta(desiredRotationAmount);
  c->SetUseAbilityButtonHeld(GetButton(player, Actions::ActionID_SpecialAttack, Actions::ActionID_KB_SpecialAttack));
  c->SetEmoteKeyHeld(GetButton(player, Actions::ActionID_Emote, Actions::ActionID_KB_Emote));
  // The aim assist owns the view during a lock, so the player's look is not written over it.
  // Vertical look is withheld only for a melee lock, horizontal look for any locked state; a lock
  // outside melee still lets the player aim up and down.
  if (!(aimAssistOn() && _autoAimController->IsLockedInMelee())) c->SetVerticalCursorMovement(lookVertical);
  if (!(aimAssistOn() && _autoAimController->IsCurrentState<AutoTargetLockedState>()))
    c->SetHorizontalCursorMovement(lookHorizontal);
  c->SetHorizontalMovement(GetAxisRaw(player, Actions::ActionID_MoveHorizontal, Actions::ActionID_KB_MoveHorizontal));
  c->SetVerticalMovement(GetAxisRaw(player, Actions::ActionID_MoveVertical, Actions::ActionID_KB_MoveVertical));

  if (InputManager::CurrentInterfaceMode() == InterfaceInputMode::TouchControls) {
    // On touch the attack state comes from TouchAttackVector rather than from a mapped button, as
    // the attack control is a stick.
    const bool held = TouchAttackVector::IsButtonHeld();
    c->SetAttackKeyHeld(held);
    if (TouchAttackVector::IsButtonDown()) c->SetAttackKeyDown(true);
    if (TouchAttackVector::IsButtonUp()) c->SetAttackKeyUp(true);
    // The direction is written only while the stick is held. On release the stick's axis no longer
    // counts, so the final direction is not replaced by a centred one.
    if (held) c->SetAttackDirection(p.GetAxisRaw(Actions::ActionID_AttackDirection));
  } else {
    c->SetAttackKeyHeld(GetButton(player, Actions::ActionID_SwingWeapon, Actions::ActionID_KB_SwingWeapon));
    if (GetButtonDown(player, Actions::ActionID_SwingWeapon, Actions::ActionID_KB_SwingWeapon))
      c->SetAttackKeyDown(true);
    if (GetButtonUp(player, Actions::ActionID_SwingWeapon, Actions::ActionID_KB_SwingWeapon)) c->SetAttackKeyUp(true);
    // Without an attack stick, the swing direction follows sideways movement.
    c->SetAttackDirection(GetAxis(player, Actions::ActionID_MoveHorizontal, Actions::ActionID_KB_MoveHorizontal));
  }

  switchTargets(p);

  if (GetButtonDown(player, Actions::ActionID_Jump, Actions::ActionID_KB_Jump)) c->SetJumpKeyDown(true);
  if (GetButtonDown(player, Actions::ActionID_SecondaryAttack, Actions::ActionID_KB_SecondaryAttack))
    c->SetSecondAttackKeyDown(true);
  if (GetButtonUp(player, Actions::ActionID_SecondaryAttack, Actions::ActionID_KB_SecondaryAttack))
    c->SetSecondAttackKeyUp(true);
  writeOneShotKeys(p, true);
  writeWeaponSwitchKeys(p);
  c->SetJetPackKickKeyHeld(p.GetButton(Actions::ActionID_JetpackKick));
}

// At most one switch is tried per call. The mapped select action comes first and returns, so a
// scroll or flick in the same call cannot add a second one.
void TouchScreenControllerInputHandler::switchTargets(const Player& p) {
  if (!aimAssistOn() || !_autoAimController->AutoLockingEnabled()) return;
  AutoAimController& aim = *_autoAimController;
  if (p.GetPositiveButtonDown(Actions::ActionID_TargetingSelectMobile)) {
    aim.TrySwitchTargetToSide(true);
    return;
  }
  if (p.GetNegativeButtonDown(Actions::ActionID_TargetingSelectMobile)) {
    aim.TrySwitchTargetToSide(false);
    return;
  }
  switch (InputManager::CurrentInterfaceMode()) {
    case InterfaceInputMode::KeyboardMouse: {
      // With a bow equipped the wheel never switches targets here.
      if (_firstPersonMover && _firstPersonMover->HasBowEquiped()) return;
      const float v = GetAxisRaw(&p, Actions::ActionID_RotateWeapon, Actions::ActionID_KB_RotateWeapon);
      const float now = engine::Time::unscaledTime();
      if (v != 0.0f && now > _lastScrollTargetSwitchTime + SCROLL_TARGET_SWITCH_COOLDOWN) {
        // The time is stored before the attempt and whatever its outcome, so a failed switch also
        // starts the cooldown. Unscaled time keeps the wait the same in slow motion.
        _lastScrollTargetSwitchTime = now;
        aim.TrySwitchTargetToSide(v < 0.0f);
      }
      return;
    }
    case InterfaceInputMode::Controller: {
      const float v = GetAxisRaw(&p, Actions::ActionID_LookHorizontal, Actions::ActionID_KB_LookHorizontal);
      const float a = std::fabs(v);
      // Two thresholds make one push count once: passing the upper one fires and disarms, and only
      // dropping below the lower one arms again. Values in between change nothing, so a stick held
      // to the right switches a single time.
      if (a < RIGHT_STICK_FLICK_RESET_THRESHOLD) {
        _isRightStickFlickArmed = true;
      } else if (a > RIGHT_STICK_FLICK_THRESHOLD && _isRightStickFlickArmed) {
        // Disarming happens even with no target locked. A push already held when a lock begins
        // therefore does not switch it.
        _isRightStickFlickArmed = false;
        if (aim.IsCurrentState<AutoTargetLockedState>()) aim.TrySwitchTargetToSide(v > 0.0f);
      }
      return;
    }
    case InterfaceInputMode::TouchControls: return;
  }
}

void TouchScreenControllerInputHandler::HandleSpaceshipMapCategory(const Player* player) {
  if (_character && player != nullptr) DefaultDeviceInputController::WriteSpaceshipKeys(*_character, *player);
}

// While the main player aims a bow, the setting replaces the given multiplier instead of scaling
// it: with 1.5 passed in and 0.4 set, the result is 0.4. With no settings manager the passed value
// stands.
float TouchScreenControllerInputHandler::effectiveSensitivity(float lookSensitivityMultiplier) const {
  const FirstPersonMover* mover = _firstPersonMover.get();
  if (mover != nullptr && mover->HasBowEquiped() && mover->IsAimingBow() && mover->IsMainPlayer()) {
    if (SettingsManager* settings = SettingsManager::Instance()) return settings->GetTouchScreenBowAimSensitivity();
  }
  return lookSensitivityMultiplier;
}

float TouchScreenControllerInputHandler::GetHorizontalLookAxis(float lookSensitivityMultiplier, const Player* player,
                                                               engine::Vector3 angularVelocity) {
  const InputManager* input = InputManager::Instance();
  const float gyro = input != nullptr ? input->GetGyroSensitivity() : 0.0f;
  float look = 0.0f;
  if (player != nullptr) {
    look = InputManager::CurrentInterfaceMode() == InterfaceInputMode::TouchControls
               ? player->GetAxis(Actions::ActionID_LookHorizontal)
               : GetAxis(player, Actions::ActionID_LookHorizontal, Actions::ActionID_KB_LookHorizontal);
  }
  const float multiplier = _character ? _character->GetLookMultiplierHorizontal() : 1.0f;
  // Gyro motion is added after the scaling, so look sensitivity does not affect it, and it works
  // even with a null player. Look 0.5, sensitivity 2 and multiplier 0.8 give 0.8; an angular
  // velocity of 0.1 at gyro 3 adds 0.3, making 1.1.
  return look * effectiveSensitivity(lookSensitivityMultiplier) * multiplier + angularVelocity.y * gyro;
}

float TouchScreenControllerInputHandler::GetVerticalLookAxis(int lookInvertMultiplier, float lookSensitivityMultiplier,
                                                             const Player* player, engine::Vector3 angularVelocity) {
  const InputManager* input = InputManager::Instance();
  const float gyro = input != nullptr ? input->GetGyroSensitivity() : 0.0f;
  float look = 0.0f;
  if (player != nullptr) {
    look = InputManager::CurrentInterfaceMode() == InterfaceInputMode::TouchControls
               ? player->GetAxis(Actions::ActionID_LookVertical)
               : GetAxis(player, Actions::ActionID_LookVertical, Actions::ActionID_KB_LookVertical);
  }
  const float multiplier = _character ? _character->GetLookMultiplierVertical() : 1.0f;
  // Inversion flips the look part only. Look 0.5 with invert -1, sensitivity 2 and multiplier 1
  // gives -1.0, and a gyro part of 0.3 is still added as it is, for -0.7.
  return look * static_cast<float>(lookInvertMultiplier) * effectiveSensitivity(lookSensitivityMultiplier) *
             multiplier +
         angularVelocity.x * gyro;
}
