#pragma once
// The base of the toolkit's behaviours: quick access to the object's rect
// transform and the "active" test the event system and canvases use.

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDirty.h"

namespace engine {

class UIBehaviour : public Behaviour {
 public:
  // Enabled on an object active in the hierarchy.
  bool IsActive() const { return isActiveAndEnabled(); }
  RectTransform* rectTransform() const {
    if (_rect == nullptr) _rect = GetComponent<RectTransform>();
    return _rect;
  }

 protected:
  UIBehaviour() { UIDirty::BumpComponents(); }
  UIBehaviour(const UIBehaviour& other) : Behaviour(other) { UIDirty::BumpComponents(); }

 public:
  ~UIBehaviour() override { UIDirty::BumpComponents(); }

 protected:
 private:
  mutable RectTransform* _rect = nullptr;
};

}  // namespace engine
