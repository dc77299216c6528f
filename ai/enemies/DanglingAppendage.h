#pragma once
// A piece hanging from a robot that swings about its local z axis as its
// holder moves sideways and settles back to hanging straight.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class DanglingAppendage : public engine::Behaviour {
 public:
  float ZRotationPerMoveX = 0.0f;  // degrees per metre of sideways move
  float MinZRotation = 0.0f;
  float MaxZRotation = 0.0f;
  float DownRotationPerSec = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 _lastPosition;
};
