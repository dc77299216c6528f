#pragma once
// Clipping of a branch of the UI to a rectangle. RectMask2D clips its children
// to its rect; Mask clips them to its own graphic's rect and can hide that
// graphic (showMaskGraphic false) so only the children show. Clipping cuts
// triangles at the rect on the CPU, and raycasts outside the rect miss.

#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D final : public UIBehaviour {
 public:
  RectMask2D() = default;
};

class Mask final : public UIBehaviour {
 public:
  Mask() = default;
  bool showMaskGraphic() const { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool on) { _showMaskGraphic = on; }

 private:
  bool _showMaskGraphic = true;
};

}  // namespace engine
