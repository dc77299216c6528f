#pragma once
// A quad at the object that always faces the camera (sprites in the world,
// glows, markers); size in world units, scaled by the object's scale.

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class BillboardRenderer : public Renderer {
 public:
  BillboardRenderer();
  BillboardRenderer(const BillboardRenderer& other);

  Vector2 size() const { return _size; }
  void SetSize(const Vector2& size) { _size = size; }
  Color color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  // Keep the quad upright (turn about the world up axis only).
  bool lockUpAxis() const { return _lockUp; }
  void SetLockUpAxis(bool on) { _lockUp = on; }

  Bounds bounds() const override;
  void Collect(const Camera& camera, DrawList& list) override;

 private:
  Vector2 _size{1, 1};
  Color _color{1, 1, 1, 1};
  bool _lockUp = false;
  std::shared_ptr<Mesh> _mesh;
  EffectGeometry _geometry;
};

}  // namespace engine
