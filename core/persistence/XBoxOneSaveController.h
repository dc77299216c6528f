#pragma once
// The Xbox One save back end: stores nothing here (the console's save
// service is not part of this build); it only meets the controller interface.

#include <climits>
#include <string>

#include "core/persistence/ISaveController.h"
#include "engine/Log.h"
#include "engine/core/Behaviour.h"

class DataRepository;

class XBoxOneSaveController : public engine::Behaviour, public ISaveController {
 public:
  int CurrentUserId() const { return _currentUserId; }
  void SetDataRepository(DataRepository* repository) { _repository = repository; }
  void Destroy() override {}
  bool SaveDataContainer(const std::string&, const std::string&) override { return false; }
  std::string LoadDataContainer(const std::string&) override {
    engine::Debug::LogWarning("UnusableOnThisPlatform");
    return {};
  }
  float LastSaveTime() const override { return 0.0f; }
  float LastSaveTime(const std::string&) const override { return 0.0f; }
  std::string GetFullSavePath(const std::string&) const override { return {}; }

 private:
  int _currentUserId = INT_MIN;
  DataRepository* _repository = nullptr;
};
