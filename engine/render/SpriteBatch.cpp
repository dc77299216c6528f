/*
 * Collects quads and glyphs as vertices and hands them to the device in one call. Each quad joins
 * the newest run when texture, font and clip rect match, and otherwise opens a new run, so the
 * order of drawing is kept. Flush resolves the runs into GPU textures and pixel clip rects but
 * leaves the batch filled; Clear is what starts the next one.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Clamped first so that the cast cannot wrap, then rounded: 0.5 becomes 127.5 and so 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void SpriteBatch::Clear() {
  _vertices.clear();
  _pending.clear();
  _clips.clear();
  // Dropping the stack also ends clips left open, so they do not reach into the next batch.
  _clipStack.clear();
}

void SpriteBatch::PushClipRect(const Rect& rect) {
  Rect clip = rect;
  if (!_clipStack.empty()) {
    const Rect& outer = _clips[static_cast<std::size_t>(_clipStack.back())];
    const float x0 = std::max(clip.xMin(), outer.xMin()), y0 = std::max(clip.yMin(), outer.yMin());
    const float x1 = std::min(clip.xMax(), outer.xMax()), y1 = std::min(clip.yMax(), outer.yMax());
    // An outer rect (0, 0, 100, 100) and an inner one (80, 80, 50, 50) leave (80, 80, 20, 20).
    // Rects that do not meet get size zero instead of a negative one.
    clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  }
  // The index is taken before the push, so it names the entry added next. Indices stay right when
  // _clips grows and moves its storage.
  _clipStack.push_back(static_cast<int>(_clips.size()));
  _clips.push_back(clip);
}

void SpriteBatch::PopClipRect() {
  // Only the stack shrinks: runs already recorded still refer to the rect in _clips. A Pop without
  // a Push does nothing.
  if (!_clipStack.empty()) _clipStack.pop_back();
}

void SpriteBatch::Quad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color, Texture* texture,
                       Font* font) {
  const int clip = _clipStack.empty() ? -1 : _clipStack.back();
  // Only the newest run can grow, since a run is one unbroken range of vertices. Textures A, B, A
  // therefore make three runs; adding to the first A would also draw the last quad too early.
  if (_pending.empty() || _pending.back().texture != texture || _pending.back().font != font ||
      _pending.back().clip != clip)
    _pending.push_back({texture, font, static_cast<std::uint32_t>(_vertices.size()), 0, clip});
  const std::uint8_t c[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  // Two triangles share the diagonal from corner 0 to corner 2, so corners must follow the
  // outline. The run count below and quadCount() both rely on six vertices a quad.
  for (const int i : {0, 1, 2, 0, 2, 3}) {
    SpriteVertex& s = _vertices.emplace_back();
    s.position[0] = corners[i].x;
    s.position[1] = corners[i].y;
    s.uv[0] = uvs[i].x;
    s.uv[1] = uvs[i].y;
    std::copy_n(c, 4, s.color);
  }
  _pending.back().count += 6;
}

void SpriteBatch::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                       const Color& color, Texture* texture, Font* font) {
  const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  Quad(corners, uvs, color, texture, font);
}

void SpriteBatch::DrawQuad(const Vector2& topLeft, const Vector2& topRight, const Vector2& bottomRight,
                           const Vector2& bottomLeft, const Color& color, Texture* texture, const Rect& uv) {
  const Vector2 corners[4] = {topLeft, topRight, bottomRight, bottomLeft};
  const float top = uv.y() + uv.height(), bottom = uv.y(), left = uv.x(), right = uv.x() + uv.width();
  const Vector2 uvs[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  Quad(corners, uvs, color, texture, nullptr);
}

void SpriteBatch::DrawQuad(const Rect& rect, const Color& color, Texture* texture, const Rect& uv) {
  // Screen y grows downwards, texture v upwards: the top edge takes the top of the uv rect.
  Quad(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height(), uv.x(), uv.y() + uv.height(),
       uv.x() + uv.width(), uv.y(), color, texture, nullptr);
}

float SpriteBatch::DrawText(Font& font, std::string_view utf8, const Vector2& baseline, const Color& color,
                            TextAlignment alignment) {
  thread_local std::vector<ShapedGlyph> glyphs;
  float advance = 0;
  font.Shape(utf8, glyphs, advance);
  // With a baseline x of 200 and an advance of 80, centred text starts at 160 and right-aligned
  // text at 120.
  float x = baseline.x;
  if (alignment == TextAlignment::Center)
    x -= advance * 0.5f;
  else if (alignment == TextAlignment::Right)
    x -= advance;
  for (const ShapedGlyph& g : glyphs)
    Quad(x + g.x, baseline.y + g.y, x + g.x + g.width, baseline.y + g.y + g.height, g.u0, g.v0, g.u1, g.v1, color,
         nullptr, &font);
  return advance;
}

void SpriteBatch::DrawTextInRect(Font& font, std::string_view utf8, const Rect& rect, const Color& color,
                                 TextAlignment alignment, bool wrap) {
  // DrawText takes a baseline, so the first one sits an ascender below the top: a rect at 10 with
  // an ascender of 12 gives 22.
  float y = rect.y() + font.ascender();
  // DrawText shifts the line by its own advance, so it needs the left edge, middle or right edge
  // of the rect to match the alignment.
  const float anchor = alignment == TextAlignment::Left     ? rect.x()
                       : alignment == TextAlignment::Center ? rect.x() + rect.width() * 0.5f
                                                            : rect.x() + rect.width();
  // An empty line still moves y on, so "a\n\nb" keeps its blank line. The rect's height is not
  // consulted.
  auto emit = [&](std::string_view line) {
    DrawText(font, line, Vector2(anchor, y), color, alignment);
    y += font.lineHeight();
  };
  while (true) {
    const std::size_t newline = utf8.find('\n');
    std::string_view paragraph = utf8.substr(0, newline);
    // Greedy wrapping at spaces; a single word wider than the rect stays whole.
    while (wrap && !paragraph.empty() && font.MeasureWidth(paragraph) > rect.width()) {
      // Looks for the last space whose preceding text fits. If "aa bb cc" is too wide but "aa bb"
      // fits, cut is 5 and "cc" is left for the next pass.
      std::size_t cut = std::string_view::npos;
      for (std::size_t space = paragraph.find(' '); space != std::string_view::npos;
           space = paragraph.find(' ', space + 1)) {
        if (font.MeasureWidth(paragraph.substr(0, space)) > rect.width()) break;
        cut = space;
      }
      // Not even the first word fits: it gets a line of its own, and without a space the whole
      // rest is emitted below.
      if (cut == std::string_view::npos) cut = paragraph.find(' ');
      if (cut == std::string_view::npos) break;
      emit(paragraph.substr(0, cut));
      // Removes the space as well, so the paragraph shrinks on every pass and the loop ends.
      paragraph.remove_prefix(cut + 1);
    }
    emit(paragraph);
    // Must come before the next step: npos + 1 wraps to 0, which would remove nothing and repeat
    // the last paragraph forever.
    if (newline == std::string_view::npos) break;
    utf8.remove_prefix(newline + 1);
  }
}

void SpriteBatch::Flush(RenderDevice& device, const GpuTarget* target) {
  if (_vertices.empty()) return;
  // Bind every texture first: pointers into _textures stay valid once it is filled.
  _textures.resize(_pending.size());
  _runs.resize(_pending.size());
  for (std::size_t i = 0; i < _pending.size(); ++i) {
    const PendingRun& p = _pending[i];
    // A font wins over a texture; with neither, the run is drawn in plain colour.
    const GpuTexture* gpu = p.font ? &p.font->AtlasTexture(device) : p.texture ? p.texture->Bind(device) : nullptr;
    _textures[i] = gpu ? *gpu : GpuTexture{};
    SpriteBatchRun& run = _runs[i];
    run = SpriteBatchRun{gpu ? &_textures[i] : nullptr, p.first, p.count, p.font != nullptr};
    if (p.clip >= 0) {
      const Rect& r = _clips[static_cast<std::size_t>(p.clip)];
      run.clip = true;
      run.clipRect[0] = static_cast<int>(std::floor(r.x()));
      run.clipRect[1] = static_cast<int>(std::floor(r.y()));
      run.clipRect[2] = static_cast<int>(std::ceil(r.width()));
      run.clipRect[3] = static_cast<int>(std::ceil(r.height()));
    }
  }
  device.DrawSprites(target, _vertices, _runs);
}

}  // namespace engine
