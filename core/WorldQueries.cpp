/*
 * Converts between directions and angles with plain trigonometry and no stored state; the line
 * test uses the yaw conversion to get the target's bearing.
 */
#include "core/WorldQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector3;

float WorldQueries::GetRotationYFromDirection(const Vector3& direction) {
  return GetRotationYFromDirection(direction.x, direction.z);
}

float WorldQueries::GetRotationYFromDirection(float directionX, float directionZ) {
  // Passing x first puts 0 along +z: x -1, z 0 gives -90, then 270.
  float degrees = std::atan2(directionX, directionZ) * Mathf::Rad2Deg;
  if (degrees < 0.0f) degrees += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  return degrees >= 360.0f ? 0.0f : degrees;
}

float WorldQueries::GetRotationXFromDirection(const Vector3& direction) {
  const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  float degrees = -std::atan2(direction.y, horizontal) * Mathf::Rad2Deg;
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees >= 360.0f ? 0.0f : degrees;
}

Vector3 WorldQueries::GetDirectionFromYRotation(float rotationY) {
  const float radians = rotationY * Mathf::Deg2Rad;
  return Vector3{std::sin(radians), 0.0f, std::cos(radians)};
}

bool WorldQueries::IsTargetInDistanceFromLine(const Vector3& target, float maxDistanceFromLine, float maxRange,
                                              const Vector3& startPosition, float rotationY) {
  const float dx = target.x - startPosition.x;
  const float dz = target.z - startPosition.z;
  const float distance = std::sqrt(dx * dx + dz * dz);
  if (!(distance < maxRange)) return false;
  const float bearing = GetRotationYFromDirection(dx, dz);
  float delta = rotationY - bearing;
  // Wraps the difference to the shorter turn: 350 against 10 gives 340, then -20, then 20.
  delta = std::clamp(delta - 360.0f * std::floor(delta / 360.0f), 0.0f, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  delta = std::fabs(delta);
  // The sine gives the sideways offset: 10 away at 30 degrees is 5 off the line. It shrinks again
  // behind the start, hence the 90-degree limit.
  return delta < 90.0f && maxDistanceFromLine >= distance * std::sin(delta * Mathf::Deg2Rad);
}
