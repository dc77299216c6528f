#pragma once
// The object templates of shots, each tuned by its data/templates/<name>.json:
//   "Projectiles/Arrow"    an arrow: a kinematic body, a blade across its tip
//                          (its two edge points "BladeWidth" apart), a sensor
//                          that ends it on level geometry, and a plain and a
//                          burning look (voxel models) with trails
//   "Projectiles/Bullet/…" a bullet: a small trigger sphere that is both its
//                          hit sensor and its environment sensor, and a look
//                          (a particle system, or a voxel model)
// Shared keys: "VelocityMagnitude", "TimeToLive", "DeflectKnockBackVelocity",
// "DeflectKnockBackDistance", "RangeToMakeFlyBySound", "CanBeDeflected",
// "PassThroughEnvironment". Arrows: "BladeWidth", "BladeLength",
// "DamageSourceType" (a number), "NormalModel", "FlamingModel". Bullets:
// "VoxelDestructionRadius", "ApplyKnockDown", "KnockdownMultiplier",
// "OwnerImmuneToDamage", "NoKnockBackOnImpact", "FireType",
// "DamageSourceType" (numbers), "CreateEnvironmentImpactVFX",
// "CheckForChunkCollision", "CheckForHitboxCollision", "IsMindSpaceBullet",
// "Radius", "Kind" ("Bullet", "BattleCruiser", "AntiMissile"),
// "BattleCruiserShieldDamage", "DetonateMissileAtDistance", "Model", and a
// "particles" block as for effects.
#include <string>

#include "engine/core/Template.h"

class ProjectileTemplates {
 public:
  // A shot template by name ("Projectiles/Arrow", "Projectiles/Bullet/…"),
  // else an effect of that name (ground impacts).
  static engine::Template Resolve(const std::string& name);
  static engine::Template Arrow(const std::string& name);
  static engine::Template Bullet(const std::string& name);
  // "Projectiles/Grenade/…": a thrown physics body with its model; "Kind"
  // names the kind (Mortar, Shockwave, Arrow, Fire, Stun, Magnet, SpawnAlly,
  // Teleport, Hacking) and the kind's fields are keys of the same names.
  static engine::Template Grenade(const std::string& name);
};
