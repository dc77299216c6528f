#pragma once
// The sphere around an online spawn pad that keeps attackers off freshly
// spawned players: a trigger volume, acting on the server only (a
// single-player server included). A standing robot of another team that is
// in it is knocked over away from its centre, an arrow shot into it flies
// back at its archer and flame-breath shots inside it are sent back every
// physics step; the spawning team's robots and their shots pass. The first
// push shows the sphere, and every push gets a commentator remark where the
// mode has them. The energy laser's beam stops at its collider.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class BulletProjectile;
class FirstPersonMover;
class MultiplayerSpawnPoint;
class Projectile;

class AntiSpawnCampSphere : public engine::Behaviour {
 public:
  static constexpr const char* CamperRepulsedSequence = "SpawnCamperRepulsed";
  static constexpr const char* ArrowRepulsedSequence = "SpawnCampArrowRepulsed";
  static constexpr const char* FlameBreathRepulsedSequence = "SpawnCampFlameBreathRepulsed";

  engine::Ref<MultiplayerSpawnPoint> OwnerSpawnPoint;
  // Seconds between a push and the commentator's remark on it.
  float AntiCampCommentatorDelay = 1.0f;
  // How hard a robot is knocked over.
  float FallPowerMultiplier = 1.0f;

  // "Show" or "Hidden" on the sphere's animator.
  void SetVisible(bool visible);
  // The flame-breath shots inside the sphere now.
  const std::vector<engine::Ref<BulletProjectile>>& GetFlameProjectilesInside() const { return _flameProjectiles; }

  // The horizontal way from the sphere's centre to the point, of length 1,
  // or zero when the point stands (almost) over the centre.
  static engine::Vector3 GetPushDirection(const engine::Vector3& centre, const engine::Vector3& point);

 protected:
  void Awake() override { _animator = GetComponent<engine::Animator>(); }
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override { onContact(other); }
  void OnTriggerStay(engine::Collider& other) override { onContact(other); }
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void onContact(engine::Collider& other);
  bool tryRepulseRobot(FirstPersonMover& robot);
  void tryDeflectProjectile(Projectile& projectile, bool dispatch, const std::string& commentatorSequence);
  void playCommentary(const std::string& sequence) const;

  engine::Ref<engine::Animator> _animator;
  std::vector<engine::Ref<BulletProjectile>> _flameProjectiles;
};
