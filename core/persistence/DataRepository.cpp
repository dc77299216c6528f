#include "core/persistence/DataRepository.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/MobileSaveController.h"
#include "core/persistence/PS4SaveController.h"
#include "core/persistence/SwitchSaveController.h"
#include "core/persistence/XBoxOneSaveController.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "input/InputMapControllerEventImplementation.h"
#include "platform/MobileServicesManager.h"

namespace {

// Keeps the current file as the backup without copying its bytes: a second
// name for the same (already synced) file replaces the old backup at once.
// The new text is then written to a fresh file renamed over the key's name,
// so the backup is never touched by it. Falls back to a copy where the file
// system has no hard links.
void keepAsBackup(const std::string& fullPath, const std::string& backupPath) {
  std::error_code error;
  const std::string linkPath = backupPath + ".tmp";
  std::filesystem::remove(linkPath, error);
  std::filesystem::create_hard_link(fullPath, linkPath, error);
  if (!error) std::filesystem::rename(linkPath, backupPath, error);
  if (!error) return;
  std::filesystem::remove(linkPath, error);
  engine::Files::WriteAllText(backupPath, engine::Files::ReadAllText(fullPath));
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.'; }

template <class Container>
std::shared_ptr<Container> parseContainer(const std::string& text, const JsonSettings& settings,
                                          const char* nullMessage) {
  auto container = std::make_shared<Container>();
  if (text.empty()) return container;
  try {
    JsonMapping::DeserializeInto(text, *container, settings);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("EXCEPTION: {}", e.what());
    engine::Debug::LogWarning("{}", nullMessage);
    container = std::make_shared<Container>();
  }
  return container;
}

}  // namespace

bool DataRepository::IsUsingContainerMode() {
  if (_forcedContainerMode) return *_forcedContainerMode;
  return GameVersionManager::IsConsoleOrMobileBuild() && !GameVersionManager::IsEngineEditor();
}

bool DataRepository::IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), isNameChar);
}

