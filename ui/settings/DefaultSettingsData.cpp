/*
 * Loads the settings defaults and the phone graphics presets from JSON content. Both loaders go
 * through one reader that turns a missing file or an exception into a warning and false, so
 * callers get null or an empty list instead of an exception.
 */
#include "ui/settings/DefaultSettingsData.h"

#include <exception>

#include "core/GameVersionManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

constexpr const char* DefaultsPath = "settings/DefaultSettingsData.json";
constexpr const char* PresetsPath = "settings/MobileGraphicsPresets.json";

// An exception can come after part of the value was filled, so callers must discard the value when
// this returns false.
template <class T>
bool readContent(const char* path, T& value) {
  try {
    const std::optional<std::string> text = engine::Resources::TryLoadText(path);
    if (!text) {
      engine::Debug::LogWarning("[SettingsManager] Missing settings data \"{}\"", path);
      return false;
    }
    JsonMapping::DeserializeInto(*text, value, JsonSettings::Untyped());
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("[SettingsManager] Could not read settings data \"{}\": {}", path, e.what());
    return false;
  }
}

}  // namespace

float DefaultSettingsData::DefaultUIScaleTablet() const {
  return GameVersionManager::IsTablet() ? UIScaleTablet : UIScale;
}

std::shared_ptr<DefaultSettingsData> DefaultSettingsData::LoadFromContent() {
  auto defaults = std::make_shared<DefaultSettingsData>();
  if (!readContent(DefaultsPath, *defaults)) return nullptr;
  return defaults;
}

std::vector<std::shared_ptr<MobileGraphicsSettingsPreset>> DefaultSettingsData::LoadPresetsFromContent() {
  std::vector<std::shared_ptr<MobileGraphicsSettingsPreset>> presets;
  // Drops presets read before a failure, so that a partial list is not offered.
  if (!readContent(PresetsPath, presets)) presets.clear();
  return presets;
}
