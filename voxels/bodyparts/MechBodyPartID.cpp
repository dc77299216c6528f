/*
 * Builds the text form of a part's identity from its name and kind, and takes the hash from that
 * text, so two identities that compare equal also hash alike.
 */
#include "voxels/bodyparts/MechBodyPartID.h"

#include <array>
#include <functional>

std::string_view MechBodyPartTypeName(MechBodyPartType type) {
  static constexpr std::array<std::string_view, 29> kNames = {
      "None",          "Torso",    "RightArm",  "LeftArm",   "RightLeg",   "LeftLeg",      "Head",         "Spine",
      "PowerCrystal",  "Tail",     "FrontLegR", "FrontLegL", "BackLegR",   "BackLegL",     "LaserCannon",  "Engine",
      "CommandBridge", "ShipBody", "Weapon",    "Shield",    "MachineGun", "ShoulderPadL", "ShoulderPadR", "ClawL_L",
      "ClawL_M",       "ClawL_R",  "ClawR_L",   "ClawR_M",   "ClawR_R"};
  const int v = static_cast<int>(type);
  // A type outside 0 to 28 has no name; ToString then writes the number, so name "Arm" with type
  // 40 gives "Arm 40".
  if (v < 0 || v >= static_cast<int>(kNames.size())) return {};
  return kNames[static_cast<std::size_t>(v)];
}

std::string ToString(const MechBodyPartID& id) {
  const std::string_view typeName = MechBodyPartTypeName(static_cast<MechBodyPartType>(id.Type));
  std::string text = id.Name;
  text += ' ';
  if (typeName.empty())
    text += std::to_string(id.Type);
  else
    text += typeName;
  return text;
}

std::size_t GetHashCode(const MechBodyPartID& id) { return std::hash<std::string>{}(ToString(id)); }
