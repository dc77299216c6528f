/*
 * Builds and caches, for a RectTransform, a summary of the UI components on its object. node()
 * returns the cache until the component counter or the parent changes, then walks the components
 * again. kindsOf remembers by concrete type which casts succeed, so a rebuild skips the casts that
 * are known to fail.
 */
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDirty.h"

namespace engine {

namespace {

// Which of the node's kinds a component type is. A type is always the same
// kinds, so each is found by casting once; a node then casts each component
// only to the kinds it has (most have none or one).
struct ComponentKinds {
  bool canvas = false, group = false, mask = false, rectMask = false, graphic = false, element = false,
       controller = false, selfController = false;
};

const ComponentKinds& kindsOf(Component* c) {
  static std::mutex guard;
  static std::unordered_map<std::type_index, ComponentKinds> known;
  // Dereferencing makes typeid report the concrete type, so a derived graphic gets its own entry.
  // The component must not be null.
  const std::type_index type(typeid(*c));
  // Held through lookup and insertion. The returned reference is read after the lock is released,
  // which works because entries are not changed or erased once added.
  const std::lock_guard<std::mutex> lock(guard);
  const auto found = known.find(type);
  if (found != known.end()) return found->second;
  ComponentKinds kinds;
  kinds.canvas = dynamic_cast<Canvas*>(c) != nullptr;
  kinds.group = dynamic_cast<CanvasGroup*>(c) != nullptr;
  kinds.mask = dynamic_cast<Mask*>(c) != nullptr;
  kinds.rectMask = dynamic_cast<RectMask2D*>(c) != nullptr;
  kinds.graphic = dynamic_cast<Graphic*>(c) != nullptr;
  kinds.element = dynamic_cast<ILayoutElement*>(c) != nullptr;
  kinds.controller = dynamic_cast<ILayoutController*>(c) != nullptr;
  kinds.selfController = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
  // The map's nodes stay where they are as it grows.
  return known.emplace(type, kinds).first->second;
}

}  // namespace

const UINode& RectTransform::node() const {
  const Transform* parent = this->parent();
  // The parent is compared too, so a reparented rect rebuilds even if the counter has not moved.
  // The result refers to the cache itself, so a later rebuild changes what an earlier caller still
  // holds.
  if (_node.generation == UIDirty::components() && _node.parent == parent) return _node;
  UINode n;
  n.generation = UIDirty::components();
  n.parent = parent;
  n.parentRect = RectTransform::Of(parent);
  const GameObject* object = gameObject();
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    Component* c = object->componentAt(i);
    const ComponentKinds& kinds = kindsOf(c);
    // The first component of a kind wins, in component order; later ones are ignored.
    if (kinds.canvas && n.canvas == nullptr) n.canvas = dynamic_cast<Canvas*>(c);
    if (kinds.group && n.group == nullptr) n.group = dynamic_cast<CanvasGroup*>(c);
    if (kinds.mask && n.mask == nullptr) n.mask = dynamic_cast<Mask*>(c);
    if (kinds.rectMask && n.rectMask == nullptr) n.rectMask = dynamic_cast<RectMask2D*>(c);
    // Components beyond kMax are left out without an error.
    if (kinds.graphic && n.graphicCount < UINode::kMax) n.graphics[n.graphicCount++] = dynamic_cast<Graphic*>(c);
    if (kinds.element && n.elementCount < UINode::kMax) {
      n.elements[n.elementCount] = dynamic_cast<ILayoutElement*>(c);
      // Shares its index with the element above, so the count goes up here and not earlier. The
      // entry is null when the element is not a Behaviour.
      n.elementBehaviours[n.elementCount++] = dynamic_cast<Behaviour*>(c);
    }
    if (kinds.controller && n.controllerCount < UINode::kMax) {
      n.controllers[n.controllerCount] = dynamic_cast<ILayoutController*>(c);
      n.controllerBehaviours[n.controllerCount] = dynamic_cast<Behaviour*>(c);
      // The three controller arrays run in step, so the count goes up on the last write.
      n.selfControllers[n.controllerCount++] = kinds.selfController;
    }
  }
  _node = n;
  return _node;
}

}  // namespace engine
