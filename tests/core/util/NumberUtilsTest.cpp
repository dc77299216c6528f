/*
 * Pins down the edge cases of the NumberUtils helpers: shortening thousands, saturating
 * arithmetic, wrapping angles, parsing integers, easing and zero padding. The tests share no
 * state, and several run a table of inputs, printing the failing input.
 */
#include "core/util/NumberUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

// The shortening starts at exactly 1000 and cuts after one decimal: 1999 is 1.999 thousand and
// gives "1.9k". Negative numbers stay plain, and a million is still counted in thousands.
TEST(NumberUtils, ThousandsAreTruncatedNotRounded) {
  const struct {
    int in;
    const char* out;
  } cases[] = {{999, "999"},     {1000, "1.0k"},   {1099, "1.0k"}, {1234, "1.2k"},      {1999, "1.9k"},
               {12345, "12.3k"}, {-5000, "-5000"}, {0, "0"},       {1000000, "1000.0k"}};
  for (const auto& c : cases) EXPECT_EQ(NumberUtils::GetRoundedToNearestThousandString(c.in), c.out) << c.in;
}

TEST(NumberUtils, SaturatingArithmetic) {
  EXPECT_EQ(NumberUtils::AddWithoutOverflowing(2000000000, 2000000000), INT_MAX);
  // The sum is held at zero from below as well: 5 - 9 is -4 and gives 0.
  EXPECT_EQ(NumberUtils::AddWithoutOverflowing(5, -9), 0);
  EXPECT_EQ(NumberUtils::AddWithoutOverflowing(5, 9), 14);
  EXPECT_EQ(NumberUtils::FloatCeilToPositiveInt(-0.5f), 0);
  EXPECT_EQ(NumberUtils::FloatCeilToIntWithoutOverflowing(2.1f), 3);
  // Converting a float outside the int range is undefined in C++, so the limit has to be applied
  // before the cast. NaN ends at INT_MAX.
  EXPECT_EQ(NumberUtils::FloatCeilToIntWithoutOverflowing(3e9f), INT_MAX);
  EXPECT_EQ(NumberUtils::FloatCeilToIntWithoutOverflowing(-3e9f), INT_MIN);
  EXPECT_EQ(NumberUtils::FloatCeilToIntWithoutOverflowing(std::numeric_limits<float>::quiet_NaN()), INT_MAX);
  EXPECT_EQ(NumberUtils::FloatCeilToIntWithoutOverflowing(-std::numeric_limits<float>::infinity()), INT_MIN);
}

TEST(NumberUtils, AngleWrapping) {
  // Both ends of the range are kept: 540 - 360 is 180 and stays there, while 181 wraps to -179.
  EXPECT_FLOAT_EQ(NumberUtils::ClampMinus180To180(540.0f), 180.0f);
  EXPECT_FLOAT_EQ(NumberUtils::ClampMinus180To180(181.0f), -179.0f);
  EXPECT_FLOAT_EQ(NumberUtils::ClampMinus180To180(-181.0f), 179.0f);
  EXPECT_FLOAT_EQ(NumberUtils::ClampMinus180To180(-180.0f), -180.0f);
  EXPECT_FLOAT_EQ(NumberUtils::ClampMinusPIToPI(4.0f), 4.0f - 6.2831855f);
  // Every input returns, even where a whole turn no longer changes the value.
  (void)NumberUtils::ClampMinus180To180(1e30f);
  (void)NumberUtils::ClampMinus180To180(std::numeric_limits<float>::infinity());
}

TEST(NumberUtils, IntegerParse) {
  // Outer spaces and one sign are accepted; anything else left over gives 0. A value one past
  // INT_MAX also gives 0 and does not saturate.
  const struct {
    const char* in;
    int out;
  } cases[] = {{" 42 ", 42},     {"-7", -7}, {"+7", 7}, {"4.2", 0}, {"abc", 0},
               {"", 0},          {"+-5", 0}, {"-", 0},  {"12a", 0}, {"2147483647", INT_MAX},
               {"2147483648", 0}};
  for (const auto& c : cases) EXPECT_EQ(NumberUtils::StringToIntegerOrZero(std::string_view(c.in)), c.out) << c.in;
  // The cast selects the pointer overload, where null counts as zero.
  EXPECT_EQ(NumberUtils::StringToIntegerOrZero(static_cast<const std::string*>(nullptr)), 0);
}

TEST(NumberUtils, EasingEndpointsAndMidpoints) {
  using F = float (*)(float, float, float);
  const F all[] = {NumberUtils::EaseInQuad,  NumberUtils::EaseOutQuad,  NumberUtils::EaseInOutQuad,
                   NumberUtils::EaseInCubic, NumberUtils::EaseOutCubic, NumberUtils::EaseInOutCubic};
  for (F f : all) {
    EXPECT_NEAR(f(2.0f, 6.0f, 0.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(f(2.0f, 6.0f, 1.0f), 6.0f, 1e-5f);
  }
  // A quarter of the way gives 10 * 2 * 0.25², which is 1.25; three quarters mirrors it as 10 -
  // 1.25.
  EXPECT_NEAR(NumberUtils::EaseInOutQuad(0.0f, 10.0f, 0.25f), 1.25f, 1e-5f);
  EXPECT_NEAR(NumberUtils::EaseInOutQuad(0.0f, 10.0f, 0.75f), 8.75f, 1e-5f);
  // 10 * 2² is 40, so callers that need the end value as a limit must clamp the time themselves.
  EXPECT_NEAR(NumberUtils::EaseInQuad(0.0f, 10.0f, 2.0f), 40.0f, 1e-4f);  // not clamped
}

TEST(NumberUtils, LeadingZero) {
  EXPECT_EQ(NumberUtils::AddLeadingZero(7), "07");
  EXPECT_EQ(NumberUtils::AddLeadingZero(0), "00");
  EXPECT_EQ(NumberUtils::AddLeadingZero(10), "10");
  EXPECT_EQ(NumberUtils::AddLeadingZero(-1), "-1");
}
