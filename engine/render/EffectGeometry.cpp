/*
 * Builds quads and ribbons on the CPU for the effect renderers and hands them to a mesh in one go.
 * The four vertex lists are parallel: entry i of each describes the same vertex, so their lengths
 * must stay equal, while the index list refers to them by absolute position. A batch runs from
 * Clear() through any number of AddQuad() and AddRibbon() calls to WriteTo(), which leaves the
 * lists filled until the next Clear().
 */
#include "engine/render/EffectGeometry.h"

#include "engine/render/Mesh.h"

namespace engine {

void EffectGeometry::Clear() {
  _positions.clear();
  _normals.clear();
  _colors.clear();
  _uv.clear();
  _indices.clear();
}

void EffectGeometry::ReserveQuads(std::size_t quads) {
  _positions.reserve(4 * quads);
  _normals.reserve(4 * quads);
  _colors.reserve(4 * quads);
  _uv.reserve(4 * quads);
  _indices.reserve(6 * quads);
}

void EffectGeometry::AddQuad(const Vector3& center, const Vector3& right, const Vector3& up, float width, float height,
                             const Color& color) {
  const int base = static_cast<int>(_positions.size());
  const Vector3 r = right * (width * 0.5f), u = up * (height * 0.5f);
  // Up (0,1,0) and right (1,0,0) give (0,0,-1), so the normal points back towards a viewer looking
  // along +z.
  const Vector3 normal = Vector3::Cross(up, right).normalized();
  const Color32 c = color;
  const Vector3 corners[4] = {center - r - u, center - r + u, center + r + u, center + r - u};
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    _positions.push_back(corners[i]);
    _normals.push_back(normal);
    _colors.push_back(c);
    _uv.push_back(uvs[i]);
  }
  // Both triangles share the 0-2 diagonal; a second quad has base 4 and adds 4 5 6 and 4 6 7.
  for (const int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
}

void EffectGeometry::AddRibbon(std::span<const Vector3> points, std::span<const float> widths,
                               std::span<const Color> colors, const Vector3& viewer, bool loop) {
  // One point makes no segment, and returning here also keeps the division by `segments` below
  // away from zero.
  const std::size_t n = points.size();
  if (n < 2) return;
  const int base = static_cast<int>(_positions.size());
  const std::size_t segments = loop ? n : n - 1;
  // A loop visits point 0 twice, so the closing cross-section gets t = 1 instead of jumping back
  // to 0. Four looped points make 5 cross-sections, 10 vertices and 24 indices.
  for (std::size_t i = 0; i <= segments; ++i) {
    const std::size_t k = i % n;
    const Vector3& p = points[k];
    // Tangent from the neighbours, so joints bend smoothly.
    const Vector3& prev = (k == 0) ? (loop ? points[n - 1] : points[0]) : points[k - 1];
    const Vector3& next = (k == n - 1) ? (loop ? points[0] : points[n - 1]) : points[k + 1];
    Vector3 tangent = (next - prev).normalized();
    // Coinciding neighbours leave no direction to follow, so a fixed one stands in.
    if (tangent.sqrMagnitude() < 1e-12f) tangent = Vector3::forward();
    const Vector3 toViewer = (viewer - p).normalized();
    Vector3 side = Vector3::Cross(tangent, toViewer).normalized();
    // A tangent aimed straight at the viewer has no sideways direction, and the strip would
    // collapse to a line.
    if (side.sqrMagnitude() < 1e-12f) side = Vector3::up();
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    // One width per point wins; otherwise the first two are the start and end, so {2, 4} at t =
    // 0.25 gives 2.5. Fewer fall back to 1.
    const float w =
        widths.size() == n ? widths[k] : (widths.size() >= 2 ? widths[0] + (widths[1] - widths[0]) * t : 1.0f);
    const Color c = colors.size() == n   ? colors[k]
                    : colors.size() >= 2 ? Color::Lerp(colors[0], colors[1], t)
                                         : Color(1, 1, 1, 1);
    const Color32 c32 = c;
    for (const float s : {-0.5f, 0.5f}) {
      _positions.push_back(p + side * (w * s));
      _normals.push_back(toViewer);
      _colors.push_back(c32);
      _uv.push_back(Vector2(t, s < 0 ? 0.0f : 1.0f));
    }
  }
  for (std::size_t i = 0; i < segments; ++i) {
    const int a = base + static_cast<int>(i) * 2;
    for (const int k : {0, 1, 3, 0, 3, 2}) _indices.push_back(a + k);
  }
}

void EffectGeometry::WriteTo(Mesh& mesh) {
  mesh.Clear();
  // The mesh grows with these lists, never a little at a time.
  mesh.Reserve(_positions.capacity(), _indices.capacity());
  mesh.SetVertices(_positions);
  mesh.SetNormals(_normals);
  mesh.SetColors32(_colors);
  mesh.SetUVs(_uv);
  mesh.SetTriangles(_indices, 0, true);
}

}  // namespace engine
