#pragma once
// The bow crosshair of the player's HUD. What is here so far: whether it may
// show at all (the HUD switch and the hide-UI setting); aiming comes with the
// HUD pieces.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CrosshairsUI : public engine::Behaviour {
 public:
  void SetCanBeVisible(bool canBeVisible) { _canBeVisible = canBeVisible; }
  bool CanBeVisible() const { return _canBeVisible; }

 private:
  bool _canBeVisible = false;
};
