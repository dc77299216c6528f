#pragma once
// A preview control of the touch layout editor: a finger drags it within its
// parent rectangle, kept inside the screen's safe area; the end of a drag is
// announced with OnMoved.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class TouchControlsLayoutElement : public engine::UIBehaviour,
                                   public engine::IBeginDragHandler,
                                   public engine::IDragHandler,
                                   public engine::IEndDragHandler {
 public:
  engine::Event<TouchControlsLayoutElement*> OnMoved;

  engine::RectTransform* ElementTransform();
  bool IsDragging() const { return _isDragging; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  // The pointer in the parent rectangle's space; false when it cannot be converted.
  bool pointerInParent(const engine::PointerEventData& eventData, engine::Vector2& local);
  const engine::Camera* eventCamera() const;

  engine::Ref<engine::RectTransform> _elementTransform;
  engine::Vector2 _dragStartPointerLocalPos;
  engine::Vector2 _dragStartAnchoredPos;
  bool _isDragging = false;
};
