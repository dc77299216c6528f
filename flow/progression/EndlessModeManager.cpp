/*
 * Maps a count of levels won to a row of the tier table. LoadTierTable must have filled
 * TierDescriptions first. The lookups then walk the rows in order, adding up NumRounds until the
 * running sum passes the count. The overloads without a count take it from LevelManager through
 * levelsWonNow. Row pointers handed out point into TierDescriptions, so loading the table again
 * invalidates them.
 */
#include "flow/progression/EndlessModeManager.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

// With no level manager the count is 0, which selects the start of the ladder.
int levelsWonNow() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr ? levels->GetNumberOfLevelsWon() : 0;
}

}  // namespace

bool EndlessModeManager::LoadTierTable() {
  try {
    const std::optional<std::string> text = engine::Resources::TryLoadText(TierTableResource);
    if (!text) {
      engine::Debug::LogError(std::string("Endless tier table missing: ") + TierTableResource);
      return false;
    }
    // The member is assigned only after the whole text has deserialised, so an exception on the
    // way keeps the previous rows.
    TierDescriptions = JsonMapping::Deserialize<EndlessTierTable>(*text, JsonSettings::Untyped()).TierDescriptions;
    return true;
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Endless tier table ") + TierTableResource + " unreadable: " + error.what());
    return false;
  }
}

// With NumRounds of 3, 4 and -1, counts 0 to 2 give the first row. Count 3 gives the second,
// because 3 > 3 fails and 7 > 3 holds, and from 7 on the open-ended row answers.
const EndlessTierDescription* EndlessModeManager::GetNextLevelDifficultyTierDescription(int numLevelsWon) const {
  int sum = 0;
  for (const EndlessTierDescription& row : TierDescriptions) {
    if (row.NumRounds == -1) return &row;
    sum += row.NumRounds;
    if (sum > numLevelsWon) return &row;
  }
  engine::Debug::LogError("Could not find a difficulty tier for levels won: " + std::to_string(numLevelsWon));
  return nullptr;
}

DifficultyTier EndlessModeManager::GetNextLevelDifficultyTier(int numLevelsWon) const {
  const EndlessTierDescription* row = GetNextLevelDifficultyTierDescription(numLevelsWon);
  return row != nullptr ? row->Tier : DifficultyTier::None;
}

// In a playtest numLevelsWon is ignored, and without a current level the answer is None.
DifficultyTier EndlessModeManager::GetCurrentDifficultyTier(int numLevelsWon) const {
  if (WorkshopLevelManager::IsPlaytestActive()) {
    const LevelManager* levels = LevelManager::Instance();
    const LevelDescription* level = levels != nullptr ? levels->GetCurrentLevelDescription() : nullptr;
    return level != nullptr ? level->DifficultyTier : DifficultyTier::None;
  }
  return GetNextLevelDifficultyTier(numLevelsWon);
}

DifficultyTier EndlessModeManager::GetCurrentDifficultyTier() const { return GetCurrentDifficultyTier(levelsWonNow()); }

// Goes from row to tier and back to a row, so if two rows share a tier the earlier one is
// returned. The playtest level's tier is not consulted here.
const EndlessTierDescription* EndlessModeManager::GetCurrentDifficultyDescription() const {
  const EndlessTierDescription* row = GetNextLevelDifficultyTierDescription(levelsWonNow());
  return GetTierDescriptionFromTier(row != nullptr ? row->Tier : DifficultyTier::None);
}

const EndlessTierDescription* EndlessModeManager::GetTierDescriptionFromTier(DifficultyTier tier) const {
  for (const EndlessTierDescription& row : TierDescriptions)
    if (row.Tier == tier) return &row;
  return nullptr;
}

// Compares addresses, so a copy of a row does not match. With rounds 3, 4 and -1 the third row
// starts at 3 + 4 = 7.
int EndlessModeManager::GetNumLevelsToBeatToStartDifficultyTierDescription(const EndlessTierDescription* row) const {
  int sum = 0;
  for (const EndlessTierDescription& candidate : TierDescriptions) {
    if (&candidate == row) return sum;
    sum += candidate.NumRounds;
  }
  engine::Debug::LogError("Could not find a num levels to beat for tier: " +
                          (row != nullptr ? row->TierDescription : std::string()));
  return 0;
}

int EndlessModeManager::GetNumLevelsToBeatToStartDifficultyTier(DifficultyTier tier) const {
  return GetNumLevelsToBeatToStartDifficultyTierDescription(GetTierDescriptionFromTier(tier));
}

// With rounds 3 and 4, count 3 is a first level because count 2 still falls in the row before,
// while count 4 is not. Count 0 is answered early, as it has no level before it.
bool EndlessModeManager::IsCurrentLevelFirstInDifficultyTier(int numLevelsWon) const {
  if (numLevelsWon == 0) return true;
  return GetCurrentDifficultyTier(numLevelsWon) != GetNextLevelDifficultyTier(numLevelsWon - 1);
}

bool EndlessModeManager::IsCurrentLevelFirstInDifficultyTier() const {
  return IsCurrentLevelFirstInDifficultyTier(levelsWonNow());
}

int EndlessModeManager::GetDifficultyIndex(DifficultyTier tier) const {
  for (std::size_t i = 0; i < TierDescriptions.size(); ++i)
    if (TierDescriptions[i].Tier == tier) return static_cast<int>(i);
  return -1;
}

DifficultyTier EndlessModeManager::GetDifficultyTier(int index) const {
  if (index < 0 || index >= static_cast<int>(TierDescriptions.size())) return DifficultyTier::None;
  return TierDescriptions[static_cast<std::size_t>(index)].Tier;
}

// Option positions equal row indices, so a selected position can be passed to GetDifficultyTier.
std::vector<engine::Dropdown::OptionData> EndlessModeManager::GetDifficultyTierDropdownOptions() const {
  std::vector<engine::Dropdown::OptionData> options;
  options.reserve(TierDescriptions.size());
  for (const EndlessTierDescription& row : TierDescriptions)
    options.emplace_back(LocalizationManager::GetTranslatedString(row.TierDescription));
  return options;
}
