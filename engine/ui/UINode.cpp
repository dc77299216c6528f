#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDirty.h"

namespace engine {

const UINode& RectTransform::node() const {
  const Transform* parent = this->parent();
  if (_node.generation == UIDirty::components() && _node.parent == parent) return _node;
  UINode n;
  n.generation = UIDirty::components();
  n.parent = parent;
  n.parentRect = RectTransform::Of(parent);
  const GameObject* object = gameObject();
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    Component* c = object->componentAt(i);
    auto* behaviour = dynamic_cast<Behaviour*>(c);
    if (auto* canvas = dynamic_cast<Canvas*>(c); canvas != nullptr && n.canvas == nullptr) n.canvas = canvas;
    if (auto* group = dynamic_cast<CanvasGroup*>(c); group != nullptr && n.group == nullptr) n.group = group;
    if (auto* mask = dynamic_cast<Mask*>(c); mask != nullptr && n.mask == nullptr) n.mask = mask;
    if (auto* mask = dynamic_cast<RectMask2D*>(c); mask != nullptr && n.rectMask == nullptr) n.rectMask = mask;
    if (auto* graphic = dynamic_cast<Graphic*>(c); graphic != nullptr && n.graphicCount < UINode::kMax)
      n.graphics[n.graphicCount++] = graphic;
    if (auto* element = dynamic_cast<ILayoutElement*>(c); element != nullptr && n.elementCount < UINode::kMax) {
      n.elements[n.elementCount] = element;
      n.elementBehaviours[n.elementCount++] = behaviour;
    }
    if (auto* controller = dynamic_cast<ILayoutController*>(c);
        controller != nullptr && n.controllerCount < UINode::kMax) {
      n.controllers[n.controllerCount] = controller;
      n.controllerBehaviours[n.controllerCount] = behaviour;
      n.selfControllers[n.controllerCount++] = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    }
  }
  _node = n;
  return _node;
}

}  // namespace engine
