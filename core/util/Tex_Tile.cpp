/*
 * Compares the object's local scale each frame with the one it last handled and, past a tiny
 * threshold, sets the texture repeat from the scale ratios.
 */
#include "core/util/Tex_Tile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void Tex_Tile::Start() {
  rend = GetComponent<engine::Renderer>();
  PreviousScale = transform()->localScale();
}

void Tex_Tile::Update() {
  const engine::Vector3 scale = transform()->localScale();
  if ((scale - PreviousScale).sqrMagnitude() < 9.9999994e-11f) return;
  // Scale 6 over an initial 2 repeats the texture 3 times.
  TileX = LockX ? 1.0f : scale.x / InitialScaleX;
  TileZ = LockZ ? 1.0f : (Z_is_Up ? scale.y : scale.z) / InitialScaleZ;
  if (rend) {
    if (engine::Material* material = rend->material()) {
      material->SetTextureScale("_MainTex",
                                Flip_U_and_V_values ? engine::Vector2{TileZ, TileX} : engine::Vector2{TileX, TileZ});
    }
  }
  // Updated only after a re-tile, so slow scaling adds up until it passes the threshold.
  PreviousScale = scale;
}
