/*
 * Stores the game's progress in one of two modes: a JSON file per record, or a save container and
 * a level container that go through a platform's save controller. Record files are written
 * directly, staged in a batch or queued for the background writer, and each route first settles
 * what could land after it with an older text. Damaged text is held until the reset offer is
 * answered, while a file that cannot be read at all blocks its saves until it can be. Awake sets
 * the mode up, and Initialize ties container saves to game events.
 */
#include "core/persistence/DataRepository.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/BackgroundSaveWriter.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/MobileSaveController.h"
#include "core/persistence/PS4SaveController.h"
#include "core/persistence/SaveContainerReader.h"
#include "core/persistence/SaveFiles.h"
#include "core/persistence/SwitchSaveController.h"
#include "core/persistence/XBoxOneSaveController.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "input/InputMapControllerEventImplementation.h"
#include "platform/MobileServicesManager.h"

namespace {

// The cast matters: isalnum is undefined for a negative char, which a byte of a non-ASCII letter
// can be.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.'; }

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The second parameter is never read. Its type picks the overload, so the container templates can
// pass a null pointer of their own type.
ContainerReadResult<::SaveDataContainer> readContainerText(const std::string& text, const ::SaveDataContainer*) {
  return SaveContainerReader::ReadSaveDataContainer(text);
}
ContainerReadResult<LevelDataContainer> readContainerText(const std::string& text, const LevelDataContainer*) {
  return SaveContainerReader::ReadLevelDataContainer(text);
}

}  // namespace

// A forced mode wins over the build's own. The editor uses files even when its build target is a
// console or phone.
bool DataRepository::IsUsingContainerMode() {
  if (_forcedContainerMode) return *_forcedContainerMode;
  return GameVersionManager::IsConsoleOrMobileBuild() && !GameVersionManager::IsEngineEditor();
}

// Dots are allowed characters, so the two names that mean a folder itself and its parent are
// refused separately.
bool DataRepository::IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), isNameChar);
}

