#pragma once
// Vertex, uv, colour and index lists of one chunk mesh. A chunk keeps one set
// as the builders' work lists and one as the result of its last build; both
// keep their capacity between builds.

#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Cubrix {

struct MeshData {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color32> colors;
  std::vector<int> indexes;
  // Every uv holds the unit quad pattern (0,0), (1,0), (0,1), (1,1), as the
  // face builders leave them: a later face build need not write them again.
  bool uvsAreUnitQuads = false;

  void Clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    indexes.clear();
  }
  bool Empty() const { return vertices.empty(); }
  int TriangleCount() const { return static_cast<int>(indexes.size() / 3); }
  int QuadCount() const { return static_cast<int>(vertices.size() / 4); }
};

}  // namespace Cubrix
