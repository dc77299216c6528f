#pragma once
// Lets pointer events hit the graphics of the canvas it sits on (and of the
// nested canvases that sort on their own). A graphic is hit when it is a
// raycast target, active, not under a canvas group that stops raycasts, the
// point lies in its rect and inside every mask above it.

#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

class GraphicRaycaster final : public UIBehaviour {
 public:
  // Appends the hits on `canvas` at `screenPoint`, topmost first.
  static void Raycast(Canvas& canvas, Vector2 screenPoint, std::vector<RaycastResult>& results);
};

}  // namespace engine
