#pragma once
// The shake of the player camera, on the camera object itself. A shake runs
// on the real-time clock (it goes on and ends during pause and slow motion),
// its amount decays linearly to nothing over its length, every frame puts the
// camera at a fresh random local offset and tilt within the current amount,
// and the end, or switching the shaker off, returns the camera to its rest
// pose. A new shake replaces a running one.

#include "engine/core/Behaviour.h"

class CameraShaker : public engine::Behaviour {
 public:
  void ShakeCamera(float amount, float duration);
  bool IsShaking() const { return _temporaryShakeStartTime >= 0.0f; }
  float GetShakeStartTime() const { return _temporaryShakeStartTime; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void endShake();

  float _temporaryShakeAmount = 0.0f;
  float _temporaryShakeStartTime = -1.0f;
  float _temporaryShakeDuration = 0.0f;
};
