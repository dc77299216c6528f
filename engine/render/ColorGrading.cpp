/*
 * Checks and prepares the lookup strip used for grading, and can build a neutral one as a starting
 * point.
 */
#include "engine/render/ColorGrading.h"

#include <algorithm>
#include <cmath>

#include "engine/Format.h"
#include "engine/Log.h"

namespace engine {

bool ColorGrading::SetLookupTexture(std::shared_ptr<Texture2D> lut) {
  // Size is the height, so a height of 16 needs a width of 256. Null passes the check and clears
  // the texture.
  if (lut && (lut->height() < 2 || lut->width() != lut->height() * lut->height())) {
    Debug::LogWarning(Format("colour grading: lookup texture \"{}\" is {}x{}, expected size*size by size", lut->name(),
                             lut->width(), lut->height()));
    return false;
  }
  if (lut) {
    lut->SetFilterMode(FilterMode::Bilinear);
    // Clamping keeps samples at the edge of the strip from blending with its opposite end.
    lut->SetWrapMode(TextureWrapMode::Clamp);
  }
  _lut = std::move(lut);
  return true;
}

void ColorGrading::SetContribution(float amount) { _contribution = std::clamp(amount, 0.0f, 1.0f); }

std::shared_ptr<Texture2D> ColorGrading::CreateIdentityLut(int size) {
  // At least 2, as the scale below divides by size - 1.
  size = std::clamp(size, 2, 64);
  auto lut = std::make_shared<Texture2D>(size * size, size);
  const float scale = 255.0f / static_cast<float>(size - 1);
  // Blue picks the slice: with size 16, r = 3 and b = 2 land at x = 2 * 16 + 3 = 35. The scale is
  // then 17, so index 15 maps to 255.
  for (int b = 0; b < size; ++b)
    for (int g = 0; g < size; ++g)
      for (int r = 0; r < size; ++r)
        lut->SetPixel32(b * size + r, g,
                        Color32(static_cast<std::uint8_t>(std::lround(static_cast<float>(r) * scale)),
                                static_cast<std::uint8_t>(std::lround(static_cast<float>(g) * scale)),
                                static_cast<std::uint8_t>(std::lround(static_cast<float>(b) * scale)), 255));
  lut->Apply();
  lut->SetName("identity grading lookup");
  return lut;
}

}  // namespace engine
