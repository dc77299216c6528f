/*
 * Sets the texture repeat to the followed object's x and z scale over the initial scales, skipping
 * frames where neither scale nor shared material changed.
 */
#include "core/util/Tex_TileY.h"

#include "engine/core/GameObject.h"

void Tex_TileY::Awake() { _renderer = GetComponent<engine::Renderer>(); }

void Tex_TileY::Update() {
  engine::Renderer* renderer = _renderer.get();
  const engine::Transform* scaled = ScaleObject.get();
  if (renderer == nullptr || scaled == nullptr) return;
  const engine::Vector3 scale = scaled->localScale();
  if (_tiled && scale.x == _lastLocalScale.x && scale.y == _lastLocalScale.y && scale.z == _lastLocalScale.z &&
      renderer->sharedMaterial() == _lastSharedMaterial) {
    return;
  }
  if (engine::Material* material = renderer->material()) {
    material->SetTextureScale("_MainTex", {scale.x / InitialScaleX, scale.z / InitialScaleZ});
  }
  _lastLocalScale = scale;
  // Read after the material() call, so if that call changes the shared material, the next frame's
  // comparison still matches.
  _lastSharedMaterial = renderer->sharedMaterial();
  _tiled = true;
}
