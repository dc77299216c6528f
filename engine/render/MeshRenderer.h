#pragma once
// Draws the MeshFilter's mesh of its object: sub-mesh i with material slot i
// (the last slot repeats when there are fewer materials than sub-meshes).

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;
class Transform;

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  // The copy finds the filter of its own object.
  MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

  Bounds bounds() const override;
  void Collect(const Camera& camera, DrawList& list) override;
  void Prefetch() const override;

 private:
  MeshFilter* Filter() const;
  // The filter's mesh as last found, valid while the filter lives and no
  // filter anywhere was given another mesh (MeshFilter::epoch()).
  Mesh* CurrentMesh();

  mutable Ref<MeshFilter> _filter;
  Mesh* _mesh = nullptr;
  std::uint64_t _meshEpoch = ~std::uint64_t{0};
  Transform* _transform = nullptr;
};

}  // namespace engine
