#pragma once
// The cameras the player sees the arena through. So far the main camera that
// sounds and effects are placed against (the engine's main camera), the last
// requested shake, which the player camera plays, and the robots' camera holder.

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

// A requested camera shake; StartTime is game time, -1 before the first shake.
struct CameraShake {
  float Amount = 0.0f;
  float Duration = 0.0f;
  float StartTime = -1.0f;
};

class PlayerCameraManager {
 public:
  // The first-person camera holder of humanoid robots: the holder (with the
  // camera rig's animator) over the camera's home "CameraParent", under which
  // sits the camera with its mover and shaker; its pose and lens in
  // data/templates/CameraHolders/MechCamera.json.
  static const engine::Template MechCameraTransformTemplate;

  static engine::Camera* GetMainCamera() { return engine::Camera::main(); }

  static void ShakeCamera(float amount, float duration) {
    _lastShake = CameraShake{amount, duration, engine::Time::time()};
  }
  static const CameraShake& GetLastShake() { return _lastShake; }

 private:
  static inline CameraShake _lastShake;
};
