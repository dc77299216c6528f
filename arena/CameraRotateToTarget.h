#pragma once
// Turns its object toward a target about the vertical axis each frame, by
// 5 x frame time x the signed yaw difference.

#include "core/WorldQueries.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

class CameraRotateToTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;

 protected:
  void Update() override {
    const engine::Transform* target = Target.get();
    if (target == nullptr) return;
    const engine::Vector3 toTarget = target->position() - transform()->position();
    const float wanted = WorldQueries::GetRotationYFromDirection(toTarget);
    engine::Vector3 angles = transform()->eulerAngles();
    angles.y += 5.0f * engine::Time::deltaTime() * engine::Mathf::DeltaAngle(angles.y, wanted);
    transform()->SetEulerAngles(angles);
  }
};
