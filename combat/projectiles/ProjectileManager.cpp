/*
 * Takes arrows, bullets, grenades and effects from pools configured by template values, and
 * prepares them for use. Bullets start flying as they are created, while arrows are handed out at
 * rest and fired later. Two grenade kinds are network objects that only the server creates. The
 * arrow event handlers find their arrow by scanning the arrow pool for its id, so ids must be set
 * on arrows before later events refer to them. A pool without a valid template makes its create
 * call return null or do nothing, so callers have to check the result.
 */
#include "combat/projectiles/ProjectileManager.h"

#include <cmath>
#include <string>

#include "arena/FireManager.h"
#include "combat/melee/NetworkRole.h"
#include "combat/projectiles/AntiMissileBattleCruiserProjectile.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/BombDropper.h"
#include "combat/projectiles/BulletProjectile.h"
#include "combat/projectiles/Grenade.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "core/CacheManager.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/net/NetworkModule.h"
#include "engine/render/ParticleSystem.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/events/BombDropperStartEvent.h"
#include "net/schema/events/CancelArrowDrawEvent.h"
#include "net/schema/events/CreateAndDrawArrowEvent.h"
#include "net/schema/events/DeflectedArrowEvent.h"
#include "net/schema/events/DestroyArrowEvent.h"
#include "net/schema/events/FireArrowEvent.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/space/BattleCruiserMissile.h"

namespace {

// The component on the pooled instance: through the scene's cache when there
// is one.
template <class T>
T* ComponentOf(engine::Transform* instance) {
  // A null instance gives a null component, so callers can pass the pool's result straight in and
  // make one check for both cases.
  if (instance == nullptr) return nullptr;
  if (CacheManager::Instance() != nullptr) return CacheManager::GetCached<T>(instance);
  return instance->gameObject()->GetComponent<T>();
}

// Tests each axis, because a single NaN or infinity in a start position or direction would spoil
// every position computed from it during the flight.
bool IsFinite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The cast turns both an unknown id and a character that is not a FirstPersonMover into null. The
// event handlers therefore treat the two alike.
FirstPersonMover* RobotWithID(engine::net::NetworkId id) {
  return dynamic_cast<FirstPersonMover*>(CharacterTracker::GetCharacterWithNetworkID(id));
}

}  // namespace

// The flag is set here for all the pools, before ApplyValues gives them templates. A new pool has
// to be added to this list, to the header and to ApplyValues.
ProjectileManager::ProjectileManager() {
  for (PooledTemplate* pool :
       {&ArrowPool, &ArrowGroundImpactVFXPool, &FireArrowGroundImpactVFXPool, &MortarProjectilePool, &FireGrenadePool,
        &MagnetGrenadePool, &SpawnAllyGrenadePool, &TeleportGrenadePool, &HackingGrenadePool, &ShockwaveGrenadePool,
        &StunGrenadePool, &MortarExplosionVFXPool, &MortarExplosionShrapnelPool, &SpidertronBulletPool,
        &FlameBreathProjectilePool, &FlameBreathEnemyProjectilePool, &RepairFlameProjectilePool,
        &BattlecruiserGatlingGunProjectilePool, &AntiMissileProjectilePool})
    pool->AddPoolReference = true;
}

void ProjectileManager::Awake() {
  NetGlobalEventListenerSingleton<ProjectileManager>::Awake();
  RegisterNetworkTemplates();
}

// The static flag outlives the manager, so a second manager waking in the same run does not add
// the setup step again and register the same templates twice for a session.
void ProjectileManager::RegisterNetworkTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  NetworkInternal_User::AddSetupStep([](engine::net::NetSession& session) {
    // The templates are function statics, built when the step first runs and reused by later
    // sessions. Both kinds share the GrenadeState type key and are told apart by their template
    // ids.
    static const engine::Template mortar = ProjectileTemplates::Grenade("Projectiles/Grenade/Mortar");
    static const engine::Template shockwave = ProjectileTemplates::Grenade("Projectiles/Grenade/Shockwave");
    const engine::net::TypeKey& state = GrenadeState_Meta::Instance().typeKey();
    engine::net::RegisterObjectTemplate(session, NetTemplates::MortarProjectile, state, mortar);
    engine::net::RegisterObjectTemplate(session, NetTemplates::ShockwaveGrenade, state, shockwave);
  });
}

