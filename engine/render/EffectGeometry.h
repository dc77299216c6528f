#pragma once
// Camera-facing geometry for the effect renderers (particles, billboards,
// lines and trails), built into reused arrays and handed to one dynamic mesh.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

class EffectGeometry {
 public:
  void Clear();
  // Room for `quads` quads, so a batch of them grows each list at most once
  // (callers pass a count that itself grows by steps, such as a capacity).
  void ReserveQuads(std::size_t quads);
  // A square of side `size` at `center` spanning `right` and `up` (unit vectors).
  void AddQuad(const Vector3& center, const Vector3& right, const Vector3& up, float width, float height,
               const Color& color);
  // A strip through `points`, turned to face `viewer`; width and colour are
  // interpolated along its length from start to end (per point when given).
  void AddRibbon(std::span<const Vector3> points, std::span<const float> widths, std::span<const Color> colors,
                 const Vector3& viewer, bool loop);
  bool empty() const { return _indices.empty(); }
  // Replaces the mesh's geometry with what was added (its buffers are reused).
  void WriteTo(Mesh& mesh);

 private:
  std::vector<Vector3> _positions;
  std::vector<Vector3> _normals;
  std::vector<Color32> _colors;
  std::vector<Vector2> _uv;
  std::vector<int> _indices;
};

}  // namespace engine
