#pragma once
// Number formatting, overflow-safe integer arithmetic, angle wrapping and easing.

#include <string>
#include <string_view>

class NumberUtils {
 public:
  // "999", "1.2k" (truncated, never rounded), "-5000".
  static std::string GetRoundedToNearestThousandString(int number);
  // The sum, 0 when it is negative, 2147483647 when it exceeds the int range.
  static int AddWithoutOverflowing(int number1, int number2);
  // The ceiling, saturated to the int range; NaN gives 2147483647.
  static int FloatCeilToIntWithoutOverflowing(float f);
  static int FloatCeilToPositiveInt(float f);
  // Wraps into [-180, 180]; both ends are returned unchanged.
  static float ClampMinus180To180(float rotationDeg);
  static float ClampMinusPIToPI(float angleRad);
  // Optional white space and sign, decimal digits, int range; anything else gives 0.
  static int StringToIntegerOrZero(const std::string* inputString);
  static int StringToIntegerOrZero(std::string_view inputString);

  static float EaseInQuad(float start, float end, float value);
  static float EaseOutQuad(float start, float end, float value);
  static float EaseInOutQuad(float start, float end, float value);
  static float EaseInCubic(float start, float end, float value);
  static float EaseOutCubic(float start, float end, float value);
  static float EaseInOutCubic(float start, float end, float value);

  // "07" for 7; the plain number otherwise.
  static std::string AddLeadingZero(int number);
};
