/*
 * Reads touch and keyboard actions as pairs and passes presses on to the robot in _character. The
 * readers that take a player number fetch the player and forward to the pointer versions, where a
 * null player means no input. The two write methods use those pair readers and only ever set a key
 * to true, so a key that was not pressed keeps whatever state it had.
 */
#include "input/ControllerInputHandler.h"

#include "engine/input/mapping/InputMapping.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"

using Actions = PlayerInputController::InputMapCustomActions;

ControllerInputHandler::ControllerInputHandler(Character* character, FirstPersonMover* firstPersonMover)
    : _character(character), _firstPersonMover(firstPersonMover) {}

// Defined here because Character and FirstPersonMover are only forward declared in the header and
// are complete types in this file.
ControllerInputHandler::~ControllerInputHandler() = default;

// Having no mover counts as not waiting, so the weapon keys still go through.
bool ControllerInputHandler::IsWaitingToSwitchWeapon(const FirstPersonMover* mover) {
  return mover != nullptr && mover->IsWaitingToSwitchWeapon();
}

void ControllerInputHandler::writeOneShotKeys(const Player& p, bool keyboardPairs) const {
  Character* c = _character.get();
  if (c == nullptr) return;
  // Without keyboardPairs the touch id is passed twice, so the second read repeats the first and
  // the keyboard action has no say.
  const auto down = [&p, keyboardPairs](int touchId, int keyboardId) {
    return GetButtonDown(&p, touchId, keyboardPairs ? keyboardId : touchId);
  };
  if (down(Actions::ActionID_Use, Actions::ActionID_KB_Use)) c->SetUseKeyDown(true);
  if (down(Actions::ActionID_SpecialAttack, Actions::ActionID_KB_SpecialAttack)) c->SetUseAbilityButtonDown(true);
  if (down(Actions::ActionID_NextAbility, Actions::ActionID_KB_NextAbility)) c->SetNextAbilityButtonDown(true);
  if (down(Actions::ActionID_TransferConsciousness, Actions::ActionID_KB_TransferConsciousness))
    c->SetTransferConciousnessButtonDown(true);
  if (down(Actions::ActionID_ResetLook, Actions::ActionID_KB_ResetLook)) c->SetResetLookButtonDown(true);
}

void ControllerInputHandler::writeWeaponSwitchKeys(const Player& p) const {
  Character* c = _character.get();
  // Presses made during the wait are not stored here, so nothing is replayed once it ends.
  if (c == nullptr || IsWaitingToSwitchWeapon(_firstPersonMover.get())) return;
  if (GetButtonDown(&p, Actions::ActionID_NextWeapon, Actions::ActionID_KB_NextWeapon))
    c->SetNextWeaponButtonDown(true);
  if (GetButtonDown(&p, Actions::ActionID_SwitchToWep1, Actions::ActionID_KB_SwitchToWep1))
    c->SetWeapon1ButtonDown(true);
  if (GetButtonDown(&p, Actions::ActionID_SwitchToWep2, Actions::ActionID_KB_SwitchToWep2))
    c->SetWeapon2ButtonDown(true);
  if (GetButtonDown(&p, Actions::ActionID_SwitchToWep3, Actions::ActionID_KB_SwitchToWep3))
    c->SetWeapon3ButtonDown(true);
  if (GetButtonDown(&p, Actions::ActionID_SwitchToWep4, Actions::ActionID_KB_SwitchToWep4))
    c->SetWeapon4ButtonDown(true);
  if (p.GetButtonDown(PlayerInputController::SwitchToWeapon5ActionName)) c->SetWeapon5ButtonDown(true);
}

// The mapping has to be ready before the player is looked up, so fetch players through here and
// not directly.
const ControllerInputHandler::Player* ControllerInputHandler::playerNumber(int player) {
  InputManager::EnsureInputMappingReady();
  return engine::mapping::InputMapping::GetPlayer(player);
}

bool ControllerInputHandler::GetButton(const Player* player, int actionIDTouch, int actionIDKB) {
  return player != nullptr && (player->GetButton(actionIDTouch) || player->GetButton(actionIDKB));
}

bool ControllerInputHandler::GetButtonDown(const Player* player, int actionIDTouch, int actionIDKB) {
  return player != nullptr && (player->GetButtonDown(actionIDTouch) || player->GetButtonDown(actionIDKB));
}

// Either id going up is enough, even while the other one is still held.
bool ControllerInputHandler::GetButtonUp(const Player* player, int actionIDTouch, int actionIDKB) {
  return player != nullptr && (player->GetButtonUp(actionIDTouch) || player->GetButtonUp(actionIDKB));
}

float ControllerInputHandler::GetAxis(const Player* player, int actionIDTouch, int actionIDKeyboard) {
  if (player == nullptr) return 0.0f;
  return GetAnyValue(player, player->GetAxis(actionIDTouch), player->GetAxis(actionIDKeyboard));
}

float ControllerInputHandler::GetAxisRaw(const Player* player, int actionIDTouch, int actionIDKeyboard) {
  if (player == nullptr) return 0.0f;
  return GetAnyValue(player, player->GetAxisRaw(actionIDTouch), player->GetAxisRaw(actionIDKeyboard));
}

// Picks one value and never adds them: touch 0.25 with keyboard 1 gives 0.25, while touch 0 with
// keyboard -1 gives -1. Any touch value other than 0, however small, hides the keyboard.
float ControllerInputHandler::GetAnyValue(const Player* /*player*/, float valT, float valKB) {
  return valT != 0.0f ? valT : valKB;
}

// A literal 0 as the player selects this version, since an exact int match beats the conversion to
// a null pointer.
bool ControllerInputHandler::GetButton(int player, int actionIDTouch, int actionIDKB) {
  return GetButton(playerNumber(player), actionIDTouch, actionIDKB);
}

bool ControllerInputHandler::GetButtonDown(int player, int actionIDTouch, int actionIDKB) {
  return GetButtonDown(playerNumber(player), actionIDTouch, actionIDKB);
}

bool ControllerInputHandler::GetButtonUp(int player, int actionIDTouch, int actionIDKB) {
  return GetButtonUp(playerNumber(player), actionIDTouch, actionIDKB);
}