// Checks the key part by part between slashes: "a/b" passes, while "/a", "a/" and "a//b" fail on
// an empty part and "../a" fails on its first one. This keeps a key from leading out of the data
// root.
bool DataRepository::IsValidRecordKey(const std::string& key) {
  if (key.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = key.find('/', start);
    // After a trailing slash start equals the key's length, where substr still gives an empty
    // string and does not throw.
    if (!IsPlainName(key.substr(start, slash == std::string::npos ? std::string::npos : slash - start))) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Experimental builds get a folder of their own, so their records do not land on the normal ones.
// Phone builds have a separate pair of folders.
std::string DataRepository::GetRootDataPath(bool isUsingResourcesFolder) {
  if (isUsingResourcesFolder) return engine::Paths::dataPath() + "/Resources/Data";
  const std::string persistent = engine::Paths::persistentDataPath();
  const bool experimental = ExperimentalBranchManager::IsExperimentalBranchBuild();
  if (GameVersionManager::IsMobileBuild())
    return persistent + (experimental ? "/mobile-experimentalbranch" : "/mobile");
  return experimental ? persistent + "/experimentalbranch" : persistent;
}

// Gives an empty path on a Switch outside the editor, before the key is even checked. Elsewhere a
// bad key throws, so callers that must not fail catch InvalidRecordKeyError.
std::string DataRepository::GetFullPath(const std::string& fileName, bool useResourcesFolder) {
  if (GameVersionManager::IsSwitchBuild() && !GameVersionManager::IsEngineEditor()) return {};
  if (!IsValidRecordKey(fileName)) {
    throw InvalidRecordKeyError("Refused record key \"" + fileName +
                                "\": only letters, digits, '-', '_' and '.' between '/' are allowed");
  }
  // The ending is added only when it is missing, so "scores" and "scores.json" name the same file.
  return GetRootDataPath(useResourcesFolder) + "/" + fileName + (fileName.ends_with(".json") ? "" : ".json");
}

void DataRepository::EnsureDirectoryForFileCreated(const std::string& fullPath) {
  const std::size_t slash = fullPath.find_last_of('/');
  // A bare file name, or one directly under "/", has no folder to create.
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = fullPath.substr(0, slash);
  if (!engine::Files::CreateDirectory(folder)) throw engine::FileError(folder, "the folder could not be created");
}

void DataRepository::waitForBackgroundWrites() { BackgroundSaveWriter::WaitForAll(); }

// Completes the writes that a batch staged with WritePending and deals with those that failed.
// Each failed path is turned back into its record key through _pendingKeys, or stands for itself
// when it is not listed there. The keys gather in _unfinishedKeys until SaveBatch::Finish hands
// them out.
void DataRepository::finishPendingWrites() {
  if (!SaveFiles::HasPendingWrites()) return;
  for (const auto& [path, why] : SaveFiles::FinishPendingWrites()) {
    const auto pending = _pendingKeys.find(path);
    const std::string key = pending == _pendingKeys.end() ? path : pending->second;
    // insert reports true only for a new key, so a record that keeps failing is warned about once.
    if (_failingKeys.insert(key).second) engine::Debug::LogWarning("Could not save \"{}\": {}", key, why);
    _unfinishedKeys.push_back(key);
  }
  _pendingKeys.clear();
}

// Static, so it also works while no repository exists; failures are then logged by path, as there
// is no table of keys to consult.
void DataRepository::finishAllWrites() {
  waitForBackgroundWrites();
  if (DataRepository* repository = Instance()) return repository->finishPendingWrites();
  for (const auto& [path, why] : SaveFiles::FinishPendingWrites()) {
    engine::Debug::LogWarning("Could not save \"{}\": {}", path, why);
  }
}

bool DataRepository::FileExists(const std::string& fileName) {
  finishAllWrites();  // a new record's first write may be on its way
  try {
    return engine::Files::Exists(GetFullPath(fileName));
  } catch (const InvalidRecordKeyError&) {
    // An invalid key cannot name a record, so the answer is no and not an error.
    return false;
  }
}

const JsonSettings& DataRepository::GetSettings() {
  static const JsonSettings settings = JsonSettings::Typed();
  return settings;
}

// Reports failure through its result and does not pass standard exceptions on. Inside a batch,
// true means only that the text is staged; whether it reached its file shows in the list that
// SaveBatch::Finish returns.
bool DataRepository::writeRecordText(const std::string& fileName, const std::string& fullPath, const std::string& json,
                                     bool writeBackup) {
  // An older text of this record must not land after this one (a pending
  // write of the same file is replaced by this one).
  waitForBackgroundWrites();
  if (_heldKeys.count(fileName) != 0) {
    engine::Debug::LogWarning("Not saving \"{}\": its unreadable files are kept until the reset offer is answered",
                              fileName);
    return false;
  }
  if (isUnreadableRecord(fileName, fullPath)) return false;
  try {
    EnsureDirectoryForFileCreated(fullPath);
    // The key is in this set after the player declined the reset. The file may then still hold the
    // damaged text, so one write leaves the ".bak" copy alone and does not replace it with that
    // text; erasing the key makes later writes back up again.
    const bool keepBackup = _keepBackupKeys.erase(fileName) != 0;
    if (_batchDepth > 0) {
      SaveFiles::WritePending(fullPath, json, writeBackup && !keepBackup);
      // Remembered so that finishPendingWrites can report the record's key, since it gets only
      // paths back.
      _pendingKeys[fullPath] = fileName;
    } else {
      SaveFiles::Write(fullPath, json, writeBackup && !keepBackup);
    }
  } catch (const std::exception& e) {
    // A warning, once until the key saves again: the owner retries on its
    // next save and the game goes on.
    if (_failingKeys.insert(fileName).second) {
      engine::Debug::LogWarning("Could not save \"{}\": {}", fileName, e.what());
    }
    return false;
  }
  // A success re-arms the warning for the next failure.
  _failingKeys.erase(fileName);
  return true;
}

// Second attempt at a record whose normal read failed. If the text is not even JSON there is
// nothing to rescue and the result is false. Otherwise the parsed tree is read again with the
// offending fields left out; each of them is noted, and _lastReadDefaulted marks that the value is
// not entirely what was stored.
bool DataRepository::readWithoutUnreadableFields(const std::string& key, const std::string& text,
                                                 const JsonReadError& failure,
                                                 const std::function<void(const OrderedJson&)>& read) {
  OrderedJson tree;
  try {
    tree = JsonMapping::Parse(text);
  } catch (const std::exception&) {
    return false;
  }
  std::vector<DefaultedField> dropped;
  if (!ReadLeavingOutUnreadableFields(std::move(tree), failure.what(), read, dropped)) return false;
  _lastReadDefaulted = true;
  for (const DefaultedField& field : dropped) noteDefaultedField(key, field);
  return true;
}

void DataRepository::noteDefaultedField(const std::string& record, const DefaultedField& field) {
  engine::Debug::LogWarning("\"{}\": the field {} could not be read ({}); it starts from its default", record,
                            field.field, field.why);
  const std::string entry = record + ": " + field.field;
  // The warning is logged on each read, but the list names a field once however often its record
  // is read.
  if (std::find(_defaultedFields.begin(), _defaultedFields.end(), entry) == _defaultedFields.end()) {
    _defaultedFields.push_back(entry);
  }
}

void DataRepository::noteUnsavableFile(const std::string& path) {
  if (std::find(_unsavableFiles.begin(), _unsavableFiles.end(), path) == _unsavableFiles.end()) {
    _unsavableFiles.push_back(path);
  }
}

// Asks the disk again at each save of a marked record, so saving resumes by itself once the file
// can be read. Until then the write is refused, because it would replace content that nobody has
// seen.
bool DataRepository::isUnreadableRecord(const std::string& key, const std::string& fullPath) {
  if (_unreadableRecordKeys.count(key) == 0) return false;
  if (SaveFiles::IsReadable(fullPath)) {
    _unreadableRecordKeys.erase(key);
    engine::Debug::Log("\"{}\" can be read again; saving it resumes", fullPath);
    return false;
  }
  // Shares _failingKeys with the other save failures, so a record refused on every save is
  // reported once.
  if (_failingKeys.insert(key).second) {
    engine::Debug::LogWarning("Not saving \"{}\": its file \"{}\" cannot be read and is not written over", key,
                              fullPath);
  }
  return true;
}

// The background counterpart of writeRecordText. The checks, the path and the folder are settled
// here on the calling thread, and only building and writing the text is left to the worker. True
// means queued, not written: a later failure shows up only in the writer's log.
bool DataRepository::queueRecordWrite(const std::string& key, std::function<std::string()> buildText) {
  finishPendingWrites();  // a pending text of this record must not land after this one
  if (_heldKeys.count(key) != 0) {
    engine::Debug::LogWarning("Not saving \"{}\": its unreadable files are kept until the reset offer is answered",
                              key);
    return false;
  }
  std::string fullPath;
  try {
    fullPath = GetFullPath(key);
    EnsureDirectoryForFileCreated(fullPath);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Could not save \"{}\": {}", key, e.what());
    return false;
  }
  if (isUnreadableRecord(key, fullPath)) return false;
  // The same one-time exception as in writeRecordText: after a declined reset the existing backup
  // stays for this write.
  const bool keepBackup = _keepBackupKeys.erase(key) != 0;
  BackgroundSaveWriter::Write(key, std::move(fullPath), std::move(buildText), !keepBackup);
  return true;
}

void DataRepository::reportLoadFailure(const std::string& key, const std::string& path, const std::exception& e,
                                       const std::string& text) {
  // Wrapped in a new exception so that the message names the record and its path as well as the
  // cause.
  const std::runtime_error named("Could not load \"" + key + "\" from " + path + ": " + e.what());
  if (ErrorManager* errors = ErrorManager::Instance()) {
    errors->LogExceptionWithoutPausingGame(named, text, false);
  } else {
    engine::Debug::LogWarning("{}", named.what());
  }
}

void DataRepository::OnSaveDataResetAnswered(bool resetAccepted) {
  // Must come before the clear, which empties the set it copies from. After a declined reset each
  // of these records keeps its backup through its next write; after an accepted one no such
  // exception is made.
  if (!resetAccepted) _keepBackupKeys.insert(_heldKeys.begin(), _heldKeys.end());
  _heldKeys.clear();
  // The containers' damaged records are dropped now: their files were kept
  // beside the containers when they were found.
  _heldContainers.clear();
  _heldSaveRecords.clear();
  _heldLevelRecords.clear();
}

// The first repository to wake becomes the instance. A second one destroys its own object, and a
// repeated call on the instance itself does nothing.
void DataRepository::Awake() {
  engine::Debug::Log("Creating data repository");
  DataRepository* const current = Instance();
  if (current != nullptr && current != this) {
    engine::Debug::LogWarning("Duplicate DataRepository Component detected on Scene, removing this one.");
    engine::DestroyImmediate(gameObject());
    return;
  }
  if (current == this) return;
  engine::Debug::Log("DataRepository.Instance == null");
  Singleton<DataRepository>::Awake();
  finishAllWrites();  // the last scene's writes are not stale
  removeStaleTemporaryFiles(false);
  // Stays false until markInitialized. On Android that can happen well after this method returns,
  // once a sign-in has failed or a cloud load has ended.
  IsInitialized = false;
  auto* input = gameObject()->AddComponent<InputMapControllerEventImplementation>();

  if (!IsUsingContainerMode()) {
    markInitialized();
    input->SetAndRefreshMainPlayer();
    return;
  }
  engine::Debug::Log("Loading ConsoleOrMobileBuild version");
  // Detached from its parent first, so that the object kept across scene changes is a root of its
  // own.
  gameObject()->transform()->SetParent(nullptr);
  engine::DontDestroyOnLoad(gameObject());
  if (GameVersionManager::IsAndroidBuild()) {
    _currentSaveController = gameObject()->AddComponent<MobileSaveController>();
    engine::Debug::Log("Load Android platform.");
    // With no mobile service there is no answer to wait for, so the local save is loaded at once.
    if (MobileServicesManager::IsForceNull()) {
      LoadGameStateAndroid();
      markInitialized();
    } else {
      subscribeToMobileServices();
      // Opens the period in which a cloud save may replace the live container. The first load to
      // end closes it, and so does a failed sign-in.
      _acceptingStartupCloudLoad = true;
      if (MobileServicesManager::Implementation().IsAuthenticated()) {
        engine::Debug::Log("MobileServicesManager is IsAuthenticated, setting events");
        // Play starts on the local save; a cloud load that ends later can still replace it while
        // the flag above is set.
        LoadGameStateAndroid();
        markInitialized();
      } else {
        // The service's sign-in attempt answers through the status event.
        engine::Debug::Log("MobileServicesManager is not IsAuthenticated, waiting for Auth to finish");
      }
    }
    input->SetAndRefreshMainPlayer();
    return;
  }
  if (GameVersionManager::IsSwitchBuild()) {
    auto* controller = gameObject()->AddComponent<SwitchSaveController>();
    _currentSaveController = controller;
    controller->Initialize();
    loadContainers();
    markInitialized();
    engine::Debug::Log("LoadSwitch save Data");
    input->SetAndRefreshMainPlayer();
    return;
  }
  if (GameVersionManager::IsXboxOneBuild()) {
    auto* controller = gameObject()->AddComponent<XBoxOneSaveController>();
    _currentSaveController = controller;
    // Nothing is loaded and IsInitialized is not set here; the controller is given a pointer to
    // this repository.
    controller->SetDataRepository(this);
    return;
  }
  // No controller is created here. Loading and saving treat a null controller as nothing to do.
  if (GameVersionManager::IsPS4Build()) return;
  engine::Debug::LogError("Unkown platform. Saves can not be Loaded");
}

void DataRepository::subscribeToMobileServices() {
  IMobileServicesManager& services = MobileServicesManager::Implementation();
  services.OnSignInStatusChanged().AddListener(engine::Delegate<void(const MobileSignInStatus&)>::Bind(
      this, &DataRepository::MobileServicesManager_OnSignInStatusChanged));
  services.Saving().OnLoadingCloudSaveEnded.AddListener(
      engine::Delegate<void(const OnCloudSaveLoadedEventArgs&)>::Bind(this, &DataRepository::onLoadingCloudSaveEnded));
  // Lets unsubscribeFromMobileServices return at once in a repository that never subscribed,
  // without asking for the service.
  _subscribedToMobileServices = true;
}

void DataRepository::unsubscribeFromMobileServices() {
  if (!_subscribedToMobileServices) return;
  _subscribedToMobileServices = false;
  IMobileServicesManager& services = MobileServicesManager::Implementation();
  // Both listeners are removed through delegates bound again to the same object and method, so
  // these must match the ones in subscribeToMobileServices.
  services.OnSignInStatusChanged().RemoveListener(engine::Delegate<void(const MobileSignInStatus&)>::Bind(
      this, &DataRepository::MobileServicesManager_OnSignInStatusChanged));
  services.Saving().OnLoadingCloudSaveEnded.RemoveListener(
      engine::Delegate<void(const OnCloudSaveLoadedEventArgs&)>::Bind(this, &DataRepository::onLoadingCloudSaveEnded));
}

void DataRepository::MobileServicesManager_OnSignInStatusChanged(const MobileSignInStatus& status) {
  engine::Debug::Log("MobileServicesManager_OnSignInStatusChanged");
  if (status.Success) return;  // the service now reads the cloud slot
  engine::Debug::Log("Sign in to Google Play failed with status: {}", status.SignInStatus);
  // The local save is the live one from now on.
  _acceptingStartupCloudLoad = false;
  LoadGameStateAndroid();
  markInitialized();
}

void DataRepository::onLoadingCloudSaveEnded(const OnCloudSaveLoadedEventArgs& args) {
  MobileServicesManager_OnLoadingCloudSaveEnded(args.IsCloudSaveCastSuccess, args.SaveDataContainer);
}

void DataRepository::MobileServicesManager_OnLoadingCloudSaveEnded(bool isCloudSaveCastSuccess,
                                                                   std::shared_ptr<::SaveDataContainer> container) {
  engine::Debug::Log("MobileServicesManager_OnLoadingCloudSaveEnded");
  // Only the load of the start and the one after a reset replace the live
  // container; a later sign-in's load must not undo the play since start.
  if (!_acceptingStartupCloudLoad && !_awaitingResetCloudLoad) {
    engine::Debug::Log("A cloud save loaded after start-up was set aside; the live save data stays");
    return;
  }
  // Both flags are used up even when the load failed, so later loads are set aside unless a reset
  // asks for one.
  _acceptingStartupCloudLoad = false;
  _awaitingResetCloudLoad = false;
  markInitialized();
  if (isCloudSaveCastSuccess && container != nullptr) {
    saveDataContainer = std::move(container);
    engine::Debug::Log("Substituted local save with Cloud save");
  } else {
    engine::Debug::Log(
        "Failed to Substitute local data with Cloud save\ne.IsCloudSaveCastSuccess:{}\ne.SaveDataContainer != null:{}",
        isCloudSaveCastSuccess ? "True" : "False", container != nullptr ? "True" : "False");
  }
  // The cloud brings only the save container, so the level container may still be missing.
  // LoadGameStateAndroid replaces both, therefore the save container is put aside first and put
  // back afterwards; if the cloud load failed and there is no live one, the local save stays.
  if (saveDataContainer == nullptr || levelDataContainer == nullptr) {
    std::shared_ptr<::SaveDataContainer> kept = saveDataContainer;
    LoadGameStateAndroid();
    if (kept != nullptr) saveDataContainer = std::move(kept);
  }
}

void DataRepository::markInitialized() { IsInitialized = true; }

void DataRepository::OnDestroy() {
  engine::Debug::Log("Data repository - Destroy()");
  // Staged and queued writes are completed while this object still exists, since reporting a
  // failed one needs its key tables.
  finishPendingWrites();
  waitForBackgroundWrites();
  // Without this the service would go on calling a destroyed object.
  unsubscribeFromMobileServices();
  // A duplicate that Awake removed is not the instance and must not shut the controller down.
  if (Instance() == this && _currentSaveController != nullptr) _currentSaveController->Destroy();
}

void DataRepository::LoadGameStateAndroid() { loadContainers(); }

// The empty name stands for the save container and the label for the level container. Each load
// fills its own list of held records, which later saves write back.
void DataRepository::loadContainers() {
  if (_currentSaveController == nullptr) return;
  saveDataContainer = loadContainer<::SaveDataContainer>("", _heldSaveRecords);
  levelDataContainer = loadContainer<LevelDataContainer>(LevelDataContainer::DataContainerLabel, _heldLevelRecords);
}

// Tries the stored text, then its backup, and at last starts an empty container. A file that
// cannot be read is left untouched. A text that was read but does not parse is copied aside and
// replaced by a good backup, or held if there is none.
template <class Container>
std::shared_ptr<Container> DataRepository::loadContainer(const std::string& subName, std::vector<DamagedRecord>& held) {
  ISaveController& controller = *_currentSaveController;
  const std::string file = controller.GetFullSavePath(subName);
  const std::string name = fileNameOf(file);
  const char* nullMessage = subName.empty() ? " === null saveDataContainer" : " === null levelDataContainer";
  // Forgets what an earlier load found; otherwise its damaged records would be written into the
  // newly loaded container.
  held.clear();
  _heldContainers.erase(subName);
  _unreadableContainers.erase(subName);

  std::string text;
  std::string failure;  // why the stored text is not the container
  bool unreadable = false;
  try {
    text = controller.LoadDataContainer(subName);
  } catch (const SaveFileTooLargeError& e) {
    // Too large a file counts as damaged, not as unreadable: waiting would not help, so it takes
    // the route of copy, backup and reset offer.
    failure = e.what();
  } catch (const std::exception& e) {
    failure = e.what();
    unreadable = true;
  }
  if (unreadable) {
    // Never written over: the game plays on and saves again once the file
    // can be read.
    _unreadableContainers.insert(subName);
    noteUnsavableFile(file);
    engine::Debug::LogError("Progress cannot be saved: {}. Play goes on; saving resumes once the file can be read.",
                            failure);
  }
  if (failure.empty() && !isBlank(text)) {
    ContainerReadResult<Container> read = readContainerText(text, static_cast<const Container*>(nullptr));
    if (read.parsed) {
      noteDefaultedFields(read.defaulted);
      // The text with the unreadable fields is kept beside the file, once.
      if (read.damaged.empty() && !read.defaulted.empty() && !copyKeptOf(file, text)) {
        // Done here only when no record is damaged; with damaged records holdDamagedRecords makes
        // the copy, so the file is not copied twice.
        controller.KeepDamagedDataContainer(subName);
      }
      // The readable records are played with and the damaged ones are held. They are written back
      // with each save, so the next start finds the same damage again; asking damageKeptAlready
      // avoids another copy at every start.
      holdDamagedRecords(subName, file, read.damaged, held, !damageKeptAlready<Container>(file, read.damaged));
      return read.container;
    }
    failure = read.error;
  }

  // The stored text is missing, blank or damaged: its backup.
  std::string backupText;
  try {
    backupText = controller.LoadDataContainerBackup(subName);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("The backup of \"{}\" could not be read: {}", file, e.what());
  }
  // Also reached when the stored text is missing or blank without any error, as after a save that
  // was lost.
  if (!isBlank(backupText)) {
    ContainerReadResult<Container> read = readContainerText(backupText, static_cast<const Container*>(nullptr));
    if (read.parsed) {
      if (!failure.empty()) {
        engine::Debug::LogWarning("\"{}\" could not be loaded ({}); loaded its backup", file, failure);
      } else {
        engine::Debug::LogWarning("\"{}\" holds no save; loaded its backup", file);
      }
      // A file that could not be read may still hold good progress, so the backup is loaded for
      // play but not written over it.
      if (!unreadable) {
        // The damaged text is kept once beside it and the good text goes back
        // in its place, so the next save's backup is the good text.
        if (!failure.empty()) controller.KeepDamagedDataContainer(subName);
        controller.RestoreDataContainerFromBackup(subName);
      }
      noteDefaultedFields(read.defaulted);
      holdDamagedRecords(subName, file, read.damaged, held, false);
      return read.container;
    }
  }

  // With no failure recorded there is simply no save yet, and the empty container is a plain first
  // start without a warning. An unreadable file was already reported above.
  if (!failure.empty() && !unreadable) {
    engine::Debug::LogWarning("EXCEPTION: {}", failure);
    engine::Debug::LogWarning("{}", nullMessage);
    const std::string kept = controller.KeepDamagedDataContainer(subName);
    engine::Debug::LogWarning(
        "\"{}\" and its backup could not be loaded; neither is written over until the reset offer is answered{}", file,
        kept.empty() ? std::string{} : " (a copy is kept as \"" + kept + "\")");
    // From here on writeContainer refuses this container, so the empty one returned below cannot
    // replace the damaged file.
    _heldContainers.insert(subName);
    // The list names what the player is told is lost; a second load must not add the same name
    // again.
    if (std::find(_loadedDataCorruptWithNoRecovery.begin(), _loadedDataCorruptWithNoRecovery.end(), name) ==
        _loadedDataCorruptWithNoRecovery.end()) {
      _loadedDataCorruptWithNoRecovery.push_back(name);
    }
  }
  return std::make_shared<Container>();
}

void DataRepository::noteDefaultedFields(const std::vector<std::pair<std::string, DefaultedField>>& defaulted) {
  for (const auto& [record, field] : defaulted) noteDefaultedField(record, field);
}

// Looks for a copy with exactly this text among the files named after the container: for "a" these
// are "a.damaged-*" in the same folder. A path without a folder has nowhere to look and gives
// false.
bool DataRepository::copyKeptOf(const std::string& file, const std::string& text) const {
  const std::size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return false;
  for (const std::string& copy : engine::Files::GetFiles(file.substr(0, slash), fileNameOf(file) + ".damaged-*")) {
    try {
      if (SaveFiles::Read(copy, SaveFiles::MaxContainerBytes) == text) return true;
    } catch (const std::exception&) {
      // an unreadable copy holds nothing
    }
  }
  return false;
}

// Compares the damaged records and not the whole text, because the rest of the file changes with
// play while held records are written back as they were. One copy has to contain them all: a copy
// with damaged records A and B covers a file damaged in A, but not one damaged in A and C.
template <class Container>
bool DataRepository::damageKeptAlready(const std::string& file, const std::vector<DamagedRecord>& damaged) const {
  if (damaged.empty()) return true;
  const std::size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return false;
  for (const std::string& copy : engine::Files::GetFiles(file.substr(0, slash), fileNameOf(file) + ".damaged-*")) {
    std::optional<std::string> text;
    try {
      text = SaveFiles::Read(copy, SaveFiles::MaxContainerBytes);
    } catch (const std::exception&) {
      // A copy that cannot be read proves nothing, so the search goes on with the next one.
      continue;
    }
    if (!text) continue;
    const ContainerReadResult<Container> read = readContainerText(*text, static_cast<const Container*>(nullptr));
    const bool all = std::all_of(damaged.begin(), damaged.end(), [&](const DamagedRecord& record) {
      return std::any_of(read.damaged.begin(), read.damaged.end(), [&](const DamagedRecord& other) {
        return other.member == record.member && other.key == record.key && other.text == record.text;
      });
    });
    if (all) return true;
  }
  return false;
}

// Reports the damaged records, blocks their keys and moves them into held, from where
// writeContainer puts them back into the file. The list passed in is used up by this.
void DataRepository::holdDamagedRecords(const std::string& subName, const std::string& file,
                                        std::vector<DamagedRecord>& damaged, std::vector<DamagedRecord>& held,
                                        bool keepCopy) {
  if (damaged.empty()) return;
  // One copy of the whole file serves all its damaged records, so it is made before the loop.
  const std::string kept = keepCopy ? _currentSaveController->KeepDamagedDataContainer(subName) : std::string{};
  for (DamagedRecord& record : damaged) {
    engine::Debug::LogWarning(
        "\"{}\": the record \"{}\" of \"{}\" could not be read ({}); it is kept as it is until the reset offer is "
        "answered{}",
        file, record.key, record.member, record.error,
        kept.empty() ? std::string{} : " (a copy of the file is kept as \"" + kept + "\")");
    if (std::find(_loadedDataCorruptWithNoRecovery.begin(), _loadedDataCorruptWithNoRecovery.end(), record.key) ==
        _loadedDataCorruptWithNoRecovery.end()) {
      _loadedDataCorruptWithNoRecovery.push_back(record.key);
    }
    // Makes the record's own saves fail until the reset offer is answered, so that new progress
    // does not replace the damaged text.
    _heldKeys.insert(record.key);
    // Must stay last in the loop, as the moved-from record no longer has a usable key.
    held.push_back(std::move(record));
  }
}

// False means that nothing was written: the container is held, its file still cannot be read, or
// the controller failed. The callers tell the first two apart by looking in the two sets, since
// those were reported earlier.
template <class Container>
bool DataRepository::writeContainer(const Container& container, const std::string& subName,
                                    const std::vector<DamagedRecord>& held) {
  ISaveController& controller = *_currentSaveController;
  if (_heldContainers.count(subName) != 0) {
    // Saves are triggered again and again during play, so the refusal is logged once per
    // container.
    if (_toldHeldContainers.insert(subName).second) {
      engine::Debug::LogWarning("Not saving \"{}\": it is kept until the reset offer is answered",
                                controller.GetFullSavePath(subName));
    }
    return false;
  }
  if (_unreadableContainers.count(subName) != 0) {
    if (!controller.IsDataContainerReadable(subName)) return false;  // the player was told at start-up
    // The file can be read again, so the block is lifted and this same call goes on to save.
    _unreadableContainers.erase(subName);
    engine::Debug::Log("\"{}\" can be read again; saving resumes", controller.GetFullSavePath(subName));
  }
  // The held records go into the text beside the live ones; leaving them out would delete them
  // from the file with the first save.
  const std::string json = SaveContainerReader::Write(container, held);
  return controller.SaveDataContainer(json, subName);
}

// Awake leaves this process's own temporary files alone; a reset includes them, after it has
// finished the writes they belong to.
void DataRepository::removeStaleTemporaryFiles(bool includeOwn) const {
  const std::string root = engine::Paths::persistentDataPath();
  if (root.empty()) return;
  const int removed = SaveFiles::RemoveStaleTemporaryFiles(root, includeOwn);
  if (removed > 0) engine::Debug::Log("Removed {} temporary files of unfinished saves", removed);
}

// Applies to container mode, where changes gather in memory and need a moment to be written. In
// file mode no listener is added.
void DataRepository::Initialize() {
  if (!IsUsingContainerMode()) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto save = engine::Delegate<void()>::Bind(this, &DataRepository::onSaveTrigger);
  for (const char* name : {GlobalEvents::PlayerKilled, GlobalEvents::LevelDefeated, GlobalEvents::ExitingToMainMenu,
                           GlobalEvents::ArenaLiftPassedHalfwayPoint}) {
    events->RemoveEventListener(name, save);  // the bus may have outlived the last start
    events->AddEventListener(name, save);
  }
}

bool DataRepository::SaveDataContainer() {
  if (saveDataContainer == nullptr || _currentSaveController == nullptr) return true;
  if (!(saveDataContainer->LastUpdateTime() > _currentSaveController->LastSaveTime(""))) return true;
  if (!writeContainer(*saveDataContainer, "", _heldSaveRecords)) {
    // These two refusals were reported when they began, so repeating them at each save would only
    // fill the log.
    if (_heldContainers.count("") != 0 || _unreadableContainers.count("") != 0) return false;  // told already
    engine::Debug::LogWarning("CANT SAVE DATA: the save container \"{}\" was not written",
                              _currentSaveController->GetFullSavePath(""));
    return false;
  }
  return true;
}

// Follows the same steps as SaveDataContainer, but an exception from writing is logged here and
// turned into false.
bool DataRepository::SaveLevelData() {
  if (levelDataContainer == nullptr || _currentSaveController == nullptr) return true;
  if (!(levelDataContainer->LastUpdateTime() >
        _currentSaveController->LastSaveTime(LevelDataContainer::DataContainerLabel))) {
    return true;
  }
  const std::string label = LevelDataContainer::DataContainerLabel;
  try {
    if (writeContainer(*levelDataContainer, label, _heldLevelRecords)) return true;
    if (_heldContainers.count(label) != 0 || _unreadableContainers.count(label) != 0) return false;  // told already
    engine::Debug::LogError("CANT SAVE DATA: the level container \"{}\" was not written",
                            _currentSaveController->GetFullSavePath(label));
  } catch (const std::exception& e) {
    engine::Debug::LogError("CANT SAVE DATA: the level container \"{}\": {}",
                            _currentSaveController->GetFullSavePath(label), e.what());
  }
  return false;
}

// In file mode the text is written as it comes, without being parsed. In container mode it must
// deserialize as a level first, and the call changes only the container in memory. A bad key,
// malformed text or a failed write gives false and a log entry.
bool DataRepository::AddLevelEditorLevelDataJsonString(const std::string& json, const std::string& filePath) {
  try {
    if (!IsUsingContainerMode()) {
      const std::string fullPath = GetFullPath(filePath);
      EnsureDirectoryForFileCreated(fullPath);
      engine::Files::WriteAllText(fullPath, json);
      return true;
    }
    if (!levelDataContainer) levelDataContainer = std::make_shared<LevelDataContainer>();
    levelDataContainer->SetLevelEditorLevelData(filePath,
                                                JsonMapping::Deserialize<LevelEditorLevelData>(json, GetSettings()));
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogError("Error level editor. \"{}\" was not stored: {}", filePath, e.what());
    return false;
  }
}

// A signed-in Android player resets through the cloud service and returns early, without touching
// local files. Otherwise files, backups and preferences are deleted, and container mode then
// writes a fresh save container.
void DataRepository::ResetAllSaveData() {
  if (GameVersionManager::IsAndroidBuild() && IsUsingContainerMode() && !MobileServicesManager::IsForceNull() &&
      MobileServicesManager::Implementation().IsAuthenticated()) {
    IMobileSavingManager& saving = MobileServicesManager::Implementation().Saving();
    // Set before the call, so that the load which answers the reset is accepted even if it ends
    // during ResetGameData.
    _awaitingResetCloudLoad = true;
    saving.ResetGameData(*this, CloudSaveSlot);
    saveDataContainer = saving.LastLoadedSaveDataContainer();
    // Keeps the live container from being null until that load ends.
    if (saveDataContainer == nullptr) saveDataContainer = std::make_shared<::SaveDataContainer>();
    _heldKeys.clear();
    _keepBackupKeys.clear();
    return;
  }
  finishAllWrites();  // a write landing after the reset would bring old data back
  const std::string root = GetRootDataPath(false);
  engine::Files::DeleteMatching(root, "*.json");
  // Backups go as well, or restoreFromBackup could bring the old records back.
  engine::Files::DeleteMatching(root, "*.json.bak");
  // Clears the preferences altogether, not just those tied to progress.
  engine::Preferences::DeleteAll();
  engine::Preferences::Save();
  removeStaleTemporaryFiles(true);
  // The files that these marks protected are gone, so new saves must not be refused because of
  // them.
  _heldKeys.clear();
  _keepBackupKeys.clear();
  _unreadableRecordKeys.clear();
  _heldContainers.clear();
  _heldSaveRecords.clear();
  // On phones the records live in the save container, not in the data root:
  // a reset there starts a fresh container and writes it at once. The level
  // container holds the level editor's levels and stays, as their folders do
  // in file mode.
  if (IsUsingContainerMode() && _currentSaveController != nullptr) {
    saveDataContainer = std::make_shared<::SaveDataContainer>();
    // Without this, later saves would still be checked against the state of the old file.
    _unreadableContainers.erase("");
    // Goes straight to the controller: the repository's own SaveDataContainer compares change
    // times, and a fresh container that nothing has stamped could be skipped as unchanged.
    if (!_currentSaveController->SaveDataContainer(
            JsonMapping::Serialize(*saveDataContainer, JsonSettings::Untyped(true)), "")) {
      engine::Debug::LogError("CANT SAVE DATA: the reset save container was not written");
    }
  }
}

std::string DataRepository::GetFullSavePath(const std::string& fileName) const {
  return _currentSaveController != nullptr ? _currentSaveController->GetFullSavePath(fileName) : std::string{};
}

void DataRepository::restoreFromBackup(const std::string& fullPath) {
  try {
    // Written without making a backup, because that would replace the good ".bak" with the damaged
    // text it is meant to repair.
    SaveFiles::Write(fullPath, engine::Files::ReadAllText(fullPath + ".bak"), false);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Could not put the backup of \"{}\" back: {}", fullPath, e.what());
  }
}

