#pragma once
// A curve of keyframes over time. Between two keys the value follows a cubic
// Hermite segment shaped by the out tangent of the first key and the in tangent
// of the second; an infinite tangent holds the first key's value until the next
// key (a step). Before the first key and after the last the end values hold.
//
//   AnimationCurve c({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
//   float v = c.Evaluate(0.5f);

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: its time, value and the slopes (value per second) on
// either side of it.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; two keys at the same time keep their given order.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return _keys; }
  std::size_t length() const { return _keys.size(); }
  bool empty() const { return _keys.empty(); }

  // Sets the tangents of key `index` to the smooth slope through its
  // neighbours (a one-sided slope at either end).
  void SmoothTangents(std::size_t index);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // One constant value over [timeStart, timeEnd].
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  // Each segment between two keys as a cubic in the segment's own 0..1 time,
  // so evaluation is a search and three multiply-adds.
  struct Segment {
    float c0, c1, c2, c3;
    float invSpan;
  };
  void BuildSegments();

  std::vector<Keyframe> _keys;
  std::vector<float> _times;
  std::vector<Segment> _segments;
};

}  // namespace engine
