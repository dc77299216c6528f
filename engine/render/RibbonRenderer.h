#pragma once
// The base of the strip renderers (lines and trails): width and colour from
// the start of the strip to its end, and the camera-facing mesh they draw.

#include <memory>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class RibbonRenderer : public Renderer {
 public:
  float startWidth() const { return _widths[0]; }
  void SetStartWidth(float w) { _widths[0] = w; }
  float endWidth() const { return _widths[1]; }
  void SetEndWidth(float w) { _widths[1] = w; }
  float widthMultiplier() const { return _multiplier; }
  void SetWidthMultiplier(float m) { _multiplier = m; }
  Color startColor() const { return _colors[0]; }
  void SetStartColor(const Color& c) { _colors[0] = c; }
  Color endColor() const { return _colors[1]; }
  void SetEndColor(const Color& c) { _colors[1] = c; }

 protected:
  RibbonRenderer(const char* meshName, const char* shaderName, float endWidth, const Color& endColor);
  RibbonRenderer(const RibbonRenderer& other);

  float maxWidth() const;
  // Builds the strip facing `camera` and adds it to `list` (nothing for fewer than two points).
  void DrawStrip(const Camera& camera, DrawList& list, std::span<const Vector3> points, std::span<const float> widths,
                 std::span<const Color> colors, bool loop);

  float _widths[2] = {1, 1};
  float _multiplier = 1;
  Color _colors[2] = {Color(1, 1, 1, 1), Color(1, 1, 1, 1)};

 private:
  std::shared_ptr<Mesh> _mesh;
  EffectGeometry _geometry;
};

}  // namespace engine
