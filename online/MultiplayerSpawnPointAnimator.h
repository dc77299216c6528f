#pragma once
// Sits on a spawn pad's model beside the screen's animator: the end of the
// screen's "Hide" calls HideModel, and the model goes for good.

#include "engine/core/Behaviour.h"

class MultiplayerSpawnPointAnimator : public engine::Behaviour {
 public:
  void HideModel() { gameObject()->SetActive(false); }

 protected:
  void Awake() override { RegisterMessage("HideModel", &MultiplayerSpawnPointAnimator::HideModel); }
};
