/*
 * Loads the web link record into a function-local optional on the first Get and hands out that
 * same object afterwards.
 */
#include "ui/settings/WebLinkSettings.h"

#include <exception>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::optional<WebLinkSettings>& current() {
  static std::optional<WebLinkSettings> settings;
  return settings;
}

}  // namespace

const WebLinkSettings& WebLinkSettings::Get() {
  std::optional<WebLinkSettings>& settings = current();
  if (settings) return *settings;
  // The default record is in place before the read, so a missing file leaves empty links and is
  // not looked for again.
  settings.emplace();
  constexpr const char* path = "settings/WebLinks.json";
  try {
    if (const std::optional<std::string> text = engine::Resources::TryLoadText(path)) {
      JsonMapping::DeserializeInto(*text, *settings, JsonSettings::Untyped());
    }
  } catch (const std::exception& e) {
    *settings = WebLinkSettings{};
    engine::Debug::LogWarning("Could not read \"{}\": {}", path, e.what());
  }
  return *settings;
}

void WebLinkSettings::Override(const WebLinkSettings& settings) { current() = settings; }
