/*
 * Stores only the minimum corner and the size; the maximum edges and the centre are worked out
 * from them on every call. Setting the position or centre therefore moves the whole rectangle,
 * while setting an edge changes its size. No setter checks the sign of a size, so an edge moved
 * past its opposite leaves a negative width or height.
 */
#pragma once
// A 2D rectangle by position (its minimum corner) and size: screen areas, UI
// layout, texture regions. Contains includes the minimum edges and excludes
// the maximum ones, so rectangles that share an edge never both claim a point;
// a rectangle of negative size contains nothing.

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : _x(x), _y(y), _width(width), _height(height) {}
  constexpr Rect(Vector2 position, Vector2 size) : _x(position.x), _y(position.y), _width(size.x), _height(size.y) {}

  static constexpr Rect zero() { return {}; }
  // Edges given the wrong way round are not swapped: xmin 5 and xmax 2 give a width of -3.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float x() const { return _x; }
  constexpr float y() const { return _y; }
  constexpr float width() const { return _width; }
  constexpr float height() const { return _height; }
  constexpr Vector2 position() const { return {_x, _y}; }
  constexpr Vector2 size() const { return {_width, _height}; }
  constexpr Vector2 center() const { return {_x + _width * 0.5f, _y + _height * 0.5f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr float xMin() const { return _x; }
  constexpr float yMin() const { return _y; }
  constexpr float xMax() const { return _x + _width; }
  constexpr float yMax() const { return _y + _height; }

  constexpr void SetX(float x) { _x = x; }
  constexpr void SetY(float y) { _y = y; }
  constexpr void SetWidth(float width) { _width = width; }
  constexpr void SetHeight(float height) { _height = height; }
  constexpr void SetPosition(Vector2 p) {
    _x = p.x;
    _y = p.y;
  }
  constexpr void SetSize(Vector2 s) {
    _width = s.x;
    _height = s.y;
  }
  // Uses the current size, so when both change, set the size first.
  constexpr void SetCenter(Vector2 c) {
    _x = c.x - _width * 0.5f;
    _y = c.y - _height * 0.5f;
  }
  // Edge setters move one edge and keep the opposite one.
  constexpr void SetXMin(float value) {
    // Read before _x changes, because xMax() depends on it. With x 2 and width 5, a new minimum of
    // 4 leaves width 3; read afterwards, the rectangle would just slide.
    const float xmax = xMax();
    _x = value;
    _width = xmax - _x;
  }
  constexpr void SetYMin(float value) {
    const float ymax = yMax();
    _y = value;
    _height = ymax - _y;
  }
  constexpr void SetXMax(float value) { _width = value - _x; }
  constexpr void SetYMax(float value) { _height = value - _y; }
  constexpr void SetMin(Vector2 v) {
    SetXMin(v.x);
    SetYMin(v.y);
  }
  constexpr void SetMax(Vector2 v) {
    SetXMax(v.x);
    SetYMax(v.y);
  }
  constexpr void Set(float x, float y, float width, float height) {
    _x = x;
    _y = y;
    _width = width;
    _height = height;
  }

  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // Strict comparisons mean rectangles that only share an edge do not overlap. One of zero width
  // strictly inside another does, though it contains no point.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // (0, 0) is the minimum corner, (1, 1) the maximum one.
  constexpr static Vector2 NormalizedToPoint(const Rect& r, Vector2 normalized) {
    // Unclamped, so values outside 0 to 1 land outside the rectangle: 1.5 with x 10 and width 20
    // gives 40.
    return {Mathf::LerpUnclamped(r.xMin(), r.xMax(), normalized.x),
            Mathf::LerpUnclamped(r.yMin(), r.yMax(), normalized.y)};
  }
  constexpr static Vector2 PointToNormalized(const Rect& r, Vector2 point) {
    return {Mathf::InverseLerp(r.xMin(), r.xMax(), point.x), Mathf::InverseLerp(r.yMin(), r.yMax(), point.y)};
  }

  // Compares the four stored floats exactly, with no tolerance for rounding.
  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  std::string ToString() const;

 private:
  float _x = 0.0f;
  float _y = 0.0f;
  float _width = 0.0f;
  float _height = 0.0f;
};

}  // namespace engine
