#pragma once
// Tiles its renderer's main texture with another object's x and z scale, and
// tiles again when a different material is swapped in.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

class Tex_TileY : public engine::Behaviour {
 public:
  float InitialScaleX = 1.0f;
  float InitialScaleZ = 1.0f;
  engine::Ref<engine::Transform> ScaleObject;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Renderer> _renderer;
  engine::Vector3 _lastLocalScale;
  const engine::Material* _lastSharedMaterial = nullptr;
  bool _tiled = false;
};