// Each step of the chain may come back null: no server role, no entity, no object or no Grenade
// component. The grenade is instantiated at the world origin without rotation, and its owner is
// set only once the component is found.
Grenade* ProjectileManager::networkGrenade(int templateId, Character* owner) {
  if (!engine::net::Network::IsServer()) return nullptr;
  engine::net::NetEntity* entity =
      engine::net::Network::Instantiate(templateId, engine::Vector3::zero(), engine::Quaternion::identity());
  engine::GameObject* object = entity != nullptr ? entity->gameObject() : nullptr;
  Grenade* grenade = object != nullptr ? object->GetComponent<Grenade>() : nullptr;
  if (grenade != nullptr) grenade->Initialize(owner);
  return grenade;
}

Grenade* ProjectileManager::CreateMortarProjectile(Character* owner) {
  return networkGrenade(NetTemplates::MortarProjectile, owner);
}

Grenade* ProjectileManager::CreateShockwaveGrenade(Character* owner) {
  return networkGrenade(NetTemplates::ShockwaveGrenade, owner);
}

// The local counterpart of networkGrenade: it checks no network role, so a client gets a grenade
// too. Initialize runs on every take, which gives a reused instance its new owner.
Grenade* ProjectileManager::takeGrenade(PooledTemplate& pool, Character* owner) {
  if (!pool.Template.valid()) return nullptr;
  Grenade* grenade = ComponentOf<Grenade>(pool.InstantiateNewObject(false));
  if (grenade != nullptr) grenade->Initialize(owner);
  return grenade;
}

Grenade* ProjectileManager::CreateFireGrenade(Character* owner) { return takeGrenade(FireGrenadePool, owner); }
Grenade* ProjectileManager::CreateMagnetGrenade(Character* owner) { return takeGrenade(MagnetGrenadePool, owner); }
Grenade* ProjectileManager::CreateSpawnAllyGrenade(Character* owner) {
  return takeGrenade(SpawnAllyGrenadePool, owner);
}
Grenade* ProjectileManager::CreateTeleportGrenade(Character* owner) { return takeGrenade(TeleportGrenadePool, owner); }
Grenade* ProjectileManager::CreateHackingGrenade(Character* owner) { return takeGrenade(HackingGrenadePool, owner); }
Grenade* ProjectileManager::CreateStunGrenade(Character* owner) { return takeGrenade(StunGrenadePool, owner); }

engine::Template ProjectileManager::MakeTemplate() {
  return engine::Template(kTemplateName, [](engine::GameObject& root, const engine::TemplateValues& values) {
    root.AddComponent<ProjectileManager>()->ApplyValues(values);
  });
}

