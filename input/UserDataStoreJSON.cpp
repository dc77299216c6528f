/*
 * Serves the mapping layer's string lookups straight from the controller config's map, fetching
 * the config anew through CurrentControllerConfig() on each call. Writes change that object in
 * memory at once, and CommitSave() hands it to the settings.
 */
#include "input/UserDataStoreJSON.h"

#include "core/persistence/records/SettingsData.h"
#include "ui/settings/SettingsManager.h"

UserDataStoreJSON::UserDataStoreJSON() = default;
UserDataStoreJSON::~UserDataStoreJSON() = default;

// The member shares ownership, so the returned pointer lives at least until a later call swaps in
// another config; do not store it.
ControllerConfig* UserDataStoreJSON::CurrentControllerConfig() {
  if (const SettingsManager* settings = SettingsManager::Instance()) {
    if (std::shared_ptr<ControllerConfig> live = settings->GetSharedControllerConfig()) _currentControllerConfig = live;
  }
  if (!_currentControllerConfig) _currentControllerConfig = std::make_shared<ControllerConfig>();
  return _currentControllerConfig.get();
}

void UserDataStoreJSON::SetString(const std::string& key, const std::string& value) {
  CurrentControllerConfig()->InputMapKeyValuePrefs[key] = value;
}

std::string UserDataStoreJSON::GetString(const std::string& key) {
  const auto& prefs = CurrentControllerConfig()->InputMapKeyValuePrefs;
  const auto it = prefs.find(key);
  // A missing key and a stored empty string look alike here; HasKey() tells them apart.
  return it != prefs.end() ? it->second : std::string();
}

bool UserDataStoreJSON::HasKey(const std::string& key) {
  return CurrentControllerConfig()->InputMapKeyValuePrefs.contains(key);
}

void UserDataStoreJSON::CommitSave() {
  // Called for its effect on the member, which could otherwise still be null or an outdated
  // config.
  CurrentControllerConfig();
  if (SettingsManager* settings = SettingsManager::Instance()) settings->SetControllerConfig(_currentControllerConfig);
}
