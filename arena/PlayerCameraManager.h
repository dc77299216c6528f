#pragma once
// The cameras the player sees the arena through. So far only the main camera
// that sounds and effects are placed against: the engine's main camera.

#include "engine/render/Camera.h"

class PlayerCameraManager {
 public:
  static engine::Camera* GetMainCamera() { return engine::Camera::main(); }
};
