#pragma once
// The result screen of an endless run. What is here so far: showing and hiding it as the UI root does;
// the results come with the endless-mode code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class EndlessResultScreen : public engine::Behaviour {
 public:
  bool IsShowing() const { return _isShowing; }
  void Show() {
    _isShowing = true;
    gameObject()->SetActive(true);
  }
  void Hide() {
    _isShowing = false;
    gameObject()->SetActive(false);
  }

 private:
  bool _isShowing = false;
};
