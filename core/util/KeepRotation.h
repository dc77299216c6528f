#pragma once
// Holds its object at a fixed world rotation whatever its parent does.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class KeepRotation : public engine::Behaviour {
 public:
  engine::Vector3 TargetEulerAngles;

 protected:
  void Update() override { transform()->SetEulerAngles(TargetEulerAngles); }
};
