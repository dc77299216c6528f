#pragma once
// An outline around the graphic on the same object (mostly text labels):
// the graphic's triangles drawn four more times underneath, shifted by
// (±x, ±y) of `effectDistance` in `effectColor`, whose alpha is multiplied by
// each vertex's own alpha when `useGraphicAlpha` is on. The graphic's mesh is
// rebuilt only when the outline or the graphic changes.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Outline : public UIBehaviour {
 public:
  const Color& effectColor() const { return _color; }
  void SetEffectColor(const Color& color);
  Vector2 effectDistance() const { return _distance; }
  void SetEffectDistance(Vector2 distance);
  bool useGraphicAlpha() const { return _useGraphicAlpha; }
  void SetUseGraphicAlpha(bool on);

  // Adds the four shifted copies below the mesh's own triangles.
  void ModifyMesh(UIMesh& mesh);

 protected:
  void OnEnable() override { dirtyGraphic(); }
  void OnDisable() override { dirtyGraphic(); }

 private:
  void dirtyGraphic();

  Color _color{0, 0, 0, 0.5f};
  Vector2 _distance{1, -1};
  bool _useGraphicAlpha = true;
  UIMesh _scratch;
};

}  // namespace engine
