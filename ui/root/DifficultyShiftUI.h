#pragma once
// The banner announcing the next endless difficulty tier.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class DifficultyShiftUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
