#include "core/persistence/MobileSaveController.h"

#include <exception>

#include "core/persistence/ExperimentalBranchManager.h"
#include "core/util/StringUtils.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/core/Time.h"
#include "platform/MobileServicesManager.h"

namespace {

bool isSignedIn() {
  const MobileServicesManager* services = MobileServicesManager::Instance();
  return services != nullptr && services->IsAuthenticated();
}

}  // namespace

std::string MobileSaveController::LocalStorageFolder() {
  const std::string root = engine::Paths::persistentDataPath();
  return ExperimentalBranchManager::IsExperimentalBranchBuild() ? root + "/experimentalbranch" : root;
}

std::string MobileSaveController::GetFullSavePath(const std::string& fileName) const {
  return engine::Paths::Combine(LocalStorageFolder(), fileName.empty() ? MAIN_SAVE_DATA_FILE : fileName);
}

float MobileSaveController::LastSaveTime(const std::string& saveSubName) const {
  const auto found = _lastSaveTimes.find(saveSubName);
  return found == _lastSaveTimes.end() ? 0.0f : found->second;
}

std::string MobileSaveController::readLocal(const std::string& saveSubName) const {
  engine::Files::CreateDirectory(LocalStorageFolder());
  const std::string path = GetFullSavePath(saveSubName);
  if (!engine::Files::Exists(path)) return {};
  return engine::Files::ReadAllText(path);
}

bool MobileSaveController::writeLocal(const std::string& json, const std::string& saveSubName) {
  try {
    engine::Files::CreateDirectory(LocalStorageFolder());
    engine::Files::WriteAllText(GetFullSavePath(saveSubName), json);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Could not write save data \"{}\": {}", saveSubName, e.what());
    return false;
  }
  return true;
}

std::string MobileSaveController::LoadDataContainer(const std::string& saveSubName) {
  if (saveSubName.empty()) {
    if (isSignedIn()) {
      // The cloud slot is read by the mobile games service; without one the
      // local copy is the save.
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

bool MobileSaveController::SaveDataContainer(const std::string& json, const std::string& saveSubName) {
  if (saveSubName.empty() && !isSignedIn()) {
    engine::Debug::LogWarning(
        StringUtils::AddColor("User is not authenticated, saving game data to local storage", engine::Color::red()));
  }
  if (!writeLocal(json, saveSubName)) return false;
  _lastSaveTime = engine::Time::time();
  _lastSaveTimes[saveSubName] = _lastSaveTime;
  return true;
}
