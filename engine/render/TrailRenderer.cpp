/*
 * Records timed positions of a moving object and hands them to DrawStrip, ordered from the object
 * back to the oldest point. LateUpdate feeds Sample, which drops expired points, may append one
 * and stores the time in _now; Collect measures ages against that same _now. The list stays oldest
 * first, which both the expiry search and the reversed walk in Collect rely on.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
// Gives 302 for 5 seconds (300 samples plus 2) and levels off at 512 from 8.5 seconds up. The
// negated test also sends NaN to the minimum of 2.
std::size_t PointsReserved(float seconds) {
  constexpr float kSamplesPerSecond = 60.0f;
  constexpr std::size_t kMost = 512;
  if (!(seconds > 0.0f)) return 2;
  return std::min(kMost, static_cast<std::size_t>(seconds * kSamplesPerSecond) + 2);
}
}  // namespace

TrailRenderer::TrailRenderer() : RibbonRenderer("trail", "Unlit/Transparent", 0, Color(1, 1, 1, 0)) {}

// A copy takes the settings but starts with no recorded points.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : RibbonRenderer(other), _time(other._time), _minDistance(other._minDistance), _emitting(other._emitting) {}

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? _points[static_cast<std::size_t>(index)].position : Vector3::zero();
}

void TrailRenderer::LateUpdate() { Sample(transform()->position(), Time::time()); }

void TrailRenderer::Sample(const Vector3& position, float now) {
  _now = now;
  const float cutoff = now - _time;
  // Times ascend, so expired points form a prefix: with now = 12 and a time of 5, a point from 7.0
  // goes and one from 7.1 stays. This comes before the _emitting test so that a stopped trail
  // still fades out.
  const auto expired =
      std::find_if(_points.begin(), _points.end(), [cutoff](const Point& p) { return p.time > cutoff; });
  _points.erase(_points.begin(), expired);
  if (!_emitting) return;
  if (_points.empty() || (position - _points.back().position).sqrMagnitude() >= _minDistance * _minDistance) {
    // The first point makes room for a trail's length at 60 samples a second,
    // so a new trail does not grow its list step by step as it lengthens.
    if (_points.capacity() == 0) _points.reserve(PointsReserved(_time));
    _points.push_back({position, now});
  }
}

Bounds TrailRenderer::bounds() const {
  if (_points.empty()) return Renderer::bounds();
  Bounds b(_points[0].position, Vector3::zero());
  for (const Point& p : _points) b.Encapsulate(p.position);
  b.Expand(maxWidth());
  return b;
}

void TrailRenderer::Collect(const Camera& camera, DrawList& list) {
  _positions.clear();
  _pointWidths.clear();
  _pointColors.clear();
  // Head (the object) first, so start values sit at the object.
  const Vector3 head = transform()->position();
  auto add = [&](const Vector3& p, float age) {
    // Age 2 in a trail of 5 seconds gives t = 0.4; a time of zero takes the tail values and avoids
    // the division.
    const float t = _time > 0 ? std::clamp(age / _time, 0.0f, 1.0f) : 1.0f;
    _positions.push_back(p);
    _pointWidths.push_back((_widths[0] + (_widths[1] - _widths[0]) * t) * _multiplier);
    _pointColors.push_back(Color::Lerp(_colors[0], _colors[1], t));
  };
  // Joins the strip to the object's present position, unless the newest point is within 0.00001
  // units, where the extra segment would have almost no length.
  if (_emitting && (_points.empty() || (head - _points.back().position).sqrMagnitude() > 1e-10f)) add(head, 0);
  for (auto it = _points.rbegin(); it != _points.rend(); ++it) add(it->position, _now - it->time);
  DrawStrip(camera, list, _positions, _pointWidths, _pointColors, false);
}

}  // namespace engine
