#pragma once
// Shooting down arrows: a short laser from the robot's mouth burns the
// nearest flying arrow of another team out of the air. No energy is paid; the
// ability stays in use while the beam shows.
#include "combat/abilities/Ability.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class ArrowProjectile;

// The beam: after every frame's updates it points at its target and is
// stretched to reach it; its animation's last event switches it off.
class ShootDownArrowsLaserBeam : public engine::Behaviour {
 public:
  engine::Vector3 TargetPositonToAimAt;
  // World distance to local z scale.
  float ScaleMultiplier = 1.0f;

  ShootDownArrowsLaserBeam() { RegisterMessage("OnAnimationFinished", &ShootDownArrowsLaserBeam::OnAnimationFinished); }
  void OnAnimationFinished();

 protected:
  void LateUpdate() override;
};

class ShootDownArrowsAbility : public Ability {
 public:
  // Metres from the mouth to the arrow.
  float Range = 15.0f;
  // Seconds the ability stays in use.
  float LaserBeamLifetime = 0.3f;
  engine::Template ShootDownArrowsLaserBeamTemplate;

  void TryActivateAbility(int serverFrame) override;
  void OnStoppedUsingAbility() override;

  // The arrow the laser would burn now, or none.
  ArrowProjectile* FindTarget() const;
  ShootDownArrowsLaserBeam* GetLaserBeam() const { return _laserBeam.get(); }

 protected:
  void Update() override;

  float _startedAbilityTime = 0.0f;
  engine::Ref<ShootDownArrowsLaserBeam> _laserBeam;
};
