/*
 * Converts the source textures in turn through hue, saturation and value, and writes one PNG for
 * each source that is set. Empty entries are skipped.
 */
#include "core/util/TextureGrayscaleExporter.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

engine::Color TextureGrayscaleExporter::ConvertPixel(const engine::Color& pixel) const {
  // Only an alpha of exactly 0 turns black; a pixel at 0.01 keeps its scaled colour and becomes
  // opaque.
  if (pixel.a == 0.0f) return engine::Color{0, 0, 0, 1};
  float h = 0, s = 0, v = 0;
  engine::Color::RGBToHSV(pixel, h, s, v);
  // A saturation multiplier of 0 gives gray; 1 keeps the saturation.
  engine::Color result = engine::Color::HSVToRGB(h, s * SaturationMultiplier, v * BrightnessMultiplier);
  result.a = 1.0f;
  return result;
}

void TextureGrayscaleExporter::ExportTexture() {
  for (const auto& source : SourceImages) {
    if (!source) continue;
    engine::Texture2D output(source->width(), source->height());
    std::vector<engine::Color> pixels = source->GetPixels();
    for (engine::Color& pixel : pixels) pixel = ConvertPixel(pixel);
    output.SetPixels(pixels);
    // Sources need distinct names, since the name alone tells their output paths apart.
    engine::Files::WriteAllBytes(
        engine::Paths::dataPath() + "/" + ExportPathUnderAssets + "/" + source->name() + "_" + suffix + ".png",
        output.EncodeToPNG());
    engine::Debug::Log("New texture exported: " + ExportPathUnderAssets);
  }
  engine::Debug::Log("All textures exported!");
}