// Overwrites only what the values contain. ArrowEnergyCost and the pools keep their present
// settings where a key is absent, so applying a partial set of values is allowed.
void ProjectileManager::ApplyValues(const engine::TemplateValues& v) {
  ArrowEnergyCost = v.GetFloat("ArrowEnergyCost", ArrowEnergyCost);
  // Builds the keys from the field name: "ArrowPool" reads its template from "Pools.ArrowPool" and
  // its limit from "Pools.ArrowPoolMax". The two are looked up independently, so a limit can be
  // given without a template. The names passed below must match the data exactly, since a key that
  // is not found is skipped silently.
  const auto poolOf = [&v](const char* field, PooledTemplate& pool) {
    const std::string key = std::string("Pools.") + field;
    if (v.Has(key)) pool.Template = ProjectileTemplates::Resolve(v.GetString(key));
    const std::string max = key + "Max";
    if (v.Has(max)) pool.MaxCount = v.GetInt(max);
  };
  poolOf("ArrowPool", ArrowPool);
  poolOf("ArrowGroundImpactVFXPool", ArrowGroundImpactVFXPool);
  poolOf("FireArrowGroundImpactVFXPool", FireArrowGroundImpactVFXPool);
  poolOf("MortarProjectilePool", MortarProjectilePool);
  poolOf("FireGrenadePool", FireGrenadePool);
  poolOf("MagnetGrenadePool", MagnetGrenadePool);
  poolOf("SpawnAllyGrenadePool", SpawnAllyGrenadePool);
  poolOf("TeleportGrenadePool", TeleportGrenadePool);
  poolOf("HackingGrenadePool", HackingGrenadePool);
  poolOf("ShockwaveGrenadePool", ShockwaveGrenadePool);
  poolOf("StunGrenadePool", StunGrenadePool);
  poolOf("MortarExplosionVFXPool", MortarExplosionVFXPool);
  poolOf("MortarExplosionShrapnelPool", MortarExplosionShrapnelPool);
  poolOf("SpidertronBulletPool", SpidertronBulletPool);
  poolOf("FlameBreathProjectilePool", FlameBreathProjectilePool);
  poolOf("FlameBreathEnemyProjectilePool", FlameBreathEnemyProjectilePool);
  poolOf("RepairFlameProjectilePool", RepairFlameProjectilePool);
  poolOf("BattlecruiserGatlingGunProjectilePool", BattlecruiserGatlingGunProjectilePool);
  poolOf("AntiMissileProjectilePool", AntiMissileProjectilePool);
}

// ---- creation

ArrowProjectile* ProjectileManager::CreateInactiveArrow(bool isOnFire) {
  if (!ArrowPool.Template.valid()) return nullptr;
  ArrowProjectile* arrow = ComponentOf<ArrowProjectile>(ArrowPool.InstantiateNewObject(false));
  if (arrow == nullptr) return nullptr;
  // A pooled arrow may have been used before, so its visuals, flight state, damage override and id
  // are all set again here. Leaving one out would let the previous shot's value show through.
  arrow->SetFlamingVisuals(isOnFire);
  arrow->SetInactive();
  arrow->SetDamageTypeOverride(DamageSourceType::None);
  if (engine::net::Network::IsServer()) {
    // The counter starts at -1 and is raised before use, so the first arrow gets id 0 and
    // GetLastArrowID returns the id given out most recently.
    ++_nextArrowID;
    arrow->SetProjectileID(_nextArrowID);
  } else {
    // The explicit -1 clears an id left from earlier use. It also marks the arrow as unassigned,
    // which is what GetLocalArrowWithUnassignedIDWithOwner looks for when the server's id arrives.
    arrow->SetProjectileID(-1);
  }
  return arrow;
}

// The shared path of all bullet kinds. It uses the StartFlying overload without a frame, so the
// flight begins at the current frame, and it asks for no fly-by sound. The length of direction
// scales the speed, so callers must pass it at the length they mean.
BulletProjectile* ProjectileManager::startBullet(PooledTemplate& pool, const engine::Vector3& start,
                                                 const engine::Vector3& direction, Character* owner) {
  if (!pool.Template.valid()) return nullptr;
  BulletProjectile* bullet = ComponentOf<BulletProjectile>(pool.InstantiateNewObject(false));
  if (bullet == nullptr) return nullptr;
  bullet->StartFlying(start, direction, false, owner);
  return bullet;
}

BulletProjectile* ProjectileManager::CreateFlameBreathProjectile(const engine::Vector3& start,
                                                                 const engine::Vector3& direction, Character* owner) {
  // A missing owner counts as not the player and draws from the enemy pool.
  const bool player = owner != nullptr && owner->IsMainPlayer();
  return startBullet(player ? FlameBreathProjectilePool : FlameBreathEnemyProjectilePool, start, direction, owner);
}