bool DataRepository::IsValidRecordKey(const std::string& key) {
  if (key.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = key.find('/', start);
    if (!IsPlainName(key.substr(start, slash == std::string::npos ? std::string::npos : slash - start))) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

std::string DataRepository::GetRootDataPath(bool isUsingResourcesFolder) {
  if (isUsingResourcesFolder) return engine::Paths::dataPath() + "/Resources/Data";
  const std::string persistent = engine::Paths::persistentDataPath();
  const bool experimental = ExperimentalBranchManager::IsExperimentalBranchBuild();
  if (GameVersionManager::IsMobileBuild())
    return persistent + (experimental ? "/mobile-experimentalbranch" : "/mobile");
  return experimental ? persistent + "/experimentalbranch" : persistent;
}

std::string DataRepository::GetFullPath(const std::string& fileName, bool useResourcesFolder) {
  if (GameVersionManager::IsSwitchBuild() && !GameVersionManager::IsEngineEditor()) return {};
  if (!IsValidRecordKey(fileName)) {
    throw InvalidRecordKeyError("Refused record key \"" + fileName +
                                "\": only letters, digits, '-', '_' and '.' between '/' are allowed");
  }
  return GetRootDataPath(useResourcesFolder) + "/" + fileName + (fileName.ends_with(".json") ? "" : ".json");
}

void DataRepository::EnsureDirectoryForFileCreated(const std::string& fullPath) {
  const std::size_t slash = fullPath.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = fullPath.substr(0, slash);
  if (!engine::Files::CreateDirectory(folder)) throw engine::FileError(folder, "the folder could not be created");
}

bool DataRepository::FileExists(const std::string& fileName) {
  try {
    return engine::Files::Exists(GetFullPath(fileName));
  } catch (const InvalidRecordKeyError&) {
    return false;
  }
}

const JsonSettings& DataRepository::GetSettings() {
  static const JsonSettings settings = JsonSettings::Typed();
  return settings;
}

bool DataRepository::writeRecordText(const std::string& fileName, const std::string& fullPath, const std::string& json,
                                     bool writeBackup) {
  if (_heldKeys.count(fileName) != 0) {
    engine::Debug::LogWarning("Not saving \"{}\": its unreadable files are kept until the reset offer is answered",
                              fileName);
    return false;
  }
  try {
    EnsureDirectoryForFileCreated(fullPath);
    const bool keepBackup = _keepBackupKeys.erase(fileName) != 0;
    if (writeBackup && !keepBackup && engine::Files::Exists(fullPath)) {
      keepAsBackup(fullPath, fullPath + ".bak");
    }
    engine::Files::WriteAllText(fullPath, json);
  } catch (const std::exception& e) {
    // A warning, once until the key saves again: the owner retries on its
    // next save and the game goes on.
    if (_failingKeys.insert(fileName).second) {
      engine::Debug::LogWarning("Could not save \"{}\": {}", fileName, e.what());
    }
    return false;
  }
  _failingKeys.erase(fileName);
  return true;
}

void DataRepository::reportLoadFailure(const std::string& key, const std::string& path, const std::exception& e,
                                       const std::string& text) {
  const std::runtime_error named("Could not load \"" + key + "\" from " + path + ": " + e.what());
  if (ErrorManager* errors = ErrorManager::Instance()) {
    errors->LogExceptionWithoutPausingGame(named, text, false);
  } else {
    engine::Debug::LogWarning("{}", named.what());
  }
}

void DataRepository::OnSaveDataResetAnswered(bool resetAccepted) {
  if (!resetAccepted) _keepBackupKeys.insert(_heldKeys.begin(), _heldKeys.end());
  _heldKeys.clear();
}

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
  IsInitialized = false;
  auto* input = gameObject()->AddComponent<InputMapControllerEventImplementation>();

  if (!IsUsingContainerMode()) {
    markInitialized();
    input->SetAndRefreshMainPlayer();
    return;
  }
  engine::Debug::Log("Loading ConsoleOrMobileBuild version");
  gameObject()->transform()->SetParent(nullptr);
  engine::DontDestroyOnLoad(gameObject());
  if (GameVersionManager::IsAndroidBuild()) {
    _currentSaveController = gameObject()->AddComponent<MobileSaveController>();
    engine::Debug::Log("Load Android platform.");
    if (MobileServicesManager::IsForceNull()) {
      LoadGameStateAndroid();
      markInitialized();
    } else {
      subscribeToMobileServices();
      if (MobileServicesManager::Implementation().IsAuthenticated()) {
        engine::Debug::Log("MobileServicesManager is IsAuthenticated, setting events");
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
    controller->SetDataRepository(this);
    return;
  }
  if (GameVersionManager::IsPS4Build()) return;
  engine::Debug::LogError("Unkown platform. Saves can not be Loaded");
}

void DataRepository::subscribeToMobileServices() {
  IMobileServices& services = MobileServicesManager::Implementation();
  services.OnSignInStatusChanged.AddListener(engine::Delegate<void(const MobileSignInStatus&)>::Bind(
      this, &DataRepository::MobileServicesManager_OnSignInStatusChanged));
  services.Saving().OnLoadingCloudSaveEnded.AddListener(
      engine::Delegate<void(const OnCloudSaveLoadedEventArgs&)>::Bind(this, &DataRepository::onLoadingCloudSaveEnded));
  _subscribedToMobileServices = true;
}

void DataRepository::unsubscribeFromMobileServices() {
  if (!_subscribedToMobileServices) return;
  _subscribedToMobileServices = false;
  IMobileServices& services = MobileServicesManager::Implementation();
  services.OnSignInStatusChanged.RemoveListener(engine::Delegate<void(const MobileSignInStatus&)>::Bind(
      this, &DataRepository::MobileServicesManager_OnSignInStatusChanged));
  services.Saving().OnLoadingCloudSaveEnded.RemoveListener(
      engine::Delegate<void(const OnCloudSaveLoadedEventArgs&)>::Bind(this, &DataRepository::onLoadingCloudSaveEnded));
}

void DataRepository::MobileServicesManager_OnSignInStatusChanged(const MobileSignInStatus& status) {
  engine::Debug::Log("MobileServicesManager_OnSignInStatusChanged");
  if (status.Success) return;  // the service now reads the cloud slot
  engine::Debug::Log("Sign in to Google Play failed with status: {}", status.SignInStatus);
  LoadGameStateAndroid();
  markInitialized();
}

void DataRepository::onLoadingCloudSaveEnded(const OnCloudSaveLoadedEventArgs& args) {
  MobileServicesManager_OnLoadingCloudSaveEnded(args.IsCloudSaveCastSuccess, args.SaveDataContainer);
}

void DataRepository::MobileServicesManager_OnLoadingCloudSaveEnded(bool isCloudSaveCastSuccess,
                                                                   std::shared_ptr<::SaveDataContainer> container) {
  engine::Debug::Log("MobileServicesManager_OnLoadingCloudSaveEnded");
  markInitialized();
  if (isCloudSaveCastSuccess && container != nullptr) {
    saveDataContainer = std::move(container);
    engine::Debug::Log("Substituted local save with Cloud save");
  } else {
    engine::Debug::Log(
        "Failed to Substitute local data with Cloud save\ne.IsCloudSaveCastSuccess:{}\ne.SaveDataContainer != null:{}",
        isCloudSaveCastSuccess ? "True" : "False", container != nullptr ? "True" : "False");
  }
  if (saveDataContainer == nullptr || levelDataContainer == nullptr) {
    std::shared_ptr<::SaveDataContainer> kept = saveDataContainer;
    LoadGameStateAndroid();
    if (kept != nullptr) saveDataContainer = std::move(kept);
  }
}

void DataRepository::markInitialized() { IsInitialized = true; }

void DataRepository::OnDestroy() {
  engine::Debug::Log("Data repository - Destroy()");
  unsubscribeFromMobileServices();
  if (Instance() == this && _currentSaveController != nullptr) _currentSaveController->Destroy();
}

void DataRepository::LoadGameStateAndroid() { loadContainers(); }

void DataRepository::loadContainers() {
  if (_currentSaveController == nullptr) return;
  std::string saveText;
  std::string levelText;
  try {
    saveText = _currentSaveController->LoadDataContainer("");
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("EXCEPTION: {}", e.what());
  }
  try {
    levelText = _currentSaveController->LoadDataContainer(LevelDataContainer::DataContainerLabel);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("EXCEPTION: {}", e.what());
  }
  saveDataContainer =
      parseContainer<::SaveDataContainer>(saveText, JsonSettings::Untyped(), " === null saveDataContainer");
  levelDataContainer = parseContainer<LevelDataContainer>(levelText, GetSettings(), " === null levelDataContainer");
}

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
  const std::string json = JsonMapping::Serialize(*saveDataContainer, JsonSettings::Untyped(true));
  if (!_currentSaveController->SaveDataContainer(json, "")) {
    engine::Debug::LogWarning("CANT SAVE DATA: the save container \"{}\" was not written",
                              _currentSaveController->GetFullSavePath(""));
    return false;
  }
  return true;
}

bool DataRepository::SaveLevelData() {
  if (levelDataContainer == nullptr || _currentSaveController == nullptr) return true;
  if (!(levelDataContainer->LastUpdateTime() >
        _currentSaveController->LastSaveTime(LevelDataContainer::DataContainerLabel))) {
    return true;
  }
  const std::string label = LevelDataContainer::DataContainerLabel;
  try {
    const std::string json = JsonMapping::Serialize(*levelDataContainer, JsonSettings::Typed(true));
    if (_currentSaveController->SaveDataContainer(json, label)) return true;
    engine::Debug::LogError("CANT SAVE DATA: the level container \"{}\" was not written",
                            _currentSaveController->GetFullSavePath(label));
  } catch (const std::exception& e) {
    engine::Debug::LogError("CANT SAVE DATA: the level container \"{}\": {}",
                            _currentSaveController->GetFullSavePath(label), e.what());
  }
  return false;
}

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

void DataRepository::ResetAllSaveData() {
  if (GameVersionManager::IsAndroidBuild() && IsUsingContainerMode() && !MobileServicesManager::IsForceNull() &&
      MobileServicesManager::Implementation().IsAuthenticated()) {
    IMobileSavingManager& saving = MobileServicesManager::Implementation().Saving();
    saving.ResetGameData(*this, CloudSaveSlot);
    saveDataContainer = saving.LastLoadedSaveDataContainer();
    if (saveDataContainer == nullptr) saveDataContainer = std::make_shared<::SaveDataContainer>();
    _heldKeys.clear();
    _keepBackupKeys.clear();
    return;
  }
  const std::string root = GetRootDataPath(false);
  engine::Files::DeleteMatching(root, "*.json");
  engine::Files::DeleteMatching(root, "*.json.bak");
  engine::Preferences::DeleteAll();
  engine::Preferences::Save();
  _heldKeys.clear();
  _keepBackupKeys.clear();
  // On phones the records live in the save container, not in the data root:
  // a reset there starts a fresh container and writes it at once. The level
  // container holds the level editor's levels and stays, as their folders do
  // in file mode.
  if (IsUsingContainerMode() && _currentSaveController != nullptr) {
    saveDataContainer = std::make_shared<::SaveDataContainer>();
    if (!_currentSaveController->SaveDataContainer(
            JsonMapping::Serialize(*saveDataContainer, JsonSettings::Untyped(true)), "")) {
      engine::Debug::LogError("CANT SAVE DATA: the reset save container was not written");
    }
  }
}

std::string DataRepository::GetFullSavePath(const std::string& fileName) const {
  return _currentSaveController != nullptr ? _currentSaveController->GetFullSavePath(fileName) : std::string{};
}
