#pragma once
// A font at one pixel size: HarfBuzz shapes UTF-8 text into positioned glyphs
// and FreeType rasterises each glyph once into a shared coverage atlas that the
// sprite batcher samples. The UI toolkit measures and draws its text with it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// One glyph placed on a line: pixel offsets from the pen origin on the
// baseline (y grows downwards), its size and its atlas UVs (v from the top row).
struct ShapedGlyph {
  float x = 0, y = 0;
  float width = 0, height = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  std::uint32_t cluster = 0;  // byte offset of the character in the text
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Opens a TrueType/OpenType file; null with a reason naming the file in `error`.
  static std::shared_ptr<Font> Load(const std::string& path, int pixelSize, std::string& error);
  // DejaVu Sans (or its bold face) from the system font folder, cached per size.
  // Null, with an error logged once naming the missing file, when it is not installed.
  static std::shared_ptr<Font> Default(int pixelSize, bool bold = false);
  static const char* defaultFolder();

  int pixelSize() const { return _pixelSize; }
  float ascender() const { return _ascender; }
  float descender() const { return _descender; }  // negative: below the baseline
  float lineHeight() const { return _lineHeight; }

  // Shapes one line; `advance` receives its width in pixels. Reuses `out`.
  void Shape(std::string_view utf8, std::vector<ShapedGlyph>& out, float& advance);
  float MeasureWidth(std::string_view utf8);

  // The atlas texture, uploaded to the device when glyphs were added.
  const GpuTexture& AtlasTexture(RenderDevice& device);
  int atlasSize() const { return kAtlasSize; }
  // Coverage of the atlas texel (x, y from the top row), for tests.
  std::uint8_t AtlasCoverage(int x, int y) const;

 private:
  static constexpr int kAtlasSize = 1024;
  struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int bearingX = 0, bearingY = 0;
    bool placed = false;
  };
  Font() = default;
  const AtlasGlyph& Glyph(std::uint32_t index);

  void* _library = nullptr;  // FT_Library
  void* _face = nullptr;     // FT_Face
  void* _hbFont = nullptr;   // hb_font_t
  void* _buffer = nullptr;   // hb_buffer_t
  std::string _path;
  int _pixelSize = 0;
  float _ascender = 0, _descender = 0, _lineHeight = 0;
  std::unordered_map<std::uint32_t, AtlasGlyph> _glyphs;
  std::vector<std::uint8_t> _atlas;  // RGBA, coverage in every channel, top row first
  int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
  bool _atlasFull = false;
  bool _dirty = true;
  GpuTexture _texture;
  RenderDevice* _textureDevice = nullptr;
  std::uint64_t _textureSerial = 0;
};

}  // namespace engine