BulletProjectile* ProjectileManager::CreateRepairFlameProjectile(const engine::Vector3& start,
                                                                 const engine::Vector3& direction) {
  // Repair flames fly without an owner, so GetOwner on such a projectile gives null.
  return startBullet(RepairFlameProjectilePool, start, direction, nullptr);
}

BulletProjectile* ProjectileManager::CreateMortarShrapnel(const engine::Vector3& start,
                                                          const engine::Vector3& direction, Character* owner) {
  return startBullet(MortarExplosionShrapnelPool, start, direction, owner);
}

engine::Vector3 ProjectileManager::spread(const engine::Vector3& direction, const engine::Vector3& up,
                                          const engine::Vector3& right) {
  engine::Vector3 turned = engine::Quaternion::AngleAxis(engine::Random::Range(-1.0f, 1.0f), up) * direction;
  return engine::Quaternion::AngleAxis(engine::Random::Range(-1.0f, 1.0f), right) * turned;
}

BulletProjectile* ProjectileManager::CreateSpidertronBullet(const engine::Vector3& start,
                                                            const engine::Vector3& direction, Character* owner,
                                                            engine::Transform* spawnPointTransform) {
  // The axes come from the spawn point and not from the owner. Without a spawn point there are no
  // axes to turn about, and the shot goes exactly along direction.
  const engine::Vector3 aimed = spawnPointTransform != nullptr
                                    ? spread(direction, spawnPointTransform->up(), spawnPointTransform->right())
                                    : direction;
  return startBullet(SpidertronBulletPool, start, aimed, owner);
}

BulletProjectile* ProjectileManager::CreateBattleCruiserGatlingGunProjectile(const engine::Vector3& start,
                                                                             const engine::Vector3& direction,
                                                                             Character* owner) {
  const engine::Vector3 aimed =
      owner != nullptr ? spread(direction, owner->transform()->up(), owner->transform()->right()) : direction;
  return startBullet(BattlecruiserGatlingGunProjectilePool, start, aimed, owner);
}

BulletProjectile* ProjectileManager::CreateAntiMissileProjectile(const engine::Vector3& start,
                                                                 const engine::Vector3& direction, Character* owner,
                                                                 BattleCruiserMissile* missile) {
  const engine::Vector3 aimed =
      owner != nullptr ? spread(direction, owner->transform()->up(), owner->transform()->right()) : direction;
  BulletProjectile* bullet = startBullet(AntiMissileProjectilePool, start, aimed, owner);
  // The cast gives null both when no bullet was created and when the pool's instance is a
  // different kind of bullet. In the second case the bullet still flies, without a target. The
  // target is set after the flight has started.
  if (auto* antiMissile = dynamic_cast<AntiMissileBattleCruiserProjectile*>(bullet)) antiMissile->SetTarget(missile);
  return bullet;
}

void ProjectileManager::playPooledEffect(PooledTemplate& pool, const engine::Vector3& position,
                                         const engine::Vector3& forward) {
  if (!pool.Template.valid()) return;
  engine::Transform* effect = pool.InstantiateNewObject(false);
  effect->SetPosition(position);
  // A direction shorter than about a millionth of a unit cannot define a rotation, so the instance
  // then keeps the one it has. The mortar explosion passes zero and takes this path.
  if (forward.sqrMagnitude() > 1e-12f) effect->SetRotation(engine::Quaternion::LookRotation(forward));
  float duration = 0.0f;
  for (engine::ParticleSystem* particles : effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
    // A reused effect may still be in a played state, so each particle system is stopped before it
    // is started again.
    particles->Stop(true);
    particles->Play();
    // Keeps the longest duration, so that short systems do not cut off long ones: 0.5, 2.0 and 1.2
    // seconds give a countdown of 2.0. With no particle systems it stays 0.
    duration = std::fmax(duration, particles->duration());
  }
  DestroyPooledAfterWait* countdown = effect->gameObject()->GetComponent<DestroyPooledAfterWait>();
  // The countdown component stays on the pooled instance, so it is added only the first time and
  // restarted on later uses.
  if (countdown == nullptr) countdown = effect->gameObject()->AddComponent<DestroyPooledAfterWait>();
  countdown->StartCountdown(duration);
}

