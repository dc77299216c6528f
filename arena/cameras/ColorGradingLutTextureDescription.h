#pragma once
// The colour-grading looks a level or a cutscene can choose, and the table
// entry that pairs a look with its lookup texture.

#include <cstdint>
#include <memory>

#include "engine/render/Texture2D.h"

enum class ColorGradingLutTextureID : std::int32_t {
  Default = 0,
  GhostBlue = 1,
  TimeSlowed = 2,
  Desaturated = 3,
  Desaturated_HighContrast = 5,
  Saturated = 6,
};

// The look's name as written in ColorGradingLutTextureID ("Default",
// "GhostBlue", ...): the name of its shipped strip and of its option in
// the level's light settings.
constexpr const char* ColorGradingLutTextureName(ColorGradingLutTextureID id) {
  switch (id) {
    case ColorGradingLutTextureID::Default: return "Default";
    case ColorGradingLutTextureID::GhostBlue: return "GhostBlue";
    case ColorGradingLutTextureID::TimeSlowed: return "TimeSlowed";
    case ColorGradingLutTextureID::Desaturated: return "Desaturated";
    case ColorGradingLutTextureID::Desaturated_HighContrast: return "Desaturated_HighContrast";
    case ColorGradingLutTextureID::Saturated: return "Saturated";
  }
  return "";
}

struct ColorGradingLutTextureDescription {
  ColorGradingLutTextureID TextureID = ColorGradingLutTextureID::Default;
  std::shared_ptr<engine::Texture2D> LutTexture;
};
