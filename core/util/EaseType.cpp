/*
 * Maps progress to a value between two ends along a chosen curve. Ease clamps the progress, Curve
 * bends it and Ease scales the result onto start and end. Curve relies on that clamp, since the
 * circular cases would take the root of a negative number outside 0 to 1. The back, elastic and
 * spring curves can pass beyond the ends, and punch finishes at the start.
 */
#include "core/util/EaseType.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness, each shifted to its own low point. 7.5625 is 2.75 squared, so
// the first reaches 1 at t = 1/2.75. For t = 0.5 the second applies: t becomes about -0.045,
// giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t) {
  // The formula gives about -0.0005 at 0, so the ends are returned exactly.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float p = 0.3f;
  // A quarter period, which puts the sine at -1 when t is 1, so the negated product ends on 1.
  const float s = p / 4.0f;
  t -= 1.0f;
  return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p);
}

float OutElastic(float t) { return 1.0f - InElastic(1.0f - t); }

// Sets the overshoot: with this value easeInBack dips to about -0.1 and easeOutBack peaks at about
// 1.1.
constexpr float kBack = 1.70158f;

// Progress 0..1 to eased progress (0 at 0, 1 at 1).
float Curve(EaseType type, float t) {
  switch (type) {
    case EaseType::easeInQuad: return t * t;
    case EaseType::easeOutQuad: return -t * (t - 2.0f);
    case EaseType::easeInOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case EaseType::easeInCubic: return t * t * t;
    case EaseType::easeOutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case EaseType::easeInOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f);
    case EaseType::easeInQuart: return t * t * t * t;
    case EaseType::easeOutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case EaseType::easeInOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case EaseType::easeInQuint: return t * t * t * t * t;
    case EaseType::easeOutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case EaseType::easeInOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f + 16.0f * u * u * u * u * u;
    }
    case EaseType::easeInSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2.0f);
    case EaseType::easeInOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    // The power alone would give 2^-10, about 0.001, at t = 0, and the motion would start with a
    // small jump.
    case EaseType::easeInExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case EaseType::easeOutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::easeInOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case EaseType::easeInCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::easeOutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case EaseType::easeInOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case EaseType::linear: return t;
    case EaseType::spring: {
      // Overshoots and settles on the end like a damped spring.
      const float s =
          (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
      return t >= 1.0f ? 1.0f : s;
    }
    case EaseType::easeInBounce: return 1.0f - OutBounce(1.0f - t);
    case EaseType::easeOutBounce: return OutBounce(t);
    case EaseType::easeInOutBounce:
      // Each half runs the bounce at double speed and half height: t = 0.25 gives 0.5 * (1 -
      // 0.7656), about 0.117.
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case EaseType::easeInBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case EaseType::easeOutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case EaseType::easeInOutBack: {
      // Each half is scaled to half height, which would halve the overshoot too; the larger factor
      // keeps it near 0.1.
      const float s = kBack * 1.525f;
      if (t < 0.5f) return 0.5f * (4.0f * t * t * ((s + 1.0f) * 2.0f * t - s));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case EaseType::easeInElastic: return InElastic(t);
    case EaseType::easeOutElastic: return OutElastic(t);
    case EaseType::easeInOutElastic:
      return t < 0.5f ? 0.5f * InElastic(2.0f * t) : 0.5f * OutElastic(2.0f * t - 1.0f) + 0.5f;
    case EaseType::punch:
      // A quick push towards the end that rings out back to the start.
      if (t <= 0.0f || t >= 1.0f) return 0.0f;
      // Three full swings under a falling envelope; the first peak, near t = 1/12, is about 0.71
      // of the way to the end.
      return std::sin(t * kPi * 6.0f) * std::pow(1.0f - t, 2.0f) * std::exp(-2.0f * t);
  }
  // Reached only by a value outside the enumerators above, which is then eased linearly.
  return t;
}

}  // namespace

float Ease(EaseType type, float start, float end, float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  // end may be below start. easeInQuad from 10 to 20 at t = 0.5 gives 10 + 10 * 0.25 = 12.5.
  return start + (end - start) * Curve(type, t);
}
