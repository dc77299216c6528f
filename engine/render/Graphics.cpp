/*
 * Keeps the active device and a per-frame queue in one static state. Draws append a record and
 * their matrices, each camera's collection reads them without removing any, and clearing empties
 * both lists together, since records index into the matrices.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine {

Graphics::State& Graphics::s() {
  static State state;
  return state;
}

RenderDevice& Graphics::device() {
  // Built once on first use and kept, so the returned reference stays valid.
  static const std::unique_ptr<RenderDevice> fallback = CreateNullRenderDevice();
  return s().device ? *s().device : *fallback;
}

void Graphics::SetDevice(RenderDevice* device) { s().device = device; }

void Graphics::DrawMesh(Mesh& mesh, const Matrix4x4& matrix, const Material& material, int layer, int subMesh) {
  DrawMeshInstanced(mesh, subMesh, material, std::span<const Matrix4x4>(&matrix, 1), ShadowCastingMode::On, true,
                    layer);
}

void Graphics::DrawMeshInstanced(Mesh& mesh, int subMesh, const Material& material, std::span<const Matrix4x4> matrices,
                                 ShadowCastingMode castShadows, bool receiveShadows, int layer) {
  if (matrices.empty()) return;
  State& st = s();
  // The start is stored as an index, taken before the matrices are appended, because the vector
  // may move its storage as it grows.
  st.queued.push_back({&mesh, &material, subMesh, layer, st.matrices.size(), matrices.size(),
                       castShadows != ShadowCastingMode::Off, receiveShadows});
  st.matrices.insert(st.matrices.end(), matrices.begin(), matrices.end());
}

void Graphics::CollectQueued(const Camera& camera, DrawList& list) {
  const State& st = s();
  for (const Queued& q : st.queued) {
    // The layer wraps to 0..31 to keep the shift in range: layer 33 tests bit 1.
    if ((camera.cullingMask() & (1 << (q.layer & 31))) == 0) continue;
    if (q.count == 1) {
      list.Add(*q.mesh, q.subMesh, *q.material, DrawList::ToGpu(st.matrices[q.first]), q.cast, q.receive);
    } else {
      list.AddInstanced(*q.mesh, q.subMesh, *q.material, &st.matrices[q.first], q.count, q.cast, q.receive);
    }
  }
}

void Graphics::ClearQueued() {
  s().queued.clear();
  s().matrices.clear();
}

std::size_t Graphics::queuedCount() { return s().queued.size(); }

}  // namespace engine
