#pragma once
// The bottom of the hideout's shaft: the first player robot that lands in it
// is handed over to the hideout scene, and the trigger switches itself off.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class HideoutBuilding;

namespace engine {
class Collider;
}

class HideoutPlayerTrigger : public engine::Behaviour {
 public:
  engine::Ref<HideoutBuilding> Hideout;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
