/*
 * Keeps a list of points and, on each Collect, converts them to world space and hands them to
 * DrawStrip with scaled widths, colours and the loop flag. bounds() goes through the same World()
 * conversion, so the box and the strip are built from the same positions.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

LineRenderer::LineRenderer() : RibbonRenderer("line", "Unlit", 1, Color(1, 1, 1, 1)) {}

LineRenderer::LineRenderer(const LineRenderer& other)
    : RibbonRenderer(other), _points(other._points), _worldSpace(other._worldSpace), _loop(other._loop) {}

// A negative count becomes 0; cast unclamped, -1 would ask for a huge size.
void LineRenderer::SetPositionCount(int count) { _points.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index >= 0 && index < positionCount()) _points[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? _points[static_cast<std::size_t>(index)] : Vector3::zero();
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  _points.assign(positions.begin(), positions.end());
}

Vector3 LineRenderer::World(const Vector3& p) const { return _worldSpace ? p : transform()->TransformPoint(p); }

Bounds LineRenderer::bounds() const {
  if (_points.empty()) return Renderer::bounds();
  Bounds b(World(_points[0]), Vector3::zero());
  for (const Vector3& p : _points) b.Encapsulate(World(p));
  // So far the box encloses the bare points; the strip's width reaches beyond them.
  b.Expand(maxWidth());
  return b;
}

void LineRenderer::Collect(const Camera& camera, DrawList& list) {
  if (_points.size() < 2) return;
  // clear() keeps the capacity, so a steady point count needs no new storage per call.
  _scratch.clear();
  for (const Vector3& p : _points) _scratch.push_back(World(p));
  // Widths 0.5 and 0.25 with a multiplier of 2 give 1 and 0.5.
  const float widths[2] = {_widths[0] * _multiplier, _widths[1] * _multiplier};
  DrawStrip(camera, list, _scratch, widths, _colors, _loop);
}

}  // namespace engine
