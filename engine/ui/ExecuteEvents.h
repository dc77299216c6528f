#pragma once
// Sends one event to the handlers on an object, or to the first object up the
// hierarchy that has one. An exception escaping a handler is logged and the
// other handlers still run.
//
//   ExecuteEvents::Execute<IPointerClickHandler>(button, data,
//       [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class Handler>
  static bool CanHandle(const GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy()) return false;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
      Component* component = object->componentAt(i);
      if (dynamic_cast<Handler*>(component) == nullptr) continue;
      auto* behaviour = dynamic_cast<Behaviour*>(component);
      if (behaviour == nullptr || behaviour->isActiveAndEnabled()) return true;
    }
    return false;
  }

  // The object itself or its nearest ancestor that handles Handler.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
      if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
  }

  template <class Handler, class Data, class F>
  static bool Execute(GameObject* object, Data& data, F&& call) {
    if (object == nullptr || !object->activeInHierarchy()) return false;
    bool handled = false;
    // Handlers may add components; walk by index.
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
      Component* component = object->componentAt(i);
      auto* handler = dynamic_cast<Handler*>(component);
      if (handler == nullptr) continue;
      auto* behaviour = dynamic_cast<Behaviour*>(component);
      if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) continue;
      handled = true;
      LifecycleAccess::Guarded([&] { call(*handler, data); });
    }
    return handled;
  }

  // Runs on the nearest handler up from `object`; returns the object that handled it.
  template <class Handler, class Data, class F>
  static GameObject* ExecuteHierarchy(GameObject* object, Data& data, F&& call) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target == nullptr) return nullptr;
    Execute<Handler>(target, data, call);
    return target;
  }
};

}  // namespace engine
