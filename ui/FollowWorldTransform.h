#pragma once
// Keeps a screen element over a moving world transform: each frame the
// element moves to where the main camera sees the target, scaled by
// BaseScaleMultiplier. Without a camera or a target the element stays where
// it is.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class FollowWorldTransform : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> TargetTransform;
  float BaseScaleMultiplier = 1.0f;

 protected:
  void LateUpdate() override {
    engine::Transform* target = TargetTransform.get();
    engine::Camera* camera = engine::Camera::main();
    if (target == nullptr || camera == nullptr) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(target->position());
    transform()->SetPosition(engine::Vector3{screen.x, screen.y, 0.0f});
    transform()->SetLocalScale(engine::Vector3{BaseScaleMultiplier, BaseScaleMultiplier, BaseScaleMultiplier});
  }
};
