/*
 * Keeps the editor's collection of custom challenges in memory, stores it, checks challenges and
 * exports them. Initialize fills the collection, and each editing method changes it and then
 * writes the whole of it back through SaveData. Loading and saving are static and go to the save
 * container or to a record file, depending on the repository's mode. Validation and export both
 * read levels through loadLevel, which throws when a level cannot be had: validation turns that
 * into a message, while export removes its folder and passes the exception on.
 */
#include "editor/challenges/ChallengeEditorDataManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/VersionNumberManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/SaveDataContainer.h"
#include "core/persistence/records/ExportedChallengeData.h"
#include "core/persistence/records/ExportedChallengeLevel.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelGuid.h"
#include "levels/data/LevelJsonText.h"

namespace fs = std::filesystem;

namespace {

// A stored list may hold nulls (a hand-edited file); the editor works on challenges only.
void dropMissingChallenges(ChallengeEditorData& data) {
  // Runs on each successful load, which lets the loops over the collection below dereference
  // entries without a check; AddChallenge keeps the same rule by refusing null.
  std::erase_if(data.Challenges, [](const LevelEditorChallengeDataPtr& challenge) { return !challenge; });
}

// Older installations kept the record directly under the data root.
void moveOldRecordIntoItsFolder() {
  // A failed move must not stop the editor from starting: it is logged, and Initialize goes on to
  // load whatever stands at the new path.
  try {
    const std::string oldPath = DataRepository::GetFullPath(ChallengeEditorDataManager::OldSaveName);
    const std::string newPath = DataRepository::GetFullPath(ChallengeEditorDataManager::SaveName);
    // A record already at the new path wins and the old file stays where it is, so old data cannot
    // replace newer edits.
    if (!engine::Files::Exists(oldPath) || engine::Files::Exists(newPath)) return;
    // Renaming does not create missing parent folders, and SaveName lies one folder deeper than
    // OldSaveName.
    DataRepository::EnsureDirectoryForFileCreated(newPath);
    std::error_code error;
    fs::rename(oldPath, newPath, error);
    if (error) engine::Debug::LogWarning("Could not move {} to {}: {}", oldPath, newPath, error.message());
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("[ChallengeEditorDataManager] {}", e.what());
  }
}

// The level as the editor stores it; throws the level data's own "not found" error.
LevelEditorLevelData loadLevel(const std::string& levelPath) {
  LevelEditorDataManager* levels = LevelEditorDataManager::Instance();
  // Without a level manager the same error type is thrown as for a missing level, so callers need
  // one way of handling both.
  if (levels == nullptr) throw LevelNotFoundError("Level in challenge not found!");
  return levels->LoadLevelData(levelPath);
}

// A file of the export, written whole; the folder is synced once at the end.
void writeIntoFolder(const std::string& path, const std::string& text) {
  engine::Files::WriteAtomically(
      path, [&text](engine::FileWriter& out) { out.Write(std::string_view(text)); }, engine::Files::FolderSync::Later);
}

// "ExportedChallenge-" followed by a GUID's text form.
bool isExportedChallengeFolderName(const std::string& name) {
  // The match is strict because deleteOlderExportedFolders deletes matching folders with all their
  // contents. A GUID's text has 32 hex digits and 4 hyphens, 36 characters in all, so a folder
  // named "ExportedChallenge-old" is left alone.
  const std::string prefix = ChallengeEditorDataManager::ExportedFolderPrefix;
  if (!name.starts_with(prefix) || name.size() != prefix.size() + 36) return false;
  for (std::size_t i = 0; i < 36; ++i) {
    const char c = name[prefix.size() + i];
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII names.
    if (hyphen ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Brings two spellings of a folder to one form. CreateExportedChallengeFolder returns paths ending
// in "/", while a directory iterator yields them without it, and std::filesystem treats "a/b/" and
// "a/b" as different paths. A lone "/" is kept as the root.
fs::path comparable(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(trimmed, error);
  // When the path cannot be resolved on disk, the comparison falls back to tidying its text alone.
  return error ? fs::path(trimmed).lexically_normal() : canonical;
}

}  // namespace

// ---------------------------------------------------------------- loading and saving

void ChallengeEditorDataManager::Initialize() {
  std::optional<ChallengeEditorData> loaded;
  // Must come before the load, which looks only under the new name. Container mode has no record
  // file to move.
  if (!DataRepository::IsUsingContainerMode()) moveOldRecordIntoItsFolder();
  loaded = TryLoadChallengeEditorData();
  _currentData = loaded ? std::move(*loaded) : ChallengeEditorData();
}

// Gives nullopt when the repository, the container or a readable record is missing, so a caller
// can tell that apart from a stored but empty collection. It leaves _currentData untouched.
std::optional<ChallengeEditorData> ChallengeEditorDataManager::TryLoadChallengeEditorData() {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr) return std::nullopt;
  ChallengeEditorData data;
  if (DataRepository::IsUsingContainerMode()) {
    if (repository->saveDataContainer == nullptr) return std::nullopt;
    data = repository->saveDataContainer->GetChallengeEditorData();
  } else if (!repository->TryLoad(SaveName, data)) {
    return std::nullopt;
  }
  dropMissingChallenges(data);
  return data;
}

// In container mode true means that the data was handed to the container; in file mode it is the
// result of the repository's own save.
bool ChallengeEditorDataManager::SaveSpecifiedData(const ChallengeEditorData& data) {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr) return false;
  if (DataRepository::IsUsingContainerMode()) {
    if (repository->saveDataContainer == nullptr) return false;
    repository->saveDataContainer->SetChallengeEditorData(data);
    return true;
  }
  return repository->Save(data, SaveName);
}

// ---------------------------------------------------------------- the collection

void ChallengeEditorDataManager::AddChallenge(const LevelEditorChallengeDataPtr& challenge) {
  if (!challenge) return;
  _currentData.Challenges.push_back(challenge);
  SaveData();
}

// An object that is not in the list removes nothing, even if its title and levels equal those of
// an entry; the collection is saved either way.
void ChallengeEditorDataManager::RemoveChallenge(const LevelEditorChallengeDataPtr& challenge) {
  auto& challenges = _currentData.Challenges;
  const auto found = std::find(challenges.begin(), challenges.end(), challenge);
  if (found != challenges.end()) challenges.erase(found);
  SaveData();
}

// The result keeps the collection's order and points at the same challenge objects, so an edit
// made through it changes the collection, but still needs a SaveData.
std::vector<LevelEditorChallengeDataPtr> ChallengeEditorDataManager::challengesOfKind(bool isAdventure) const {
  std::vector<LevelEditorChallengeDataPtr> out;
  for (const LevelEditorChallengeDataPtr& challenge : _currentData.Challenges)
    if (challenge && challenge->IsAdventure == isAdventure) out.push_back(challenge);
  return out;
}

// Paths are compared as exact text, so originalLevelPath must be spelled as the entries store it.
// A challenge that lists the level twice gets both entries changed.
void ChallengeEditorDataManager::RenameLevelInAllChallenges(const std::string& originalLevelPath,
                                                            const std::string& newLevelPath) {
  for (const LevelEditorChallengeDataPtr& challenge : _currentData.Challenges)
    for (LevelAndDifficulty& level : challenge->LevelsAndDifficulties)
      if (level.LevelPath == originalLevelPath) level.LevelPath = newLevelPath;
  SaveData();
}

// The question is put to the challenge as a whole, not to each entry: one at version 3 that lists
// the level twice goes to 4, not 5.
void ChallengeEditorDataManager::BumpVersionInAllChallengesReferencing(const std::string& levelPath) {
  for (const LevelEditorChallengeDataPtr& challenge : _currentData.Challenges)
    if (challenge->References(levelPath)) ++challenge->SavedVersionNumber;
  SaveData();
}

bool ChallengeEditorDataManager::DoAnyBeatenChallengesReference(const std::string& levelPath) const {
  return std::any_of(_currentData.Challenges.begin(), _currentData.Challenges.end(),
                     [&levelPath](const LevelEditorChallengeDataPtr& challenge) {
                       return challenge->IsBeaten() && challenge->References(levelPath);
                     });
}

// Each kind keeps its own last ID, so editing an adventure does not forget which arena challenge
// was open. The flag tells which of the two kinds was edited last.
void ChallengeEditorDataManager::SetLastEditedChallenge(const LevelEditorChallengeData& challenge) {
  if (challenge.IsAdventure) {
    _currentData.LastEditedAdventureChallenge = challenge.UniqueChallengeID;
    _currentData.LastEditedAdventures = true;
  } else {
    _currentData.LastEditedArenaChallenge = challenge.UniqueChallengeID;
    _currentData.LastEditedAdventures = false;
  }
  SaveData();
}

// Changes only the kind; the remembered adventure ID stays, which allows the switch before any
// adventure has been selected or created.
void ChallengeEditorDataManager::SetLastEditedChallengeToAdventureType() {
  _currentData.LastEditedAdventures = true;
  SaveData();
}

// ---------------------------------------------------------------- validation

std::optional<std::string> ChallengeEditorDataManager::CheckChallengeForError(
    const LevelEditorChallengeData& challenge) {
  // Checks run in order and the first failure is returned, so the tests that need no file access
  // come before levels are loaded. A missing text and an empty one count the same.
  if (!challenge.Title || challenge.Title->empty()) return "Your challenge needs a title!";
  if (!challenge.Description || challenge.Description->empty()) return "Your challenge needs a description!";
  if (challenge.LevelsAndDifficulties.empty()) return "Your challenge needs at least one level!";
  for (const LevelAndDifficulty& entry : challenge.LevelsAndDifficulties) {
    const std::string fullPath = LevelEditorFilesManager::FullPathForLevel(entry.LevelPath, true);
    // A path outside the rule names no level file.
    if (!LevelEditorFilesManager::LevelFileExists(entry.LevelPath)) return "Level " + fullPath + " does not exist.";
    LevelEditorLevelData level;
    // Anything the load throws ends as a message here, including the error for a missing level
    // manager.
    try {
      level = loadLevel(entry.LevelPath);
    } catch (const std::exception&) {
      return "Level " + fullPath + "could not be loaded.";
    }
    // A level without a configuration list counts as having 0, which rejects every index. With 3
    // configurations, indices 0 to 2 pass.
    const int count = level.DifficultyConfigurations ? static_cast<int>(level.DifficultyConfigurations->size()) : 0;
    // A negative index names no configuration either.
    if (entry.DifficultyIndex < 0 || entry.DifficultyIndex >= count)
      return "Level is missing difficulty index " + std::to_string(count);
    // Dereferencing the optional list relies on the range check above: an index can pass only when
    // the list exists and is not empty.
    const LevelEditorDifficultyData& configuration =
        (*level.DifficultyConfigurations)[static_cast<std::size_t>(entry.DifficultyIndex)];
    // A level with a hidden arena may have no enemies; for others the selected difficulty needs at
    // least one.
    if (configuration.EnemiesInLevel.empty() && !level.ArenaIsHidden)
      return "Every selected level and difficulty must have at least one enemy in it.";
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- export

void ChallengeEditorDataManager::deleteOlderExportedFolders() {
  const std::string cache = engine::Paths::temporaryCachePath();
  std::error_code error;
  if (cache.empty() || !fs::is_directory(cache, error)) return;
  // A playtest waiting for its scene to load still has to read its folder, so that one is spared.
  const std::string pending = WorkshopChallengeManager::GetAfterSceneLoadPlaytestPath();
  const fs::path kept = pending.empty() ? fs::path() : comparable(pending);
  // Stepping with an error code makes an unreadable cache end the loop instead of throwing, so
  // cleaning up does not block the export.
  for (fs::directory_iterator it(cache, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!isExportedChallengeFolderName(name)) continue;
    const fs::file_status status = it->symlink_status(error);
    // A link of that name is removed as a link, never followed.
    if (!fs::is_directory(status) && !fs::is_symlink(status)) continue;
    if (!kept.empty() && comparable(it->path().string()) == kept) continue;
    // A separate error code is used because the loop stops once its own one is set; a folder that
    // cannot be deleted is logged and the next is tried.
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
    if (removeError)
      engine::Debug::LogWarning("[ChallengeEditorDataManager] could not delete the old export {}: {}",
                                it->path().string(), removeError.message());
  }
}

std::string ChallengeEditorDataManager::CreateExportedChallengeFolder(const LevelEditorChallengeData& challenge) {
  // Comes before the new folder exists, since that folder's name would match the cleanup too.
  deleteOlderExportedFolders();
  const std::string folder =
      engine::Paths::temporaryCachePath() + "/" + ExportedFolderPrefix + LevelGuid::NewGuidText() + "/";
  if (!engine::Files::CreateDirectory(folder)) throw engine::FileError(folder, "the folder could not be created");
  try {
    ExportedChallengeData exported;
    exported.Title = challenge.Title.value_or("");
    exported.Description = challenge.Description.value_or("");
    exported.NumLevels = static_cast<int>(challenge.LevelsAndDifficulties.size());
    // Creates the optional list up front, so that the loop can append through it and a challenge
    // without levels exports an empty list, not an absent one.
    exported.UniqueLevelIDs.emplace();
    if (VersionNumberManager* versions = VersionNumberManager::Instance())
      exported.ExportedByVersion = versions->GetVersionString();
    exported.DisabledUpgrades = challenge.DisabledUpgrades;
    exported.RemovedFromStartUpgrades = challenge.RemovedFromStartUpgrades;
    exported.AdditionalStartUpgrades = challenge.AdditionalStartUpgrades;
    exported.NumMindTransfers = challenge.NumMindTransfers;
    exported.GameplayModifiers = challenge.GameplayModifiers;
    for (std::size_t i = 0; i < challenge.LevelsAndDifficulties.size(); ++i) {
      const LevelAndDifficulty& entry = challenge.LevelsAndDifficulties[i];
      ExportedChallengeLevel level;
      // The export gets its own copy of the level, so the tag override below does not reach the
      // level the editor stores.
      level.LevelData = std::make_shared<LevelEditorLevelData>(loadLevel(entry.LevelPath));
      if (entry.HasDialogueTagOverride()) level.LevelData->DialogueTag = entry.DialogueTagOverride;
      // A level without an ID adds an empty string, which keeps positions in step: entry 2 of the
      // list belongs to level2.json.
      exported.UniqueLevelIDs->push_back(level.LevelData->GeneratedUniqueID.value_or(""));
      level.DifficultyIndex = entry.DifficultyIndex;
      writeIntoFolder(folder + "/level" + std::to_string(i) + ".json", LevelJsonText::Serialize(level));
    }
    // Written after the levels because the loop above fills UniqueLevelIDs.
    writeIntoFolder(folder + "/" + WorkshopChallengeManager::ExportedDataFileName,
                    JsonMapping::Serialize(exported, JsonSettings::Typed()));
    // The folder's new names are made durable once, for all its files.
    engine::Files::SyncFolder(folder);
  } catch (...) {
    // No half-written challenge is left for a playtest to find.
    std::error_code ignored;
    // The error code keeps a failed cleanup from throwing in place of the original exception,
    // which is then rethrown.
    fs::remove_all(folder, ignored);
    throw;
  }
  return folder;
}
