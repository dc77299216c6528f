#pragma once
// The geometry of a box for meshes made in code: each face with its own four
// corners and its outward normal, so faces shade flat. A box is its centre,
// its size and a turn about its centre.

#include <array>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Appends the box's 24 corners and 12 triangles.
inline void AppendBox(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<int>& triangles,
                      const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion::identity()) {
  // Each face: its outward axis, then two axes whose cross product is it.
  static constexpr std::array<std::array<Vector3, 3>, 6> kFaces = {{
      {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)},
      {Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
      {Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)},
      {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
      {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
      {Vector3(0, 0, -1), Vector3(0, 1, 0), Vector3(1, 0, 0)},
  }};
  const Vector3 half = size * 0.5f;
  for (const auto& [n, u, v] : kFaces) {
    const Vector3 base = center + rotation * Vector3::Scale(n, half);
    const Vector3 U = rotation * Vector3::Scale(u, half);
    const Vector3 V = rotation * Vector3::Scale(v, half);
    const Vector3 normal = rotation * n;
    const int first = static_cast<int>(vertices.size());
    for (const Vector3& corner : {base - U - V, base + U - V, base - U + V, base + U + V}) {
      vertices.push_back(corner);
      normals.push_back(normal);
    }
    for (const int i : {0, 1, 2, 1, 3, 2}) triangles.push_back(first + i);
  }
}

}  // namespace engine
