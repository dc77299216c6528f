#pragma once
// An axis-aligned box given by its centre and half-size (extents): culling,
// voxel chunk extents, spawn areas. Containment includes the faces.

#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center, const Vector3& size) : _center(center), _extents(size * 0.5f) {}

  constexpr const Vector3& center() const { return _center; }
  constexpr const Vector3& extents() const { return _extents; }
  constexpr Vector3 size() const { return _extents * 2.0f; }
  constexpr Vector3 min() const { return _center - _extents; }
  constexpr Vector3 max() const { return _center + _extents; }
  constexpr void SetCenter(const Vector3& center) { _center = center; }
  constexpr void SetExtents(const Vector3& extents) { _extents = extents; }
  constexpr void SetSize(const Vector3& size) { _extents = size * 0.5f; }
  constexpr void SetMin(const Vector3& min) { SetMinMax(min, max()); }
  constexpr void SetMax(const Vector3& max) { SetMinMax(min(), max); }
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    _extents = (max - min) * 0.5f;
    _center = min + _extents;
  }

  // Grows to include the point or the other box.
  constexpr void Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  constexpr void Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
  }
  // Grows the size by amount on every axis (half of it on each side).
  constexpr void Expand(float amount) { _extents += Vector3{amount, amount, amount} * 0.5f; }
  constexpr void Expand(const Vector3& amount) { _extents += amount * 0.5f; }

  constexpr bool Contains(const Vector3& p) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  // The point of the box nearest to point (point itself when inside).
  constexpr Vector3 ClosestPoint(const Vector3& point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }
  constexpr float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
  // Whether the ray meets the box; distance is where it enters (0 when the
  // origin is inside).
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float d = 0.0f;
    return IntersectRay(ray, d);
  }

  // Exact comparison of centre and extents.
  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a._center.Equals(b._center) && a._extents.Equals(b._extents);
  }

  std::string ToString() const { return "Center: " + _center.ToString() + ", Extents: " + _extents.ToString(); }

 private:
  Vector3 _center;
  Vector3 _extents;
};

}  // namespace engine
