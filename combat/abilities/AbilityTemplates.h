#pragma once
// The object templates of the special abilities, named as the upgrade
// catalogue's ability upgrades name them ("Abilities/EnergyLaserAbility"), and
// of the two beams they make. Each reads its tuning from
// data/templates/Abilities/<name>.json: the ability's own fields under their
// names, and "RequireServerToActivate". The summon's robot lists are texts of
// enemy type names separated by commas ("Swordsman1, Bowman1"); a name that
// is no enemy type is left out with a warning.
//
//   AbilityTemplates::RegisterAll();  // once; later calls do nothing
//   const engine::Template* laser = engine::Template::Find("Abilities/EnergyLaserAbility");
#include <string_view>
#include <vector>

#include "core/persistence/records/EnemyType.h"
#include "engine/core/Template.h"

class AbilityTemplates {
 public:
  static constexpr const char* kEnergyLaserBeamName = "Abilities/EnergyLaserBeam";
  static constexpr const char* kShootDownArrowsLaserBeamName = "Abilities/ShootDownArrowsLaserBeam";

  // Registers the seven abilities and the two beams by name.
  static void RegisterAll();

  // The energy laser's beam: a base whose up axis points where the chest
  // faces, its tip one unit along it, the moving laser area between them, a
  // glow that blinks while it warms up and the beam shown while it fires.
  static engine::Template EnergyLaserBeam();
  // The shoot-down laser: a beam stretched to its arrow, switched off by the
  // last event of its flash clip.
  static engine::Template ShootDownArrowsLaserBeam();

  // The enemy types named in a comma-separated text, in order.
  static std::vector<EnemyType> ParseEnemyTypes(std::string_view text, std::string_view source);
};
