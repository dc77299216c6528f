#pragma once
// Turns its object to face the main camera every frame (or away from it, for
// objects whose visible side faces backwards).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class FaceTowardsCamera : public engine::Behaviour {
 public:
  bool FlipDirection = false;

 protected:
  void Update() override {
    if (!_mainCameraTransform || !_mainCameraTransform->gameObject()->activeInHierarchy()) {
      if (const engine::Camera* camera = engine::Camera::main()) _mainCameraTransform = camera->transform();
    }
    const engine::Transform* camera = _mainCameraTransform.get();
    if (camera == nullptr) return;
    const engine::Vector3 toCamera = camera->position() - transform()->position();
    if (toCamera.sqrMagnitude() <= 0.0f) return;
    transform()->SetForward(FlipDirection ? -toCamera : toCamera);
  }

 private:
  engine::Ref<engine::Transform> _mainCameraTransform;
};
