#pragma once
// The keyboard and mouse controls the desktop platform's overlay shows and
// lets the player remap: the robot's actions and the space ship's, each set
// in its own group and context, and the one input map holding both groups.
// Every key is an Android key code, as the platform speaks them.

#include "services/inputsdk/InputMappingClient.h"

namespace GoogleInputSDK {

struct InputEventIds {
  enum : int {
    MoveFwd = 0,
    MoveBack = 1,
    MoveRight = 2,
    MoveLeft = 3,
    Jump = 4,
    LookMouse = 5,
    BasicAttack = 6,
    SecondaryAttack = 7,
    Special = 8,
    Jetpack = 9,
    Use = 10,
    TransferConsciousness = 11,
    SwitchToWeapon1 = 12,
    SwitchToWeapon2 = 13,
    SwitchToWeapon3 = 14,
    SwitchToWeapon4 = 15,
    NextWeapon = 16,
    VoteUp = 17,
    VoteDown = 18,
    SkipLevel = 19,
    OpenEmotes = 20,
    RotateArrowRight = 21,
    RotateArrowLeft = 22,
    ToggleAutoAim = 23,
    OpenMenu = 24,
    OpenPlayerList = 25,
    MenuNavUp = 26,
    MenuNavDown = 27,
    MenuNavLeft = 28,
    MenuNavRight = 29,
    MenuNavConfirm = 30,
    MenuNavReturn = 31,
    SpaceshipRollLeft = 32,
    SpaceshipRollRight = 33,
    SpaceshipMoveFwd = 34,
    SpaceshipMoveBack = 35,
    SpaceshipMoveLeft = 36,
    SpaceshipMoveRight = 37,
    SpaceshipLookMouse = 38,
    SpaceshipBasicAttack = 39,
    SpaceshipSecondaryAttack = 40,
    SpaceshipSpecial = 41,
    SpaceshipJetpack = 42,
    SpaceshipOpenMenu = 43,
  };
};
struct InputGroupsIds {
  enum : int { UI_CONTROLS = 0, DEFAULT_CONTROLS = 1, SPACESHIP_CONTROLS = 2 };
};
struct InputContextsIds {
  enum : int { DEFAULT_CONTEXT = 0, UI_CONTEXT = 1, SPACESHIP_CONTEXT = 2 };
};
struct InputMapIds {
  enum : int { INPUT_MAP = 0 };
};

// The version every identifier of the map carries.
inline constexpr const char* INPUT_MAP_VERSION = "1.0.0";

struct InputActions {
  // One key, no mouse action.
  static InputSdk::InputControls KeyboardControls(int androidKeycode);
  // No key, one mouse action.
  static InputSdk::InputControls MouseControls(int mouseAction);
};

struct DefaultInputActions {
  static const InputSdk::InputAction MoveForward, MoveBack, MoveLeft, MoveRight, Jump, LookMouse, BasicAttack,
      SecondaryAttack, Special, Jetpack, Use, TransferConsciousness, SwitchWeapon1, SwitchWeapon2, SwitchWeapon3,
      SwitchWeapon4, NextWeapon, VoteUp, VoteDown, SkipLevel, OpenEmoteMenu, RotateArrowRight, RotateArrowLeft,
      OpenMenu, OpenPlayerList, ToggleAutoAim;
};

struct SpaceshipInputActions {
  static const InputSdk::InputAction MoveForward, MoveBack, MoveLeft, MoveRight, LookMouse, BasicAttack,
      SecondaryAttack, Jetpack, OpenMenu, SpaceShipRollLeft, SpaceShipRollRight;
};

struct InputGroups {
  static const InputSdk::InputGroup DefaultInputGroup;
  static const InputSdk::InputGroup SpaceShipInputGroup;
};

struct InputContexts {
  static const InputSdk::InputContext DefaultInputContext;
  static const InputSdk::InputContext SpaceshipInputContext;
};

struct InputMaps {
  static const InputSdk::InputMap gameInputMap;
};

}  // namespace GoogleInputSDK
