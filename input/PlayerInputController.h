#pragma once
// The component through which a local human drives a robot. Every frame,
// once its start delay is over and while the interface wants no cursor, it
// reads the local player's look movement (stick, mouse or touch, plus the
// device's gyroscope) and hands it with the arrow-rotation amount to its
// input handler, which writes the robot's keys; while a cursor is wanted the
// robot's keys are reset instead. The robot enables it, adds it if missing,
// and disables it.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine::mapping {
class Player;
}

class Character;
class ControllerInputHandler;
class FirstPersonMover;

class PlayerInputController : public engine::Behaviour {
 public:
  // The input-mapping layer's action ids: the map categories, then each
  // touch-and-gamepad action with its keyboard twin.
  struct InputMapCustomActions {
    static constexpr int MapCategory_Default = 0;
    static constexpr int MapCategory_Spaceship = 3;

    static constexpr int ActionID_SwingWeapon = 49;
    static constexpr int ActionID_KB_SwingWeapon = 2;
    static constexpr int ActionID_SecondaryAttack = 50;
    static constexpr int ActionID_KB_SecondaryAttack = 3;
    static constexpr int ActionID_SpecialAttack = 51;
    static constexpr int ActionID_KB_SpecialAttack = 5;
    static constexpr int ActionID_Jetpack = 52;
    static constexpr int ActionID_KB_Jetpack = 8;
    static constexpr int ActionID_JetpackKick = 84;
    static constexpr int ActionID_Use = 53;
    static constexpr int ActionID_KB_Use = 16;
    static constexpr int ActionID_Jump = 54;
    static constexpr int ActionID_KB_Jump = 4;
    static constexpr int ActionID_SwitchToWep1 = 55;
    static constexpr int ActionID_KB_SwitchToWep1 = 12;
    static constexpr int ActionID_SwitchToWep2 = 56;
    static constexpr int ActionID_KB_SwitchToWep2 = 13;
    static constexpr int ActionID_SwitchToWep3 = 57;
    static constexpr int ActionID_KB_SwitchToWep3 = 14;
    static constexpr int ActionID_SwitchToWep4 = 58;
    static constexpr int ActionID_KB_SwitchToWep4 = 35;
    static constexpr int ActionID_TransferConsciousness = 59;
    static constexpr int ActionID_KB_TransferConsciousness = 15;
    static constexpr int ActionID_NextWeapon = 60;
    static constexpr int ActionID_KB_NextWeapon = 17;
    static constexpr int ActionID_NextAbility = 61;
    static constexpr int ActionID_KB_NextAbility = 18;
    static constexpr int ActionID_MoveVertical = 62;
    static constexpr int ActionID_KB_MoveVertical = 0;
    static constexpr int ActionID_MoveHorizontal = 63;
    static constexpr int ActionID_KB_MoveHorizontal = 1;
    static constexpr int ActionID_LookVertical = 64;
    static constexpr int ActionID_KB_LookVertical = 6;
    static constexpr int ActionID_LookHorizontal = 65;
    static constexpr int ActionID_KB_LookHorizontal = 7;
    static constexpr int ActionID_ResetLook = 66;
    static constexpr int ActionID_KB_ResetLook = 46;
    static constexpr int ActionID_VoteUp = 67;
    static constexpr int ActionID_KB_VoteUp = 30;
    static constexpr int ActionID_VoteDown = 68;
    static constexpr int ActionID_KB_VoteDown = 31;
    static constexpr int ActionID_RotateWeapon = 69;
    static constexpr int ActionID_KB_RotateWeapon = 33;
    static constexpr int ActionID_SkipLevel = 70;
    static constexpr int ActionID_KB_SkipLevel = 36;
    static constexpr int ActionID_Emote = 71;
    static constexpr int ActionID_KB_Emote = 37;
    static constexpr int ActionID_ChangeLockedTarget = 72;
    static constexpr int ActionID_KB_ChangeLockedTarget = 47;
    static constexpr int ActionID_EnableLockingOnTarget = 73;
    static constexpr int ActionID_KB_EnableLockingOnTarget = 48;
    static constexpr int ActionID_TargetingSelectMobile = 80;
    static constexpr int ActionID_AttackDirection = 83;
    // The bow-aim ids share their values with two other actions and are not read by id.
    static constexpr int ActionID_BowAimHorizontal = 47;
    static constexpr int ActionID_BowAimVertical = 49;
    static constexpr int ActionID_ShipRollLeft = 40;
    static constexpr int ActionID_ShipRollRight = 41;
    static constexpr int ActionID_ShipFireLaser = 42;
    static constexpr int ActionID_ShipFireRockets = 43;
    static constexpr int ActionID_UIHorizontal = 20;
    static constexpr int ActionID_UIVertical = 23;
    static constexpr int ActionID_UISubmit = 21;
    static constexpr int ActionID_UICancel = 24;
    static constexpr int ActionID_Pause = 29;
    static constexpr int ActionID_PlayerStatPanel = 45;
  };
  // Weapon slot 5 has no id of its own and is read by name.
  static constexpr const char* SwitchToWeapon5ActionName = "Switch to Weapon 5";

  static constexpr float GyroPowerMultiplier = 2.0f;
  static constexpr float SwitchGyroMultiplier = 5.0f;

  PlayerInputController();
  ~PlayerInputController() override;

  // Arrow rotation per frame for a fully pushed rotate axis.
  float ControllerArrowRotationSpeed = 0.15f;

  ControllerInputHandler* GetCurrentControllerInputHandler() const { return _currentControllerInputHandler.get(); }
  bool IsInitialized() const { return _isInitialized; }
  float TimeToActivate() const { return _timeToActivate; }

  // All of player 0's maps of the category on or off.
  static void SetMapsEnabled(bool enableValue, int mapCategoryId);
  static void SetMapsEnabled(engine::mapping::Player* player, bool enableValue, int mapCategoryId);
  // A developer aid: number keys 5 to 8 switch the spaceship and default categories.
  static void DebugMapCategoriesEnable();
  static engine::Vector3 SwapAxis(engine::Vector3 q) { return -q; }

  // The gyroscope's contribution to the look (zero unless it is on and wanted).
  static engine::Vector3 getAngularVelocity(const engine::mapping::Player* player, const Character* character);
  // The arrow rotation amount from the rotate axis.
  float getDesiredRotationAmount(const engine::mapping::Player* player) const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void tryInitialize();
  bool proceedWithInput();
  void onCursorDisabled();
  void onCursorEnabled();

  engine::Ref<Character> _character;
  engine::Ref<FirstPersonMover> _firstPersonMover;
  float _timeToActivate = 0.0f;
  bool _isInitialized = false;
  std::unique_ptr<ControllerInputHandler> _currentControllerInputHandler;
};
