#pragma once
// Draws the MeshFilter's mesh of its object: sub-mesh i with material slot i
// (the last slot repeats when there are fewer materials than sub-meshes).

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other) = default;

  Bounds bounds() const override;
  void Collect(const Camera& camera, DrawList& list) override;
};

}  // namespace engine
