#pragma once
// The battle cruisers as robot templates ("Robots/<kind>", values in
// data/templates/Robots/<kind>.json) with their ship models
// ("Space/CruiserModel<Look>", bodies in data/bodies/Cruiser<Look>.json), and
// the pieces the space combat shares: the missile, the repair robot, the
// shield gauge, the reticule, the lock indicator, the cruisers' and the
// asteroids' markers.

#include <span>

#include "engine/core/Template.h"

class BattleCruiserTemplates {
 public:
  // Registers the cruiser kinds and the shared pieces by name (once per run).
  static void Register();
  // The kinds a level's enemy spawners place, and the player's own cruiser.
  static std::span<const char* const> CruiserKinds();

  static const engine::Template& PlayerCruiser();
  static const engine::Template& Missile();
  static const engine::Template& MissileLockIndicator();
  static const engine::Template& RepairRobot();
  static const engine::Template& ShieldGauge();
  static const engine::Template& LaserReticule();
  static const engine::Template& LocationMarker();
  static const engine::Template& AsteroidMarker();
  static const engine::Template& TutorialPanel();
};
