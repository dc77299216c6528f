#pragma once
// Gamepad selection helpers of menus.
//   SelectOnShow           selects a default object when its panel opens and
//                          gives the selection back when it closes
//   GamePadItemScrollSelect keeps the item a gamepad (or the touch controls)
//                          selects inside its scroll view

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class ScrollRect;
}

class SelectOnShow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> DefaultSelectObject;
  bool SelectPreviousOnHide = true;
  float DelaySelectionBy = 0.0f;

  engine::GameObject* previouslySelectedObject() const { return _previouslySelectedObject.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::GameObject> _previouslySelectedObject;
};

class GamePadItemScrollSelect : public engine::Behaviour, public engine::ISelectHandler {
 public:
  // How far past the edge, in item heights, a selected item is scrolled into view.
  static constexpr float SCROLL_MARGIN = 0.3f;

  engine::Ref<engine::ScrollRect> ParentScrollRect;

  void Prepare(engine::ScrollRect* scrollView, engine::GameObject* scrollBasedOnObject);
  void OnSelect(engine::BaseEventData& eventData) override;

 private:
  engine::Ref<engine::GameObject> _scrollBasedOnObject;
  int _totalNumberOfItems = 0;
  int _idOfCurrentItem = 0;
};
