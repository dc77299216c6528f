/*
 * Checks the easing function against known points of its curves. The first test sweeps the enum
 * for properties shared by the curves, with punch as the exception. The second compares single
 * curves with values worked out by hand and checks overshoot and clamping.
 */
#include "core/util/EaseType.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EaseTypeTest, EveryCurveRunsFromStartToEndExceptPunch) {
  // Walks the enum by its numeric values, so a curve added after 32 is not covered until this
  // bound is raised.
  for (int i = 0; i <= 32; ++i) {
    const auto type = static_cast<EaseType>(i);
    if (type == EaseType::punch) continue;
    EXPECT_NEAR(Ease(type, 2.0f, 6.0f, 0.0f), 2.0f, 1e-3f) << i;
    EXPECT_NEAR(Ease(type, 2.0f, 6.0f, 1.0f), 6.0f, 1e-3f) << i;
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) EXPECT_TRUE(std::isfinite(Ease(type, 2.0f, 6.0f, t))) << i << " " << t;
  }
  // Punch swings away and comes back, so it ends on the start value 2 and not on 6.
  EXPECT_EQ(Ease(EaseType::punch, 2.0f, 6.0f, 0.0f), 2.0f);
  EXPECT_EQ(Ease(EaseType::punch, 2.0f, 6.0f, 1.0f), 2.0f);
  EXPECT_NE(Ease(EaseType::punch, 2.0f, 6.0f, 0.05f), 2.0f);
}

TEST(EaseTypeTest, PennerMidpointsAndShapes) {
  struct Case {
    EaseType type;
    float t;
    // Running from 0 to 1 makes the result the bare curve factor. For example, easeInQuad at 0.5
    // gives 0.5 * 0.5 = 0.25 and easeOutQuad mirrors it to 0.75. For easeOutBounce, 1 / 2.75 is
    // the moment of the first landing, where the value is exactly 1.
    float expected;
  } const cases[] = {
      {EaseType::linear, 0.25f, 0.25f},
      {EaseType::easeInQuad, 0.5f, 0.25f},
      {EaseType::easeOutQuad, 0.5f, 0.75f},
      {EaseType::easeInOutQuad, 0.25f, 0.125f},
      {EaseType::easeInOutQuad, 0.75f, 0.875f},
      {EaseType::easeInCubic, 0.5f, 0.125f},
      {EaseType::easeOutCubic, 0.5f, 0.875f},
      {EaseType::easeInQuart, 0.5f, 0.0625f},
      {EaseType::easeInQuint, 0.5f, 0.03125f},
      {EaseType::easeInOutSine, 0.5f, 0.5f},
      {EaseType::easeInSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
      {EaseType::easeInExpo, 0.5f, std::pow(2.0f, -5.0f)},
      {EaseType::easeInOutExpo, 0.5f, 0.5f},
      {EaseType::easeInCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {EaseType::easeOutBounce, 1.0f / 2.75f, 1.0f},
      {EaseType::easeInOutBounce, 0.5f, 0.5f},
      {EaseType::easeInOutBack, 0.5f, 0.5f},
      {EaseType::easeInOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Ease(c.type, 0.0f, 1.0f, c.t), c.expected, 1e-4f) << static_cast<int>(c.type);
  EXPECT_LT(Ease(EaseType::easeInBack, 0.0f, 1.0f, 0.2f), 0.0f) << "back curves pull back first";
  EXPECT_GT(Ease(EaseType::easeOutBack, 0.0f, 1.0f, 0.8f), 1.0f) << "and overshoot on the way out";
  EXPECT_GT(Ease(EaseType::easeOutElastic, 0.0f, 1.0f, 0.15f), 1.0f);
  EXPECT_EQ(Ease(EaseType::easeInQuad, 0.0f, 1.0f, 2.0f), 1.0f) << "progress is clamped";
}

}  // namespace
