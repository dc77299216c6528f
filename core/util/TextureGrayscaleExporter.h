#pragma once
// Developer tool: writes recoloured copies of textures as PNG, scaling each
// pixel's saturation and brightness; fully transparent pixels become opaque
// black.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

class TextureGrayscaleExporter : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Texture2D>> SourceImages;
  std::string ExportPathUnderAssets;
  std::string suffix = "gray";
  float BrightnessMultiplier = 1.0f;
  float SaturationMultiplier = 1.0f;

  engine::Color ConvertPixel(const engine::Color& pixel) const;
  void ExportTexture();
};
