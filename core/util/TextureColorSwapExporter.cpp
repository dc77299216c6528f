/*
 * Reads the source's pixels, passes them one by one through SwapPixel, and writes the result as a
 * PNG under the data path. The source texture itself is left unchanged, and without one nothing is
 * written.
 */
#include "core/util/TextureColorSwapExporter.h"

#include <cstdlib>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

engine::Color32 TextureColorSwapExporter::SwapPixel(engine::Color32 pixel) const {
  // The limit is inclusive: with Fuzzyness 10, an old value of 100 matches 90 to 110.
  const auto near = [this](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) <= Fuzzyness; };
  const ColorPair* match = nullptr;
  for (const ColorPair& pair : ColorsToSwap) {
    // There is no early exit, so a later pair overrides an earlier match. Alpha is not compared.
    if (near(pair.Old.r, pixel.r) && near(pair.Old.g, pixel.g) && near(pair.Old.b, pixel.b)) match = &pair;
  }
  if (match != nullptr) return match->New;
  return PaintBGColor ? BGColor : pixel;
}

void TextureColorSwapExporter::ExportTexture() {
  if (!SourceImage) return;
  engine::Texture2D output(SourceImage->width(), SourceImage->height());
  std::vector<engine::Color32> pixels = SourceImage->GetPixels32();
  for (engine::Color32& pixel : pixels) pixel = SwapPixel(pixel);
  output.SetPixels32(pixels);
  const std::vector<std::uint8_t> png = output.EncodeToPNG();
  engine::Files::WriteAllBytes(engine::Paths::dataPath() + "/" + ExportPathUnderAssets, png);
  engine::Debug::Log("New texture exported: " + ExportPathUnderAssets);
}
