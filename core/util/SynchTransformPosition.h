#pragma once
// Keeps its object at the world position of another one, while that exists.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class SynchTransformPosition : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> TransformToFollow;

 protected:
  void Update() override {
    if (const engine::Transform* followed = TransformToFollow.get()) transform()->SetPosition(followed->position());
  }
};
