/*
 * Awake fixes the speed once, drawn or as set, and Update turns the object by it, scaled by frame
 * time.
 */
#include "core/util/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace {

float Spread(float limit) { return engine::Random::Range(-limit, limit); }

}  // namespace

void Rotator::Awake() {
  _rotationSpeed = IsRandom ? engine::Vector3{Spread(RotationSpeed.x), Spread(RotationSpeed.y), Spread(RotationSpeed.z)}
                            : RotationSpeed;
  // A setting of length 1 or less keeps the rotation the object already has.
  if (RandomStartRotation.magnitude() > 1.0f) {
    transform()->SetLocalEulerAngles(
        {Spread(RandomStartRotation.x), Spread(RandomStartRotation.y), Spread(RandomStartRotation.z)});
  }
}

void Rotator::Update() { transform()->Rotate(_rotationSpeed * engine::Time::deltaTime()); }
