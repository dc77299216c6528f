#pragma once
// A level object that puts an interface element on the screen when its level
// is played (not in the editor): the element goes under the game's interface
// root as its first child, so the other screens draw over it, and goes when
// the object goes. In play the object's own placeholder drawing is removed.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class RectTransform;
}

class LevelEditorUIInstantiator : public engine::Behaviour {
 public:
  // Builds the element (a rectangle of the interface).
  engine::Template UITemplate;

  // The element made in play, or null.
  engine::RectTransform* GetUIInstance() const { return _uiInstance.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::RectTransform> _uiInstance;
};
