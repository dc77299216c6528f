#pragma once
// The ladder of endless difficulty tiers: the more levels won in the current
// run, the harder the tier the next level is drawn from. Holds only the tier
// table (read from data/templates/EndlessModeManager.json); every answer is
// computed from it and the count of levels won. The row order is a wire
// contract: peers name a starting tier by its index into this table.

#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/DifficultyTier.h"
#include "engine/math/Color.h"
#include "engine/ui/Dropdown.h"

// One row of the tier table.
struct EndlessTierDescription {
  DifficultyTier Tier = DifficultyTier::None;
  // Localisation key of the tier's display name.
  std::string TierDescription;
  engine::Color TextColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Levels played in this tier before the next row begins; -1: open-ended.
  int NumRounds = -1;
  // The badge the difficulty-shift banner shows (an image resource).
  std::string LabelSprite;
};

VORNAK_JSON_RECORD(EndlessTierDescription, Tier, TierDescription, TextColor, NumRounds, LabelSprite)

struct EndlessTierTable {
  std::vector<EndlessTierDescription> TierDescriptions;
};

VORNAK_JSON_RECORD(EndlessTierTable, TierDescriptions)

class EndlessModeManager : public Singleton<EndlessModeManager> {
 public:
  static constexpr const char* TierTableResource = "templates/EndlessModeManager";

  std::vector<EndlessTierDescription> TierDescriptions;

  // Reads the tier table resource (the game flow does at start-up); a missing
  // or unreadable table is logged and leaves the table as it was.
  bool LoadTierTable();

  // The row whose range holds level index numLevelsWon (counted from 0);
  // none, with an error logged, when the table runs out.
  const EndlessTierDescription* GetNextLevelDifficultyTierDescription(int numLevelsWon) const;
  DifficultyTier GetNextLevelDifficultyTier(int numLevelsWon) const;
  // During a single-level playtest the playtest level's own tier; else the
  // tier of the levels won now.
  DifficultyTier GetCurrentDifficultyTier() const;
  const EndlessTierDescription* GetCurrentDifficultyDescription() const;
  const EndlessTierDescription* GetTierDescriptionFromTier(DifficultyTier tier) const;
  // The rounds of the rows before the row (matched by identity); 0, with an
  // error logged, for a row not in the table.
  int GetNumLevelsToBeatToStartDifficultyTierDescription(const EndlessTierDescription* row) const;
  int GetNumLevelsToBeatToStartDifficultyTier(DifficultyTier tier) const;
  bool HasReached(DifficultyTier tier) const { return GetCurrentDifficultyTier() >= tier; }
  bool HasCompleted(DifficultyTier tier) const { return GetCurrentDifficultyTier() > tier; }
  bool IsCurrentLevelFirstInDifficultyTier() const;
  // One option per row, in table order, with the row's translated description.
  std::vector<engine::Dropdown::OptionData> GetDifficultyTierDropdownOptions() const;
  // -1 for a tier the table lacks.
  int GetDifficultyIndex(DifficultyTier tier) const;
  // None for an index outside the table.
  DifficultyTier GetDifficultyTier(int index) const;

  // The answers against an explicit count of levels won (the live ones read
  // it from the level manager).
  DifficultyTier GetCurrentDifficultyTier(int numLevelsWon) const;
  bool IsCurrentLevelFirstInDifficultyTier(int numLevelsWon) const;
};
