/*
 * Turns sorted keys into one cubic per pair of neighbours, which Evaluate then looks up by time.
 * The key times and cubics are copies derived from the keys, so whatever changes a key must call
 * BuildSegments again before the next Evaluate.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  BuildSegments();
}

void AnimationCurve::BuildSegments() {
  _times.clear();
  _segments.clear();
  for (const Keyframe& k : _keys) _times.push_back(k.time);
  for (std::size_t i = 0; i + 1 < _keys.size(); ++i) {
    const Keyframe& a = _keys[i];
    const Keyframe& b = _keys[i + 1];
    const float span = b.time - a.time;
    // As it stands this is a step: invSpan 0 keeps u at 0, so Evaluate returns c0. An infinite
    // tangent on either side leaves it so.
    Segment s{a.value, 0.0f, 0.0f, 0.0f, 0.0f};
    if (span <= 0.0f) {
      s.c0 = b.value;
    } else if (!std::isinf(a.outTangent) && !std::isinf(b.inTangent)) {
      // The Hermite basis of (a, span * out, b, span * in) in powers of u.
      const float m0 = span * a.outTangent;
      const float m1 = span * b.inTangent;
      s.c1 = m0;
      // Keys (0, 0) and (2, 4) with flat tangents give c2 = 12 and c3 = -8; at time 1, u is 0.5
      // and the value 2.
      s.c2 = -3.0f * a.value - 2.0f * m0 + 3.0f * b.value - m1;
      s.c3 = 2.0f * a.value + m0 - 2.0f * b.value + m1;
      s.invSpan = 1.0f / span;
    }
    _segments.push_back(s);
  }
}

float AnimationCurve::Evaluate(float time) const {
  const std::size_t n = _times.size();
  if (n == 0) return 0.0f;
  // Written as a negation so that a NaN time also returns the first value.
  if (!(time > _times.front())) return _keys.front().value;
  if (time >= _times.back()) return _keys.back().value;

  // The segment [i, i + 1] holding `time`; short curves are scanned.
  std::size_t i = 0;
  if (n <= 8) {
    while (_times[i + 1] <= time) ++i;
  } else {
    // Time lies strictly between the first and last key here, so the index always has a segment.
    // Among keys at one time the last is chosen.
    i = static_cast<std::size_t>(std::upper_bound(_times.begin(), _times.end(), time) - _times.begin()) - 1;
  }
  const Segment& s = _segments[i];
  const float u = (time - _times[i]) * s.invSpan;
  return ((s.c3 * u + s.c2) * u + s.c1) * u + s.c0;
}

void AnimationCurve::SmoothTangents(std::size_t index) {
  if (index >= _keys.size() || _keys.size() < 2) return;
  auto slope = [this](std::size_t i, std::size_t j) {
    const float dt = _keys[j].time - _keys[i].time;
    return dt > 0.0f ? (_keys[j].value - _keys[i].value) / dt : 0.0f;
  };
  float s = 0.0f;
  if (index == 0) {
    s = slope(0, 1);
  } else if (index + 1 == _keys.size()) {
    s = slope(index - 1, index);
  } else {
    // For keys (0, 0), (1, 5) and (3, 6) the middle slope is 6 / 3 = 2; its own value plays no
    // part.
    const float dt = _keys[index + 1].time - _keys[index - 1].time;
    s = dt > 0.0f ? (_keys[index + 1].value - _keys[index - 1].value) / dt : 0.0f;
  }
  _keys[index].inTangent = s;
  _keys[index].outTangent = s;
  BuildSegments();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float dt = timeEnd - timeStart;
  const float s = dt != 0.0f ? (valueEnd - valueStart) / dt : 0.0f;
  return AnimationCurve({{timeStart, valueStart, 0.0f, s}, {timeEnd, valueEnd, s, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

}  // namespace engine
