/*
 * Implements 4x4 matrix algebra, decomposition into rotation and scale, and the transform and
 * projection builders. Vectors are columns: the basis axes fill the first three columns,
 * translation the fourth, and in a * b the right-hand matrix acts first. Inverse and determinant
 * share one set of 2x2 minors, while decomposition uses the upper-left 3x3 determinant to detect
 * mirroring. Translate, Rotate, Scale and LookAt go through TRS, and the projection builders fill
 * elements directly.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>

namespace engine {

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    }
  }
  return r;
}

// Exactly as tolerant as the column comparison, and isIdentity inherits that tolerance.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c) {
    if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
  }
  return true;
}

namespace {

// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), from
// which both the determinant and the inverse follow.
struct Minors {
  // The suffixes 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in both rows of
  // fields. inverse() unpacks this struct by position, so reordering the fields would silently
  // corrupt its result.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;

  explicit Minors(const Matrix4x4& a)
      : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
        s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
        s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
        s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
        s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
        s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
        c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
        c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
        c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
        c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
        c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
        c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}

  // Each top minor multiplies the bottom minor of the other two columns, so s0 (columns 0, 1)
  // pairs with c5 (columns 2, 3).
  float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& a = *this;
  const Minors mn(a);
  const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = mn;
  const float det = mn.determinant();
  // A matrix without a usable inverse yields the zero matrix, which callers can test for. The
  // check is for exactly 0, so a nearly singular matrix still returns very large elements.
  if (det == 0.0f || !std::isfinite(det)) return zero();
  const float k = 1.0f / det;
  Matrix4x4 r;
  // The adjugate divided by the determinant: result columns 0 and 1 use the bottom minors, 2 and 3
  // the top ones. For Scale(2, 2, 2), c5 = 2 and det = 8, so this element is 2 * 2 / 8 = 0.5.
  r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
  r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
  r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
  r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
  r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
  r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
  r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
  r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
  r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
  r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
  r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
  r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
  r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
  r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
  r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
  r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  }
  return r;
}

float Matrix4x4::determinant() const { return Minors(*this).determinant(); }

bool Matrix4x4::isIdentity() const { return *this == identity(); }

namespace {

// Covers just the upper-left 3x3 part; a negative result means the axes are mirrored.
float Determinant3(const Matrix4x4& m) {
  return m.m00 * (m.m11 * m.m22 - m.m21 * m.m12) - m.m01 * (m.m10 * m.m22 - m.m20 * m.m12) +
         m.m02 * (m.m10 * m.m21 - m.m20 * m.m11);
}

}  // namespace

// Column lengths lose the signs, and the determinant tells only whether an odd number of axes is
// mirrored, so X takes the minus: Scale(1, -2, 3) reads back as (-1, 2, 3).
Vector3 Matrix4x4::lossyScale() const {
  const float sx = Vector3{m00, m10, m20}.magnitude();
  return {Determinant3(*this) < 0.0f ? -sx : sx, Vector3{m01, m11, m21}.magnitude(),
          Vector3{m02, m12, m22}.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
  Vector3 r = Vector3{m00, m10, m20}.normalized();
  const Vector3 u = Vector3{m01, m11, m21}.normalized();
  const Vector3 f = Vector3{m02, m12, m22}.normalized();
  // A mirrored basis is no rotation. Flipping X matches the sign lossyScale puts on X, so the two
  // together still rebuild a mirrored matrix; change them together.
  if (Determinant3(*this) < 0.0f) r = -r;
  return Quaternion::FromBasis(r, u, f);
}

// A perspective matrix fails on its bottom row and a zero scale on the determinant. Shear is not
// detected.
bool Matrix4x4::ValidTRS() const {
  if (m30 != 0.0f || m31 != 0.0f || m32 != 0.0f || m33 != 1.0f) return false;
  for (int i = 0; i < 16; ++i) {
    // Must precede the determinant test, since a NaN determinant would pass as non-zero.
    if (!std::isfinite((*this)[i])) return false;
  }
  return Determinant3(*this) != 0.0f;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector3 v = MultiplyPoint3x4(p);
  const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  // Perspective divide. For a matrix with bottom row 0, 0, 0, 1 the w is 1 and this changes
  // nothing; w = 0 is not caught and gives infinities or NaN.
  const float k = 1.0f / w;
  return {v.x * k, v.y * k, v.z * k};
}

std::string Matrix4x4::ToString() const {
  std::string text;
  char line[128];
  for (int r = 0; r < 4; ++r) {
    std::snprintf(line, sizeof line, "%.5f\t%.5f\t%.5f\t%.5f\n", static_cast<double>((*this)(r, 0)),
                  static_cast<double>((*this)(r, 1)), static_cast<double>((*this)(r, 2)),
                  static_cast<double>((*this)(r, 3)));
    text += line;
  }
  return text;
}

// Scales first, then rotates, then moves: position (1, 2, 3), no rotation and scale 2 take the
// point (1, 0, 0) to (3, 2, 3).
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
  const Vector3 r = q * Vector3::right() * scale.x;
  const Vector3 u = q * Vector3::up() * scale.y;
  const Vector3 f = q * Vector3::forward() * scale.z;
  return {
      {r.x, r.y, r.z, 0.0f}, {u.x, u.y, u.z, 0.0f}, {f.x, f.y, f.z, 0.0f}, {position.x, position.y, position.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3::one()); }

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }

Matrix4x4 Matrix4x4::Scale(const Vector3& v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }

// fov is the full vertical angle in degrees, and the view looks down -Z. Depth maps to -1 at zNear
// and 1 at zFar: with 1 and 3, m22 = -2 and m23 = -3, so z = -3 gives 3 / 3 = 1. Equal planes or a
// zero aspect divide by zero.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  const float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  const float depth = zNear - zFar;
  Matrix4x4 m;
  m.m00 = f / aspect;
  m.m11 = f;
  m.m22 = (zFar + zNear) / depth;
  m.m23 = 2.0f * zFar * zNear / depth;
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Starting from identity keeps m33 at 1, so w stays 1 and size does not depend on depth. With
  // left 0 and right 10, x = 5 maps to 1 - 1 = 0.
  Matrix4x4 m = identity();
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m;
  m.m00 = 2.0f * zNear / (right - left);
  // The off-centre shift sits in the z column because it must grow with depth to survive the
  // divide by w; for a symmetric window it is 0.
  m.m02 = (right + left) / (right - left);
  m.m11 = 2.0f * zNear / (top - bottom);
  m.m12 = (top + bottom) / (top - bottom);
  m.m22 = -(zFar + zNear) / (zFar - zNear);
  m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
  m.m32 = -1.0f;
  return m;
}

// Maps local space to world with from as the translation, so a view matrix needs its inverse. When
// to equals from, LookRotation receives a zero direction.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

}  // namespace engine
