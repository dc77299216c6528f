/*
 * Keeps one trail as a flat list of point pairs. AddPoints appends a pair, and each Update draws
 * the two points of every pair together, drops pairs that have closed up and hands the rest to the
 * line renderer. When the last pair goes, the line is cleared and AttackID returns to -1.
 */
#include "robots/SwordLineRenderer.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace {

// Room for a long swing's trail, so a steady frame does not grow the list.
constexpr std::size_t kReservedPoints = 256;

// `point` moved toward `target` by `step`; within 1e-5 it stays where it is.
engine::Vector3 Toward(const engine::Vector3& point, const engine::Vector3& target, float step) {
  const engine::Vector3 offset = target - point;
  const float distance = offset.magnitude();
  // Also keeps the division below away from a zero distance.
  if (distance <= 1e-5f) return point;
  return point + offset / distance * step;
}

}  // namespace

void SwordLineRenderer::Awake() {
  _lineRenderer = GetComponent<engine::LineRenderer>();
  _worldPositions.reserve(kReservedPoints);
}

void SwordLineRenderer::AddPoints(const engine::Vector3& point1, const engine::Vector3& point2) {
  // _flip starts false, so two calls store 2, 1, 1, 2: the joint between the pairs runs along one
  // edge of the blade, not across the ribbon.
  if (_flip) {
    _worldPositions.push_back(point1);
    _worldPositions.push_back(point2);
  } else {
    _worldPositions.push_back(point2);
    _worldPositions.push_back(point1);
  }
  _flip = !_flip;
}

void SwordLineRenderer::Update() {
  engine::LineRenderer* line = _lineRenderer.get();
  if (_worldPositions.empty()) return;
  // Each end moves one unit per second: a pair 1.0 apart starts 0.5 from its middle and is dropped
  // after about 0.4 s.
  const float step = engine::Time::deltaTime();
  // Walks from the back so that erasing a pair does not shift the pairs still to be visited.
  for (std::size_t pair = _worldPositions.size() / 2; pair-- > 0;) {
    engine::Vector3& a = _worldPositions[pair * 2];
    engine::Vector3& b = _worldPositions[pair * 2 + 1];
    const engine::Vector3 middle = (a + b) / 2.0f;
    a = Toward(a, middle, step);
    b = Toward(b, middle, step);
    if ((b - middle).magnitude() < 0.1f) {
      const auto at = _worldPositions.begin() + static_cast<std::ptrdiff_t>(pair * 2);
      _worldPositions.erase(at, at + 2);
    }
  }
  if (_worldPositions.empty()) {
    if (line != nullptr) line->SetPositionCount(0);
    AttackID = -1;
    return;
  }
  if (line != nullptr) line->SetPositions(std::span<const engine::Vector3>(_worldPositions));
}
