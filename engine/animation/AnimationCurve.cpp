#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;

  // The first key after `time`; the segment is [hi - 1, hi].
  const auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

  const float t = (time - a.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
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
    const float dt = _keys[index + 1].time - _keys[index - 1].time;
    s = dt > 0.0f ? (_keys[index + 1].value - _keys[index - 1].value) / dt : 0.0f;
  }
  _keys[index].inTangent = s;
  _keys[index].outTangent = s;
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
