#pragma once
// The PS4 save back end: stores nothing here (the console's save service is
// not part of this build); it only meets the controller interface.

#include <string>

#include "core/persistence/ISaveController.h"
#include "engine/core/Behaviour.h"

class PS4SaveController : public engine::Behaviour, public ISaveController {
 public:
  static constexpr int _kSaveDataMaxSize = 65536;
  static constexpr const char* _saveDataPath = "autoSaveData";

  void Initialize() {}
  void Destroy() override {}
  bool SaveDataContainer(const std::string&, const std::string&) override { return false; }
  std::string LoadDataContainer(const std::string&) override { return {}; }
  float LastSaveTime() const override { return 0.0f; }
  float LastSaveTime(const std::string&) const override { return 0.0f; }
  std::string GetFullSavePath(const std::string& fileName) const override {
    return fileName.empty() ? _saveDataPath : fileName;
  }
};
