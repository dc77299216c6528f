#pragma once
// A grip on an edge or a corner of a resizable panel: lit while the pointer
// is over it, and a press starts resizing its panel along the edges the grip
// stands for.
//
//   grip->TargetPanel = panel;  grip->DragY = grip->DragUp = true;  // the top edge

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
}

class ResizablePanel;

class ResizeHandle : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
 public:
  engine::Color MouseOverColor{1.0f, 1.0f, 1.0f, 0.5f};
  engine::Color MouseOutColor{1.0f, 1.0f, 1.0f, 0.12f};
  bool DragX = false;
  bool DragY = false;
  bool DragUp = false;
  bool DragRight = false;
  engine::Ref<ResizablePanel> TargetPanel;
  engine::Ref<engine::Image> MouseOverImage;

  void OnMouseDown();
  void OnMouseOver();
  void OnMouseOut();

  void OnPointerDown(engine::PointerEventData&) override { OnMouseDown(); }
  void OnPointerEnter(engine::PointerEventData&) override { OnMouseOver(); }
  void OnPointerExit(engine::PointerEventData&) override { OnMouseOut(); }

 protected:
  void Start() override { OnMouseOut(); }
};