void ProjectileManager::CreateArrowGroundImpactVFX(const engine::Vector3& position,
                                                   const engine::Vector3& arrowFlyDirection, bool isFlaming) {
  playPooledEffect(isFlaming ? FireArrowGroundImpactVFXPool : ArrowGroundImpactVFXPool, position, arrowFlyDirection);
}

void ProjectileManager::CreateMortarExplodeVFX(const engine::Vector3& position) {
  playPooledEffect(MortarExplosionVFXPool, position, engine::Vector3::zero());
  const engine::Transform* last = nullptr;
  // playPooledEffect returns nothing, so the new effect is found again by its place: an active
  // object within 0.0001 units of the position, as the limit is on the squared distance. When
  // several explosions share the spot, the last one in the pool's order is taken.
  for (engine::Transform* t : MortarExplosionVFXPool.GetAllActiveObjects())
    if ((t->position() - position).sqrMagnitude() < 1e-8f) last = t;
  if (last != nullptr) {
    if (engine::Animator* animator = last->gameObject()->GetComponentInChildren<engine::Animator>())
      animator->Play("Explode", -1, 0.0f);
  }
}

// ---- queries

float ProjectileManager::velocityOf(const PooledTemplate& pool) const {
  if (!pool.Template.valid()) return -1.0f;
  return pool.Template.values().GetFloat("VelocityMagnitude", -1.0f);
}

float ProjectileManager::GetArrowVelocity() const { return velocityOf(ArrowPool); }

float ProjectileManager::GetAntiMissileprojectileVelocity() {
  // A negative cache means the speed is not known yet. An answer of -1 is therefore asked for
  // again on the next call, while a speed of zero or more is kept, even if the pool's template
  // changes later.
  if (_antiMissileProjectileVelocity < 0.0f) _antiMissileProjectileVelocity = velocityOf(AntiMissileProjectilePool);
  return _antiMissileProjectileVelocity;
}

float ProjectileManager::GetBattleCrusierGatlingProjectileVelocity() {
  if (_battleCruiserGatlingProjectileVeloicty < 0.0f)
    _battleCruiserGatlingProjectileVeloicty = velocityOf(BattlecruiserGatlingGunProjectilePool);
  return _battleCruiserGatlingProjectileVeloicty;
}

ArrowProjectile* ProjectileManager::GetArrowByID(float arrowID) {
  for (const engine::Ref<engine::Transform>& t : ArrowPool.GetAllInstantiatedObjects()) {
    engine::Transform* instance = t.get();
    // The list holds every instance the pool has made. Null entries and inactive instances are
    // skipped, so an idle arrow that still carries an old id is not found.
    if (instance == nullptr || !instance->gameObject()->activeInHierarchy()) continue;
    ArrowProjectile* arrow = ComponentOf<ArrowProjectile>(instance);
    // Whole numbers up to 16777216 are exact as floats, so within that range different ids never
    // compare equal.
    if (arrow != nullptr && static_cast<float>(arrow->GetProjectileID()) == arrowID) return arrow;
  }
  return nullptr;
}

