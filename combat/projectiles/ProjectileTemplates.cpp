/*
 * Turns a shot's name into a template whose builder assembles the game object from the values it
 * is handed. Resolve picks Bullet, Grenade or Arrow by the name's prefix and passes other
 * non-empty names to EffectTemplates. The builders keep one order: the root's layer comes first,
 * because AddModel copies it onto the voxel model, then the body and colliders, then the
 * projectile component, whose fields can be tuned only once it exists, and PooledObject last.
 */
#include "combat/projectiles/ProjectileTemplates.h"

#include <string_view>

#include "combat/melee/ArrowCutArea.h"
#include "combat/melee/EffectTemplates.h"
#include "combat/projectiles/AntiMissileBattleCruiserProjectile.h"
#include "combat/projectiles/ArrowGrenade.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/BattleCruiserBulletProjectile.h"
#include "combat/projectiles/BulletProjectile.h"
#include "combat/projectiles/FireGrenade.h"
#include "combat/projectiles/HackingGrenade.h"
#include "combat/projectiles/MagnetGrenade.h"
#include "combat/projectiles/MortarProjectile.h"
#include "combat/projectiles/ProjectileEnvironmentCollider.h"
#include "combat/projectiles/ShockwaveGrenade.h"
#include "combat/projectiles/SpawnAllyGrenade.h"
#include "combat/projectiles/StunGrenade.h"
#include "combat/projectiles/TeleportGrenade.h"
#include "core/PooledObject.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"

