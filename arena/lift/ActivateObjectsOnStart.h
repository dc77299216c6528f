#pragma once
// Switches its objects on when the scene starts (objects kept off while the
// scene is edited).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ActivateObjectsOnStart : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> Objects;

 protected:
  void Start() override {
    for (const engine::Ref<engine::GameObject>& object : Objects)
      if (engine::GameObject* present = object.get()) present->SetActive(true);
  }
};
