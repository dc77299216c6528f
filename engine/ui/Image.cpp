/*
 * Turns sprites and textures into the quads and triangles of a graphic's cached mesh.
 * OnPopulateMesh chooses a path by image type: a single quad, nine slices, or a partial fill,
 * which is either a cut-down quad or a triangle fan. Positions are in the rect's local space, and
 * uvs are worked out next to them so that a cut shape shows the matching part of the picture.
 * Sprite supplies the pixel rect, border and density these paths read, while RawImage skips all of
 * that and draws one quad.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Maps a point of `r` to the same relative place in `uv`. With r 200 wide from 0, p.x = 50 gives
// tx = 0.25, and a uv rect at 0.5 with width 0.4 gives 0.6. A rect without width or height maps to
// the uv rect's low edge instead of dividing by zero.
Vector2 UvAt(const Rect& r, const Rect& uv, Vector2 p) {
  const float tx = r.width() != 0 ? (p.x - r.x()) / r.width() : 0;
  const float ty = r.height() != 0 ? (p.y - r.y()) / r.height() : 0;
  return {uv.x() + uv.width() * tx, uv.y() + uv.height() * ty};
}

// Luma weights of the usual video standard; alpha is kept.
std::shared_ptr<Texture> GreyCopy(const Texture* source) {
  const auto* pixels = dynamic_cast<const Texture2D*>(source);
  // Only a Texture2D has pixels to read here; for other textures the null makes drawnTexture fall
  // back to the source.
  if (pixels == nullptr) return nullptr;
  auto grey = std::make_shared<Texture2D>(pixels->width(), pixels->height());
  std::vector<Color32> out = pixels->GetPixels32();
  for (Color32& p : out) {
    // The weights add up to 1, so the result stays within a byte: pure red 255 gives 76.2, rounded
    // to 76.
    const auto y = static_cast<std::uint8_t>(std::lround(0.299 * p.r + 0.587 * p.g + 0.114 * p.b));
    p = Color32(y, y, y, p.a);
  }
  grey->SetPixels32(out);
  grey->SetName(source->name() + " (grey)");
  grey->SetFilterMode(source->filterMode());
  grey->SetWrapMode(source->wrapMode());
  return grey;
}

// fmod keeps the sign of its input, so negative results need a full turn added: -450 becomes -90,
// then 270.
float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, float pixelsPerUnit,
                                       Vector4 border) {
  auto sprite = std::make_shared<Sprite>();
  // A rect with neither width nor height stands for the whole texture. This has to come before the
  // move below, which empties `texture`.
  if (texture && rect.width() <= 0 && rect.height() <= 0)
    rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  sprite->_texture = std::move(texture);
  sprite->_rect = rect;
  sprite->_border = border;
  sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return sprite;
}

// Returns null on both failures, but only bytes that will not decode log a warning; a missing
// resource is silent.
std::shared_ptr<Sprite> Sprite::LoadFromResource(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = Resources::TryLoadBytes(path);
  if (!bytes) return nullptr;
  auto texture = std::make_shared<Texture2D>(1, 1);
  std::string error;
  if (!texture->LoadImage(*bytes, path, error)) {
    Debug::LogWarning("{}", error);
    return nullptr;
  }
  return Create(texture);
}

Rect Sprite::uvRect() const {
  // Without a usable texture size there is nothing to divide by, so the full 0 to 1 range is
  // returned. Otherwise pixels become fractions: x = 32 in a texture 128 wide is 0.25.
  if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return Rect(0, 0, 1, 1);
  const float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
  return Rect(_rect.x() / w, _rect.y() / h, _rect.width() / w, _rect.height() / h);
}

// --- Image ---------------------------------------------------------------------

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  // The preferred size comes from the sprite, so a new one concerns layout and not just the mesh.
  if (sprite == _sprite) return;
  _sprite = std::move(sprite);
  SetLayoutDirty();
}

// Clamped before the comparison in Set, so asking for 1.5 when the amount is already 1 does not
// dirty the mesh.
void Image::SetFillAmount(float amount) { Set(_fillAmount, Mathf::Clamp01(amount)); }

// The result is a divisor for pixel sizes: a sprite at 200 against a canvas reference of 100 gives
// 2, so 64 pixels take 32 canvas units. Both sides default to 100 when there is no canvas or
// sprite.
float Image::pixelsPerUnit() const {
  float reference = 100;
  if (const Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
  const float spritePpu = _sprite ? _sprite->pixelsPerUnit() : 100;
  return spritePpu / reference;
}

float Image::preferredWidth() const { return _sprite ? _sprite->rect().width() / pixelsPerUnit() : 0; }
float Image::preferredHeight() const { return _sprite ? _sprite->rect().height() / pixelsPerUnit() : 0; }

// Shrinks one side of the rect to the sprite's ratio and shares out the freed space by the pivot.
// A square sprite in a 200 by 100 rect with pivot 0.5 gets width 100 and moves right by 50.
// Without a sprite, or with a zero height that would break the ratios, the rect is returned whole.
Rect Image::DrawingRect() const {
  Rect r = rectTransform()->rect();
  if (!_preserveAspect || !_sprite || _sprite->rect().height() <= 0 || r.height() <= 0) return r;
  const float spriteRatio = _sprite->rect().width() / _sprite->rect().height();
  const float rectRatio = r.width() / r.height();
  const Vector2 pivot = rectTransform()->pivot();
  if (spriteRatio > rectRatio) {
    const float h = r.width() / spriteRatio;
    r.SetY(r.y() + (r.height() - h) * pivot.y);
    r.SetHeight(h);
  } else {
    const float w = r.height() * spriteRatio;
    r.SetX(r.x() + (r.width() - w) * pivot.x);
    r.SetWidth(w);
  }
  return r;
}

void Image::SetMaterial(std::shared_ptr<Material> material) {
  if (material == _material) return;
  _material = std::move(material);
  SetVerticesDirty();
}

Texture* Image::drawnTexture() const {
  Texture* source = _sprite ? _sprite->texture() : nullptr;
  const bool grey =
      source != nullptr && _material && _material->shader() != nullptr && _material->shader()->name() == "UI/Grayscale";
  if (!grey) return source;
  // The copy is made on the first grey draw and again when the sprite brings another texture. The
  // image owns it, so a pointer handed out earlier ends with the old copy.
  if (_greySource != source || !_greyTexture) {
    _greyTexture = GreyCopy(source);
    _greySource = source;
  }
  return _greyTexture ? _greyTexture.get() : source;
}

void Image::OnPopulateMesh(UIMesh& mesh) {
  const Rect uv = _sprite ? _sprite->uvRect() : Rect(0, 0, 1, 1);
  const Rect r = DrawingRect();
  switch (_type) {
    case Type::Sliced:
      // Slicing uses the full rect rather than DrawingRect, so preserve aspect has no effect on
      // it. A sprite with no border has nothing to slice and is drawn as one quad.
      if (_sprite && !(_sprite->border() == Vector4())) {
        Sliced(mesh, rectTransform()->rect(), uv);
        return;
      }
      Simple(mesh, r, uv);
      return;
    case Type::Filled: Filled(mesh, r, uv); return;
    case Type::Simple:
    case Type::Tiled: Simple(mesh, r, uv); return;
  }
}

void Image::Simple(UIMesh& mesh, const Rect& r, const Rect& uv) const {
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMax()}, color(),
               drawnTexture());
}

void Image::Sliced(UIMesh& mesh, const Rect& r, const Rect& uv) const {
  const Sprite& s = *_sprite;
  const Vector4 b = s.border();  // left, bottom, right, top in pixels
  // Converts border pixels to canvas units: 10 pixels at a pixelsPerUnit of 2 and a multiplier of
  // 1 become 5.
  const float scale = 1.0f / (pixelsPerUnit() * _ppuMultiplier);
  float left = b.x * scale, bottom = b.y * scale, right = b.z * scale, top = b.w * scale;
  // Borders wider than the rect shrink together.
  if (left + right > r.width() && left + right > 0) {
    const float k = r.width() / (left + right);
    left *= k, right *= k;
  }
  if (bottom + top > r.height() && bottom + top > 0) {
    const float k = r.height() / (bottom + top);
    bottom *= k, top *= k;
  }
  const float tw = s.texture() ? static_cast<float>(s.texture()->width()) : 1;
  const float th = s.texture() ? static_cast<float>(s.texture()->height()) : 1;
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  // The uv cuts use the border in pixels, not the shrunk sizes, so a squeezed corner still shows
  // its whole artwork.
  const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !_fillCenter) continue;
      // Borders of 30 and 10 in a rect 20 wide shrink to 15 and 5, which leaves a middle column of
      // zero width; such cells are dropped.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color(),
                   drawnTexture());
    }
  }
}

void Image::Filled(UIMesh& mesh, const Rect& r, const Rect& uv) const {
  // An amount of zero leaves the mesh without geometry.
  if (_fillAmount <= 0) return;
  const float f = _fillAmount;
  // A straight fill draws the filled part of the rect with the matching part of the uv rect.
  const auto SimplePart = [&](const Rect& part) {
    const Vector2 uvMin = UvAt(r, uv, {part.xMin(), part.yMin()});
    Simple(mesh, part, Rect(uvMin, UvAt(r, uv, {part.xMax(), part.yMax()}) - uvMin));
  };
  switch (_fillMethod) {
    case FillMethod::Horizontal: {
      Rect part = r;
      part.SetWidth(r.width() * f);
      // Origin 1 keeps the part against the far edge: a rect from 0 to 100 at 0.3 draws 70 to 100.
      if (_fillOrigin == 1) part.SetX(r.xMax() - part.width());
      SimplePart(part);
      return;
    }
    case FillMethod::Vertical: {
      Rect part = r;
      part.SetHeight(r.height() * f);
      if (_fillOrigin == 1) part.SetY(r.yMax() - part.height());
      SimplePart(part);
      return;
    }
    case FillMethod::Radial90: {
      static constexpr float kDiagonal[4] = {45, -45, -135, 135};
      const int o = std::clamp(_fillOrigin, 0, 3);
      const Vector2 corners[4] = {
          {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
      // kDiagonal points from the corner into the rect, and the quarter turn begins 45 degrees to
      // one side of it. From the bottom left, a clockwise fill starts at 90 (straight up) and ends
      // at 0.
      const float start = _fillClockwise ? kDiagonal[o] + 45 : kDiagonal[o] - 45;
      Radial(mesh, r, uv, corners[o], start, 90 * f);
      return;
    }
    case FillMethod::Radial180: {
      static constexpr float kNormal[4] = {-90, 180, 90, 0};
      const int o = std::clamp(_fillOrigin, 0, 3);
      const Vector2 mids[4] = {
          {r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
      // kNormal points out of the rect through the origin edge. For the bottom edge a clockwise
      // fill starts at -180 (left) and passes over the top to the right.
      const float start = _fillClockwise ? kNormal[o] - 90 : kNormal[o] + 90;
      Radial(mesh, r, uv, mids[o], start, 180 * f);
      return;
    }
    case FillMethod::Radial360: {
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      Radial(mesh, r, uv, r.center(), kStart[std::clamp(_fillOrigin, 0, 3)], 360 * f);
      return;
    }
  }
}

// Builds a fan around `center`, with angles in degrees counterclockwise from +x. Half a clockwise
// fill of a square from the top passes corners at 45 and 135, so the edge points lie at 0, 45, 135
// and 180 and make three triangles.
void Image::Radial(UIMesh& mesh, const Rect& r, const Rect& uv, Vector2 center, float startAngle, float sweep) const {
  const float dir = _fillClockwise ? -1.0f : 1.0f;
  auto boundary = [&](float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)};
    float t = Mathf::Infinity;
    // The nearest edge along the ray wins. The small threshold matters when the centre lies on an
    // edge: the cosine of 90 degrees is not exactly 0 in floats, and without it the ray would stop
    // at once at distance 0.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - center.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - center.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - center.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - center.y) / d.y);
    if (!std::isfinite(t)) t = 0;
    return center + d * t;
  };
  // Points along the edge in sweep order: start, the corners passed, end.
  struct Point {
    float s;
    Vector2 p;
  };
  // Room for the start, four corners and the end.
  Point points[6];
  int n = 0;
  points[n++] = {0, boundary(startAngle)};
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  Point passed[4];
  int m = 0;
  for (const Vector2& c : corners) {
    const Vector2 d = c - center;
    // A centre that is itself a corner, as in Radial90, has no direction to measure.
    if (d.sqrMagnitude() < 1e-8f) continue;
    const float angle = std::atan2(d.y, d.x) / Mathf::Deg2Rad;
    const float s = WrapDegrees(dir * (angle - startAngle));
    // Corners at the very start or end are left out, because the boundary points already stand
    // there and would add empty triangles.
    if (s > 1e-4f && s < sweep - 1e-4f) passed[m++] = {s, c};
  }
  for (int i = 0; i < m; ++i) {  // at most four: insertion order by sweep
    int k = n;
    // Stops at index 1, so the start point stays first.
    while (k > 1 && points[k - 1].s > passed[i].s) {
      points[k] = points[k - 1];
      --k;
    }
    points[k] = passed[i];
    ++n;
  }
  points[n++] = {sweep, boundary(startAngle + dir * sweep)};
  Texture* texture = drawnTexture();
  const UIVertex c{center, UvAt(r, uv, center), color()};
  for (int i = 0; i + 1 < n; ++i) {
    const UIVertex a{points[i].p, UvAt(r, uv, points[i].p), color()};
    const UIVertex b{points[i + 1].p, UvAt(r, uv, points[i + 1].p), color()};
    mesh.AddTriangle(c, a, b, texture);
  }
}

// --- RawImage ------------------------------------------------------------------

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (texture == _texture) return;
  _texture = std::move(texture);
  SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
  if (uv == _uvRect) return;
  _uvRect = uv;
  SetVerticesDirty();
}

void RawImage::OnPopulateMesh(UIMesh& mesh) {
  const Rect r = rectTransform()->rect();
  // The uv rect is passed on unclamped; one wider than 1 reaches past the texture's edge, where
  // the wrap mode decides what shows.
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {_uvRect.xMin(), _uvRect.yMin()},
               {_uvRect.xMax(), _uvRect.yMax()}, color(), _texture.get());
}

}  // namespace engine
