/*
 * Holds the level open in the level editor together with the editor's settings, and moves both
 * between memory, scene and storage. Opening reads a level's record or makes a new one, fills in
 * missing parts, notes the path in the settings and rebuilds the scene; saving goes the other way,
 * from the scene into the record and then, if something changed, into storage. Storage is either
 * files with a ".bak" copy or the repository's containers, as IsUsingContainerMode tells.
 * Initialize replaces the settings, so it has to come before a level is opened.
 */
#include "levels/data/LevelEditorDataManager.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "ai/enemies/LevelEnemySpawner.h"
#include "core/ErrorManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "core/util/TransformUtils.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "levels/data/LevelGuid.h"
#include "levels/data/LevelJsonText.h"
#include "levels/data/LevelObjectTemplates.h"

namespace {

GlobalEventManager* events() { return GlobalEventManager::Instance(); }

// Without an event manager the event is dropped.
void dispatch(const char* eventName) {
  if (GlobalEventManager* bus = events()) bus->Dispatch(eventName);
}

// Wraps the error so that its message names the record, and passes on the text that was read; the
// text is empty when the reading itself failed.
void reportReadFailure(const std::string& what, const std::exception& e, const std::string& text) {
  const std::runtime_error named("Could not read \"" + what + "\": " + e.what());
  if (ErrorManager* errors = ErrorManager::Instance()) {
    errors->LogExceptionWithoutPausingGame(named, text, false);
  } else {
    engine::Debug::LogWarning("{}", named.what());
  }
}

void reportUnrecoverable(const std::string& saveName) {
  if (DataRepository* repository = DataRepository::Instance()) repository->ReportUnrecoverableData(saveName);
  engine::Debug::LogWarning("[LevelEditorDataManager] \"{}\" and its backup could not be read", saveName);
}

// One attempt at a file: the value, "no data" (the text "null"), or a failure.
enum class ReadOutcome { Value, NoData, Failed };

// Fills a fresh value and moves it over only on success, so a failed attempt leaves the caller's
// value as it was. Exceptions from reading and parsing end here as Failed, which lets the caller
// go on to the backup.
template <class T>
ReadOutcome readOne(const std::string& path, const std::string& saveName, T& value) {
  std::string text;
  try {
    text = engine::Files::ReadAllText(path);
    T fresh{};
    if (!LevelJsonText::ReadInto(text, fresh)) return ReadOutcome::NoData;
    value = std::move(fresh);
    return ReadOutcome::Value;
  } catch (const std::exception& e) {
    reportReadFailure(saveName, e, text);
    return ReadOutcome::Failed;
  }
}

// Reads a record from a file, falling back to its ".bak" copy when the main
// file cannot be read or is missing while the copy exists (so an interrupted
// save never leaves the player with an empty level).
template <class T>
std::optional<T> readWithBackupAt(const std::string& path, const std::string& saveName) {
  const std::string backup = path + ".bak";
  T value{};
  if (engine::Files::Exists(path)) {
    const ReadOutcome main = readOne(path, saveName, value);
    if (main == ReadOutcome::Value) return value;
    // A file that says "null" was read correctly, so its answer stands and an older backup does
    // not replace it.
    if (main == ReadOutcome::NoData) return std::nullopt;
  } else if (engine::Files::Exists(backup)) {
    engine::Debug::LogWarning("[LevelEditorDataManager] \"{}\" is missing; reading its backup copy", saveName);
  } else {
    // Neither file exists: the record was not stored yet, which is no error and is not reported.
    return std::nullopt;
  }
  if (engine::Files::Exists(backup)) {
    const ReadOutcome copy = readOne(backup, saveName, value);
    if (copy == ReadOutcome::Value) return value;
    if (copy == ReadOutcome::NoData) return std::nullopt;
  }
  // Reached when a read failed and the backup gave no answer either.
  reportUnrecoverable(saveName);
  return std::nullopt;
}

// The same for a record stored under a save name.
template <class T>
std::optional<T> readWithBackup(const std::string& saveName, bool useResourcesFolder) {
  std::string path;
  try {
    path = DataRepository::GetFullPath(saveName, useResourcesFolder);
  } catch (const InvalidRecordKeyError& e) {
    engine::Debug::LogWarning("{}", e.what());
    return std::nullopt;
  }
  return readWithBackupAt<T>(path, saveName);
}

// Copies the old text to ".bak" (unless asked not to), then writes the new
// text atomically. Write failures reach the caller.
void writeWithBackupAt(const std::string& path, const std::string& text, bool writeBackup) {
  DataRepository::EnsureDirectoryForFileCreated(path);
  // The copy is made while the main file still holds the old text, which gives readWithBackupAt
  // something to fall back on if the write below fails. A first save has nothing to copy.
  if (writeBackup && engine::Files::Exists(path))
    engine::Files::WriteAllText(path + ".bak", engine::Files::ReadAllText(path));
  engine::Files::WriteAllText(path, text);
}

void writeWithBackup(const std::string& saveName, const std::string& text, bool writeBackup, bool useResourcesFolder) {
  writeWithBackupAt(DataRepository::GetFullPath(saveName, useResourcesFolder), text, writeBackup);
}

// Null when there is no repository or it has no container; callers must check.
std::shared_ptr<LevelDataContainer> levelContainer() {
  DataRepository* repository = DataRepository::Instance();
  return repository != nullptr ? repository->levelDataContainer : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- level texts

LevelEditorLevelData LevelEditorDataManager::ParseLevelText(std::string_view text) {
  return LevelJsonText::Deserialize<LevelEditorLevelData>(text);
}

std::string LevelEditorDataManager::LevelText(const LevelEditorLevelData& levelData) {
  return LevelJsonText::Serialize(levelData);
}

namespace {

// The level path of a level's save name; none for a save name outside the levels folder.
std::optional<std::string> levelPathOf(const std::string& saveName) {
  const std::string& folder = LevelEditorFilesManager::LocalLevelsFolder;
  if (!saveName.starts_with(folder)) return std::nullopt;
  return saveName.substr(folder.size());
}

}  // namespace

// Level files keep to the level path rule (names may hold blanks), not the
// record-key rule; the path must stay inside the levels folder.
std::optional<LevelEditorLevelData> LevelEditorDataManager::ReadLevelFile(const std::string& saveName,
                                                                          bool useResourcesFolder) {
  const std::optional<std::string> levelPath = levelPathOf(saveName);
  if (!levelPath) return readWithBackup<LevelEditorLevelData>(saveName, useResourcesFolder);
  const std::optional<std::string> file = LevelEditorFilesManager::TryGetLevelFilePath(*levelPath);
  // For a reader a refused path is the same as a level that is not there; WriteLevelFile throws
  // for it instead.
  if (!file) return std::nullopt;
  return readWithBackupAt<LevelEditorLevelData>(*file, saveName);
}

void LevelEditorDataManager::WriteLevelFile(const std::string& saveName, const LevelEditorLevelData& levelData,
                                            bool useResourcesFolder) {
  const std::optional<std::string> levelPath = levelPathOf(saveName);
  if (!levelPath) {
    writeWithBackup(saveName, LevelText(levelData), !useResourcesFolder, useResourcesFolder);
    return;
  }
  const std::optional<std::string> file = LevelEditorFilesManager::TryGetLevelFilePath(*levelPath);
  if (!file) throw std::invalid_argument("the level path \"" + *levelPath + "\" is refused");
  // The file's place comes from the level path alone; here useResourcesFolder only decides that no
  // backup is written.
  writeWithBackupAt(*file, LevelText(levelData), !useResourcesFolder);
}

// ---------------------------------------------------------------- set-up

void LevelEditorDataManager::Awake() {
  Singleton::Awake();
  LevelObjectTemplates::RegisterAll();
}

void LevelEditorDataManager::OnDestroy() { removeListeners(); }

void LevelEditorDataManager::Initialize() {
  std::optional<LevelEditorConfigData> loaded;
  if (!DataRepository::IsUsingContainerMode()) {
    // Older installations kept the settings directly in the data root.
    try {
      const std::string oldPath = DataRepository::GetFullPath("LevelEditorData");
      const std::string newPath = DataRepository::GetFullPath(LevelEditorDataSaveName);
      DataRepository::EnsureDirectoryForFileCreated(newPath);
      // An existing file at the new place wins, so older settings do not overwrite newer ones. The
      // directory was created just before, since a rename into a missing one fails.
      if (engine::Files::Exists(oldPath) && !engine::Files::Exists(newPath)) {
        std::error_code error;
        // With an error code a failed move does not throw; it is logged and the editor starts with
        // whatever the new place holds.
        std::filesystem::rename(oldPath, newPath, error);
        if (error) engine::Debug::LogWarning("Could not move {} to {}: {}", oldPath, newPath, error.message());
      }
    } catch (const std::exception& e) {
      engine::Debug::LogWarning("[LevelEditorDataManager] {}", e.what());
    }
    // Read after the move, so that settings just brought over are found.
    loaded = readWithBackup<LevelEditorConfigData>(LevelEditorDataSaveName, false);
  } else if (DataRepository* repository = DataRepository::Instance()) {
    if (repository->saveDataContainer) loaded = repository->saveDataContainer->GetEditorConfigData();
  }
  // Unreadable or missing settings give the defaults.
  _currentLevelEditorConfigData = loaded ? std::move(*loaded) : LevelEditorConfigData();
  if (!_currentLevelEditorConfigData.ToggledOpenFolderPaths)
    _currentLevelEditorConfigData.ToggledOpenFolderPaths.emplace();
  addListeners();
}

// The listeners are added once, however often the editor or a playtest starts.
void LevelEditorDataManager::addListeners() {
  if (_hasListeners) return;
  GlobalEventManager* bus = events();
  // The flag stays false here, so a later Initialize tries again.
  if (bus == nullptr) return;
  bus->AddEventListener(GlobalEvents::LevelEditorLevelChanged,
                        GlobalEventManager::Callback::Bind(this, &LevelEditorDataManager::onLevelEditorFileChanged));
  bus->AddEventListener(GlobalEvents::LevelEditorItemMovedScaledOrRotated,
                        GlobalEventManager::Callback::Bind(this, &LevelEditorDataManager::onItemMovedScaledOrRotated));
  bus->AddEventListener(
      GlobalEvents::LevelEditorFileTreeChanged,
      GlobalEventManager::Callback::Bind(this, &LevelEditorDataManager::onLevelEditorFileTreeChanged));
  bus->AddEventListener(GlobalEvents::LevelEditorLevelSaved,
                        GlobalEventManager::Callback::Bind(this, &LevelEditorDataManager::onLevelEditorFileSaved));
  _hasListeners = true;
}

// Each delegate must be bound to the same method as in addListeners; an event added there needs
// its counterpart here.
void LevelEditorDataManager::removeListeners() {
  if (!_hasListeners) return;
  if (GlobalEventManager* bus = events()) {
    bus->RemoveEventListener(
        GlobalEvents::LevelEditorLevelChanged,
        GlobalEventManager::Callback::Bind(this, &LevelEditorDataManager::onLevelEditorFileChanged));
    bus->RemoveEventListener(
        GlobalEvents::LevelEditorItemMovedScaledOrRotated,
        GlobalEventManager::Callback::Bind(this, &LevelEditorDataManager::onItemMovedScaledOrRotated));
    bus->RemoveEventListener(
        GlobalEvents::LevelEditorFileTreeChanged,
        GlobalEventManager::Callback::Bind(this, &LevelEditorDataManager::onLevelEditorFileTreeChanged));
    bus->RemoveEventListener(GlobalEvents::LevelEditorLevelSaved,
                             GlobalEventManager::Callback::Bind(this, &LevelEditorDataManager::onLevelEditorFileSaved));
  }
  _hasListeners = false;
}

// A moved item counts as a changed level. The event sent here also comes back to this object,
// through onLevelEditorFileChanged.
void LevelEditorDataManager::onItemMovedScaledOrRotated() { dispatch(GlobalEvents::LevelEditorLevelChanged); }

// Acts when the open level is gone from the levels folder, for instance after it was deleted. The
// stored path is cleared first: LoadLastLevelOrCreateDefault tests whether a path keeps the rule,
// not whether its file exists, and would otherwise open the vanished level's path again as a new
// level.
void LevelEditorDataManager::onLevelEditorFileTreeChanged() {
  if (LevelEditorFilesManager::LevelFileExists(GetCurrentlyEditedLevelPath())) return;
  _currentLevelEditorConfigData.LastEditedLevelPathUnderLevelsFolder.reset();
  LoadLastLevelOrCreateDefault();
}

engine::Transform* LevelEditorDataManager::editorLevelRoot() const {
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  return placement != nullptr ? placement->GetLevelRoot() : nullptr;
}

// ---------------------------------------------------------------- opening

void LevelEditorDataManager::LoadLastLevelOrCreateDefault() {
  std::string path = LevelEditorFilesManager::DefaultLevelBasePath;
  const auto files = LevelEditorFilesManager::GetLevelFiles();
  // With no level files the default path stands, and LoadOrCreateLevelDataFor creates a level
  // under it.
  if (!files.empty()) {
    const std::string current = GetCurrentlyEditedLevelPath();
    // A stored path that breaks the level path rule is not opened.
    path =
        LevelEditorFilesManager::IsValidPathUnderLevelsFolder(current) ? current : files.front()->PathUnderLevelsFolder;
  }
  _currentLevelDataNeedsSaving = false;
  LoadOrCreateLevelDataFor(path);
  PopulateCurrentLevel();
}

void LevelEditorDataManager::LoadOrCreateAndLoadLevel(const std::string& path) {
  // A refused path returns before anything changes, so the open level stays open.
  if (!LevelEditorFilesManager::TryGetLevelFilePath(path)) return;
  // The flag belongs to the level being left, whose unsaved changes are not written here; a caller
  // that wants to keep them must call SaveLevel first, as CreateAndLoadNewLevel does.
  _currentLevelDataNeedsSaving = false;
  LoadOrCreateLevelDataFor(path);
  PopulateCurrentLevel();
}

void LevelEditorDataManager::CreateAndLoadNewLevel() {
  // Saved while the current path still names the old level, and before an unused name is sought,
  // so that the name of a level saved here for the first time is already taken.
  SaveLevel();
  const std::string path = LevelEditorFilesManager::GetUnusedNewFilename();
  _currentLevelDataNeedsSaving = false;
  LoadOrCreateLevelDataFor(path);
  PopulateCurrentLevel();
}

// Gives no value when the path is refused or nothing could be read. LoadLevelData turns that into
// an exception, LoadOrCreateLevelDataFor into a new level.
std::optional<LevelEditorLevelData> LevelEditorDataManager::readLevelByPath(const std::string& path) {
  if (DataRepository::IsUsingContainerMode()) {
    const auto container = levelContainer();
    LevelEditorLevelData found;
    if (LevelEditorFilesManager::IsValidPathUnderLevelsFolder(path) && container &&
        container->TryGetLevelEditorLevelData(LevelEditorFilesManager::SavePathForLevel(path), found))
      return found;
    return std::nullopt;
  }
  return ReadLevelFile(LevelEditorFilesManager::SavePathForLevel(path), IsUsingResourcesFolder());
}

void LevelEditorDataManager::LoadOrCreateLevelDataFor(const std::string& path) {
  _currentLevelData = readLevelByPath(path);
  if (!_currentLevelData) {
    _currentLevelData.emplace();
    // The save must wait: SaveLevel serializes the scene under the current path, and at this point
    // both still belong to the level being left.
    StartRoutine(SaveNextFrame());
  }
  // Only a missing list is filled, with a single Bronze entry; a list that is present but empty is
  // left as it is.
  if (!_currentLevelData->DifficultyConfigurations) {
    _currentLevelData->DifficultyConfigurations.emplace();
    _currentLevelData->DifficultyConfigurations->emplace_back(DifficultyTier::Bronze);
  }
  // Assigned only when missing or empty, so a level keeps its ID from one opening to the next.
  if (!_currentLevelData->GeneratedUniqueID || _currentLevelData->GeneratedUniqueID->empty())
    _currentLevelData->AssignNewGeneratedUniqueID();
  // From here on saves go to this path. It is stored at once, so that the next start can open the
  // same level.
  _currentLevelEditorConfigData.LastEditedLevelPathUnderLevelsFolder = path;
  SaveLevelEditorConfigData();
}

void LevelEditorDataManager::PopulateCurrentLevel() {
  engine::Transform* root = editorLevelRoot();
  if (root == nullptr || !_currentLevelData) return;
  // The old objects go first; otherwise the new level would be built among them and the next save
  // would record both.
  TransformUtils::DestroyAllChildren(root);
  StartRoutine(DeserializeInto(root, *_currentLevelData, false));
  // Sent once the building routine has been started, not when it has ended.
  dispatch(GlobalEvents::LevelEditorLevelOpened);
}

// ---------------------------------------------------------------- saving

engine::Routine LevelEditorDataManager::SaveNextFrame() {
  // Gives the code that started this routine time to set the new path and populate the scene.
  co_await engine::Wait::FixedStep();
  SaveLevel();
}

void LevelEditorDataManager::SaveLevel() {
  if (!_currentLevelData) return;
  // Sent before the scene is serialized, so that what listeners still change in the scene becomes
  // part of the save.
  dispatch(GlobalEvents::LevelEditorLevelAboutToSave);
  SerializeWorldToDataObject();
  const std::string path = GetCurrentlyEditedLevelPath();
  // Has to be asked before writing: afterwards the file exists, and a new level would not be
  // announced to the file tree below.
  const bool existed = LevelEditorFilesManager::LevelFileExists(path);
  // The comparison with the stored text comes last because it reads and may parse the whole level;
  // a new file or a set flag makes it needless.
  if (!existed || _currentLevelDataNeedsSaving || CheckHasChangedFromFile()) SaveLevelData(path, *_currentLevelData);
  // Sent even when nothing had to be written.
  dispatch(GlobalEvents::LevelEditorLevelSaved);
  if (!existed) dispatch(GlobalEvents::LevelEditorFileTreeChanged);
}

// Writes without comparing and without sending the save events, so whatever listeners do on a
// save, onLevelEditorFileSaved included, does not happen.
void LevelEditorDataManager::SaveCurrentLevelWithoutBumpingVersion() {
  if (!_currentLevelData) return;
  SerializeWorldToDataObject();
  SaveLevelData(GetCurrentlyEditedLevelPath(), *_currentLevelData);
}

// Returns whether a level was already stored under the path, not whether the save worked: a new
// level that was saved gives false, and so does a refused path. Failures of writing a file come as
// exceptions.
bool LevelEditorDataManager::SaveLevelData(const std::string& path, const LevelEditorLevelData& levelData) {
  const std::string saveName = LevelEditorFilesManager::SavePathForLevel(path);
  // A container holds no files, so there the form of the path is tested; otherwise it must lead to
  // a file path.
  const bool refused = DataRepository::IsUsingContainerMode()
                           ? !LevelEditorFilesManager::IsValidPathUnderLevelsFolder(path)
                           : !LevelEditorFilesManager::TryGetLevelFilePath(path);
  if (refused) {
    engine::Debug::LogWarning("[LevelEditorDataManager] not saving the level under the refused path \"{}\"", path);
    return false;
  }
  if (DataRepository::IsUsingContainerMode()) {
    const auto container = levelContainer();
    if (!container) return false;
    LevelEditorLevelData existing;
    // Asked before the record is set, since afterwards the answer would be true in every case.
    const bool existed = container->TryGetLevelEditorLevelData(saveName, existing);
    container->SetLevelEditorLevelData(saveName, levelData);
    if (DataRepository* repository = DataRepository::Instance()) repository->SaveLevelData();
    return existed;
  }
  const bool existed = LevelEditorFilesManager::LevelFileExists(path);
  WriteLevelFile(saveName, levelData, IsUsingResourcesFolder());
  return existed;
}

LevelEditorLevelData LevelEditorDataManager::LoadLevelData(const std::string& path) {
  std::optional<LevelEditorLevelData> found = readLevelByPath(path);
  if (!found) throw LevelNotFoundError("Level in challenge not found!");
  return std::move(*found);
}

// Without an open level or a scene root the record keeps the objects it had, so a save does not
// empty it.
void LevelEditorDataManager::SerializeWorldToDataObject() {
  engine::Transform* root = editorLevelRoot();
  if (!_currentLevelData || root == nullptr) return;
  // Filled completely before it takes the old one's place; if serializing throws, the old objects
  // remain in the record.
  auto record = std::make_shared<LevelEditorLevelObject>();
  record->SerializeFrom(*root->gameObject());
  _currentLevelData->RootLevelObject = std::move(record);
}

// Compares the record in memory, not the scene, with what is stored; the caller runs
// SerializeWorldToDataObject first, as SaveLevel does. A stored level that is missing or cannot be
// read counts as changed, which makes SaveLevel write it.
bool LevelEditorDataManager::CheckHasChangedFromFile() {
  if (!_currentLevelData) return false;
  const std::string path = GetCurrentlyEditedLevelPath();
  std::string stored;
  if (DataRepository::IsUsingContainerMode()) {
    const auto container = levelContainer();
    LevelEditorLevelData found;
    if (!container || !container->TryGetLevelEditorLevelData(LevelEditorFilesManager::SavePathForLevel(path), found))
      return true;
    stored = LevelText(found);
  } else {
    const std::optional<std::string> file = LevelEditorFilesManager::TryGetLevelFilePath(path);
    const std::optional<std::string> text = file ? engine::Files::TryReadAllText(*file) : std::nullopt;
    if (!text) return true;
    stored = *text;
  }
  const std::string current = LevelText(*_currentLevelData);
  // Equal texts settle the matter cheaply. Different texts do not yet mean a different level, so
  // the JSON objects are compared before a write is called for.
  if (stored == current) return false;
  return !LevelJsonObjectsAreEqual(stored, current);
}

std::string LevelEditorDataManager::CreateExportedLevelFolder(const LevelEditorLevelData& levelData) {
  // The new GUID gives each export a folder of its own, so that exports do not overwrite one
  // another. The returned path ends with a slash, and the folder stays in place after success.
  const std::string folder = engine::Paths::temporaryCachePath() + "/ExportedLevel-" + LevelGuid::NewGuidText() + "/";
  if (!engine::Files::CreateDirectory(folder)) throw engine::FileError(folder, "the folder could not be created");
  try {
    engine::Files::WriteAllText(folder + "LevelData.json", LevelText(levelData));
  } catch (...) {
    // No half-written export is left for a playtest to find.
    std::error_code ignored;
    // Using the error code keeps a failed clean-up from throwing in place of the write error,
    // which is passed on below.
    std::filesystem::remove_all(folder, ignored);
    throw;
  }
  return folder;
}

// ---------------------------------------------------------------- settings record

void LevelEditorDataManager::SaveLevelEditorConfigData() {
  if (DataRepository::IsUsingContainerMode()) {
    DataRepository* repository = DataRepository::Instance();
    if (repository != nullptr && repository->saveDataContainer)
      repository->saveDataContainer->SetEditorConfigData(_currentLevelEditorConfigData);
    return;
  }
  try {
    writeWithBackup(LevelEditorDataSaveName, LevelJsonText::Serialize(_currentLevelEditorConfigData), true, false);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("[LevelEditorDataManager] could not save the editor settings: {}", e.what());
  }
}

void LevelEditorDataManager::SetIsUsingResourcesFolder(bool value) {
  _currentLevelEditorConfigData.IsUsingResourcesFolder = value;
  SaveLevelEditorConfigData();
}

void LevelEditorDataManager::StoreFolderState(const std::string& folderPath, bool open) {
  _currentLevelEditorConfigData.SetFolderToggledOpen(folderPath, open);
  SaveLevelEditorConfigData();
}

// ---------------------------------------------------------------- moves

void LevelEditorDataManager::OnFileMoved(const std::string& oldPath, const std::string& newPath) {
  if (oldPath != GetCurrentlyEditedLevelPath()) return;
  _currentLevelDataNeedsSaving = false;
  LoadOrCreateLevelDataFor(newPath);
  PopulateCurrentLevel();
}

void LevelEditorDataManager::OnFolderMoved(const std::string& oldFolderPath, const std::string& newFolderPath) {
  const std::string current = GetCurrentlyEditedLevelPath();
  if (!LevelEditorFilesManager::IsParentOf(oldFolderPath, current)) return;
  // Replaces the folder's part of the path: with "a/b" moved to "c", the open level "a/b/x"
  // becomes "c/x".
  std::string moved = newFolderPath + current.substr(oldFolderPath.size());
  // A new folder given as "c/" would yield "c//x". The search starts from the front after each
  // replacement, so longer runs of slashes also shrink to one.
  for (std::size_t at = moved.find("//"); at != std::string::npos; at = moved.find("//")) moved.replace(at, 2, "/");
  _currentLevelDataNeedsSaving = false;
  LoadOrCreateLevelDataFor(moved);
  PopulateCurrentLevel();
}

// ---------------------------------------------------------------- level fields

void LevelEditorDataManager::SetLevelType(::LevelType levelType) {
  if (!_currentLevelData) return;
  _currentLevelData->LevelType = levelType;
  SetArenaIsHidden(levelType != ::LevelType::ArenaLevel);
}

// Both events go out even when no level is open and nothing was stored.
void LevelEditorDataManager::SetArenaIsHidden(bool hidden) {
  if (_currentLevelData) _currentLevelData->ArenaIsHidden = hidden;
  dispatch(GlobalEvents::LevelEditorLevelChanged);
  dispatch(GlobalEvents::HideArenaToggleChanged);
}

// True as soon as one difficulty of this level has been beaten, or a beaten challenge refers to
// its path. The challenges are asked only if the level's own list gives no answer.
bool LevelEditorDataManager::AnyPlaytestsDependentOnThisLevel() const {
  if (_currentLevelData && _currentLevelData->DifficultyConfigurations) {
    for (const LevelEditorDifficultyData& configuration : *_currentLevelData->DifficultyConfigurations)
      if (configuration.IsBeaten()) return true;
  }
  const ChallengeEditorDataManager* challenges = ChallengeEditorDataManager::Instance();
  return challenges != nullptr && challenges->DoAnyBeatenChallengesReference(GetCurrentlyEditedLevelPath());
}

void LevelEditorDataManager::BumpVersionInAllChallengesReferencingCurrentLevel() {
  if (ChallengeEditorDataManager* challenges = ChallengeEditorDataManager::Instance())
    challenges->BumpVersionInAllChallengesReferencing(GetCurrentlyEditedLevelPath());
}

// Raises the numbers in memory; they reach storage with the next save.
void LevelEditorDataManager::BumpDifficultyVersions() {
  if (!_currentLevelData || !_currentLevelData->DifficultyConfigurations) return;
  for (LevelEditorDifficultyData& configuration : *_currentLevelData->DifficultyConfigurations)
    ++configuration.SavedVersionNumber;
}

// One spawner in the given difficulty group is enough, so the search stops at the first. A null
// root counts as a level without enemies.
bool LevelEditorDataManager::LevelHasAtLeastOneEnemyForDifficulty(engine::Transform* levelRoot,
                                                                  int configurationIndex) {
  if (levelRoot == nullptr) return false;
  for (const LevelEnemySpawner* spawner : levelRoot->gameObject()->GetComponentsInChildren<LevelEnemySpawner>()) {
    if (spawner->IsPartOfDifficultyGroup(configurationIndex)) return true;
  }
  return false;
}
