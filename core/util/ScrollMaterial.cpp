/*
 * Awake fetches the material and Update adds each frame's scroll to a running offset.
 */
#include "core/util/ScrollMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

void ScrollMaterial::Awake() {
  _speedMultiplier = 1.0f;
  if (auto* renderer = GetComponent<engine::Renderer>()) _material = renderer->material();
}

void ScrollMaterial::Update() {
  _offset += ScrollSpeed * (_speedMultiplier * engine::Time::deltaTime());
  // Without a renderer the offset still grows, but nothing is written.
  if (_material != nullptr) _material->SetTextureOffset("_MainTex", _offset);
}
