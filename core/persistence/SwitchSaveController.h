#pragma once
// The Switch save back end: stores nothing here (the console's save service
// is not part of this build); it only meets the controller interface.

#include <string>

#include "core/persistence/ISaveController.h"
#include "engine/Log.h"
#include "engine/core/Behaviour.h"

class SwitchSaveController : public engine::Behaviour, public ISaveController {
 public:
  static constexpr const char* MountName = "Vornak";
  static constexpr long long _saveDataSize = 33554432;

  void Initialize() { engine::Debug::Log("[switch ] OnNoSaveDataFound test listener added"); }
  void Destroy() override {}
  bool SaveDataContainer(const std::string&, const std::string&) override {
    engine::Debug::Log("[NSwitch Save] switch SaveDataContainer");
    return false;
  }
  std::string LoadDataContainer(const std::string&) override { return {}; }
  float LastSaveTime() const override { return 0.0f; }
  float LastSaveTime(const std::string&) const override { return 0.0f; }
  std::string GetFullSavePath(const std::string& fileName) const override {
    return std::string(MountName) + ":/" + (fileName.empty() ? "saveVornak" : fileName);
  }
};
