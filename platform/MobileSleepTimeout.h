#pragma once
// Keeps the screen lit while the game runs: a phone's display would otherwise
// dim and lock between touches (a fight on a gamepad, a cutscene).

#include "engine/core/Behaviour.h"

class MobileSleepTimeout : public engine::Behaviour {
 protected:
  void Start() override;
};
