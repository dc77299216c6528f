#pragma once
// The summoning walker: an ordinary robot whose body is held upright for its
// first second (its template freezes the rigid body's rotation) and then
// turns freely.

#include "engine/core/Routine.h"
#include "robots/Character.h"

class SummonWalker : public Character {
 protected:
  void Start() override;

 private:
  engine::Routine enableRigidbodyRotation();
};
