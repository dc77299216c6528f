/*
 * Each frame turns the sideways move since the last frame into a clamped swing about z, then adds
 * a pull towards hanging straight.
 */
#include "ai/enemies/DanglingAppendage.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// Brings an angle into the range above -180 up to 180, so that it compares with signed limits: 350
// becomes -10.
float Wrapped(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

}  // namespace

void DanglingAppendage::Start() { _lastPosition = transform()->position(); }

void DanglingAppendage::Update() {
  engine::Transform* own = transform();
  const Vector3 position = own->position();
  const Vector3 moved = position - _lastPosition;
  const float sideways = own->parent() != nullptr ? own->parent()->InverseTransformDirection(moved).x : moved.x;
  const float swing =
      Mathf::Clamp(Wrapped(own->localEulerAngles().z + sideways * ZRotationPerMoveX), MinZRotation, MaxZRotation);
  // Measured on the world angle, so straight means upright in the world even when the holder is
  // tilted.
  const float towardsStraight = Mathf::DeltaAngle(own->eulerAngles().z, 0.0f);
  own->SetLocalRotation(engine::Quaternion::Euler(
      {0.0f, 0.0f, swing + DownRotationPerSec * engine::Time::deltaTime() * towardsStraight}));
  _lastPosition = position;
}
