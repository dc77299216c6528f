#pragma once
// Gives one camera the field of view of another every frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class SynchCameraFieldOfView : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> OurCamera;
  engine::Ref<engine::Camera> TargetCamera;

 protected:
  void Update() override {
    if (OurCamera && TargetCamera) OurCamera->SetFieldOfView(TargetCamera->fieldOfView());
  }
};