ArrowProjectile* ProjectileManager::GetClosestArrow(const engine::Vector3& targetPosition) {
  ArrowProjectile* closest = nullptr;
  float best = 0.0f;
  for (const engine::Ref<engine::Transform>& t : ArrowPool.GetAllInstantiatedObjects()) {
    engine::Transform* instance = t.get();
    if (instance == nullptr || !instance->gameObject()->activeInHierarchy()) continue;
    ArrowProjectile* arrow = ComponentOf<ArrowProjectile>(instance);
    if (arrow == nullptr || !arrow->IsFlying()) continue;
    const float d = (instance->position() - targetPosition).sqrMagnitude();
    // The null test lets the first flying arrow in, since best starts at 0 and no squared distance
    // is below that. Squared distances order the same way as distances and save the root: with 9,
    // 4 and 4 the second arrow wins and the third does not replace it.
    if (closest == nullptr || d < best) {
      closest = arrow;
      best = d;
    }
  }
  return closest;
}

ArrowProjectile* ProjectileManager::GetLocalArrowWithUnassignedIDWithOwner(const FirstPersonMover* owner) {
  ArrowProjectile* kept = nullptr;
  for (const engine::Ref<engine::Transform>& t : ArrowPool.GetAllInstantiatedObjects()) {
    engine::Transform* instance = t.get();
    if (instance == nullptr || !instance->gameObject()->activeInHierarchy()) continue;
    ArrowProjectile* arrow = ComponentOf<ArrowProjectile>(instance);
    if (arrow == nullptr || arrow->GetOwner() != owner || arrow->GetProjectileID() >= 0) continue;
    // With start frames -1, 120, 135 and 130 in pool order, 120 replaces the unfired arrow, 135
    // replaces 120, and 130 is passed over. If none has been fired, the last one in pool order is
    // returned.
    if (kept == nullptr || kept->GetStartServerFrame() < 0 ||
        arrow->GetStartServerFrame() > kept->GetStartServerFrame())
      kept = arrow;
  }
  return kept;
}

void ProjectileManager::DestroyAllProjectiles() {
  ArrowPool.DestroyAllObjects();
  MortarProjectilePool.DestroyAllObjects();
  MortarExplosionShrapnelPool.DestroyAllObjects();
}

// ---- the server's arrow events, replayed on clients

void ProjectileManager::OnEvent(CreateAndDrawArrowEvent& evnt) {
  FirstPersonMover* archer = RobotWithID(evnt.OwnerCharacter());
  if (archer == nullptr) return;
  // The local player has already drawn an arrow of its own, so no second one is made. That arrow
  // only takes over the server's id, which lets later deflect and destroy events find it. If no
  // unassigned arrow is left, the event has no effect.
  if (archer->HasLocalControl()) {
    if (ArrowProjectile* predicted = GetLocalArrowWithUnassignedIDWithOwner(archer))
      predicted->SetProjectileID(evnt.ArrowID());
    return;
  }
  if (archer->IsAlive()) archer->CreateArrowAndDrawBow(evnt.ArrowID());
}

void ProjectileManager::OnEvent(CancelArrowDrawEvent& evnt) {
  FirstPersonMover* archer = RobotWithID(evnt.PlayerID());
  if (archer != nullptr && archer->IsAlive() && !archer->HasLocalControl()) archer->CancelArrowDrawn();
}

