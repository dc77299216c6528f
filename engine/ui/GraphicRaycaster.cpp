/*
 * Walks the graphics a canvas last drew from the end of its list to the start, which gives hits in
 * topmost-first order, and tests plain flags before any geometry.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void GraphicRaycaster::Raycast(Canvas& canvas, Vector2 screenPoint, std::vector<RaycastResult>& results) {
  const Camera* camera = canvas.eventCamera();
  const auto& drawn = canvas.drawnGraphics();
  // The index is tested before it is decremented, so element 0 is still visited and an empty list
  // runs no pass.
  for (std::size_t i = drawn.size(); i-- > 0;) {
    const Canvas::DrawnGraphic& d = drawn[i];
    Graphic* graphic = d.graphic;
    if (!d.blocksRaycasts || !graphic->raycastTarget() || !graphic->IsActive()) continue;
    if (graphic->canvasRenderer()->cull()) continue;
    if (d.clipped && !d.clip.Contains(screenPoint)) continue;
    const RectTransform* rect = graphic->rectTransform();
    if (rect == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera)) continue;
    // Asked last, so an override only sees points already inside the rect and clip.
    if (!graphic->Raycast(screenPoint, camera)) continue;
    RaycastResult hit;
    hit.gameObject = graphic->gameObject();
    hit.graphic = graphic;
    hit.sortingOrder = canvas.sortingOrder();
    hit.depth = graphic->depth();
    hit.screenPosition = screenPoint;
    RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screenPoint, camera, hit.worldPosition);
    results.push_back(hit);
  }
}

}  // namespace engine
