#pragma once
// The kinds of robot body parts; the values are stored in saves and network
// messages.
#include <string_view>

enum class MechBodyPartType : int {
  None = 0, Torso = 1, RightArm = 2, LeftArm = 3, RightLeg = 4, LeftLeg = 5, Head = 6, Spine = 7,
  PowerCrystal = 8, Tail = 9, FrontLegR = 10, FrontLegL = 11, BackLegR = 12, BackLegL = 13,
  LaserCannon = 14, Engine = 15, CommandBridge = 16, ShipBody = 17, Weapon = 18, Shield = 19,
  MachineGun = 20, ShoulderPadL = 21, ShoulderPadR = 22, ClawL_L = 23, ClawL_M = 24, ClawL_R = 25,
  ClawR_L = 26, ClawR_M = 27, ClawR_R = 28,
};

// The value's name ("Torso"); the number as text for a value outside the list.
std::string_view MechBodyPartTypeName(MechBodyPartType type);
