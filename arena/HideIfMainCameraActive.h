#pragma once
// Shows its object while a main camera exists and hides it while none does
// (a stand-in view that only makes sense next to a live main camera).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class HideIfMainCameraActive : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ObjectToHide;

 protected:
  void Update() override {
    engine::GameObject* object = ObjectToHide.get();
    if (object == nullptr) return;
    const bool hasMainCamera = engine::Camera::main() != nullptr;
    if (object->activeSelf() != hasMainCamera) object->SetActive(hasMainCamera);
  }
};
