#pragma once
// Tells when its object's rectangle changes size: after each frame's updates
// it compares the rect's width and height with the last ones seen and raises
// onSizeChanged with the new size. The first frame only takes the size in.

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectSizeWatcher : public UIBehaviour {
 public:
  Event<Vector2> onSizeChanged;

  // Compares now (also called each frame after the updates).
  void Check();

 protected:
  void LateUpdate() override { Check(); }

 private:
  Vector2 _size;
  bool _hasSize = false;
};

}  // namespace engine
