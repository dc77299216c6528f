#pragma once
// The easing curves of tweens, stored as integers in scenes and templates:
// Penner's equations (quadratic to circular in, out and in-out, linear,
// bounce, back, elastic) plus a spring and a punch of our own.

enum class EaseType : int {
  easeInQuad = 0,
  easeOutQuad = 1,
  easeInOutQuad = 2,
  easeInCubic = 3,
  easeOutCubic = 4,
  easeInOutCubic = 5,
  easeInQuart = 6,
  easeOutQuart = 7,
  easeInOutQuart = 8,
  easeInQuint = 9,
  easeOutQuint = 10,
  easeInOutQuint = 11,
  easeInSine = 12,
  easeOutSine = 13,
  easeInOutSine = 14,
  easeInExpo = 15,
  easeOutExpo = 16,
  easeInOutExpo = 17,
  easeInCirc = 18,
  easeOutCirc = 19,
  easeInOutCirc = 20,
  linear = 21,
  spring = 22,
  easeInBounce = 23,
  easeOutBounce = 24,
  easeInOutBounce = 25,
  easeInBack = 26,
  easeOutBack = 27,
  easeInOutBack = 28,
  easeInElastic = 29,
  easeOutElastic = 30,
  easeInOutElastic = 31,
  punch = 32,
};

// The eased value between start and end at progress t (0 to 1). Every curve
// gives start at 0 and end at 1, except punch, which starts and ends at start
// and swings towards end and back in between.
float Ease(EaseType type, float start, float end, float t);
