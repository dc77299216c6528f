/*
 * Turns a line of points into a camera-facing strip, rebuilding the renderer's single mesh on
 * every DrawStrip call and adding it to the draw list.
 */
#include "engine/render/RibbonRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

RibbonRenderer::RibbonRenderer(const char* meshName, const char* shaderName, float endWidth, const Color& endColor)
    : _mesh(std::make_shared<Mesh>(meshName)) {
  // Only the end values are set; the start keeps width 1 and white.
  _widths[1] = endWidth;
  _colors[1] = endColor;
  SetSharedMaterial(std::make_shared<Material>(Shader::Find(shaderName)));
  SetShadowCastingMode(ShadowCastingMode::Off);
}

// The copy gets a mesh of its own, since a shared one would be overwritten by whichever renderer
// drew last.
RibbonRenderer::RibbonRenderer(const RibbonRenderer& other)
    : Renderer(other), _multiplier(other._multiplier), _mesh(std::make_shared<Mesh>(other._mesh->name())) {
  std::copy_n(other._widths, 2, _widths);
  std::copy_n(other._colors, 2, _colors);
}

// Widths 2 and 0.5 with multiplier 3 give 6.
float RibbonRenderer::maxWidth() const { return std::max(_widths[0], _widths[1]) * _multiplier; }

void RibbonRenderer::DrawStrip(const Camera& camera, DrawList& list, std::span<const Vector3> points,
                               std::span<const float> widths, std::span<const Color> colors, bool loop) {
  if (points.size() < 2 || !sharedMaterial()) return;
  _geometry.Clear();
  // The strip is turned towards the camera's world position, so the points must be in world space
  // too.
  _geometry.AddRibbon(points, widths, colors, camera.transform()->position(), loop);
  _geometry.WriteTo(*_mesh);
  list.Add(*_mesh, 0, *sharedMaterial(), GpuMatrix{}, shadowCastingMode() != ShadowCastingMode::Off, receiveShadows());
}

}  // namespace engine
