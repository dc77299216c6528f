#pragma once
// The trail of a robot's dash: a pooled effect that keeps to the robot it was
// made for while its particles play.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

class DashVFX : public engine::Behaviour {
 public:
  // Plays the effect from the start, following the transform.
  void PlayVFX(engine::Transform* transformToFollow) {
    _follow = transformToFollow;
    follow();
    for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
      particles->Stop(true);
      particles->Play();
    }
  }

 protected:
  void LateUpdate() override { follow(); }

 private:
  void follow() {
    engine::Transform* target = _follow.get();
    if (target == nullptr) return;
    transform()->SetPositionAndRotation(target->position(), target->rotation());
  }

  engine::Ref<engine::Transform> _follow;
};
