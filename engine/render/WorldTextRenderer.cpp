/*
 * Lays out text as a mesh of glyph quads, centred on the object, and draws it with a material that
 * samples the font's atlas. Setters just store a value and mark the mesh dirty; the next mesh(),
 * glyphCount() or Collect runs build() once for however many changes came before. Changing the
 * pixel size or weight also drops the font, which makes build() fetch another through
 * setUpMaterial(). Colour is stored in the vertices, so a new colour means a rebuild and not a new
 * material.
 */
#include "engine/render/WorldTextRenderer.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldSpace.h"

namespace engine {

// A font's glyph atlas as a material's texture: binding it uploads what the
// font has rasterised since the last draw.
class FontAtlasTexture final : public Texture {
 public:
  explicit FontAtlasTexture(std::shared_ptr<Font> font) : _font(std::move(font)) {
    SetName("FontAtlas");
    SetWrapMode(TextureWrapMode::Clamp);
  }
  int width() const override { return _font->atlasSize(); }
  int height() const override { return _font->atlasSize(); }
  const GpuTexture* Bind(RenderDevice& device) override { return &_font->AtlasTexture(device); }
  const Font* font() const { return _font.get(); }

 private:
  std::shared_ptr<Font> _font;
};

WorldTextRenderer::WorldTextRenderer() : _mesh(std::make_shared<Mesh>("world text")) {
  SetShadowCastingMode(ShadowCastingMode::Off);
  SetReceiveShadows(false);
}

// The copy gets its own mesh because build() rewrites the mesh in place, and sharing would let one
// object's text replace the other's. Font and atlas are not carried over, so the copy's first
// build sets up its own.
WorldTextRenderer::WorldTextRenderer(const WorldTextRenderer& other)
    : Renderer(other),
      _text(other._text),
      _color(other._color),
      _lineHeight(other._lineHeight),
      _fontPixelSize(other._fontPixelSize),
      _bold(other._bold),
      _mesh(std::make_shared<Mesh>("world text")) {}

WorldTextRenderer::~WorldTextRenderer() = default;

void WorldTextRenderer::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _dirty = true;
}

void WorldTextRenderer::SetColor(const Color& color) {
  if (color == _color) return;
  _color = color;
  _dirty = true;
}

void WorldTextRenderer::SetLineHeight(float height) {
  if (height == _lineHeight) return;
  _lineHeight = height;
  _dirty = true;
}

void WorldTextRenderer::SetFontPixelSize(int pixels) {
  // Clamping before the comparison means that asking for 300 when the size is already 256 costs no
  // rebuild.
  pixels = std::clamp(pixels, 4, 256);
  if (pixels == _fontPixelSize) return;
  _fontPixelSize = pixels;
  _font = nullptr;
  _dirty = true;
}

void WorldTextRenderer::SetBold(bool bold) {
  if (bold == _bold) return;
  _bold = bold;
  _font = nullptr;
  _dirty = true;
}

// Without a font the atlas is null too; build() then yields an empty mesh, and the next build
// tries the font again.
void WorldTextRenderer::setUpMaterial() {
  _font = Font::Default(_fontPixelSize, _bold);
  _atlas = _font ? std::make_shared<FontAtlasTexture>(_font) : nullptr;
  auto material = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
  material->SetName("World text");
  material->SetMainTexture(_atlas);
  SetSharedMaterial(std::move(material));
}

