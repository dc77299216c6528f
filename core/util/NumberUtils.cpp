/*
 * Stateless helpers that format, add, round, wrap, parse and ease numbers. Integer results are
 * held to their limits instead of overflowing, and text that is not a whole number in range gives
 * 0.
 */
#include "core/util/NumberUtils.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

std::string NumberUtils::GetRoundedToNearestThousandString(int number) {
  if (number < 1000) return std::to_string(number);
  // Both divisions in single precision, truncated.
  const float thousands = std::floor(static_cast<float>(number) / 1000.0f);
  // 1999 leaves a rest of 999, whose 9 full hundreds give "1.9k".
  const float rest = static_cast<float>(number) - thousands * 1000.0f;
  const float hundreds = std::floor(rest / 100.0f);
  return std::to_string(static_cast<long long>(thousands)) + "." + std::to_string(static_cast<long long>(hundreds)) +
         "k";
}

int NumberUtils::AddWithoutOverflowing(int number1, int number2) {
  // Added in 64 bits, because an int sum past the range would be undefined before any check could
  // see it.
  const std::int64_t sum = static_cast<std::int64_t>(number1) + number2;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < 0) return 0;
  return static_cast<int>(sum);
}

int NumberUtils::FloatCeilToIntWithoutOverflowing(float f) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(f)) return INT_MAX;
  // A double holds INT_MAX exactly, while a float would round it up to 2147483648.
  const double c = std::ceil(static_cast<double>(f));
  if (c >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (c < static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(c);
}

int NumberUtils::FloatCeilToPositiveInt(float f) {
  const int c = FloatCeilToIntWithoutOverflowing(f);
  return c < 0 ? 0 : c;
}

namespace {

// Wraps by whole turns; gives up (returns the input) where a turn no longer
// changes the value, so every input returns.
float wrapAngle(float angle, float half, float turn) {
  if (!std::isfinite(angle)) return angle;
  // The strict comparison keeps the end itself: 540 becomes 180 and stays there, and 190 becomes
  // -170.
  while (angle > half) {
    const float next = angle - turn;
    // At 1e10 neighbouring floats lie 1024 apart, so taking off 360 rounds back to the same value
    // and the loop would never end.
    if (next == angle) return angle;
    angle = next;
  }
  while (angle < -half) {
    const float next = angle + turn;
    if (next == angle) return angle;
    angle = next;
  }
  return angle;
}

}  // namespace

float NumberUtils::ClampMinus180To180(float rotationDeg) { return wrapAngle(rotationDeg, 180.0f, 360.0f); }

float NumberUtils::ClampMinusPIToPI(float angleRad) { return wrapAngle(angleRad, 3.1415927f, 6.2831855f); }

int NumberUtils::StringToIntegerOrZero(const std::string* inputString) {
  return inputString == nullptr ? 0 : StringToIntegerOrZero(std::string_view(*inputString));
}

int NumberUtils::StringToIntegerOrZero(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // At most one sign, then digits only (from_chars takes '-' but not '+').
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // A minus stays in the text for from_chars and is only stepped over for the digit check. After a
  // plus it is not accepted, so "+-5" gives 0.
  const std::size_t firstDigit = (!plus && !text.empty() && text.front() == '-') ? 1 : 0;
  if (text.size() <= firstDigit || !std::isdigit(static_cast<unsigned char>(text[firstDigit]))) return 0;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects numbers outside the int range, and text with a tail such as "12abc", where parsing
  // stops early.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

float NumberUtils::EaseInQuad(float start, float end, float value) {
  // From here on end holds the distance to cover, as in the other curves.
  end -= start;
  return end * value * value + start;
}

float NumberUtils::EaseOutQuad(float start, float end, float value) {
  end -= start;
  return -end * value * (value - 2.0f) + start;
}

float NumberUtils::EaseInOutQuad(float start, float end, float value) {
  value *= 2.0f;
  end -= start;
  if (value < 1.0f) return end * 0.5f * value * value + start;
  // Second half: from 0 to 10 at 0.75, value goes from 1.5 to 0.5 and the result is 8.75.
  value -= 1.0f;
  return -end * 0.5f * (value * (value - 2.0f) - 1.0f) + start;
}

float NumberUtils::EaseInCubic(float start, float end, float value) {
  end -= start;
  return end * value * value * value + start;
}

float NumberUtils::EaseOutCubic(float start, float end, float value) {
  // Shifted to run from -1 to 0, so the cube flattens out at the end: from 0 to 10, 0.5 gives
  // 8.75.
  value -= 1.0f;
  end -= start;
  return end * (value * value * value + 1.0f) + start;
}

float NumberUtils::EaseInOutCubic(float start, float end, float value) {
  value *= 2.0f;
  end -= start;
  if (value < 1.0f) return end * 0.5f * value * value * value + start;
  // The second half runs from -1 to 0, which joins the first at the midpoint.
  value -= 2.0f;
  return end * 0.5f * (value * value * value + 2.0f) + start;
}

std::string NumberUtils::AddLeadingZero(int number) {
  if (number >= 0 && number <= 9) return "0" + std::to_string(number);
  return std::to_string(number);
}
