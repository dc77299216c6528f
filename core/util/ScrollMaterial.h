#pragma once
// Scrolls the main texture of its renderer's own material at a set speed
// (conveyor belts, flowing lava); the offset is never wrapped.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

class ScrollMaterial : public engine::Behaviour {
 public:
  engine::Vector2 ScrollSpeed;

  void SetSpeedMultiplier(float speedMultiplier) { _speedMultiplier = speedMultiplier; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Material* _material = nullptr;
  engine::Vector2 _offset;
  float _speedMultiplier = 1.0f;
};
