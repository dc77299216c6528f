/*
 * Loads a font face, shapes UTF-8 lines with HarfBuzz and packs the glyphs they use into one
 * CPU-side atlas. Shape() asks Glyph() for each shaped glyph, which rasterises it on first use and
 * marks the atlas dirty; AtlasTexture() later uploads the whole atlas if it is dirty. Text
 * therefore has to be shaped before the texture is fetched for drawing. The shaping buffer, glyph
 * table and atlas are shared by the calls on a font and are not locked.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "engine/Log.h"

namespace engine {

const char* Font::defaultFolder() { return "/usr/share/fonts/truetype/dejavu/"; }

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize, std::string& error) {
  if (pixelSize <= 0 || pixelSize > 512) {
    error = Format("font \"{}\": pixel size {} is out of range", path, pixelSize);
    return nullptr;
  }
  // The constructor is private, so make_shared cannot be used. Each handle is stored in the font
  // as soon as it exists, which lets the destructor free a half-loaded font on an early return.
  std::shared_ptr<Font> font(new Font());
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = Format("font \"{}\": FreeType failed to start", path);
    return nullptr;
  }
  font->_library = library;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    error = Format("font \"{}\": missing or not a font file", path);
    return nullptr;
  }
  font->_face = face;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error = Format("font \"{}\": cannot be scaled to {} pixels", path, pixelSize);
    return nullptr;
  }
  font->_path = path;
  font->_pixelSize = pixelSize;
  // FreeType gives scaled metrics in 1/64 pixel, so 960 becomes 15 pixels.
  font->_ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  font->_descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
  font->_lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
  // The HarfBuzz font takes its own reference to the face, and reads the size set above, so it is
  // created after FT_Set_Pixel_Sizes.
  font->_hbFont = hb_ft_font_create_referenced(face);
  font->_buffer = hb_buffer_create();
  font->_atlas.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  return font;
}

// Fonts stay in the static cache until the program ends. A failed load leaves the slot null, so
// the next call tries again, while `reported` limits the log to one message per file across all
// sizes. The lock is held during loading, so two threads cannot load the same font twice.
std::shared_ptr<Font> Font::Default(int pixelSize, bool bold) {
  static std::mutex mutex;
  static std::map<std::pair<int, bool>, std::shared_ptr<Font>> cache;
  static std::set<std::string> reported;
  const std::lock_guard lock(mutex);
  auto& slot = cache[{pixelSize, bold}];
  if (slot) return slot;
  const std::string path = std::string(defaultFolder()) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  std::string error;
  slot = Load(path, pixelSize, error);
  if (!slot && reported.insert(path).second)
    Debug::LogError(Format("{} (install the fonts-dejavu-core package); text will not be drawn", error));
  return slot;
}

Font::~Font() {
  // The serial is checked before the device pointer is used, because the device may have been
  // destroyed first.
  if (_textureDevice && RenderDevice::IsLive(_textureSerial)) _textureDevice->ReleaseTexture(_texture);
  if (_buffer) hb_buffer_destroy(static_cast<hb_buffer_t*>(_buffer));
  if (_hbFont) hb_font_destroy(static_cast<hb_font_t*>(_hbFont));
  if (_face) FT_Done_Face(static_cast<FT_Face>(_face));
  if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

const Font::AtlasGlyph& Font::Glyph(std::uint32_t index) {
  // The entry is added before rasterising, so a glyph that fails to load, is blank or does not fit
  // is remembered as unplaced and not tried again. References into the map survive later
  // insertions.
  auto [it, inserted] = _glyphs.try_emplace(index);
  AtlasGlyph& glyph = it->second;
  if (!inserted) return glyph;
  const FT_Face face = static_cast<FT_Face>(_face);
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.bearingX = face->glyph->bitmap_left;
  glyph.bearingY = face->glyph->bitmap_top;
  if (glyph.width == 0 || glyph.height == 0) return glyph;
  // Shelf packing with a one-texel gutter so bilinear sampling never bleeds.
  if (_shelfX + glyph.width + 1 > kAtlasSize) {
    // Opens a new shelf below the tallest glyph of the last one. With x = 1000, a 30-wide glyph
    // would reach 1031 > 1024; a first shelf 20 high then moves y from 1 to 22.
    _shelfX = 1;
    _shelfY += _shelfHeight + 1;
    _shelfHeight = 0;
  }
  if (_shelfY + glyph.height + 1 > kAtlasSize || glyph.width + 2 > kAtlasSize) {
    if (!_atlasFull) Debug::LogWarning(Format("font \"{}\": glyph atlas is full", _path));
    _atlasFull = true;
    return glyph;
  }
  glyph.x = _shelfX;
  glyph.y = _shelfY;
  glyph.placed = true;
  _shelfX += glyph.width + 1;
  _shelfHeight = std::max(_shelfHeight, glyph.height);
  for (int row = 0; row < glyph.height; ++row) {
    // Rows are stepped by the bitmap's pitch, which can differ from its width because of padding.
    const std::uint8_t* src = bitmap.buffer + row * bitmap.pitch;
    std::uint8_t* dst = &_atlas[(static_cast<std::size_t>(glyph.y + row) * kAtlasSize + glyph.x) * 4];
    for (int col = 0; col < glyph.width; ++col, dst += 4) dst[0] = dst[1] = dst[2] = dst[3] = src[col];
  }
  _dirty = true;
  return glyph;
}

void Font::Shape(std::string_view utf8, std::vector<ShapedGlyph>& out, float& advance) {
  out.clear();
  advance = 0;
  hb_buffer_t* buffer = static_cast<hb_buffer_t*>(_buffer);
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(static_cast<hb_font_t*>(_hbFont), buffer, nullptr, 0);
  unsigned int count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  float penX = 0, penY = 0;
  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  for (unsigned int i = 0; i < count; ++i) {
    // After hb_shape, `codepoint` holds a glyph index of the font, not a Unicode value.
    const AtlasGlyph& g = Glyph(infos[i].codepoint);
    // Spaces and other unplaced glyphs emit no quad, but the pen still advances past them below.
    if (g.placed) {
      ShapedGlyph s;
      s.x = penX + static_cast<float>(positions[i].x_offset) / 64.0f + static_cast<float>(g.bearingX);
      // HarfBuzz and FreeType measure y upwards while the output grows downwards, hence the
      // subtractions: a bearing of 12 puts the glyph's top at -12, above the baseline.
      s.y = penY - static_cast<float>(positions[i].y_offset) / 64.0f - static_cast<float>(g.bearingY);
      s.width = static_cast<float>(g.width);
      s.height = static_cast<float>(g.height);
      s.u0 = static_cast<float>(g.x) * inv;
      s.v0 = static_cast<float>(g.y) * inv;
      s.u1 = static_cast<float>(g.x + g.width) * inv;
      s.v1 = static_cast<float>(g.y + g.height) * inv;
      s.cluster = infos[i].cluster;
      out.push_back(s);
    }
    penX += static_cast<float>(positions[i].x_advance) / 64.0f;
    penY -= static_cast<float>(positions[i].y_advance) / 64.0f;
  }
  advance = penX;
}

float Font::MeasureWidth(std::string_view utf8) {
  // Measuring does a full Shape(), so it also adds new glyphs to the atlas; only the quads are
  // thrown away.
  thread_local std::vector<ShapedGlyph> scratch;
  float advance = 0;
  Shape(utf8, scratch, advance);
  return advance;
}

const GpuTexture& Font::AtlasTexture(RenderDevice& device) {
  // The address alone is not enough: a new device can be allocated where a destroyed one was, and
  // the serial tells them apart.
  if (_textureDevice != &device || _textureSerial != device.serial()) {
    // A different device holds none of our texture: start afresh there.
    if (_textureDevice && RenderDevice::IsLive(_textureSerial)) _textureDevice->ReleaseTexture(_texture);
    _texture = GpuTexture{};
    _textureDevice = &device;
    _textureSerial = device.serial();
    _dirty = true;
  }
  if (_dirty) {
    // Atlas row y is uploaded as texture row y, so v = y / size addresses it
    // directly; the sprite batcher uses the same convention.
    device.UploadTexture(_texture, kAtlasSize, kAtlasSize, _atlas.data(), TextureFilter::Bilinear, TextureWrap::Clamp);
    _dirty = false;
  }
  return _texture;
}

std::uint8_t Font::AtlasCoverage(int x, int y) const {
  if (x < 0 || y < 0 || x >= kAtlasSize || y >= kAtlasSize) return 0;
  return _atlas[(static_cast<std::size_t>(y) * kAtlasSize + x) * 4];
}

}  // namespace engine
