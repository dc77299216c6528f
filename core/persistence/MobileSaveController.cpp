/*
 * Moves save text between the cloud slot and local files, with the sub-name choosing the route. An
 * empty sub-name means the main save, which tries the cloud first when the player is signed in; a
 * named container goes straight to its local file. The cloud service takes container objects, so
 * text is parsed on the way out and serialized again on the way in. A load that gets nothing from
 * the cloud falls back to the local file, while a cloud save that fails is reported as failed and
 * writes nothing locally.
 */
#include "core/persistence/MobileSaveController.h"

#include <exception>

#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/SaveDataContainer.h"
#include "core/persistence/SaveFiles.h"
#include "core/util/StringUtils.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/core/Time.h"
#include "platform/MobileServicesManager.h"

namespace {

bool isSignedIn() { return MobileServicesManager::Implementation().IsAuthenticated(); }

}  // namespace

std::string MobileSaveController::LocalStorageFolder() {
  const std::string root = engine::Paths::persistentDataPath();
  return ExperimentalBranchManager::IsExperimentalBranchBuild() ? root + "/experimentalbranch" : root;
}

// An empty name becomes the main save file, so "levelData" on an experimental build gives
// "experimentalbranch/levelData" under the root, and "" gives "saveVornak" there.
std::string MobileSaveController::GetFullSavePath(const std::string& fileName) const {
  return engine::Paths::Combine(LocalStorageFolder(), fileName.empty() ? MAIN_SAVE_DATA_FILE : fileName);
}

// The main save's time is kept under the empty key, not under its file name. A name not saved
// since this object was made gives 0.
float MobileSaveController::LastSaveTime(const std::string& saveSubName) const {
  const auto found = _lastSaveTimes.find(saveSubName);
  return found == _lastSaveTimes.end() ? 0.0f : found->second;
}

// A file that yields no value comes back as an empty string, but an exception from the read passes
// on to the caller.
std::string MobileSaveController::readLocal(const std::string& saveSubName) const {
  engine::Files::CreateDirectory(LocalStorageFolder());
  return SaveFiles::Read(GetFullSavePath(saveSubName), SaveFiles::MaxContainerBytes).value_or(std::string{});
}

bool MobileSaveController::writeLocal(const std::string& json, const std::string& saveSubName) {
  const std::string path = GetFullSavePath(saveSubName);
  try {
    // Inside the try, so a folder that cannot be created also ends as a logged false.
    engine::Files::CreateDirectory(LocalStorageFolder());
    SaveFiles::Write(path, json, true);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Could not write save data \"{}\": {}", path, e.what());
    return false;
  }
  return true;
}

std::string MobileSaveController::LoadDataContainerBackup(const std::string& saveSubName) {
  return SaveFiles::Read(GetFullSavePath(saveSubName) + ".bak", SaveFiles::MaxContainerBytes).value_or(std::string{});
}

bool MobileSaveController::RestoreDataContainerFromBackup(const std::string& saveSubName) {
  const std::string path = GetFullSavePath(saveSubName);
  try {
    const std::optional<std::string> backup = SaveFiles::Read(path + ".bak", SaveFiles::MaxContainerBytes);
    if (!backup) return false;
    // The flag is false here, unlike in writeLocal, so that the file being replaced does not take
    // the place of the backup just read.
    SaveFiles::Write(path, *backup, false);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Could not put the backup of \"{}\" back: {}", path, e.what());
    return false;
  }
  return true;
}

std::string MobileSaveController::KeepDamagedDataContainer(const std::string& saveSubName) {
  try {
    return SaveFiles::KeepDamagedCopy(GetFullSavePath(saveSubName));
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Could not keep a copy of the damaged \"{}\": {}", GetFullSavePath(saveSubName),
                              e.what());
    return {};
  }
}

// Only an exception counts as unreadable: a read that returns no value still gives true. The limit
// is the largest possible, so size alone does not fail the check.
bool MobileSaveController::IsDataContainerReadable(const std::string& saveSubName) const {
  try {
    (void)SaveFiles::Read(GetFullSavePath(saveSubName), UINT64_MAX);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string MobileSaveController::LoadDataContainer(const std::string& saveSubName) {
  if (saveSubName.empty()) {
    if (isSignedIn()) {
      std::shared_ptr<::SaveDataContainer> cloud;
      if (MobileServicesManager::Implementation().Saving().TryLoadGame(cloud, CloudSaveSlot) && cloud != nullptr) {
        engine::Debug::Log(StringUtils::AddColor("SaveData loaded through MobileServices", engine::Color::green()));
        return JsonMapping::Serialize(*cloud, JsonSettings::Untyped(true));
      }
      engine::Debug::Log(StringUtils::AddColor(
          "LoadDataContainer saveSubName:[" + saveSubName +
              "] MobileServicesManager.Instance.Saving.TryLoadGame returned false, loading local data",
          engine::Color::red()));
    } else {
      engine::Debug::Log(StringUtils::AddColor("LoadDataContainer saveSubName:[" + saveSubName +
                                                   "] but MobileServicesManager.Instance.IsAuthenticated is false",
                                               engine::Color::red()));
    }
  }
  return readLocal(saveSubName);
}

// True means the text was parsed and the container handed to the service.
bool MobileSaveController::saveToCloud(const std::string& json) {
  engine::Debug::Log("User is authenticated, saving game data through corresponding mobile services");
  ::SaveDataContainer container;
  try {
    if (!json.empty()) JsonMapping::DeserializeInto(json, container, JsonSettings::Untyped());
  } catch (const std::exception& e) {
    // Nothing goes to the slot: a fresh container there would replace the
    // player's cloud progress.
    engine::Debug::LogWarning("EXCEPTION: {}", e.what());
    engine::Debug::LogWarning(" === null Saves");
    return false;
  }
  MobileServicesManager::Implementation().Saving().SaveGame(container, CloudSaveSlot);
  return true;
}

bool MobileSaveController::SaveDataContainer(const std::string& json, const std::string& saveSubName) {
  if (saveSubName.empty() && isSignedIn()) {
    if (!saveToCloud(json)) return false;
    // Times change only after a save succeeds. With "levelData" saved at 12 and the main save at
    // 30, the overall time is 30 while "levelData" still reports 12.
    _lastSaveTime = engine::Time::time();
    _lastSaveTimes[saveSubName] = _lastSaveTime;
    return true;
  }
  // Named containers are local by design, so only the main save logs this notice.
  if (saveSubName.empty()) {
    engine::Debug::LogWarning(
        StringUtils::AddColor("User is not authenticated, saving game data to local storage", engine::Color::red()));
  }
  if (!writeLocal(json, saveSubName)) return false;
  _lastSaveTime = engine::Time::time();
  _lastSaveTimes[saveSubName] = _lastSaveTime;
  return true;
}
