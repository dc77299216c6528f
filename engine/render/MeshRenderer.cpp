/*
 * Turns an object's mesh into draw items, one for each sub-mesh whose material slot is filled.
 * Collect gets the mesh through an epoch-checked cache, tests its world bounds against the camera
 * and the shadow range, then fills the draw list. It also leaves behind the mesh and transform
 * pointers that a later Prefetch warms; until a first Collect has set them, Prefetch does nothing.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/WorldSpace.h"

namespace engine {

MeshFilter* MeshRenderer::Filter() const {
  MeshFilter* filter = _filter.get();
  if (!filter) {
    filter = GetComponent<MeshFilter>();
    _filter = filter;
  }
  return filter;
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = Filter();
  if (!filter || !filter->sharedMesh()) return Renderer::bounds();
  return WorldBounds(*transform(), filter->sharedMesh()->bounds());
}

Mesh* MeshRenderer::CurrentMesh() {
  // Both tests are needed: the epoch shows that some filter was given another mesh, the reference
  // that the filter is gone. Either one sends the call through the full lookup below.
  if (_meshEpoch == MeshFilter::epoch() && _filter.get()) return _mesh;
  MeshFilter* filter = Filter();
  _mesh = filter ? filter->sharedMesh() : nullptr;
  _meshEpoch = filter ? MeshFilter::epoch() : ~std::uint64_t{0};
  return _mesh;
}

void MeshRenderer::Prefetch() const {
  if (_transform) {
    const char* t = reinterpret_cast<const char*>(_transform);
    for (int line = 0; line < 4; ++line) __builtin_prefetch(t + line * 64);
  }
  if (_mesh) {
    const char* m = reinterpret_cast<const char*>(_mesh);
    __builtin_prefetch(m);
    __builtin_prefetch(m + 64);
  }
}

void MeshRenderer::Collect(const Camera& camera, DrawList& list) {
  const auto& materials = sharedMaterials();
  if (materials.empty()) return;
  Mesh* mesh = CurrentMesh();
  if (!mesh || mesh->vertexCount() == 0) return;
  // Read afresh each time: an object's transform can be replaced by one of
  // another kind, and the cached pointer only serves Prefetch.
  _transform = gameObject()->transform();
  const Transform& t = *_transform;
  const Bounds world = WorldBounds(t, mesh->bounds());
  const ShadowCastingMode mode = shadowCastingMode();
  const bool cast = mode != ShadowCastingMode::Off && list.InShadowRange(world);
  bool only = mode == ShadowCastingMode::ShadowsOnly;
  if (only && !cast) return;
  if (!camera.IsVisible(world)) {
    // Out of view, it may still throw a shadow into view.
    if (!cast) return;
    only = true;
  }
  if (cast) list.AddCaster(world);
  const GpuMatrix model = WorldMatrix(t);
  const int subMeshes = mesh->subMeshCount();
  for (int s = 0; s < subMeshes; ++s) {
    // With 2 materials and 4 sub-meshes the slots are 0, 1, 1, 1. The early return on an empty
    // list keeps size() - 1 from wrapping round.
    const std::size_t slot = std::min<std::size_t>(static_cast<std::size_t>(s), materials.size() - 1);
    const Material* material = materials[slot].get();
    if (!material) continue;
    list.Add(*mesh, s, *material, model, cast, receiveShadows(), only);
  }
}

}  // namespace engine
