/*
 * Checks colour conversions to and from HSV, bytes and linear space, plus blending and text
 * output. The HSV and byte tests walk tables of cases; hue is a fraction of a full turn, so 1/3 is
 * green. Float and byte colours convert implicitly in both directions, and the byte route loses
 * precision.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color32.h"

namespace engine {
namespace {

TEST(Color, HsvRoundTrip) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // For (0.2, 0.4, 0.1) the maximum is 0.4 and the spread 0.3, so s = 0.3 / 0.4 = 0.75 and h = (2
  // + (0.1 - 0.2) / 0.3) / 6 = 0.2778. Greys have no hue and report 0.
  const Case cases[] = {
      {Color::red(), 0.0f, 1.0f, 1.0f},
      {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
      {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
      {Color::magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
      {{1.0f, 0.0f, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},
      {Color::gray(), 0.0f, 0.0f, 0.5f},
      {Color::black(), 0.0f, 0.0f, 0.0f},
      {{0.2f, 0.4f, 0.1f}, 0.27777778f, 0.75f, 0.4f},
  };
  for (const Case& c : cases) {
    // Starting at -1, outside the expected range, exposes an output that was never written.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
    EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
    EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
    EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c.rgb) << Color::HSVToRGB(h, s, v).ToString();
  }
  // Hue wraps; without hdr the channels are clamped.
  EXPECT_TRUE(Color::HSVToRGB(1.0f, 1.0f, 1.0f) == Color::red());
  // A hue of 1.5 wraps to 0.5, which is cyan.
  EXPECT_TRUE(Color::HSVToRGB(1.5f, 1.0f, 1.0f) == Color::cyan());
  EXPECT_FLOAT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f).r, 2.0f);
  EXPECT_FLOAT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false).r, 1.0f);
}

TEST(Color, ByteConversionRoundsHalfToEvenAndClamps) {
  struct Case {
    float channel;
    int byte;
  };
  // 0.5 * 255 = 127.5 -> 128 (even); 1.5 / 255 * 255 = 1.5 -> 2; 2.5 -> 2.
  const Case cases[] = {{0.0f, 0},   {1.0f, 255}, {0.5f, 128}, {2.5f / 255.0f, 2}, {1.5f / 255.0f, 2}, {-0.3f, 0},
                        {7.0f, 255}, {0.2f, 51},  {NAN, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Color32::ToByte(c.channel), c.byte) << c.channel;
  }
  const Color32 c32 = Color{1.0f, 0.5f, 0.0f, 0.25f};
  EXPECT_EQ(c32, (Color32{255, 128, 0, 64}));
  const Color back = Color32{255, 51, 0, 255};
  EXPECT_TRUE(back == (Color{1.0f, 0.2f, 0.0f, 1.0f}));
  // Lerp truncates where ToByte rounds: halfway to 255 is 127.5 and gives 127, not 128.
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 100, 10, 255}, 0.5f), (Color32{100, 50, 5, 127}));
  EXPECT_EQ(Color32(10, 20, 30, 40).ToString(), "RGBA(10, 20, 30, 40)");
}

TEST(Color, ArithmeticAndSpaces) {
  EXPECT_TRUE(Color::white() * Color::red() == Color::red());
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5f) == (Color{0.5f, 0.5f, 0.5f, 1.0f}));
  // The blend factor is clamped, so 2 stops at the end colour.
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 2.0f) == Color::white());
  EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
  EXPECT_NEAR(Color::gray().linear().r, 0.21404114f, 1e-4f);
  EXPECT_NEAR(Color::gray().linear().gamma().r, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(Color::gray().linear().a, 1.0f);
  EXPECT_EQ(Color::clear().ToString(), "RGBA(0.000, 0.000, 0.000, 0.000)");
}

}  // namespace
}  // namespace engine
