#pragma once
// A half-line from an origin along a unit direction (picking, line of sight).

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  constexpr Ray() = default;
  // The direction is normalised.
  Ray(const Vector3& origin, const Vector3& direction) : _origin(origin), _direction(direction.normalized()) {}

  constexpr const Vector3& origin() const { return _origin; }
  constexpr const Vector3& direction() const { return _direction; }
  void SetOrigin(const Vector3& origin) { _origin = origin; }
  void SetDirection(const Vector3& direction) { _direction = direction.normalized(); }

  constexpr Vector3 GetPoint(float distance) const { return _origin + _direction * distance; }

  std::string ToString() const { return "Origin: " + _origin.ToString() + ", Dir: " + _direction.ToString(); }

 private:
  Vector3 _origin;
  Vector3 _direction = Vector3::forward();
};

// A 2D ray on the plane of the screen or a 2D scene.
struct Ray2D {
  constexpr Ray2D() = default;
  Ray2D(Vector2 origin, Vector2 direction) : _origin(origin), _direction(direction.normalized()) {}

  constexpr Vector2 origin() const { return _origin; }
  constexpr Vector2 direction() const { return _direction; }
  void SetOrigin(Vector2 origin) { _origin = origin; }
  void SetDirection(Vector2 direction) { _direction = direction.normalized(); }
  constexpr Vector2 GetPoint(float distance) const { return _origin + _direction * distance; }

 private:
  Vector2 _origin;
  Vector2 _direction = Vector2::right();
};

}  // namespace engine
