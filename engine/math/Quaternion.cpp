/*
 * Builds quaternions from Euler angles, an axis, a basis or a pair of directions, reads angles
 * back out, and blends between two rotations. Angles arrive in degrees and are halved in radians,
 * since a quaternion holds the sine and cosine of half the turn. As q and -q are the same
 * rotation, the measuring and blending code picks the sign that gives the shorter turn.
 * RotateTowards measures with Angle, then steps with SlerpUnclamped, which hands nearly equal
 * inputs to LerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <cstdio>

namespace engine {

namespace {

// Degrees wrapped into [0, 360).
float WrapDegrees(float degrees) {
  const float r = Mathf::Repeat(degrees, 360.0f);
  // The range excludes 360, so a value that rounds up to it (360 - 1e-6 is 360 in float) becomes
  // 0.
  return r >= 360.0f ? 0.0f : r;
}

// A turn about one coordinate axis: axis 0, 1 or 2 selects x, y or z, and 3 would overwrite w.
Quaternion AxisHalfAngle(float sinHalf, float cosHalf, int axis) {
  Quaternion q{0.0f, 0.0f, 0.0f, cosHalf};
  q[axis] = sinHalf;
  return q;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  const float hx = x * Mathf::Deg2Rad * 0.5f;
  const float hy = y * Mathf::Deg2Rad * 0.5f;
  const float hz = z * Mathf::Deg2Rad * 0.5f;
  const Quaternion qx = AxisHalfAngle(std::sin(hx), std::cos(hx), 0);
  const Quaternion qy = AxisHalfAngle(std::sin(hy), std::cos(hy), 1);
  const Quaternion qz = AxisHalfAngle(std::sin(hz), std::cos(hz), 2);
  // The rightmost factor acts first, so reordering these changes the result whenever two or more
  // angles are set.
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  // Elements of the rotation matrix Ry * Rx * Rz that the angles are read from.
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);         // -sin x
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);         //  sin y cos x
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);  // cos y cos x
  const float cosX = std::sqrt(m02 * m02 + m22 * m22);
  // cosX is a root and never negative, so pitch stays within -90 to 90 before wrapping; -30 is
  // returned as 330.
  const float ex = std::atan2(-m12, cosX);
  float ey, ez;
  if (cosX > 1e-5f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    // Looking straight up or down: roll and yaw turn about the same axis; put it all in yaw.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(Dot(*this, *this));
  // Infinite or NaN components fail the finite test, and a tiny length has no dependable direction
  // to divide out.
  if (m < 1e-12f || !std::isfinite(m)) return identity();
  return {x / m, y / m, z / m, w / m};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = normalized();
  // Negating all four keeps the rotation but holds the angle to 180 at most: 270 degrees about y
  // (w = -0.707) reads as 90 about -y.
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  const float halfAngle = std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f));
  angle = 2.0f * halfAngle * Mathf::Rad2Deg;
  const float s = std::sin(halfAngle);
  axis = s > 1e-6f ? Vector3{q.x / s, q.y / s, q.z / s} : Vector3::right();
}

std::string Quaternion::ToString() const {
  char text[128];
  std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z), static_cast<double>(w));
  return text;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  const float half = angle * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Each branch divides by s, four times the component it takes from the diagonal. Choosing a large
// component keeps s well away from zero. For a half turn about y the trace is -1 and m11 is
// largest, so s = 4 and the result is (0, 1, 0, 0).
Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Rotation matrix with columns r, u, f.
  const float m00 = r.x, m10 = r.y, m20 = r.z;
  const float m01 = u.x, m11 = u.y, m21 = u.z;
  const float m02 = f.x, m12 = f.y, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(upwards, f);
  // Up parallel to forward (or zero): any up will do, take the shortest turn.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  r.Normalize();
  // f and r are already unit and perpendicular, so their cross product is a unit up vector,
  // replacing an upwards that may lean.
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float d = Vector3::Dot(a, b);
  if (d < -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any perpendicular axis.
    Vector3 axis = Vector3::Cross(a, Vector3::right());
    // The first cross product vanishes when a lies along x; up is then perpendicular to it.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up());
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // With unit inputs this is the half-angle quaternion scaled by twice its cosine, so normalising
  // is enough. Forward to right gives (0, 1, 0, 1), then (0, 0.707, 0, 0.707), a quarter turn
  // about y.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q measure as 0 apart; the cap keeps rounding from pushing acos
  // out of its domain.
  const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion e = b;
  float d = Dot(a, b);
  if (d < 0.0f) {  // take the shorter way round
    e = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below about 1.8 degrees between the quaternions, sinTheta gets too small to divide by well,
  // and a straight blend is almost identical.
  if (d > 0.9995f) return LerpUnclamped(a, e, t);
  const float theta = std::acos(Mathf::Min(d, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{wa * a.x + wb * e.x, wa * a.y + wb * e.y, wa * a.z + wb * e.z, wa * a.w + wb * e.w}.normalized();
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // Slerp has already matched the signs, but direct callers may not have, so b is flipped here
  // when needed.
  const float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                    a.w + (s * b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also avoids dividing by zero below.
  if (angle == 0.0f) return to;
  // 90 degrees apart with a limit of 30 gives t = 1/3. Only the upper end is capped, so a negative
  // limit turns away from the target.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
