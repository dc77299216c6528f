#pragma once
// A 4x4 transform matrix. Stored column by column (the layout OpenGL reads),
// applied to column vectors: M * v, so (A * B) * v applies B first. Projection
// matrices follow the OpenGL convention (clip z from -1 at near to 1 at far,
// camera looking down -z).

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  // Element mRC sits in row R, column C.
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  constexpr Matrix4x4() = default;
  // From four columns.
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m00(c0.x),
        m10(c0.y),
        m20(c0.z),
        m30(c0.w),
        m01(c1.x),
        m11(c1.y),
        m21(c1.z),
        m31(c1.w),
        m02(c2.x),
        m12(c2.y),
        m22(c2.z),
        m32(c2.w),
        m03(c3.x),
        m13(c3.y),
        m23(c3.z),
        m33(c3.w) {}

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  }

  // Column-major index: element (row, column) is [row + column * 4].
  float& operator[](int index) { return (&m00)[index]; }
  float operator[](int index) const { return (&m00)[index]; }
  float& operator()(int row, int column) { return (&m00)[row + column * 4]; }
  float operator()(int row, int column) const { return (&m00)[row + column * 4]; }
  // The sixteen floats column by column, for uploading.
  const float* data() const { return &m00; }

  Vector4 GetColumn(int index) const {
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
  }
  Vector4 GetRow(int index) const {
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
  }
  void SetColumn(int index, const Vector4& c) {
    for (int r = 0; r < 4; ++r) (*this)(r, index) = c[r];
  }
  void SetRow(int index, const Vector4& row) {
    for (int c = 0; c < 4; ++c) (*this)(index, c) = row[c];
  }
  Vector3 GetPosition() const { return {m03, m13, m23}; }

  // The inverse; the zero matrix when this one cannot be inverted.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;
  // The rotation of a TRS matrix (scale divided out).
  Quaternion rotation() const;
  // The scale of a TRS matrix (column lengths; x negative for a mirrored one).
  Vector3 lossyScale() const;
  // Whether this is a translation, rotation and scale with no projection.
  bool ValidTRS() const;

  // Transforms a point with the projective divide by w.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Transforms a point by an affine matrix (the fast path for TRS matrices).
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  }
  // Transforms a direction (no translation).
  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
  }

  void SetTRS(const Vector3& position, const Quaternion& q, const Vector3& scale) { *this = TRS(position, q, scale); }

  std::string ToString() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
  }
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

  // Translation, then rotation, then scale: TRS * p == position + q * Scale(scale, p).
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& q, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
  static float Determinant(const Matrix4x4& m) { return m.determinant(); }
  // Vertical field of view in degrees.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
  // The placement of an object at from whose forward (+z) faces to with its
  // up as near to up as possible (an object-to-world matrix, not a view matrix).
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
};

}  // namespace engine
