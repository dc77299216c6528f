#pragma once
// A humanoid robot's input of one tick: its key state as the player or its AI
// left it. Forward, Back, Left and Right are declared but never written
// (movement travels in the two axes).

#include "net/schema/NetSchema.h"

// clang-format off
#define FP_MOVE_COMMAND_INPUT_PROPERTIES(P) \
  P(Bool, Forward, 0) P(Bool, Back, 1) P(Bool, Left, 2) P(Bool, Right, 3) P(Bool, Jump, 4) \
  P(Float, VerticalCursorMovement, 5) P(Float, HorizontalCursorMovement, 6) \
  P(Bool, AttackKeyDown, 7) P(Bool, AttackKeyUp, 8) P(Bool, AttackKeyHeld, 9) \
  P(Bool, SecondAttackDown, 10) P(Bool, SecondAttackUp, 11) P(Bool, SecondAttackHeld, 12) \
  P(Bool, JetpackHeld, 13) P(Float, ScrollWheelDelta, 14) P(Bool, UseAbilityDown, 15) \
  P(Bool, UseAbilityHeld, 16) P(Bool, NextAbilityDown, 17) P(Bool, UseKeyDown, 18) \
  P(Bool, TransferConsciousnessDown, 19) P(Bool, Weapon1, 20) P(Bool, Weapon2, 21) \
  P(Bool, Weapon3, 22) P(Bool, Weapon4, 23) P(Bool, Weapon5, 24) P(Bool, NextWeapon, 25) \
  P(Float, VerticalMovement, 26) P(Float, HorizontalMovement, 27) P(Bool, IsEmoteKeyHeld, 28) \
  P(Bool, IsResetLookKeyDown, 29) P(Float, AttackDirection, 30) P(Bool, HaveCameraTarget, 31) \
  P(Float, CameraTargetRotationX, 32) P(Float, CameraTargetRotationY, 33) \
  P(NetworkId, LockedTargetNetworkID, 34)
// clang-format on

class IFPMoveCommandInput {
 public:
  virtual ~IFPMoveCommandInput() = default;
  NET_DECLARE_ACCESSORS(FP_MOVE_COMMAND_INPUT_PROPERTIES)
};

class FPMoveCommandInput : public engine::net::NetObject, public IFPMoveCommandInput {
 public:
  explicit FPMoveCommandInput(const engine::net::TypeDescriptor& meta) : NetObject(meta) {}
  NET_DEFINE_ACCESSORS(FP_MOVE_COMMAND_INPUT_PROPERTIES)
};

class FPMoveCommandInput_Meta : public engine::net::TypeMeta<FPMoveCommandInput> {
 public:
  static constexpr int Id = 89;
  static const FPMoveCommandInput_Meta& Instance();

 private:
  FPMoveCommandInput_Meta();
};