void ProjectileManager::OnEvent(FireArrowEvent& evnt) {
  // These numbers set the whole flight, so they are checked before anything is touched. A negative
  // start frame is refused as well, because -1 stands for an arrow that has not been fired.
  if (!IsFinite(evnt.StartPosition()) || !IsFinite(evnt.StartFlyDirection()) || evnt.StartServerFrame() < 0 ||
      !std::isfinite(evnt.StartRotationZ()) || !std::isfinite(evnt.ArrowID())) {
    engine::Debug::LogWarning("FireArrowEvent for arrow {} dropped: its start is not a valid flight", evnt.ArrowID());
    return;
  }
  FirstPersonMover* archer = RobotWithID(evnt.OwnerID());
  // The locally controlled archer fires its own arrow, and replaying the event would start that
  // shot a second time.
  if (archer != nullptr && archer->HasLocalControl()) return;
  // A living archer with its bow drawn fires through its own handling. The code below covers the
  // other cases, such as an archer that is gone, dead or no longer aiming, so that the shot is
  // still seen.
  if (archer != nullptr && archer->IsAlive() && archer->IsAimingBow()) {
    archer->ProcessFireArrowEvent(evnt);
    return;
  }
  ArrowProjectile* arrow = GetArrowByID(evnt.ArrowID());
  if (arrow == nullptr) {
    arrow = CreateInactiveArrow(archer != nullptr && archer->HasUpgrade(UpgradeType::FireArrow));
    if (arrow == nullptr) return;
    arrow->SetProjectileID(-1);
  }
  // The main player's own shots make no fly-by sound, while a shot whose archer is unknown does.
  const bool flyBy = archer == nullptr || !archer->IsMainPlayer();
  // The qualified name calls the base flight directly and bypasses any override in the arrow
  // class. Since position follows from the start frame, a late event still fits: a shot started at
  // frame 1000 and handled at 1006 is placed six frames along its path.
  arrow->Projectile::StartFlying(evnt.StartPosition(), evnt.StartFlyDirection(), flyBy, archer, evnt.StartServerFrame(),
                                 evnt.StartRotationZ());
}

void ProjectileManager::OnEvent(DeflectedArrowEvent& evnt) {
  if (!IsFinite(evnt.StartPosition()) || !IsFinite(evnt.FlyDirection()) || evnt.ServerFrame() < 0 ||
      !std::isfinite(evnt.RotationZ())) {
    engine::Debug::LogWarning("DeflectedArrowEvent for arrow {} dropped: its start is not a valid flight",
                              evnt.ArrowID());
    return;
  }
  FirstPersonMover* deflector = RobotWithID(evnt.DeflectingCharacter());
  // The block animation depends only on the deflector being alive and on its feet. It plays even
  // if no arrow can be found or created afterwards.
  if (deflector != nullptr && deflector->IsAlive() && !deflector->HasFallenDown())
    deflector->PlayBlockProjectileAnimation();
  const bool flaming = evnt.NewFireType() != 0;
  ArrowProjectile* arrow = GetArrowByID(static_cast<float>(evnt.ArrowID()));
  // The arrow may be unknown on this peer, for example when it is no longer active. A new one then
  // takes its place under the level's root, so the deflected flight is still shown.
  if (arrow == nullptr) {
    arrow = CreateInactiveArrow(flaming);
    if (arrow == nullptr) return;
    arrow->transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
  }
  // The flight restarts from the event's own position and frame, not from where the arrow is on
  // this peer, which removes any drift between the two. The deflector is passed as the new owner
  // and may be null.
  arrow->StartFlying(evnt.StartPosition(), evnt.FlyDirection(), false, deflector, flaming, evnt.ServerFrame(),
                     evnt.RotationZ());
  // Fire is applied after the restart and only for a nonzero fire type, which also selects the
  // spread definition.
  if (flaming) arrow->SetOnFire(FireManager::GetFireSpreadDefinition(static_cast<FireType>(evnt.NewFireType())));
}

void ProjectileManager::OnEvent(DestroyArrowEvent& evnt) {
  // Ends the flight without the impact effect. An id that matches no active arrow is ignored, and
  // so is an arrow that is no longer flying.
  if (ArrowProjectile* arrow = GetArrowByID(static_cast<float>(evnt.ArrowID()))) arrow->OnEnvironmentCollided(false);
}

void ProjectileManager::OnEvent(BombDropperStartEvent& evnt) {
  if (!engine::net::Network::IsClient()) return;
  Character* robot = CharacterTracker::GetCharacterWithNetworkID(evnt.OwnerNetworkID());
  // The robot may have died or been removed by the time the event arrives, so its state is tested
  // here before the dropper is looked up.
  if (robot == nullptr || !robot->IsAttachedAndAlive()) return;
  if (BombDropper* dropper = robot->GetComponent<BombDropper>()) dropper->DropBombsThen(dropper->transform(), {});
}
