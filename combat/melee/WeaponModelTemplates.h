#pragma once
// The object templates of weapons: the voxel models of the fire, EMP and
// great-sword variants ("Weapons/<name>"), each read from its
// data/templates/Weapons/<name>.json:
//   "model"        the voxel model under data/ ("models/FireSword")
//   "glow"         [r, g, b] the model's glow colour, which the robot's
//                  favourite colour recolours (left out: no recolouring)
//   "position", "rotation"   [x, y, z] the model's local place and Euler
//                  angles under the weapon's holder
#include <string>

#include "engine/core/Template.h"

// And the spear's crosshair ("UI/SpearCrossHair"): a ring and a dot that
// follow the spear's tip, laid out by data/ui/spear_crosshair.json.
class WeaponModelTemplates {
 public:
  static constexpr const char* kSpearCrossHairName = "UI/SpearCrossHair";
  static engine::Template SpearCrossHair();
  // The variant model template of that name ("FireSword" is "Weapons/FireSword").
  static engine::Template VariantModel(const std::string& name);
};
