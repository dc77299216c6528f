/*
 * Collects what one camera draws, split into opaque and transparent items, and sorts both for
 * drawing. Begin must come first, since it sets the device and camera that adding items relies on;
 * Finish comes last, once nothing more will be added. Until then instanced items are tracked by
 * index, because the vectors may move as they grow.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

GpuMatrix DrawList::ToGpu(const Matrix4x4& m) {
  GpuMatrix g;
  // The raw copy relies on both types having the same size and element order; only the size is
  // checked here.
  static_assert(sizeof(Matrix4x4) == sizeof(g.m));
  std::memcpy(g.m, &m, sizeof g.m);
  return g;
}

void DrawList::Begin(RenderDevice& device, const Vector3& cameraPosition, const Vector3& cameraForward, bool shadows,
                     float shadowDistance) {
  _device = &device;
  _shadows = shadows;
  _shadowDistance = shadowDistance;
  _hasCasters = false;
  _cameraPosition = cameraPosition;
  _cameraForward = cameraForward;
  _opaque.clear();
  _transparent.clear();
  _instanceMatrices.clear();
  _instanceRanges.clear();
}

bool DrawList::InShadowRange(const Bounds& bounds) const {
  if (!_shadows) return false;
  // Clamping the camera position into the box gives the box's nearest point, or the camera itself
  // when inside. A box from x = 30 to 40 seen from 0 is in range at shadow distance 35, though its
  // far side is not.
  const Vector3 closest = Vector3::Min(Vector3::Max(_cameraPosition, bounds.min()), bounds.max());
  return (closest - _cameraPosition).sqrMagnitude() <= _shadowDistance * _shadowDistance;
}

void DrawList::AddCaster(const Bounds& bounds) {
  // The first box is taken as it is, so bounds from an earlier frame do not leak into the union.
  if (!_hasCasters) {
    _casterBounds = bounds;
    _hasCasters = true;
  } else {
    _casterBounds.Encapsulate(bounds);
  }
}

DrawItem* DrawList::NewItem(Mesh& mesh, int subMesh, const Material& material) {
  const GpuMesh& gpu = mesh.Upload(*_device);
  std::uint32_t start = 0, count = 0;
  mesh.SubMeshRange(subMesh, start, count);
  // An empty submesh adds no item; callers must handle the null.
  if (count == 0) return nullptr;
  DrawItem& item = material.transparent() ? _transparent.emplace_back() : _opaque.emplace_back();
  item.mesh = &gpu;
  item.indexStart = start;
  item.indexCount = count;
  material.Resolve(*_device, item.material);
  // Valid only until the next item is added, which may reallocate the vector.
  return &item;
}

void DrawList::Add(Mesh& mesh, int subMesh, const Material& material, const GpuMatrix& model, bool castShadows,
                   bool receiveShadows, bool shadowsOnly) {
  DrawItem* item = NewItem(mesh, subMesh, material);
  if (!item) return;
  item->model = model;
  item->castShadows = castShadows;
  item->receiveShadows = receiveShadows;
  item->instances = {};
  // Elements 12 to 14 hold the translation; its dot product with forward gives depth along the
  // view, not straight-line distance.
  const Vector3 offset(model.m[12] - _cameraPosition.x, model.m[13] - _cameraPosition.y,
                       model.m[14] - _cameraPosition.z);
  item->sortDistance = Vector3::Dot(offset, _cameraForward);
  item->shadowsOnly = shadowsOnly;
}

void DrawList::AddInstanced(Mesh& mesh, int subMesh, const Material& material, const Matrix4x4* matrices,
                            std::size_t count, bool castShadows, bool receiveShadows) {
  if (count == 0) return;
  const bool transparent = material.transparent();
  DrawItem* item = NewItem(mesh, subMesh, material);
  if (!item) return;
  item->castShadows = castShadows;
  item->receiveShadows = receiveShadows;
  item->shadowsOnly = false;
  // Instances have no single position, so the batch sorts as if at the camera's depth.
  item->sortDistance = 0;
  const std::size_t first = _instanceMatrices.size();
  for (std::size_t i = 0; i < count; ++i) _instanceMatrices.push_back(ToGpu(matrices[i]));
  const std::size_t index = static_cast<std::size_t>(item - (transparent ? _transparent.data() : _opaque.data()));
  _instanceRanges.push_back({transparent, index, first, count});
}

void DrawList::Finish() {
  // Matrix storage may have moved while items were added: point spans now.
  for (const InstanceRange& r : _instanceRanges) {
    // Must run before the sorts, because the stored indices refer to the order of adding.
    DrawItem& item = r.transparent ? _transparent[r.item] : _opaque[r.item];
    item.instances = std::span<const GpuMatrix>(_instanceMatrices.data() + r.first, r.count);
  }
  _instanceRanges.clear();
  // Within a queue, nearest first, so the depth test can discard hidden pixels early.
  std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material.renderQueue != b.material.renderQueue) return a.material.renderQueue < b.material.renderQueue;
    return a.sortDistance < b.sortDistance;
  });
  // Farthest first within a queue, since blending needs what lies behind to be drawn already.
  std::sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material.renderQueue != b.material.renderQueue) return a.material.renderQueue < b.material.renderQueue;
    return a.sortDistance > b.sortDistance;
  });
}

}  // namespace engine
