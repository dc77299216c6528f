#include "input/ControllerInputHandler.h"

#include "engine/input/mapping/InputMapping.h"
#include "input/InputManager.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"

ControllerInputHandler::ControllerInputHandler(Character* character, FirstPersonMover* firstPersonMover)
    : _character(character), _firstPersonMover(firstPersonMover) {}

ControllerInputHandler::~ControllerInputHandler() = default;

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

float ControllerInputHandler::GetAnyValue(const Player* /*player*/, float valT, float valKB) {
  return valT != 0.0f ? valT : valKB;
}

bool ControllerInputHandler::GetButton(int player, int actionIDTouch, int actionIDKB) {
  return GetButton(playerNumber(player), actionIDTouch, actionIDKB);
}

bool ControllerInputHandler::GetButtonDown(int player, int actionIDTouch, int actionIDKB) {
  return GetButtonDown(playerNumber(player), actionIDTouch, actionIDKB);
}

bool ControllerInputHandler::GetButtonUp(int player, int actionIDTouch, int actionIDKB) {
  return GetButtonUp(playerNumber(player), actionIDTouch, actionIDKB);
}
