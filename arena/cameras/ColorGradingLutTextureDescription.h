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

struct ColorGradingLutTextureDescription {
  ColorGradingLutTextureID TextureID = ColorGradingLutTextureID::Default;
  std::shared_ptr<engine::Texture2D> LutTexture;
};
