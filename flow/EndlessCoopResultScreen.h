#pragma once
// The result screen of an endless co-op run. What is here so far: showing and hiding it as the UI root does;
// the results come with the co-op code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class EndlessCoopResultScreen : public engine::Behaviour {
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
