#pragma once
// One challenge: a run of levels under special rules (upgrades disabled or
// removed from the start, extra or random start upgrades, gameplay
// modifiers) and its victory condition (beat its own levels, reach an endless
// tier or win a number of levels). The table's rows are content; rows for
// exported challenges are built when they start.

#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/GameplayModifierType.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"

class UpgradeDescription;

struct ChallengeDefinition {
  std::string ChallengeID;
  // Localisation keys.
  std::string ChallengeName;
  std::string ChallengeDescription;
  // The picture in the challenge list (an image resource).
  std::string ImageSprite;
  // The trophy placed on the arena's shelf once the challenge is completed (a template path).
  std::string TrophyTemplate;
  // Levels are drawn from the endless levels by tier; else the challenge's own list.
  bool UseEndlessLevels = false;
  std::vector<UpgradeTypeAndLevel> DisabledUpgrades;
  std::vector<UpgradeTypeAndLevel> RemovedFromStartUpgrades;
  // An entry of type Clone gives the number of start clones.
  std::vector<UpgradeTypeAndLevel> AdditionalStartUpgrades;
  std::vector<UpgradeTypeAndLevel> RandomStartUpgrade;
  // Endless challenges: won on reaching this tier (None: not used) ...
  DifficultyTier VictoryOnReachedEndlessDifficulty = DifficultyTier::None;
  // ... or on winning this many levels (0 or less: not used).
  int VictoryOnWinningNumLevels = 0;
  std::vector<GameplayModifierType> GameplayModifiers;
  int NumMindTransfers = 0;
  // Not listed and not joined at random.
  bool IsHidden = false;

  // An entry of the disabled list matches (same type, and the same level or a
  // repeatable upgrade), the one-weapon rule forbids it, or a required parent
  // upgrade is disabled by the same rule.
  bool IsUpgradeDisabled(const UpgradeDescription* upgrade) const;
  // The same for the catalogue entry of that type and level (false without one).
  bool IsUpgradeDisabled(const UpgradeTypeAndLevel& entry) const;
  bool IsAnyParentDisabled(const UpgradeDescription* upgrade) const;
  bool IsUpgradeRemovedFromStartUpgrades(const UpgradeTypeAndLevel& entry) const;
  bool HasGameplayModifier(GameplayModifierType modifier) const;
};

VORNAK_JSON_RECORD(ChallengeDefinition, ChallengeID, ChallengeName, ChallengeDescription, ImageSprite, TrophyTemplate,
                   UseEndlessLevels, DisabledUpgrades, RemovedFromStartUpgrades, AdditionalStartUpgrades,
                   RandomStartUpgrade, VictoryOnReachedEndlessDifficulty, VictoryOnWinningNumLevels, GameplayModifiers,
                   NumMindTransfers, IsHidden)
