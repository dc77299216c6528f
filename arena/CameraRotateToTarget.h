#pragma once
// Turns its object about the vertical axis towards a target every frame (a
// dead robot's camera watching its killer): the local yaw grows by the signed
// difference to the target's heading (the shorter way, half a turn counting
// as +180) times 5 times the frame's game time, an exponential approach that
// stops with the game's time. Pitch and roll stay as they are.

#include "core/WorldQueries.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

class CameraRotateToTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Target;

  // The yaw step towards `wanted` from `current` (degrees), wrapped into (-180, 180].
  static float YawDifference(float current, float wanted) {
    float delta = engine::Mathf::Repeat(wanted - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }

 protected:
  void Update() override {
    const engine::Transform* target = Target.get();
    if (target == nullptr) return;
    const engine::Vector3 toTarget = target->position() - transform()->position();
    const float wanted = WorldQueries::GetRotationYFromDirection(toTarget);
    engine::Vector3 angles = transform()->localEulerAngles();
    angles.y += YawDifference(angles.y, wanted) * 5.0f * engine::Time::deltaTime();
    transform()->SetLocalEulerAngles(angles);
  }
};
