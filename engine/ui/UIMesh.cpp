/*
 * Appends vertices to one flat triangle list and groups neighbouring ones that share a texture and
 * font into runs, so a run's first and count mark out a slice of that list. The adders call Begin
 * before they insert, because a new run takes its start from the current vertex count.
 */
#include "engine/ui/UIMesh.h"

#include <algorithm>

namespace engine {

void UIMesh::Begin(Texture* texture, Font* font, std::uint32_t count) {
  // Compares with the last run alone, so triangles keep the order they were added in. Quads using
  // textures A, B, A give three runs starting at 0, 6 and 12, while A, A gives one run of 12.
  if (_runs.empty() || _runs.back().texture != texture || _runs.back().font != font)
    _runs.push_back({texture, font, static_cast<std::uint32_t>(_vertices.size()), 0});
  _runs.back().count += count;
}

void UIMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color, Texture* texture,
                     Font* font) {
  Begin(texture, font, 6);
  const UIVertex a{min, uvMin, color};
  const UIVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
  const UIVertex c{max, uvMax, color};
  const UIVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void UIMesh::AddGlyph(Vector2 min, Vector2 max, float u0, float v0, float u1, float v1, const Color& color, Font* font,
                      float slant) {
  Begin(nullptr, font, 6);
  // The slant shifts the top edge sideways by a share of the height and leaves the bottom in
  // place: 0.25 on a glyph 20 high moves the top corners 5 to the right.
  const float h = max.y - min.y;
  const UIVertex a{min, {u0, v1}, color};
  const UIVertex b{{max.x, min.y}, {u1, v1}, color};
  const UIVertex c{{max.x + slant * h, max.y}, {u1, v0}, color};
  const UIVertex d{{min.x + slant * h, max.y}, {u0, v0}, color};
  _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c, Texture* texture) {
  Begin(texture, nullptr, 3);
  _vertices.insert(_vertices.end(), {a, b, c});
}

Rect UIMesh::Bounds() const {
  if (_vertices.empty()) return Rect();
  // Seeded from a vertex, not from zero, so a mesh away from the origin does not get a box
  // stretched to reach it.
  float x0 = _vertices[0].position.x, y0 = _vertices[0].position.y, x1 = x0, y1 = y0;
  for (const UIVertex& v : _vertices) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
