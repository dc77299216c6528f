#pragma once
// Developer tool: writes a recoloured copy of a texture as PNG, swapping
// colours that match (within a fuzziness on red, green and blue) and
// optionally painting every other pixel a background colour.

#include <memory>
#include <string>
#include <vector>

#include "core/util/ColorPair.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

class TextureColorSwapExporter : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Texture2D> SourceImage;
  std::string ExportPathUnderAssets;
  std::vector<ColorPair> ColorsToSwap;
  bool PaintBGColor = false;
  engine::Color32 BGColor;
  int Fuzzyness = 0;

  // The recoloured pixel: the New colour of the last matching pair, else the
  // background colour when painting it, else the pixel itself.
  engine::Color32 SwapPixel(engine::Color32 pixel) const;
  void ExportTexture();
};
