#pragma once
// A cruiser's laser: one beam shot that lasts as long as its "Fire" clip. Each
// frame of the shot the beam drains the first enemy shield it meets, or
// detonates a missile in its way, or else stabs the nearest enemy body part
// it crosses (each part at most once per shot) and pushes what it cut. The
// shot kicks its own ship back a little.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "story/space/BattleCruiserMountedWeapon.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class BattleCruiserLaser : public BattleCruiserMountedWeapon {
 public:
  static constexpr float BeamRange = 2000.0f;
  static constexpr float EmptyBeamReach = 800.0f;

  engine::Ref<engine::GameObject> LaserBeamObject;
  engine::Ref<engine::Animator> Animator;
  float OneLaserPushbackVelocity = 1.5f;
  float RigidBodyImpactForce = 30.0f;
  float AnimationSpeedMultiplier = 1.0f;
  float ShieldDamageMultiplier = 1.0f;

  void Initialize(BattleCruiserController* owner) override;
  // The end of the beam clip: the beam goes and the laser is ready again.
  void OnLaserAnimationFinished();
  float GetLaserReach() const { return _laserReach; }
  int GetCurrentAttackID() const { return _currentAttackID; }

 protected:
  void Update() override;
  void onFireWeaponStarted(const std::vector<BattleCruiserWeaponType>& alreadyFired) override;

 private:
  void updateBeam();
  void setLaserReach(float reach);
  void setImpactVFXPosition(const engine::Vector3& position);
  void tryRemoveImpactVFX();
  void spawnShieldImpactVFX(const engine::Vector3& position, const engine::Vector3& direction);
  void spawnLaserImpactVFX(const engine::Vector3& position, const engine::Vector3& direction);

  int _currentAttackID = -1;
  engine::Ref<engine::Transform> _impactVFX;
  float _timeOfShowImpactVFX = 0.0f;
  float _lastShieldVFXTime = -1000.0f;
  float _laserReach = 0.0f;
  // The beam's body-part hits of this frame, kept between frames so that the
  // cast allocates nothing once it has seen the most hulls in its way.
  std::vector<engine::RaycastHit> _beamHits;
};

// Sits on the beam's animated object; the end of its "Fire" clip calls the laser.
class BattleCruiserLaserAnimationCallbacks : public engine::Behaviour {
 public:
  engine::Ref<BattleCruiserLaser> Laser;

  void OnLaserAnimationFinished() {
    if (BattleCruiserLaser* laser = Laser.get()) laser->OnLaserAnimationFinished();
  }

 protected:
  void Awake() override {
    RegisterMessage("OnLaserAnimationFinished", &BattleCruiserLaserAnimationCallbacks::OnLaserAnimationFinished);
  }
};
