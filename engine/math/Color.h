/*
 * Defines the float colour as a plain value with arithmetic, interpolation and conversions. The
 * operators and LerpUnclamped work on all four channels, alpha included, and do not clamp, so
 * results may leave 0..1 until a caller limits them. Lerp differs from LerpUnclamped just in
 * clamping t first. Curve and HSV conversions are declared here and rely on Mathf; equality goes
 * through Vector4.
 */
#pragma once
// A colour with float channels in linear 0..1 (HDR values may exceed 1), plus
// HSV conversion. Color32 holds the same as bytes.

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // Gives transparent black, the same as clear(); the constructor below defaults alpha to 1
  // instead, so Color{} and Color{0, 0, 0} differ.
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  // Explicit both ways, so a colour and a vector never replace each other silently in an overload
  // or an argument.
  explicit constexpr operator Vector4() const { return {r, g, b, a}; }

  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // Not pure red plus green: the channels are 255, 235 and 4 out of 255.
  static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Indices 0, 1 and 2 select r, g and b; any other index, negative ones included, selects alpha
  // rather than failing.
  constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  // Perceived brightness.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // Ignores alpha. RGBToHSV takes this as the value, so an HDR colour yields a v above 1.
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  // This sRGB colour in linear space, and back (alpha unchanged).
  Color linear() const;
  Color gamma() const;

  std::string ToString() const;

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  // Channel by channel (tinting).
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Scales alpha as well: white() * 0.5f is half transparent, not just darker.
  friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator*(float d, const Color& x) { return x * d; }
  friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  // The compound forms build the whole result before assigning it, so c *= c reads unmodified
  // channels throughout.
  constexpr Color& operator+=(const Color& y) { return *this = *this + y; }
  constexpr Color& operator-=(const Color& y) { return *this = *this - y; }
  constexpr Color& operator*=(const Color& y) { return *this = *this * y; }
  constexpr Color& operator*=(float d) { return *this = *this * d; }
  // Approximately equal (as Vector4).
  friend constexpr bool operator==(const Color& x, const Color& y) {
    return static_cast<Vector4>(x) == static_cast<Vector4>(y);
  }

  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }
  // A t outside 0..1 extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Hue, saturation and value, each in 0..1.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  // From hue, saturation and value (hue wraps; alpha 1). Without hdr the
  // channels are clamped to 0..1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

}  // namespace engine
