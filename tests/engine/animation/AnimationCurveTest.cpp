/*
 * Evaluates curves at chosen times and compares the results with values worked out by hand. The
 * cases cover the interpolation between keys, the ends of a curve, the search for the right
 * segment, and the helpers that build curves or fill in tangents.
 */
#include "engine/animation/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Keys are written as time, value, in tangent, out tangent. With flat tangents from 0 to 1 the
// value is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625. An infinite out tangent marks
// a step.
TEST(AnimationCurve, HermiteSegmentsMatchKnownValues) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
  };
  const Case cases[] = {
      {"flat tangents ease in and out", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
      {"flat tangents at the middle", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.5f, 0.5f},
      {"slope-one tangents are a line", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}), 0.25f, 0.25f},
      // Tangents are per second: over a 2 s segment slope 2 is still a line.
      {"tangents scale with the segment span", AnimationCurve({{0, 0, 0, 2}, {2, 4, 2, 0}}), 0.5f, 1.0f},
      {"overshooting tangent", AnimationCurve({{0, 0, 0, 4}, {1, 0, 4, 0}}), 0.5f, 0.0f},
      {"overshooting tangent quarter", AnimationCurve({{0, 0, 0, 4}, {1, 0, 4, 0}}), 0.25f, 0.375f},
      {"step holds the first value", AnimationCurve({{0, 3, 0, inf}, {1, 7, 0, 0}}), 0.99f, 3.0f},
      {"step reaches the second key on time", AnimationCurve({{0, 3, 0, inf}, {1, 7, 0, 0}}), 1.0f, 7.0f},
      {"before the first key", AnimationCurve({{1, 5, 0, 1}, {2, 6, 1, 0}}), -3.0f, 5.0f},
      {"after the last key", AnimationCurve({{1, 5, 0, 1}, {2, 6, 1, 0}}), 9.0f, 6.0f},
      {"keys given out of order are sorted", AnimationCurve({{2, 6, 1, 0}, {1, 5, 0, 1}}), 1.5f, 5.5f},
      {"middle segment of three", AnimationCurve({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 20, 0, 0}}), 1.5f, 15.0f},
      {"single key is constant", AnimationCurve({{0.5f, 2, 0, 0}}), 0.0f, 2.0f},
      {"empty curve reads zero", AnimationCurve(), 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
  }
}

// With flat tangents the middle of a segment is the mean of its two keys: between 2 and 3 that is
// (4 + 9) / 2 = 6.5. The loop stops at 18, the last key with a successor.
TEST(AnimationCurve, LongCurvesFindTheirSegment) {
  std::vector<Keyframe> keys;
  for (int i = 0; i < 20; ++i) keys.push_back({static_cast<float>(i), static_cast<float>(i * i), 0.0f, 0.0f});
  const AnimationCurve curve(keys);
  for (int i = 0; i < 19; ++i) {
    EXPECT_FLOAT_EQ(curve.Evaluate(static_cast<float>(i)), static_cast<float>(i * i));
    EXPECT_NEAR(curve.Evaluate(static_cast<float>(i) + 0.5f), (i * i + (i + 1) * (i + 1)) * 0.5f, 1e-3f) << i;
  }
  EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f) << "NaN reads the first key";
}

TEST(AnimationCurve, LinearConstantAndSmoothTangents) {
  // Three quarters of the way from 1 to 3, so 10 + 0.75 * 10 = 17.5.
  EXPECT_NEAR(AnimationCurve::Linear(1, 10, 3, 20).Evaluate(2.5f), 17.5f, 1e-5f);
  EXPECT_NEAR(AnimationCurve::Constant(0, 1, 4).Evaluate(0.3f), 4.0f, 1e-6f);

  AnimationCurve smooth({{0, 0}, {1, 1}, {2, 0}});
  // An end key has one neighbour and takes that segment's slope, 1 or -1. The middle key averages
  // both to 0.
  for (std::size_t i = 0; i < 3; ++i) smooth.SmoothTangents(i);
  EXPECT_FLOAT_EQ(smooth.keys()[0].outTangent, 1.0f);
  EXPECT_FLOAT_EQ(smooth.keys()[1].inTangent, 0.0f);  // a peak gets a flat tangent
  EXPECT_FLOAT_EQ(smooth.keys()[2].inTangent, -1.0f);
  EXPECT_NEAR(smooth.Evaluate(1.0f), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
