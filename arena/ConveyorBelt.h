#pragma once
// A belt that carries what stands on it.
//
// What is here so far: the belt's current velocity that robots standing on it
// follow; the move area, its switching and the carried objects come with the
// hazard code.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class ConveyorBelt : public engine::Behaviour {
 public:
  // World velocity of the belt's surface.
  engine::Vector3 MoveSpeed = engine::Vector3::zero();

  engine::Vector3 GetCurrentMoveSpeed() const { return MoveSpeed; }
};
