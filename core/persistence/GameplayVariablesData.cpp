/*
 * Turns tuning values into viewport squares and loads the shared tuning record once, replacing
 * defaults only after a complete read.
 */
#include "core/persistence/GameplayVariablesData.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

engine::Rect GameplayVariablesData::RecalculateRangeRect(float range, int screenW, int screenH) {
  const float width = range;
  // Scaling by the aspect ratio keeps the square even in pixels: range 0.4 at 1920x1080 gives
  // height 0.711, and both sides are 768 pixels.
  const float height = range * static_cast<float>(screenW) / static_cast<float>(screenH);
  return {0.5f - width / 2.0f, 0.5f - height / 2.0f, width, height};
}

bool GameplayVariablesData::ReadFrom(std::string_view json, std::string_view source) {
  // Parsing fills a copy, so an exception midway cannot leave this record half changed.
  GameplayVariablesData read = *this;
  try {
    JsonMapping::DeserializeInto(json, read, JsonSettings::Untyped());
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("The gameplay variables in {} cannot be read ({}); the built-in values stay", source,
                              e.what());
    return false;
  }
  *this = read;
  return true;
}

GameplayVariablesData& GameplayVariablesData::Shared() {
  static GameplayVariablesData shared = [] {
    GameplayVariablesData data;
    const std::string path(ResourcePath);
    // The result can be ignored because a failed read leaves the defaults in data.
    if (std::optional<std::string> text = engine::Resources::TryLoadText(path)) data.ReadFrom(*text, path);
    return data;
  }();
  return shared;
}
