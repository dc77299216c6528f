#pragma once
// The per-object draw state of a graphic that game code and transitions change
// without touching the graphic's own colour: a tint colour, an alpha and a cull
// flag. Made on demand by the first graphic on the object.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class CanvasRenderer final : public Component {
 public:
  CanvasRenderer() = default;
  CanvasRenderer(const CanvasRenderer& other) = default;

  Color GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float GetAlpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  bool cull() const { return _cull; }
  void SetCull(bool cull) { _cull = cull; }

 private:
  Color _color = Color::white();
  bool _cull = false;
};

}  // namespace engine
