#include "flow/progression/WorkshopChallengeManager.h"

#include <exception>

#include "core/VersionNumberManager.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/ExportedChallengeData.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "platform/AnalyticsManager.h"

namespace {

bool knownModifier(GameplayModifierType modifier) {
  const auto value = static_cast<std::int32_t>(modifier);
  return value >= 0 && value <= static_cast<std::int32_t>(GameplayModifierType::TimeAttack);
}

// Every upgrade type and modifier of the record is one this build knows.
bool namesOnlyKnownValues(const ExportedChallengeData& data) {
  for (const auto* list : {&data.DisabledUpgrades, &data.RemovedFromStartUpgrades, &data.AdditionalStartUpgrades})
    for (const UpgradeTypeAndLevel& entry : *list)
      if (!entry.HasKnownType()) return false;
  if (data.GameplayModifiers)
    for (const GameplayModifierType modifier : *data.GameplayModifiers)
      if (!knownModifier(modifier)) return false;
  return data.NumLevels >= 0;
}

}  // namespace

void WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath(const std::string& folder,
                                                             const std::string& originalChallengeID) {
  _playtestAfterSceneLoadPath = folder;
  _originalChallengeID = originalChallengeID;
}

bool WorkshopChallengeManager::StartAfterSceneLoadPlaytest() {
  const std::string folder = _playtestAfterSceneLoadPath;
  _playtestAfterSceneLoadPath.clear();
  return StartExportedChallenge(folder, std::string(ChallengeEditorPlaytestChallengeID), true);
}

WorkshopChallengeManager::LevelList WorkshopChallengeManager::BuildChallengeLevels(const ExportedChallengeData& data,
                                                                                   const std::string& folder,
                                                                                   const std::string& challengeID) {
  const bool hasIDs = data.UniqueLevelIDs && static_cast<int>(data.UniqueLevelIDs->size()) == data.NumLevels;
  LevelList levels;
  for (int i = 0; i < data.NumLevels; ++i) {
    auto level = std::make_shared<LevelDescription>();
    level->LevelID = "workshop-" + challengeID + "-level" + std::to_string(i);
    level->LevelJSONPath = folder + "/level" + std::to_string(i) + ".json";
    if (hasIDs) level->GeneratedUniqueID = (*data.UniqueLevelIDs)[static_cast<std::size_t>(i)];
    levels.push_back(std::move(level));
  }
  return levels;
}

bool WorkshopChallengeManager::StartExportedChallenge(const std::string& folder, const std::string& challengeID,
                                                      bool resetGameData) {
  ExportedChallengeData data;
  try {
    const std::optional<std::string> text = engine::Files::TryReadAllText(folder + "/" + ExportedDataFileName);
    if (!text) throw std::runtime_error("the file is missing");
    data = JsonMapping::Deserialize<ExportedChallengeData>(*text, JsonSettings::Typed());
  } catch (const std::exception& e) {
    engine::Debug::LogError("[WorkshopChallengeManager] the exported challenge in {} cannot be read: {}", folder,
                            e.what());
    return false;
  }
  if (!namesOnlyKnownValues(data)) {
    engine::Debug::LogError(
        "[WorkshopChallengeManager] the exported challenge in {} names values this version does "
        "not know",
        folder);
    return false;
  }
  VersionNumberManager* versions = VersionNumberManager::Instance();
  if (versions != nullptr && !data.ExportedByVersion.empty() &&
      versions->IsCurrentVersionOlderThan(data.ExportedByVersion)) {
    engine::Debug::LogWarning("[WorkshopChallengeManager] the challenge was exported by the newer version {}",
                              data.ExportedByVersion);
    return false;
  }
  ChallengeDefinition definition;
  definition.ChallengeID = challengeID;
  definition.VictoryOnWinningNumLevels = data.NumLevels;
  definition.DisabledUpgrades = data.DisabledUpgrades;
  definition.RemovedFromStartUpgrades = data.RemovedFromStartUpgrades;
  definition.AdditionalStartUpgrades = data.AdditionalStartUpgrades;
  definition.NumMindTransfers = data.NumMindTransfers;
  definition.GameplayModifiers = data.GameplayModifiers.value_or(std::vector<GameplayModifierType>{});
  _challengeLevels = BuildChallengeLevels(data, folder, challengeID);
  // The playtest flag is set once the playtest really starts.
  if (challengeID == ChallengeEditorPlaytestChallengeID) WorkshopLevelManager::SetPlaytestActive(true);
  if (ChallengeManager* challenges = ChallengeManager::Instance())
    challenges->StartChallenge(definition, resetGameData);
  return true;
}

void WorkshopChallengeManager::MarkChallengePlaytestAsCompleted() {
  std::optional<ChallengeEditorData> data = ChallengeEditorDataManager::TryLoadChallengeEditorData();
  if (!data) {
    AnalyticsManager::LogNonCrashingError("ChallengeDataLoadFailedAfterPlaytest", "Occurred");
    return;
  }
  for (const LevelEditorChallengeDataPtr& challenge : data->Challenges) {
    if (challenge->UniqueChallengeID != _originalChallengeID) continue;
    challenge->SetBeaten();
    ChallengeEditorDataManager::SaveSpecifiedData(*data);
    return;
  }
  AnalyticsManager::LogNonCrashingError("ChallengeUUIDFindFailedAfterPlaytest", "Occurred");
}

bool WorkshopChallengeManager::IsWorkshopChallengePlaytest() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return challenges != nullptr && challenges->HasActiveChallenge() &&
         challenges->GetCurrentChallengeID() == ChallengeEditorPlaytestChallengeID;
}
