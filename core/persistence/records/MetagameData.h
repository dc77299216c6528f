#pragma once
// The player's saved place in the story ("MetagameData"): the current and the
// highest progress step, the two humans who escaped in chapters 1 and 2, the
// level and mode of the last death, whether any level was ever beaten, and
// the lowest story difficulty seen in the current stretch of the story.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/HumanFactSet.h"
#include "core/persistence/records/SettingsData.h"
#include "core/persistence/records/UpgradeType.h"

enum class MetagameProgress {
  P0_None = 0,
  P1_EmperorArrived = 1,
  P2_FirstHumanEscaped = 2,
  P3_ReachedAlphaCentauri = 3,
  P4_HarvestStarted = 4,
  P5_DestroyedAlphaCentauri = 5,
  P6_EnteredFleetBeacon = 6,
  P7_CompletedTowerAssault = 7,
  P8_SpawnedInBattleCruiser = 8,
  P9_ArrivedInSolarSystem = 9,
  P10_ConqueredBattlecruiser = 10,
  P11_StartedSpaceCombat = 11,
  P12_DefeatedStoryMode = 12,
};

// A human who escaped the arena: who they were and the upgrades they had.
struct EscapedHumanData {
  std::shared_ptr<HumanFactSet> HumanFacts = std::make_shared<HumanFactSet>();
  std::map<UpgradeType, int> Upgrades;

  // A record with no identity, or an identity never drawn (age 0).
  bool IsFilled() const { return HumanFacts != nullptr && HumanFacts->Age != 0; }
};

VORNAK_JSON_RECORD(EscapedHumanData, HumanFacts, Upgrades)

struct MetagameData {
  MetagameProgress CurrentProgress = MetagameProgress::P0_None;
  // Never lowered, not even by a reset.
  MetagameProgress HighestProgressReached = MetagameProgress::P0_None;
  // Kept by older versions; read only by the migration, which zeroes it.
  int NumHumansEscaped = 0;
  bool HasBeatenFirstLevelOnce = false;
  std::string LastLevelDiedOn;
  // The game mode of that death, as its number.
  std::int32_t LastGameModeDiedOn = 0;
  std::shared_ptr<EscapedHumanData> FirstEscapedHumansData = std::make_shared<EscapedHumanData>();
  std::shared_ptr<EscapedHumanData> SecondEscapedHumansData = std::make_shared<EscapedHumanData>();
  DifficultyLevel MinDifficultyLevelForChapter = DifficultyLevel::Normal;
  // Empty: the difficulty tracking starts afresh at the next level spawn.
  std::string DifficultyLastMeasuredForLevelID;
};

template <>
struct JsonRecordTraits<MetagameData> {
  static constexpr std::string_view name = "MetagameProgressManager+MetagameData";
  template <class V>
  static void members(V& v) {
    v.field("CurrentProgress", &MetagameData::CurrentProgress);
    v.field("HighestProgressReached", &MetagameData::HighestProgressReached);
    v.field("NumHumansEscaped", &MetagameData::NumHumansEscaped);
    v.field("HasBeatenFirstLevelOnce", &MetagameData::HasBeatenFirstLevelOnce);
    v.field("LastLevelDiedOn", &MetagameData::LastLevelDiedOn);
    v.field("LastGameModeDiedOn", &MetagameData::LastGameModeDiedOn);
    v.field("FirstEscapedHumansData", &MetagameData::FirstEscapedHumansData);
    v.field("SecondEscapedHumansData", &MetagameData::SecondEscapedHumansData);
    v.field("MinDifficultyLevelForChapter", &MetagameData::MinDifficultyLevelForChapter);
    v.field("DifficultyLastMeasuredForLevelID", &MetagameData::DifficultyLastMeasuredForLevelID);
  }
};
