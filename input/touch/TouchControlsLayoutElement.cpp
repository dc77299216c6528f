/*
 * Lets a finger drag a layout control within its parent rectangle. The begin handler records where
 * pointer and control stood, the drag handler places the control from those two values and clamps
 * it, and the end handler announces the move. _isDragging ties them together: it is set only by a
 * begin whose pointer could be converted, so a drag or an end without one does nothing.
 */
#include "input/touch/TouchControlsLayoutElement.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "input/touch/TouchControlsLayoutUtility.h"

engine::RectTransform* TouchControlsLayoutElement::ElementTransform() {
  if (!_elementTransform) _elementTransform = GetComponent<engine::RectTransform>();
  return _elementTransform.get();
}

const engine::Camera* TouchControlsLayoutElement::eventCamera() const {
  const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  if (canvas != nullptr && canvas->rootCanvas() != nullptr) canvas = canvas->rootCanvas();
  // An overlay canvas is drawn without a camera, and the conversion in pointerInParent is then
  // given null.
  if (canvas == nullptr || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
  return canvas->worldCamera();
}

bool TouchControlsLayoutElement::pointerInParent(const engine::PointerEventData& eventData, engine::Vector2& local) {
  const engine::RectTransform* element = ElementTransform();
  const auto* parent = element != nullptr ? dynamic_cast<const engine::RectTransform*>(element->parent()) : nullptr;
  if (parent == nullptr) return false;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, eventData.position, eventCamera(),
                                                                          local);
}

void TouchControlsLayoutElement::OnBeginDrag(engine::PointerEventData& eventData) {
  engine::Vector2 local;
  if (!pointerInParent(eventData, local)) return;
  _dragStartPointerLocalPos = local;
  _dragStartAnchoredPos = ElementTransform()->anchoredPosition();
  _isDragging = true;
}

void TouchControlsLayoutElement::OnDrag(engine::PointerEventData& eventData) {
  engine::Vector2 local;
  if (!_isDragging || !pointerInParent(eventData, local)) return;
  engine::RectTransform* element = ElementTransform();
  // Measured from the start of the drag, not from the last event, so clamping adds up no error: a
  // control that began at (100, 0) stands at (130, 0) once the pointer has moved 30 to the right,
  // whatever happened between.
  element->SetAnchoredPosition(_dragStartAnchoredPos + (local - _dragStartPointerLocalPos));
  TouchControlsLayoutUtility::ClampToSafeArea(element);
}

void TouchControlsLayoutElement::OnEndDrag(engine::PointerEventData& /*eventData*/) {
  if (!_isDragging) return;
  _isDragging = false;
  OnMoved.Invoke(this);
}
