#pragma once
// The last-bot-standing HUD with its result screen. What is here so far: what
// the UI root asks of it; the HUD comes with the mode.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "modes/BattleRoyaleResultScreen.h"

class BattleRoyaleUI : public engine::Behaviour {
 public:
  engine::Ref<BattleRoyaleResultScreen> ResultScreen;

  // The result screen is shown.
  bool ShouldEnableMouseCursor() const { return ResultScreen && ResultScreen->IsVisible(); }
  void Hide() { gameObject()->SetActive(false); }
};
