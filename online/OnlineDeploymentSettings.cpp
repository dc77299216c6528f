/*
 * Loads the online settings from JSON on demand and keeps one shared copy. Get fills it and hands
 * out a reference; Override replaces the same copy, so an Override made before any Get means the
 * file is not read.
 */
#include "online/OnlineDeploymentSettings.h"

#include <exception>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::optional<OnlineDeploymentSettings>& current() {
  static std::optional<OnlineDeploymentSettings> settings;
  return settings;
}

}  // namespace

const OnlineDeploymentSettings& OnlineDeploymentSettings::Get() {
  std::optional<OnlineDeploymentSettings>& settings = current();
  if (settings) return *settings;
  // Filled before reading, so a missing or broken file leaves defaults and later calls do not
  // retry.
  settings.emplace();
  constexpr const char* path = "settings/Online.json";
  try {
    if (const std::optional<std::string> text = engine::Resources::TryLoadText(path))
      JsonMapping::DeserializeInto(*text, *settings, JsonSettings::Untyped());
  } catch (const std::exception& e) {
    *settings = OnlineDeploymentSettings{};
    engine::Debug::LogWarning("Could not read \"{}\": {}", path, e.what());
  }
  return *settings;
}

void OnlineDeploymentSettings::Override(const OnlineDeploymentSettings& settings) { current() = settings; }
