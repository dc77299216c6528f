#pragma once
// The angle and direction conversions that robots, cameras and AI share:
// yaw and pitch of a direction in degrees in [0, 360), the direction of a
// yaw, a "stands ahead of this line" test and a range search by type.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class WorldQueries {
 public:
  // 0 along +z, 90 along +x.
  static float GetRotationYFromDirection(const engine::Vector3& direction);
  static float GetRotationYFromDirection(float directionX, float directionZ);
  // 0 level, small values looking down, just below 360 looking up.
  static float GetRotationXFromDirection(const engine::Vector3& direction);
  static engine::Vector3 GetDirectionFromYRotation(float rotationY);

  // Whether the target is ahead of the horizontal line from startPosition
  // along rotationY, nearer than maxRange and within maxDistanceFromLine of it.
  static bool IsTargetInDistanceFromLine(const engine::Vector3& target, float maxDistanceFromLine, float maxRange,
                                         const engine::Vector3& startPosition, float rotationY);

  // Every active object of type T whose position is within range (inclusive).
  template <class T>
  static std::vector<T*> GetAllOnbjectsInRangeOf(const engine::Vector3& worldPosition, float range) {
    std::vector<T*> result;
    const float rangeSquared = range * range;
    for (T* object : engine::FindObjectsOfType<T>()) {
      if ((object->transform()->position() - worldPosition).sqrMagnitude() <= rangeSquared) result.push_back(object);
    }
    return result;
  }
};
