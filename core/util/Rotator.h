#pragma once
// Spins its object about its own axes at a set (or randomly drawn) speed,
// optionally from a random start rotation.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Rotator : public engine::Behaviour {
 public:
  engine::Vector3 RandomStartRotation;
  engine::Vector3 RotationSpeed;
  bool IsRandom = false;

  void SetRotationSpeed(const engine::Vector3& newSpeed) { _rotationSpeed = newSpeed; }
  const engine::Vector3& GetRotationSpeed() const { return _rotationSpeed; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vector3 _rotationSpeed;
};
