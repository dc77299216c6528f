/*
 * Rebuilds a camera-facing quad in world space each time a camera collects it, and adds it to that
 * camera's draw list.
 */
#include "engine/render/BillboardRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

BillboardRenderer::BillboardRenderer() : _mesh(std::make_shared<Mesh>("billboard")) {
  SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Transparent")));
  SetShadowCastingMode(ShadowCastingMode::Off);
}

// The copy gets its own mesh: Collect rewrites the mesh, so a shared one would hold only the last
// quad written.
BillboardRenderer::BillboardRenderer(const BillboardRenderer& other)
    : Renderer(other),
      _size(other._size),
      _color(other._color),
      _lockUp(other._lockUp),
      _mesh(std::make_shared<Mesh>("billboard")) {}

Bounds BillboardRenderer::bounds() const {
  const Vector3 scale = transform()->lossyScale();
  // The larger side serves all three axes, so the box does not depend on the camera: a 2 x 1 quad
  // at scale 1 gives a cube of side 2.
  const float side = std::max(_size.x * std::fabs(scale.x), _size.y * std::fabs(scale.y));
  return Bounds(transform()->position(), Vector3(side, side, side));
}

void BillboardRenderer::Collect(const Camera& camera, DrawList& list) {
  if (!sharedMaterial()) return;
  const Transform& view = *camera.transform();
  const Vector3 center = transform()->position();
  Vector3 right = view.right(), up = view.up();
  if (_lockUp) {
    up = Vector3::up();
    Vector3 toCamera = view.position() - center;
    toCamera.y = 0;
    right = Vector3::Cross(toCamera, up).normalized();
    // With the camera straight above or below, the flattened direction is zero and has no
    // perpendicular, so the view's right axis is used.
    if (right.sqrMagnitude() < 1e-12f) right = view.right();
  }
  const Vector3 scale = transform()->lossyScale();
  _geometry.Clear();
  _geometry.AddQuad(center, right, up, _size.x * std::fabs(scale.x), _size.y * std::fabs(scale.y), _color);
  _geometry.WriteTo(*_mesh);
  list.Add(*_mesh, 0, *sharedMaterial(), GpuMatrix{}, shadowCastingMode() != ShadowCastingMode::Off, receiveShadows());
}

}  // namespace engine
