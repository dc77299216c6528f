#pragma once
// The triangles one graphic draws, in its rect's local space (y up), with the
// texture or font atlas each run samples. Graphics fill it only when they
// change; the canvas copies it into its batch. Storage is reused.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Font;
class Texture;

struct UIVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

class UIMesh {
 public:
  struct Run {
    Texture* texture = nullptr;
    Font* font = nullptr;
    std::uint32_t first = 0, count = 0;
  };

  void Clear() {
    _vertices.clear();
    _runs.clear();
  }
  // A quad from (x0, y0) (lower-left) to (x1, y1), uv (u0, v0) at the lower-left corner.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color, Texture* texture = nullptr,
               Font* font = nullptr);
  // A glyph quad: font atlas v runs from the top row, so the top edge takes v0.
  void AddGlyph(Vector2 min, Vector2 max, float u0, float v0, float u1, float v1, const Color& color, Font* font,
                float slant = 0);
  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c, Texture* texture = nullptr);
  // One vertex of a run that samples `texture` or `font` (mesh effects copy
  // triangles vertex by vertex, three to a triangle).
  void AddVertex(const UIVertex& v, Texture* texture, Font* font) {
    Begin(texture, font, 1);
    _vertices.push_back(v);
  }

  const std::vector<UIVertex>& vertices() const { return _vertices; }
  const std::vector<Run>& runs() const { return _runs; }
  bool empty() const { return _vertices.empty(); }
  // The box around every vertex (a zero rect when empty).
  Rect Bounds() const;

 private:
  void Begin(Texture* texture, Font* font, std::uint32_t count);
  std::vector<UIVertex> _vertices;
  std::vector<Run> _runs;
};

}  // namespace engine
