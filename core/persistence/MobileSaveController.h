#pragma once
// The Android save back end: the save container goes to the cloud slot when
// the player is signed in to the mobile games service, else to the local file
// "saveVornak"; the level container always goes to the local file
// "levelData". Local files live in the persistent data folder (its
// "experimentalbranch" sub-folder on the experimental branch) and are written
// atomically; each write keeps the previous file as "<name>.bak". A local
// file above the size limit (SaveFiles::MaxContainerBytes) is refused.

#include <map>
#include <string>

#include "core/persistence/ISaveController.h"
#include "engine/core/Behaviour.h"

class MobileSaveController : public engine::Behaviour, public ISaveController {
 public:
  static constexpr const char* MAIN_SAVE_DATA_FILE = "saveVornak";
  static constexpr const char* CloudSaveSlot = "vornak_save";

  void Destroy() override {}
  bool SaveDataContainer(const std::string& json, const std::string& saveSubName) override;
  std::string LoadDataContainer(const std::string& saveSubName) override;
  float LastSaveTime() const override { return _lastSaveTime; }
  float LastSaveTime(const std::string& saveSubName) const override;
  std::string GetFullSavePath(const std::string& fileName) const override;
  std::string LoadDataContainerBackup(const std::string& saveSubName) override;
  bool RestoreDataContainerFromBackup(const std::string& saveSubName) override;
  std::string KeepDamagedDataContainer(const std::string& saveSubName) override;
  bool IsDataContainerReadable(const std::string& saveSubName) const override;

  // The folder of the local files.
  static std::string LocalStorageFolder();

 private:
  std::string readLocal(const std::string& saveSubName) const;
  bool writeLocal(const std::string& json, const std::string& saveSubName);
  bool saveToCloud(const std::string& json);

  float _lastSaveTime = 0.0f;
  std::map<std::string, float> _lastSaveTimes;
};
