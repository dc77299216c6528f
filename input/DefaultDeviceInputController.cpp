/*
 * Copies one player's mapped actions onto the robot, with separate paths for walking and for the
 * spaceship, and works out the two look axes. Held keys and axes are overwritten on each call,
 * while down and up events are only written when they happen. The look axes add a scaled stick
 * part to a gyro part; the default handler does not compute them itself but takes finished look
 * values as arguments.
 */
#include "input/DefaultDeviceInputController.h"

#include "engine/input/mapping/InputMapping.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"

using Actions = PlayerInputController::InputMapCustomActions;

void DefaultDeviceInputController::HandleDefaultMapCategory(const Player* player, float lookVertical,
                                                            float lookHorizontal, float desiredRotationAmount) {
  Character* c = _character.get();
  // Both pointers are checked once here, so the rest can use c and p freely.
  if (c == nullptr || player == nullptr) return;
  const Player& p = *player;
  // These setters run on every call, also with 0 or false, which is how letting go of a stick or
  // button reaches the robot.
  c->SetHorizontalMovement(p.GetAxisRaw(Actions::ActionID_MoveHorizontal));
  c->SetVerticalMovement(p.GetAxisRaw(Actions::ActionID_MoveVertical));
  c->SetVerticalCursorMovement(lookVertical);
  c->SetHorizontalCursorMovement(lookHorizontal);
  // Attack is read as a touch and keyboard pair; the other held buttons here use a single action
  // id.
  c->SetAttackKeyHeld(GetButton(player, Actions::ActionID_SwingWeapon, Actions::ActionID_KB_SwingWeapon));
  c->SetSecondAttackKeyHeld(p.GetButton(Actions::ActionID_SecondaryAttack));
  c->SetJetPackKeyHeld(p.GetButton(Actions::ActionID_Jetpack));
  c->SetJetPackKickKeyHeld(p.GetButton(Actions::ActionID_JetpackKick));
  c->SetScrollWheelDelta(desiredRotationAmount);
  c->SetUseAbilityButtonHeld(p.GetButton(Actions::ActionID_SpecialAttack));
  c->SetEmoteKeyHeld(p.GetButton(Actions::ActionID_Emote));
  c->SetAttackDirection(p.GetAxisRaw(Actions::ActionID_AttackDirection));
  // From here on a key is written only on the frame of its event, and false is never written.
  if (p.GetButtonDown(Actions::ActionID_Jump)) c->SetJumpKeyDown(true);
  if (GetButtonDown(player, Actions::ActionID_SwingWeapon, Actions::ActionID_KB_SwingWeapon)) c->SetAttackKeyDown(true);
  if (GetButtonUp(player, Actions::ActionID_SwingWeapon, Actions::ActionID_KB_SwingWeapon)) c->SetAttackKeyUp(true);
  if (p.GetButtonDown(Actions::ActionID_SecondaryAttack)) c->SetSecondAttackKeyDown(true);
  if (p.GetButtonUp(Actions::ActionID_SecondaryAttack)) c->SetSecondAttackKeyUp(true);
  // With false, only the first action of each pair counts for the one-shot keys; the weapon keys
  // below still read both.
  writeOneShotKeys(p, false);
  writeWeaponSwitchKeys(p);
}

// Takes references and checks nothing, so callers must rule out null first, as
// HandleSpaceshipMapCategory does.
void DefaultDeviceInputController::WriteSpaceshipKeys(Character& c, const Player& p) {
  c.SetShipRollLeftHeld(p.GetButton(Actions::ActionID_ShipRollLeft));
  c.SetShipRollRightHeld(p.GetButton(Actions::ActionID_ShipRollRight));
  c.SetAttackShipLaserKeyHeld(p.GetButton(Actions::ActionID_ShipFireLaser));
  if (p.GetButtonDown(Actions::ActionID_ShipFireLaser)) c.SetAttackShipLaserKeyDown(true);
  if (p.GetButtonUp(Actions::ActionID_ShipFireLaser)) c.SetAttackShipLaserKeyUp(true);
  c.SetAttackShipRocketKeyHeld(p.GetButton(Actions::ActionID_ShipFireRockets));
  if (p.GetButtonDown(Actions::ActionID_ShipFireRockets)) c.SetAttackShipRocketKeyDown(true);
  if (p.GetButtonUp(Actions::ActionID_ShipFireRockets)) c.SetAttackShipRocketKeyUp(true);
}

void DefaultDeviceInputController::HandleSpaceshipMapCategory(const Player* player) {
  if (_character && player != nullptr) WriteSpaceshipKeys(*_character, *player);
}

float DefaultDeviceInputController::GetHorizontalLookAxis(float lookSensitivityMultiplier, const Player* player,
                                                          engine::Vector3 angularVelocity) {
  const InputManager* input = InputManager::Instance();
  const float gyro = input != nullptr ? input->GetGyroSensitivity() : 0.0f;
  const float look = player != nullptr ? player->GetAxis(Actions::ActionID_LookHorizontal) : 0.0f;
  const float multiplier = _character ? _character->GetLookMultiplierHorizontal() : 1.0f;
  // Sensitivity and multiplier scale the stick part only. Look 0.5, sensitivity 2, multiplier 1,
  // angular velocity 0.2 and gyro 3 give 1 + 0.6 = 1.6.
  return look * lookSensitivityMultiplier * multiplier + angularVelocity.y * gyro;
}

float DefaultDeviceInputController::GetVerticalLookAxis(int lookInvertMultiplier, float lookSensitivityMultiplier,
                                                        const Player* player, engine::Vector3 angularVelocity) {
  const InputManager* input = InputManager::Instance();
  const float gyro = input != nullptr ? input->GetGyroSensitivity() : 0.0f;
  const float look = player != nullptr ? player->GetAxis(Actions::ActionID_LookVertical) : 0.0f;
  const float multiplier = _character ? _character->GetLookMultiplierVertical() : 1.0f;
  // Inversion flips the stick part but not the gyro part: the same numbers with an invert
  // multiplier of -1 give -1 + 0.6 = -0.4.
  return look * static_cast<float>(lookInvertMultiplier) * lookSensitivityMultiplier * multiplier +
         angularVelocity.x * gyro;
}
