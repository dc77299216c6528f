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

class WeaponModel;

// And the spear's crosshair ("UI/SpearCrossHair"): a ring and a dot that
// follow the spear's tip, laid out by data/ui/spear_crosshair.json.
class WeaponModelTemplates {
 public:
  static constexpr const char* kSpearCrossHairName = "UI/SpearCrossHair";
  static engine::Template SpearCrossHair();
  // The variant model template of that name ("FireSword" is "Weapons/FireSword").
  static engine::Template VariantModel(const std::string& name);

  // Gives a weapon model its hit area, fitted to the bounds of its voxel model
  // (its current model, a child at the weapon's origin, or the weapon's own
  // volume): a sword's or spear's blade (a sword hit area along
  // the blade's upper part, the spear's a stab), a hammer's head (a hammer
  // area with its impact centre on the head). Bows and shields get none.
  static void AddHitArea(WeaponModel& weapon);
};
