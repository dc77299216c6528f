#pragma once
// The component through which a player drives a robot: while enabled, the
// active input handler writes the robot's keys.
//
// What is here so far: the enabled switch that robots, cutscenes and photo
// mode turn on and off, and the ids of the input-mapping actions the
// interface reads; the handlers, look axes and gyroscope come with the input
// code.

#include "engine/core/Behaviour.h"

class PlayerInputController : public engine::Behaviour {
 public:
  struct InputMapCustomActions {
    static constexpr int ActionID_KB_MoveVertical = 0;
    static constexpr int ActionID_KB_MoveHorizontal = 1;
    static constexpr int ActionID_KB_SwingWeapon = 2;
    static constexpr int ActionID_KB_SecondaryAttack = 3;
    static constexpr int ActionID_KB_Jump = 4;
    static constexpr int ActionID_KB_LookVertical = 6;
    static constexpr int ActionID_KB_LookHorizontal = 7;
    static constexpr int ActionID_KB_Jetpack = 8;
    static constexpr int ActionID_KB_Use = 16;
    static constexpr int ActionID_UICancel = 24;
    static constexpr int ActionID_Pause = 29;
    static constexpr int ActionID_SwingWeapon = 49;
    static constexpr int ActionID_SecondaryAttack = 50;
    static constexpr int ActionID_Jetpack = 52;
    static constexpr int ActionID_Use = 53;
    static constexpr int ActionID_Jump = 54;
    static constexpr int ActionID_MoveVertical = 62;
    static constexpr int ActionID_MoveHorizontal = 63;
    static constexpr int ActionID_LookVertical = 64;
    static constexpr int ActionID_LookHorizontal = 65;
    static constexpr int ActionID_EnableLockingOnTarget = 73;
  };
};
