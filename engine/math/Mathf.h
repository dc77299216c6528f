#pragma once
// Scalar maths the game uses everywhere: angles in degrees, clamping and
// interpolation, smoothing, noise and the float-to-int conversions. Rounding is
// half to even, and converting a NaN, an infinity or a value outside the int
// range gives INT_MIN (the value the x86 conversion instruction produces), so
// no conversion is ever undefined.

#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

class Mathf {
 public:
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // The smallest positive float.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Abs(float f) { return std::fabs(f); }
  // Abs(INT_MIN) stays INT_MIN (two's complement), never overflows.
  static constexpr int Abs(int value) {
    return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
  }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float p) { return std::log(f) / std::log(p); }
  static float Log10(float f) { return std::log10(f); }

  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // Of an empty list: 0.
  static float Min(std::initializer_list<float> values);
  static float Max(std::initializer_list<float> values);
  static int Min(std::initializer_list<int> values);
  static int Max(std::initializer_list<int> values);

  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Half to even: Round(2.5) == 2, Round(3.5) == 4, Round(-0.5) == -0.
  static float Round(float f);

  // Truncates toward zero; NaN, infinities and out-of-range values give INT_MIN.
  static constexpr int ToInt(float f) {
    return (f >= -2147483648.0f && f < 2147483648.0f) ? static_cast<int>(f) : INT_MIN;
  }
  static int FloorToInt(float f) { return ToInt(std::floor(f)); }
  static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
  static int RoundToInt(float f) { return ToInt(Round(f)); }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Interpolates along the shorter way round the circle.
  static float LerpAngle(float a, float b, float t);
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Hermite interpolation between from and to.
  static float SmoothStep(float from, float to, float t);

  // Equal within a relative tolerance of 1e-6 of the larger magnitude (near
  // zero this is all but exact).
  static bool Approximately(float a, float b);

  // Wraps t into [0, length).
  static float Repeat(float t, float length);
  // Moves t back and forth between 0 and length.
  static float PingPong(float t, float length);
  // The shortest difference between two angles, in (-180, 180].
  static float DeltaAngle(float current, float target);

  // Critically damped spring towards target. currentVelocity carries over
  // between calls. The overload without deltaTime uses the engine's frame time
  // (see SetDeltaTimeSource).
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed = Infinity);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                               float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed = Infinity);

  // The frame time used by the smoothing functions that take none. The frame
  // loop installs its clock; until then a 60 Hz step is assumed.
  using DeltaTimeSource = float (*)();
  static void SetDeltaTimeSource(DeltaTimeSource source);
  static float defaultDeltaTime();

  // 2D gradient noise, roughly in [0, 1]; 0.5 at whole-number coordinates.
  static float PerlinNoise(float x, float y);

  static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  static int NextPowerOfTwo(int value);
  static int ClosestPowerOfTwo(int value);

  static float GammaToLinearSpace(float value);
  static float LinearToGammaSpace(float value);
};

}  // namespace engine
