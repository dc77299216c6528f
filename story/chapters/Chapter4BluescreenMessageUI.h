#pragma once
// The message screen that interrupts the first mind transfer of chapter 4.
// While it shows, the pause menu cannot open and its own sound and music
// play; its continue button closes it, brings the HUD back and runs the
// transfer's callback once.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"

namespace engine {
class RectTransform;
}

class Chapter4BluescreenMessageUI : public engine::Behaviour {
 public:
  static Chapter4BluescreenMessageUI* Create(engine::RectTransform* parent);

  // Shows the screen; the callback runs once when the player closes it.
  void Show(engine::Delegate<void()> completeCallback);
  void Hide();
  bool IsShowing() const;
  // The continue button.
  void OnContinueButtonClicked();

 private:
  engine::Delegate<void()> _completeCallback;
};
