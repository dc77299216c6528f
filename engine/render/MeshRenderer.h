#pragma once
// Draws the MeshFilter's mesh of its object: sub-mesh i with material slot i
// (the last slot repeats when there are fewer materials than sub-meshes).

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  // The copy finds the filter of its own object.
  MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

  Bounds bounds() const override;
  void Collect(const Camera& camera, DrawList& list) override;

 private:
  MeshFilter* Filter() const;
  mutable Ref<MeshFilter> _filter;  // the object's filter, looked up once
};

}  // namespace engine