namespace {

// No closing slash here, unlike the other two: the bare name "Projectiles/Arrow" has to match, and
// so does any name that goes on from it.
constexpr std::string_view kArrowPrefix = "Projectiles/Arrow";
constexpr std::string_view kBulletPrefix = "Projectiles/Bullet/";
constexpr std::string_view kGrenadePrefix = "Projectiles/Grenade/";

// Each key falls back on the value the component already holds, so an absent key keeps the class's
// own default. Call it after AddComponent and before anything reads these fields.
void ApplyProjectileValues(Projectile& p, const engine::TemplateValues& v) {
  p.VelocityMagnitude = v.GetFloat("VelocityMagnitude", p.VelocityMagnitude);
  p.TimeToLive = v.GetFloat("TimeToLive", p.TimeToLive);
  p.DeflectKnockBackVelocity = v.GetFloat("DeflectKnockBackVelocity", p.DeflectKnockBackVelocity);
  p.DeflectKnockBackDistance = v.GetFloat("DeflectKnockBackDistance", p.DeflectKnockBackDistance);
  p.RangeToMakeFlyBySound = v.GetFloat("RangeToMakeFlyBySound", p.RangeToMakeFlyBySound);
  p.CanBeDeflected = v.GetBool("CanBeDeflected", p.CanBeDeflected);
  p.PassThroughEnvironment = v.GetBool("PassThroughEnvironment", p.PassThroughEnvironment);
}

// Kinematic and without gravity, so forces do not move arrows and bullets. Grenades do not use
// this helper, because they have to fall.
engine::Rigidbody* AddKinematicBody(engine::GameObject& root) {
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  return body;
}

// A look made of a voxel model under `parent`; none when the model cannot be read.
engine::GameObject* AddModel(engine::Transform* parent, const std::string& name, const std::string& model) {
  // The holder is made before the model is looked at, so the result is never null: an empty name
  // or a failed load gives an empty child. BuildArrow depends on this when it dereferences the
  // result to add a trail.
  engine::GameObject* holder = engine::GameObject::Create(name, parent);
  if (model.empty()) return holder;
  // A model that fails to load costs the shot its look and nothing else; the warning names the
  // model and building goes on.
  try {
    Cubrix::Volume* volume = Cubrix::VoxelModel::Load(model).Instantiate(holder->transform());
    // The layer is read from the parent, which is why the builders set the root's layer before
    // they add a model.
    volume->gameObject()->SetLayer(parent->gameObject()->layer());
  } catch (const std::exception& error) {
    engine::Debug::LogWarning("Projectile model {} could not be built: {}", model, error.what());
  }
  return holder;
}

// The trail tapers from 0.08 to nothing over a quarter of a second and fades to the same colour at
// zero alpha, so its tail does not shift in hue. Emission starts off, and the builders leave it
// off.
engine::TrailRenderer* AddTrail(engine::GameObject& object, const engine::Color& color) {
  auto* trail = object.AddComponent<engine::TrailRenderer>();
  trail->SetTime(0.25f);
  trail->SetStartWidth(0.08f);
  trail->SetEndWidth(0.0f);
  trail->SetStartColor(color);
  trail->SetEndColor(engine::Color(color.r, color.g, color.b, 0.0f));
  trail->SetEmitting(false);
  return trail;
}

// Two triggers share the work: a thin sensor on the root, which serves as the arrow's
// MainCollider, and a wider one on the "Blade" child, which carries the ArrowCutArea.
// "BladeLength" sizes both, "BladeWidth" only the blade.
void BuildArrow(engine::GameObject& root, const engine::TemplateValues& v) {
  root.SetLayer(engine::LayerMask::NameToLayer("Projectile"));
  AddKinematicBody(root);
  auto* sensor = root.AddComponent<engine::BoxCollider>();
  sensor->SetIsTrigger(true);
  const float length = v.GetFloat("BladeLength", 1.0f);
  const float width = v.GetFloat("BladeWidth", 0.2f);
  sensor->SetSize({0.1f, 0.1f, length});
  auto* arrow = root.AddComponent<ArrowProjectile>();
  ApplyProjectileValues(*arrow, v);
  arrow->MainCollider = sensor;
  root.AddComponent<ProjectileEnvironmentCollider>()->Projectile = arrow;

  engine::GameObject* blade = engine::GameObject::Create("Blade", root.transform());
  blade->SetLayer(root.layer());
  auto* bladeTrigger = blade->AddComponent<engine::BoxCollider>();
  bladeTrigger->SetIsTrigger(true);
  bladeTrigger->SetSize({width, 0.1f, length});
  engine::GameObject* edge1 = engine::GameObject::Create("EdgePoint1", blade->transform());
  engine::GameObject* edge2 = engine::GameObject::Create("EdgePoint2", blade->transform());
  // The edge points sit at the two front corners of the blade. With the defaults, width 0.2 and
  // length 1, they are at x -0.1 and 0.1, both at z 0.5.
  edge1->transform()->SetLocalPosition({-width * 0.5f, 0.0f, length * 0.5f});
  edge2->transform()->SetLocalPosition({width * 0.5f, 0.0f, length * 0.5f});
  auto* cut = blade->AddComponent<ArrowCutArea>();
  // The number is cast to the enum as it stands. Without the key an arrow gets 3, while a bullet
  // gets 0.
  cut->DamageSourceType = static_cast<DamageSourceType>(v.GetInt("DamageSourceType", 3));
  cut->EdgePoint1 = edge1->transform();
  cut->EdgePoint2 = edge2->transform();
  cut->KnockbackOnImpact = v.GetBool("KnockbackOnImpact", true);
  // Arrow and cut area point at each other, so both links must be set for either to reach its
  // partner.
  cut->ArrowProjectile = arrow;
  arrow->BladeCutArea = cut;
  // The edge points are children of the blade, so scaling this transform moves them too: at twice
  // the width, 0.1 from the centre becomes 0.2.
  arrow->BladeScaleTransforms.emplace_back(blade->transform());

  engine::GameObject* normal = AddModel(root.transform(), "NormalVisuals", v.GetString("NormalModel"));
  AddTrail(*normal, engine::Color(0.9f, 0.9f, 1.0f, 0.6f));
  engine::GameObject* flaming = AddModel(root.transform(), "FlamingVisuals", v.GetString("FlamingModel"));
  AddTrail(*flaming, engine::Color(1.0f, 0.5f, 0.1f, 0.8f));
  // Both looks are built up front and the burning one is hidden, so a new arrow shows the plain
  // look.
  flaming->SetActive(false);
  arrow->NormalVisuals = normal;
  arrow->FlamingVisuals = flaming;
  root.AddComponent<PooledObject>();
}

// "Kind" decides the class, and the class's own keys are read while its exact type is still at
// hand. From there on the bullet is handled through the BulletProjectile pointer, so the remaining
// steps are the same for the three kinds.
void BuildBullet(engine::GameObject& root, const engine::TemplateValues& v) {
  root.SetLayer(engine::LayerMask::NameToLayer("Projectile"));
  AddKinematicBody(root);
  auto* sensor = root.AddComponent<engine::SphereCollider>();
  sensor->SetIsTrigger(true);
  sensor->SetRadius(v.GetFloat("Radius", 0.15f));
  // A "Kind" other than "AntiMissile" or "BattleCruiser" ends in the plain BulletProjectile,
  // misspelt ones included and without a warning.
  const std::string kind = v.GetString("Kind", "Bullet");
  BulletProjectile* bullet = nullptr;
  if (kind == "AntiMissile") {
    auto* antiMissile = root.AddComponent<AntiMissileBattleCruiserProjectile>();
    antiMissile->DetonateMissileAtDistance =
        v.GetFloat("DetonateMissileAtDistance", antiMissile->DetonateMissileAtDistance);
    antiMissile->BattleCruiserShieldDamage =
        v.GetFloat("BattleCruiserShieldDamage", antiMissile->BattleCruiserShieldDamage);
    bullet = antiMissile;
  } else if (kind == "BattleCruiser") {
    auto* gatling = root.AddComponent<BattleCruiserBulletProjectile>();
    gatling->BattleCruiserShieldDamage = v.GetFloat("BattleCruiserShieldDamage", gatling->BattleCruiserShieldDamage);
    bullet = gatling;
  } else {
    bullet = root.AddComponent<BulletProjectile>();
  }
  ApplyProjectileValues(*bullet, v);
  bullet->MainCollider = sensor;
  bullet->VoxelDestructionRadius = v.GetInt("VoxelDestructionRadius", bullet->VoxelDestructionRadius);
  bullet->ApplyKnockDown = v.GetBool("ApplyKnockDown", bullet->ApplyKnockDown);
  bullet->KnockdownMultiplier = v.GetFloat("KnockdownMultiplier", bullet->KnockdownMultiplier);
  bullet->OwnerImmuneToDamage = v.GetBool("OwnerImmuneToDamage", bullet->OwnerImmuneToDamage);
  bullet->NoKnockBackOnImpact = v.GetBool("NoKnockBackOnImpact", bullet->NoKnockBackOnImpact);
  // The fields around these fall back on the class's own value; FireType and DamageSourceType fall
  // back on 0 instead.
  bullet->FireType = static_cast<FireType>(v.GetInt("FireType", 0));
  bullet->DamageSourceType = static_cast<DamageSourceType>(v.GetInt("DamageSourceType", 0));
  bullet->CreateEnvironmentImpactVFX = v.GetBool("CreateEnvironmentImpactVFX", bullet->CreateEnvironmentImpactVFX);
  bullet->CheckForChunkCollision = v.GetBool("CheckForChunkCollision", bullet->CheckForChunkCollision);
  bullet->CheckForHitboxCollision = v.GetBool("CheckForHitboxCollision", bullet->CheckForHitboxCollision);
  bullet->IsMindSpaceBullet = v.GetBool("IsMindSpaceBullet", bullet->IsMindSpaceBullet);
  root.AddComponent<ProjectileEnvironmentCollider>()->Projectile = bullet;

  const std::string model = v.GetString("Model");
  // Without a model the bullet gets no "Visuals" child at all, whereas an arrow has its two
  // holders even when they are empty.
  if (!model.empty()) AddModel(root.transform(), "Visuals", model);
  // The colour key is the switch for the whole particle block: "particles.rate" or
  // "particles.size" without it have no effect.
  if (v.Has("particles.color")) {
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->SetPlayOnAwake(true);
    particles->SetLoop(true);
    // In world space the particles stay where they were emitted, so a flying bullet leaves them
    // behind it.
    particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    particles->SetRateOverTime(v.GetFloat("particles.rate", 30.0f));
    particles->SetStartLifetime(v.GetFloat("particles.lifetime", 0.3f));
    particles->SetStartSpeed(v.GetFloat("particles.speed", 0.5f));
    particles->SetStartSize(v.GetFloat("particles.size", 0.3f));
    const std::vector<double> c = v.GetNumbers("particles.color");
    // Fewer than three numbers leave the particle system's own colour in place. A fourth number is
    // the alpha, otherwise 1: [1, 0.5, 0] gives an opaque orange.
    if (c.size() >= 3)
      particles->SetStartColor(engine::Color(static_cast<float>(c[0]), static_cast<float>(c[1]),
                                             static_cast<float>(c[2]), c.size() > 3 ? static_cast<float>(c[3]) : 1.0f));
    // The default rate of 30 and lifetime of 0.3 keep about 9 particles alive, far below this cap.
    // A rate of 300 would want 90 and be held at 64.
    particles->SetMaxParticles(64);
  }
  bullet->TrailRenderer = AddTrail(root, engine::Color(1.0f, 0.9f, 0.6f, 0.5f));
  root.AddComponent<PooledObject>();
}

::Grenade* AddGrenadeOfKind(engine::GameObject& root, const engine::TemplateValues& v) {
  // Adds the one component that "Kind" names and reads that kind's own keys. MortarProjectile is
  // both the default and the end point for unknown kinds, so the result is a grenade in every
  // case.
  const std::string kind = v.GetString("Kind", "Mortar");
  if (kind == "Shockwave") {
    auto* g = root.AddComponent<ShockwaveGrenade>();
    g->KnockbackRange = v.GetFloat("KnockbackRange", g->KnockbackRange);
    g->ForceMultiplier = v.GetFloat("ForceMultiplier", g->ForceMultiplier);
    return g;
  }
  // FireGrenade is handled as an ArrowGrenade, so both kinds share the one key read here.
  if (kind == "Arrow" || kind == "Fire") {
    ArrowGrenade* g = kind == "Fire" ? root.AddComponent<FireGrenade>() : root.AddComponent<ArrowGrenade>();
    g->ExplosionRadius = v.GetFloat("ExplosionRadius", g->ExplosionRadius);
    return g;
  }
  if (kind == "Stun") {
    auto* g = root.AddComponent<StunGrenade>();
    g->Range = v.GetFloat("Range", g->Range);
    g->StunDuration = v.GetFloat("StunDuration", g->StunDuration);
    g->KnockbackVelocity = v.GetFloat("KnockbackVelocity", g->KnockbackVelocity);
    g->KnockbackDistance = v.GetFloat("KnockbackDistance", g->KnockbackDistance);
    return g;
  }
  if (kind == "Magnet") {
    auto* g = root.AddComponent<MagnetGrenade>();
    g->MagnetRange = v.GetFloat("MagnetRange", g->MagnetRange);
    g->AccelerationPerPulse = v.GetFloat("AccelerationPerPulse", g->AccelerationPerPulse);
    g->OverrideVelocityEachPulse = v.GetBool("OverrideVelocityEachPulse", g->OverrideVelocityEachPulse);
    g->WaitBetweenPulses = v.GetFloat("WaitBetweenPulses", g->WaitBetweenPulses);
    // This is the magnet's own lifetime. BuildGrenade reads the separate "TimeToLiveAfterLand" for
    // every kind.
    g->TimeToLive = v.GetFloat("TimeToLive", g->TimeToLive);
    return g;
  }
  if (kind == "SpawnAlly") {
    auto* g = root.AddComponent<SpawnAllyGrenade>();
    g->EnemyType = static_cast<EnemyType>(v.GetInt("EnemyType", 0));
    return g;
  }
  if (kind == "Teleport") return root.AddComponent<TeleportGrenade>();
  if (kind == "Hacking") return root.AddComponent<HackingGrenade>();
  auto* g = root.AddComponent<MortarProjectile>();
  g->NumShrapnelsToCreate = v.GetInt("NumShrapnelsToCreate", g->NumShrapnelsToCreate);
  g->KnockbackRange = v.GetFloat("KnockbackRange", g->KnockbackRange);
  return g;
}

// A grenade has a body under gravity and a collider that is not turned into a trigger, so it can
// fall and land on things. ApplyProjectileValues is not called, so shared keys such as
// "VelocityMagnitude" do nothing here.
void BuildGrenade(engine::GameObject& root, const engine::TemplateValues& v) {
  root.SetLayer(engine::LayerMask::NameToLayer("Projectile"));
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetUseGravity(true);
  root.AddComponent<engine::SphereCollider>()->SetRadius(v.GetFloat("Radius", 0.3f));
  engine::GameObject* model = AddModel(root.transform(), "Model", v.GetString("Model"));
  ::Grenade* grenade = AddGrenadeOfKind(root, v);
  grenade->TimeToLiveAfterLand = v.GetFloat("TimeToLiveAfterLand", grenade->TimeToLiveAfterLand);
  grenade->Model = model;
  root.AddComponent<PooledObject>();
}

}  // namespace

engine::Template ProjectileTemplates::Grenade(const std::string& name) { return engine::Template(name, BuildGrenade); }

engine::Template ProjectileTemplates::Arrow(const std::string& name) { return engine::Template(name, BuildArrow); }

engine::Template ProjectileTemplates::Bullet(const std::string& name) { return engine::Template(name, BuildBullet); }

// The three prefixes exclude one another, so the order of the tests does not matter.
// "Projectiles/Bullet" without its closing slash matches none and is looked up as an effect. An
// empty name gives a default-built template.
engine::Template ProjectileTemplates::Resolve(const std::string& name) {
  if (name.empty()) return engine::Template();
  // Searching backwards from position 0 can match only at the start, which makes this a plain
  // "starts with" test.
  if (name.rfind(kBulletPrefix, 0) == 0) return Bullet(name);
  if (name.rfind(kGrenadePrefix, 0) == 0) return Grenade(name);
  if (name.rfind(kArrowPrefix, 0) == 0) return Arrow(name);
  return EffectTemplates::Resolve(name);
}
