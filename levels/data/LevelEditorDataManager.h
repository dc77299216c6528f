#pragma once
// Owns the level editor's settings record and the level being edited: opens,
// creates and saves levels (only when changed), keeps the flag of unsaved
// changes, turns the live level into a record tree and back, reads and writes
// levels by path for challenge, playtest and workshop code, exports a level,
// and runs the staged instantiation of a level for play.
//
// Level files are read with a fall-back to their ".bak" copy and written
// atomically after the old text was copied to the ".bak"; in container mode
// (console and phone builds) levels live in the level container.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/LevelEditorConfigData.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}
class IntendedForStaticBatching;

// Raised by LoadLevelData when a level is neither on disk nor in the container.
class LevelNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a staged or unstaged instantiation reports to its caller once it ends.
struct LevelInstantiationResult {
  bool Finished = false;
  bool Failed = false;
  std::string Error;  // the failure's text
  int Placed = 0;
  int Started = 0;
  int Refused = 0;  // records naming a template the catalogue does not list
};

class LevelEditorDataManager : public Singleton<LevelEditorDataManager> {
 public:
  static constexpr int ObjectStartsPerFrame = 10;
  static constexpr float PlacingBudgetSeconds = 0.016666668f;
  static constexpr const char* LevelEditorDataSaveName = "LevelEditorData/LevelEditorData";

  void Initialize();
  void LoadLastLevelOrCreateDefault();
  void LoadOrCreateAndLoadLevel(const std::string& path);
  void CreateAndLoadNewLevel();
  void LoadOrCreateLevelDataFor(const std::string& path);
  void PopulateCurrentLevel();
  void SaveLevel();
  void SaveCurrentLevelWithoutBumpingVersion();
  bool SaveLevelData(const std::string& path, const LevelEditorLevelData& levelData);
  LevelEditorLevelData LoadLevelData(const std::string& path);
  engine::Routine SaveNextFrame();
  void SerializeWorldToDataObject();
  bool CheckHasChangedFromFile();
  static bool LevelJsonObjectsAreEqual(std::string_view first, std::string_view second);
  std::string CreateExportedLevelFolder(const LevelEditorLevelData& levelData);

  // The instantiation routine of a level record under a root: staged, it
  // spreads the work over frames. `result`, when given, is filled as the
  // routine ends (also when it fails).
  engine::Routine DeserializeInto(engine::Transform* levelRoot, LevelEditorLevelData levelData, bool staged,
                                  std::shared_ptr<LevelInstantiationResult> result = nullptr);
  // The real-time clock (seconds) the placing budget is measured with.
  static inline double (*PlacingClock)() = nullptr;

  static bool LevelHasAtLeastOneEnemyForDifficulty(engine::Transform* levelRoot, int configurationIndex);
  LevelEditorLevelData* GetCurrentLevelData() { return _currentLevelData ? &*_currentLevelData : nullptr; }
  LevelEditorConfigData& GetLevelEditorConfigData() { return _currentLevelEditorConfigData; }
  std::string GetCurrentlyEditedLevelPath() const {
    return _currentLevelEditorConfigData.LastEditedLevelPathUnderLevelsFolder.value_or("");
  }
  bool CurrentLevelNeedsSaving() const { return _currentLevelDataNeedsSaving; }
  bool IsUsingResourcesFolder() const { return _currentLevelEditorConfigData.IsUsingResourcesFolder; }
  void SetIsUsingResourcesFolder(bool value);
  void SaveLevelEditorConfigData();
  void StoreFolderState(const std::string& folderPath, bool open);
  bool IsFolderPathToggledOpen(const std::string& folderPath) const {
    return _currentLevelEditorConfigData.HasToggledOpenFolder(folderPath);
  }
  void OnFileMoved(const std::string& oldPath, const std::string& newPath);
  void OnFolderMoved(const std::string& oldFolderPath, const std::string& newFolderPath);
  bool IsCurrentLevelHidingTheArena() const { return _currentLevelData && _currentLevelData->ArenaIsHidden; }
  bool IsCurrentLevelLastBotStanding() const {
    return _currentLevelData && _currentLevelData->LevelType == ::LevelType::LastBotStanding;
  }
  // The same question without a manager in the scene (false then).
  static bool IsCurrentLevelLastBotStandingNow() {
    const LevelEditorDataManager* manager = Instance();
    return manager != nullptr && manager->IsCurrentLevelLastBotStanding();
  }
  ::LevelType GetLevelType() const {
    return _currentLevelData ? _currentLevelData->LevelType : ::LevelType::ArenaLevel;
  }
  void SetLevelType(::LevelType levelType);
  void SetArenaIsHidden(bool hidden);
  bool AnyPlaytestsDependentOnThisLevel() const;
  void BumpVersionInAllChallengesReferencingCurrentLevel();
  void BumpDifficultyVersions();

  const std::vector<engine::Ref<IntendedForStaticBatching>>& IntendedForStaticBatchings() const {
    return _intendedForStaticBatchings;
  }

  // ---- level texts by save name (desktop), shared with play

  // Reads a level text under the save name: the main file, else (when it
  // fails, or is missing) its ".bak" copy; none when neither holds a level.
  static std::optional<LevelEditorLevelData> ReadLevelFile(const std::string& saveName, bool useResourcesFolder);
  // Writes the text atomically; the old text is first copied to ".bak"
  // (not in the resources folder). Throws when the write fails.
  static void WriteLevelFile(const std::string& saveName, const LevelEditorLevelData& levelData,
                             bool useResourcesFolder);
  // Parses a level text; throws JsonReadError naming what failed.
  static LevelEditorLevelData ParseLevelText(std::string_view text);
  static std::string LevelText(const LevelEditorLevelData& levelData);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void addListeners();
  void removeListeners();
  void onLevelEditorFileChanged() { _currentLevelDataNeedsSaving = true; }
  void onItemMovedScaledOrRotated();
  void onLevelEditorFileTreeChanged();
  void onLevelEditorFileSaved() { _currentLevelDataNeedsSaving = false; }
  std::optional<LevelEditorLevelData> readLevelByPath(const std::string& path);
  engine::Transform* editorLevelRoot() const;

  std::optional<LevelEditorLevelData> _currentLevelData;
  LevelEditorConfigData _currentLevelEditorConfigData;
  bool _currentLevelDataNeedsSaving = false;
  std::vector<engine::Ref<IntendedForStaticBatching>> _intendedForStaticBatchings;
  bool _hasListeners = false;
};
