#pragma once
// The owner of every projectile and grenade pool and of their effects: it
// hands out arrow ids on the server, creates every kind of shot for the
// robots, turrets, walkers and ships that fire them, and on clients replays
// the server's arrow events (draw, fire, cancel, deflect, destroy). Arrow ids
// count up from 0 on the server for each life of the manager; clients never
// assign one (their own arrows keep -1).
#include <string>

#include "core/NetGlobalEventListenerSingleton.h"
#include "core/PooledTemplate.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
class ArrowProjectile;
class Grenade;
class BattleCruiserMissile;
class BulletProjectile;
class Character;
class FirstPersonMover;

class ProjectileManager : public NetGlobalEventListenerSingleton<ProjectileManager> {
 public:
  static constexpr const char* kTemplateName = "ProjectileManager";

  float ArrowEnergyCost = 0.25f;

  PooledTemplate ArrowPool;
  PooledTemplate ArrowGroundImpactVFXPool;
  PooledTemplate FireArrowGroundImpactVFXPool;
  PooledTemplate MortarProjectilePool;
  PooledTemplate FireGrenadePool;
  PooledTemplate MagnetGrenadePool;
  PooledTemplate SpawnAllyGrenadePool;
  PooledTemplate TeleportGrenadePool;
  PooledTemplate HackingGrenadePool;
  PooledTemplate ShockwaveGrenadePool;
  PooledTemplate StunGrenadePool;
  PooledTemplate MortarExplosionVFXPool;
  PooledTemplate MortarExplosionShrapnelPool;
  PooledTemplate SpidertronBulletPool;
  PooledTemplate FlameBreathProjectilePool;
  PooledTemplate FlameBreathEnemyProjectilePool;
  PooledTemplate RepairFlameProjectilePool;
  PooledTemplate BattlecruiserGatlingGunProjectilePool;
  PooledTemplate AntiMissileProjectilePool;

  ProjectileManager();

  // The manager as the gameplay scene creates it, from data/templates/ProjectileManager.json.
  static engine::Template MakeTemplate();
  void ApplyValues(const engine::TemplateValues& values);

  // An arrow out of the pool, not flying, plain or flaming, with no damage
  // override; on the server it takes the next id, elsewhere -1.
  ArrowProjectile* CreateInactiveArrow(bool isOnFire);
  BulletProjectile* CreateFlameBreathProjectile(const engine::Vector3& start, const engine::Vector3& direction,
                                                Character* owner);
  BulletProjectile* CreateRepairFlameProjectile(const engine::Vector3& start, const engine::Vector3& direction);
  BulletProjectile* CreateMortarShrapnel(const engine::Vector3& start, const engine::Vector3& direction,
                                         Character* owner);
  BulletProjectile* CreateSpidertronBullet(const engine::Vector3& start, const engine::Vector3& direction,
                                           Character* owner, engine::Transform* spawnPointTransform);
  BulletProjectile* CreateBattleCruiserGatlingGunProjectile(const engine::Vector3& start,
                                                            const engine::Vector3& direction, Character* owner);
  BulletProjectile* CreateAntiMissileProjectile(const engine::Vector3& start, const engine::Vector3& direction,
                                                Character* owner, BattleCruiserMissile* missile);
  // Networked on the server (null elsewhere or without a session).
  Grenade* CreateMortarProjectile(Character* owner);
  Grenade* CreateShockwaveGrenade(Character* owner);
  // Local grenades from their pools.
  Grenade* CreateFireGrenade(Character* owner);
  Grenade* CreateMagnetGrenade(Character* owner);
  Grenade* CreateSpawnAllyGrenade(Character* owner);
  Grenade* CreateTeleportGrenade(Character* owner);
  Grenade* CreateHackingGrenade(Character* owner);
  Grenade* CreateStunGrenade(Character* owner);
  // The object templates of the networked grenades, registered with every
  // session started from now on (once per run).
  static void RegisterNetworkTemplates();
  void CreateArrowGroundImpactVFX(const engine::Vector3& position, const engine::Vector3& arrowFlyDirection,
                                  bool isFlaming);
  void CreateMortarExplodeVFX(const engine::Vector3& position);

  float GetArrowVelocity() const;
  float GetAntiMissileprojectileVelocity();
  float GetBattleCrusierGatlingProjectileVelocity();
  // The first live, active arrow with that id (compared as floats).
  ArrowProjectile* GetArrowByID(float arrowID);
  // The flying arrow nearest the position (the earlier one on a tie).
  ArrowProjectile* GetClosestArrow(const engine::Vector3& targetPosition);
  // Of the archer's live, active arrows without an id, the one fired last;
  // an arrow not yet fired (start frame -1) always gives way.
  ArrowProjectile* GetLocalArrowWithUnassignedIDWithOwner(const FirstPersonMover* owner);
  // Every arrow, mortar shell and piece of shrapnel back in its pool.
  void DestroyAllProjectiles();

  int GetLastArrowID() const { return _nextArrowID; }

  void OnEvent(CreateAndDrawArrowEvent& evnt) override;
  void OnEvent(CancelArrowDrawEvent& evnt) override;
  void OnEvent(FireArrowEvent& evnt) override;
  void OnEvent(DeflectedArrowEvent& evnt) override;
  void OnEvent(DestroyArrowEvent& evnt) override;
  // A client plays the server's bomb drop of a living, attached robot that has a dropper.
  void OnEvent(BombDropperStartEvent& evnt) override;

 protected:
  void Awake() override;

 private:
  Grenade* takeGrenade(PooledTemplate& pool, Character* owner);
  Grenade* networkGrenade(int templateId, Character* owner);
  BulletProjectile* startBullet(PooledTemplate& pool, const engine::Vector3& start, const engine::Vector3& direction,
                                Character* owner);
  // The direction turned by a random angle in [-1, 1] degrees about the up
  // axis, then by another about the right axis.
  static engine::Vector3 spread(const engine::Vector3& direction, const engine::Vector3& up,
                                const engine::Vector3& right);
  float velocityOf(const PooledTemplate& pool) const;
  void playPooledEffect(PooledTemplate& pool, const engine::Vector3& position, const engine::Vector3& forward);

  int _nextArrowID = -1;
  float _antiMissileProjectileVelocity = -1.0f;
  float _battleCruiserGatlingProjectileVeloicty = -1.0f;
};
