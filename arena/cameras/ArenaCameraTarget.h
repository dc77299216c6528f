#pragma once
// A viewpoint of the arena's overview camera: its object's world pose and a
// field of view.

#include "engine/core/Behaviour.h"

class ArenaCameraTarget : public engine::Behaviour {
 public:
  float TargetFieldOfView = 60.0f;
};