void WorldTextRenderer::build() {
  _dirty = false;
  ++_builds;
  // Also compares the material's texture with the atlas, so a material assigned from elsewhere is
  // replaced at the next build unless its main texture is this atlas.
  if (!_font || !_atlas || !sharedMaterial() || sharedMaterial()->mainTexture() != _atlas.get()) setUpMaterial();
  _positions.clear();
  _normals.clear();
  _uv.clear();
  _colors.clear();
  _indices.clear();
  _glyphCount = 0;
  if (_font) {
    // Font pixels to world units: one line of the font is `_lineHeight` tall.
    const float lineHeightPixels = _font->lineHeight() > 0.0f ? _font->lineHeight() : 1.0f;
    // A line height of 0.5 with a 40-pixel font line makes one pixel 0.0125 units.
    const float unit = _lineHeight / lineHeightPixels;
    // Lines are newlines plus one, so a trailing newline adds an empty line that still shifts the
    // centring.
    std::size_t lines = 1;
    for (const char c : _text) lines += c == '\n' ? 1 : 0;
    // The block of lines is centred on the object, and each line's middle
    // (halfway between the ascender and the descender) on its own slot.
    const float blockTop = static_cast<float>(lines) * _lineHeight * 0.5f;
    const float baselineBelowMiddle = (_font->ascender() + _font->descender()) * 0.5f;
    const Color32 colour = _color;
    std::size_t start = 0;
    for (std::size_t line = 0; line < lines; ++line) {
      // On the last line find() returns npos, which min() turns into the end of the text.
      const std::size_t end = std::min(_text.find('\n', start), _text.size());
      const std::string_view row = std::string_view(_text).substr(start, end - start);
      start = end + 1;
      float advance = 0.0f;
      _font->Shape(row, _shaped, advance);
      const float left = -advance * 0.5f;
      // Two lines of height 1 put blockTop at 1 and the line middles at 0.5 and -0.5.
      const float lineMiddle = blockTop - _lineHeight * (static_cast<float>(line) + 0.5f);
      for (const ShapedGlyph& g : _shaped) {
        if (g.width <= 0.0f || g.height <= 0.0f) continue;  // spaces and glyphs the atlas had no room for
        // Font pixels grow downwards from the baseline; the world's y grows upwards.
        const float x0 = (left + g.x) * unit, x1 = (left + g.x + g.width) * unit;
        const float baseline = lineMiddle - baselineBelowMiddle * unit;
        // A glyph with y = -20 and height 20 reaches 20 pixels above the baseline and ends on it.
        const float top = baseline - g.y * unit;
        const float bottom = baseline - (g.y + g.height) * unit;
        const int base = static_cast<int>(_positions.size());
        // Corners run bottom left, top left, top right, bottom right; the UVs below follow the
        // same order, with v0 at the top.
        _positions.insert(_positions.end(), {{x0, bottom, 0}, {x0, top, 0}, {x1, top, 0}, {x1, bottom, 0}});
        _uv.insert(_uv.end(), {{g.u0, g.v1}, {g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}});
        for (int i = 0; i < 4; ++i) {
          _normals.push_back(Vector3(0, 0, -1));
          _colors.push_back(colour);
        }
        // Both triangles turn clockwise with x to the right and y up, matching the normals towards
        // -z. The base offset selects this glyph's four vertices.
        for (const int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
        ++_glyphCount;
      }
    }
  }
  _mesh->Clear();
  _mesh->SetVertices(_positions);
  _mesh->SetNormals(_normals);
  _mesh->SetUVs(_uv);
  _mesh->SetColors32(_colors);
  _mesh->SetTriangles(_indices);
  _localBounds = _indices.empty() ? Bounds() : _mesh->bounds();
}

const Mesh& WorldTextRenderer::mesh() {
  if (_dirty) build();
  return *_mesh;
}

int WorldTextRenderer::glyphCount() {
  if (_dirty) build();
  return _glyphCount;
}

// Being const, this cannot build, so a dirty text gets an estimate: 5 characters at line height
// 0.5 give a width of 1.5. A built text without glyphs gives a box of zero size at the object.
Bounds WorldTextRenderer::bounds() const {
  if (_glyphCount == 0 && !_dirty) return Bounds(transform()->position(), Vector3::zero());
  // Before the first build the text's extent is not known: the box of its
  // characters at an average width stands in.
  if (_dirty) {
    const float width = static_cast<float>(_text.size()) * _lineHeight * 0.6f;
    return WorldBounds(*transform(), Bounds(Vector3::zero(), Vector3(width, _lineHeight * 2.0f, 0.01f)));
  }
  return WorldBounds(*transform(), _localBounds);
}

void WorldTextRenderer::Collect(const Camera& camera, DrawList& list) {
  // Building first lets the visibility test use the measured box and not the estimate.
  if (_dirty) build();
  if (_glyphCount == 0 || !sharedMaterial() || !camera.IsVisible(bounds())) return;
  list.Add(*_mesh, 0, *sharedMaterial(), WorldMatrix(*transform()), false, false);
}

}  // namespace engine