std::string DataRepository::keepDamagedCopy(const std::string& fullPath) {
  try {
    return SaveFiles::KeepDamagedCopy(fullPath);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Could not keep a copy of the damaged \"{}\": {}", fullPath, e.what());
    // An empty name tells the caller that there is no copy; the failure is not passed on, so
    // loading can continue.
    return {};
  }
}

// Batches may be nested: the depth lives in the repository, and writeRecordText stages its texts
// while it is above zero. A null repository makes the batch do nothing.
DataRepository::SaveBatch::SaveBatch(DataRepository* repository) : _repository(repository) {
  if (_repository != nullptr) ++_repository->_batchDepth;
}

// Closes a batch whose owner left early. The list of failed keys is lost this way, so a caller
// that needs it calls Finish itself.
DataRepository::SaveBatch::~SaveBatch() { (void)Finish(); }

std::vector<std::string> DataRepository::SaveBatch::Finish() {
  if (_repository == nullptr) return {};
  // Clearing the pointer makes a second Finish, such as the destructor's, return at once and not
  // lower the depth twice.
  DataRepository* repository = std::exchange(_repository, nullptr);
  // With two nested batches the inner one lowers the depth from 2 to 1 and returns an empty list;
  // the outer one reaches 0, writes everything that was staged and gets all the failed keys.
  if (--repository->_batchDepth > 0) return {};
  repository->finishPendingWrites();
  // Hands the list out and leaves an empty one behind, so the next batch does not report these
  // keys again.
  return std::exchange(repository->_unfinishedKeys, {});
}
