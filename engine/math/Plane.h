#pragma once
// An infinite plane: the points p where Dot(normal, p) + distance == 0, with a
// unit normal pointing to the positive side.

#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  constexpr Plane() = default;
  // Through point, facing along normal (normalised).
  Plane(const Vector3& normal, const Vector3& point)
      : _normal(normal.normalized()), _distance(-Vector3::Dot(_normal, point)) {}
  Plane(const Vector3& normal, float distance) : _normal(normal.normalized()), _distance(distance) {}
  // Through three points, facing along Cross(b - a, c - a).
  Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

  constexpr const Vector3& normal() const { return _normal; }
  constexpr float distance() const { return _distance; }
  void SetNormal(const Vector3& normal) { _normal = normal.normalized(); }
  void SetDistance(float distance) { _distance = distance; }
  void SetNormalAndPosition(const Vector3& normal, const Vector3& point) { *this = Plane(normal, point); }
  void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    _normal = Vector3::Cross(b - a, c - a).normalized();
    _distance = -Vector3::Dot(_normal, a);
  }

  Plane flipped() const { return Plane(-_normal, -_distance); }
  void Flip() { *this = flipped(); }
  void Translate(const Vector3& translation) { _distance += Vector3::Dot(_normal, translation); }

  // Signed: positive on the side the normal points to.
  constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(_normal, point) + _distance; }
  constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  constexpr bool SameSide(const Vector3& a, const Vector3& b) const {
    const float da = GetDistanceToPoint(a);
    const float db = GetDistanceToPoint(b);
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
  }
  constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
    return point - _normal * GetDistanceToPoint(point);
  }
  // Whether the ray meets the plane in front of its origin; enter is the
  // distance along the ray (negative when the plane is behind, 0 when parallel).
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction(), _normal);
    const float toPlane = -Vector3::Dot(ray.origin(), _normal) - _distance;
    if (Mathf::Approximately(along, 0.0f)) {
      enter = 0.0f;
      return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
  }

  std::string ToString() const;

 private:
  Vector3 _normal = Vector3::up();
  float _distance = 0.0f;
};

}  // namespace engine
