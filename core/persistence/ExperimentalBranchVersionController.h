#pragma once
// A panel for raising and lowering version parts that this build does not
// offer: it removes its own object as soon as it is created.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class ExperimentalBranchVersionController : public engine::Behaviour {
 protected:
  void Awake() override { engine::Destroy(gameObject()); }
};
