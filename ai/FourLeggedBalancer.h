#pragma once
// Balances a four-legged robot's body over its legs.
//
// What is here so far: the switch scripted animation turns off and on and the
// model it balances; the balancing comes with the enemies code.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class FourLeggedBalancer : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> CharacterModelTransform;

  void SetEnabledFromManualAnimation(bool enabled) { SetEnabled(enabled); }
};
