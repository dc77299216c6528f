#pragma once
// A point of a level that the fleet overseer robot leaps to after dropping
// its bombs: it jumps to the one farthest from it. The marker is seen only in
// the level editor.

#include "engine/core/Behaviour.h"

class FleetOverseerJumpPoint : public engine::Behaviour {
 protected:
  void Start() override;
};
