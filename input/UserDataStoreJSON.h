#pragma once
// The input-mapping layer's key-value store of saved bindings, kept in the
// settings record: every key and value lands in the controller config's
// InputMapKeyValuePrefs, and a commit saves the whole settings record. Each
// call reads the settings' live config, so a reloaded settings record is
// never overwritten from a stale copy; without settings it keeps its own.

#include <memory>
#include <string>

#include "engine/input/mapping/InputMapping.h"

class ControllerConfig;

class UserDataStoreJSON : public engine::mapping::UserDataStore {
 public:
  UserDataStoreJSON();
  ~UserDataStoreJSON() override;

  void SetString(const std::string& key, const std::string& value) override;
  // The stored value; empty for a key that is not there.
  std::string GetString(const std::string& key) override;
  bool HasKey(const std::string& key) override;
  void CommitSave() override;

  // The config in use now.
  ControllerConfig* CurrentControllerConfig();

 private:
  std::shared_ptr<ControllerConfig> _currentControllerConfig;
};
