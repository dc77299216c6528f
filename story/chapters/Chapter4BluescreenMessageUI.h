#pragma once
// The message screen of the chapter-4 mind transfer. What is here so far:
// showing it with a callback for when the player closes it (its continue
// button), and hiding it as the UI root does; its message, sounds and music
// come with the story scenes.

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"

class Chapter4BluescreenMessageUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  // Shows the screen; the callback runs once when the player closes it.
  void Show(engine::Delegate<void()> completeCallback) {
    _completeCallback = std::move(completeCallback);
    Show();
  }
  void Hide() { gameObject()->SetActive(false); }
  bool IsShowing() const { return gameObject()->activeSelf(); }
  // The continue button: closes the screen and reports it.
  void OnContinueClicked() {
    Hide();
    engine::Delegate<void()> callback = std::move(_completeCallback);
    _completeCallback = {};
    if (callback) callback();
  }

 private:
  engine::Delegate<void()> _completeCallback;
};
