#pragma once
// The seconds a duel player has left to choose his upgrades, "(12s)"; empty
// when none are left and outside the online modes. The text is rewritten
// only when the whole seconds change.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class MultiplayerUpgradeCountdownLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Label;

  // The text for the seconds left: "(n s)" for a positive rounded n (halves to even), else empty.
  static void Format(float secondsLeft, int& shownSeconds, engine::Text& label);

 protected:
  void Update() override;

 private:
  int _shownSeconds = -1;
};
