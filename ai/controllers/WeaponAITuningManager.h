#pragma once
// Per-weapon fighting rhythm of the swordsman AI: robots that carry a
// player's upgrade collection take the wait between attacks, their ranges and
// how they keep clear of allies from the record of the weapon in hand (for
// the hammer, from the record of their hammer upgrade level) each time they
// switch weapon. Robots without one keep their template's values.

#include <vector>

#include "core/Singleton.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Template.h"

class AISwordsmanController;

struct WeaponAITuning {
  MinMaxRange WaitBetweenAttacks;
};

struct MeleeWeaponAITuning : WeaponAITuning {
  float MaxRangeToAttack = 0.0f;
  float RunForwardUntilRange = 0.0f;
  float MaxRangeToAttackRiding = 0.0f;
  float KeepDistanceFromAllies = 0.0f;
  float ClosestAllyRefreshInterval = 0.0f;
  float ClosestAllyMoveAwayDuration = 0.0f;
  float TimeToCommitToAttacks = 0.0f;
};

struct HammerLevelAITuning {
  int HammerLevel = 0;
  ::MeleeWeaponAITuning MeleeWeaponAITuning;
};

class WeaponAITuningManager : public Singleton<WeaponAITuningManager> {
 public:
  // At most one entry per level counts: the first of equal levels wins.
  std::vector<HammerLevelAITuning> HammerLevelAITunings;
  MeleeWeaponAITuning SwordAITuning;
  WeaponAITuning BowAITuning;

  // The manager as the scene holds it, tuned from data/templates/WeaponAITuningManager.json.
  static engine::Template MakeTemplate();
  // Reads the records; a second entry for a hammer level is dropped with a warning.
  void ApplyValues(const engine::TemplateValues& values);

  // Copies the record of the robot's current weapon into its swordsman AI.
  void UpdateConfigForCurrentWeapon(AISwordsmanController* controller) const;
  static void ApplyWeaponTuning(AISwordsmanController* aiController, const WeaponAITuning& weaponAITuning);
  static void ApplyWeaponTuning(AISwordsmanController* aiController, const MeleeWeaponAITuning& weaponAITuning);

  const HammerLevelAITuning* FindHammerLevel(int hammerLevel) const;
};
