#pragma once
// The dialog that reports a player. What is here so far: showing and hiding
// it; the report itself comes with the online code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class ReportUserMenu : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
