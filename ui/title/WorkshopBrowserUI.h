#pragma once
// The browser of workshop levels and challenges.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class WorkshopBrowserUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
