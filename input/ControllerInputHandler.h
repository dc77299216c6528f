#pragma once
// Turns the local player's actions into a robot's key state. Most in-game
// actions exist twice, once for touch and gamepads and once for the
// keyboard; the static helpers read such a pair as one input (any screen may
// use them with the input-mapping layer's player). Subclasses write the keys
// of the default and spaceship map categories and compute the look axes.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine::mapping {
class Player;
}

class Character;
class FirstPersonMover;

class ControllerInputHandler {
 public:
  using Player = engine::mapping::Player;

  ControllerInputHandler(Character* character, FirstPersonMover* firstPersonMover);
  virtual ~ControllerInputHandler();

  virtual void HandleDefaultMapCategory(const Player* player, float lookVertical, float lookHorizontal,
                                        float desiredRotationAmount) = 0;
  virtual void HandleSpaceshipMapCategory(const Player* player) = 0;
  virtual float GetHorizontalLookAxis(float lookSensitivityMultiplier, const Player* player,
                                      engine::Vector3 angularVelocity) = 0;
  virtual float GetVerticalLookAxis(int lookInvertMultiplier, float lookSensitivityMultiplier, const Player* player,
                                    engine::Vector3 angularVelocity) = 0;

  // The first id held (went down, went up) this frame, else the same of the second.
  static bool GetButton(const Player* player, int actionIDTouch, int actionIDKB);
  static bool GetButtonDown(const Player* player, int actionIDTouch, int actionIDKB);
  static bool GetButtonUp(const Player* player, int actionIDTouch, int actionIDKB);
  // The first id's value unless exactly 0, then the second's.
  static float GetAxis(const Player* player, int actionIDTouch, int actionIDKeyboard);
  static float GetAxisRaw(const Player* player, int actionIDTouch, int actionIDKeyboard);
  static float GetAnyValue(const Player* player, float valT, float valKB);

  // The same for player number 0 (the local player) as screens ask.
  static bool GetButton(int player, int actionIDTouch, int actionIDKB);
  static bool GetButtonDown(int player, int actionIDTouch, int actionIDKB);
  static bool GetButtonDown(int player, int actionID) { return GetButtonDown(player, actionID, actionID); }
  static bool GetButtonUp(int player, int actionIDTouch, int actionIDKB);

 protected:
  static const Player* playerNumber(int player);
  // Weapon switching is held back while the robot waits for its attack cool-down.
  static bool IsWaitingToSwitchWeapon(const FirstPersonMover* mover);

  // The one-shot keys both handlers write the same way: use, ability, next
  // ability, mind transfer and look reset went down; with keyboardPairs the
  // keyboard action of each pair counts too.
  void writeOneShotKeys(const Player& player, bool keyboardPairs) const;
  // Next weapon and weapons 1 to 5 went down (each a pair, weapon 5 by its
  // action name), unless the robot waits to switch weapons.
  void writeWeaponSwitchKeys(const Player& player) const;

  engine::Ref<Character> _character;
  engine::Ref<FirstPersonMover> _firstPersonMover;
};
