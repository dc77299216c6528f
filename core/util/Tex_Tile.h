#pragma once
// Tiles its renderer's main texture with the object's scale, so a stretched
// floor or wall keeps square texels. Only a changed scale re-tiles.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

class Tex_Tile : public engine::Behaviour {
 public:
  float InitialScaleX = 1.0f;
  float InitialScaleZ = 1.0f;
  bool LockX = false;
  bool LockZ = false;
  bool Z_is_Up = false;
  bool Flip_U_and_V_values = false;
  float TileX = 1.0f;
  float TileZ = 1.0f;
  engine::Vector3 PreviousScale;
  engine::Ref<engine::Renderer> rend;

 protected:
  void Start() override;
  void Update() override;
};
