#pragma once
// A trigger beside a projectile that ends its flight when it meets level
// geometry.
#include "combat/projectiles/Projectile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "robots/Tags.h"

class ProjectileEnvironmentCollider : public engine::Behaviour {
 public:
  engine::Ref<::Projectile> Projectile;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    if (!Tags::IsEnvironment(other.tag())) return;
    if (::Projectile* projectile = Projectile.get()) projectile->OnEnvironmentCollided(true);
  }
};
