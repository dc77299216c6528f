/*
 * Runs a laser shot from its trigger to the end of its clip. onFireWeaponStarted shows the beam,
 * starts the clip and takes an attack ID for the whole shot. While _isFiringWeapon is set, Update
 * casts the beam anew on each frame, and what it meets decides the beam's drawn length and the
 * place of the impact effect. The clip's end calls OnLaserAnimationFinished, which clears the
 * flag; after that Update goes on aiming and lets the impact effect run out.
 */
#include "story/space/BattleCruiserLaser.h"

#include <algorithm>
#include <vector>

#include "arena/GlobalBattleCruiserParticleSystem.h"
#include "arena/GlobalFireParticleSystem.h"
#include "combat/melee/AttackManager.h"
#include "core/CacheManager.h"
#include "core/PhysicsManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserMissile.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/FireType.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Time;
using engine::Vector3;

void BattleCruiserLaser::Initialize(BattleCruiserController* owner) {
  BattleCruiserMountedWeapon::Initialize(owner);
  if (engine::GameObject* beam = LaserBeamObject.get()) beam->SetActive(false);
  // The shot ends when the clip does, so this multiplier also sets how long the beam burns: at 2
  // it lasts half as long and gets half the time to do damage.
  if (engine::Animator* animator = Animator.get()) animator->SetSpeed(AnimationSpeedMultiplier);
}

void BattleCruiserLaser::onFireWeaponStarted(const std::vector<BattleCruiserWeaponType>& alreadyFired) {
  BattleCruiserController* owner = _owner.get();
  // An empty list plays the blast and a list that already holds Laser skips it, so lasers fired
  // together share one sound. The beam, attack ID and recoil follow in both cases.
  if (std::find(alreadyFired.begin(), alreadyFired.end(), BattleCruiserWeaponType::Laser) == alreadyFired.end()) {
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    if (audio != nullptr && library != nullptr && owner != nullptr)
      audio->PlayClipAtTransform(&library->BattleCruiserLaserBlast, owner->transform());
  }
  if (engine::GameObject* beam = LaserBeamObject.get()) beam->SetActive(true);
  if (engine::Animator* animator = Animator.get()) animator->Play("Fire", 0, 0.0f);
  AttackManager* attacks = AttackManager::Instance();
  // Each frame of the shot passes this same ID to TryStabVolume, which is what limits a part to
  // one cut per shot. Without a manager the ID counts on from the last one (-1, 0, 1), so that
  // successive shots still differ.
  _currentAttackID = attacks != nullptr ? attacks->GetNextAttackID() : _currentAttackID + 1;
  // Added to the ship's velocity, not set, so the kicks of several lasers add up: two at the
  // default 1.5 push it back by 3.
  if (owner != nullptr) owner->AddVelocity(owner->transform()->forward() * -OneLaserPushbackVelocity);
}

void BattleCruiserLaser::OnLaserAnimationFinished() {
  if (engine::GameObject* beam = LaserBeamObject.get()) beam->SetActive(false);
  _isFiringWeapon = false;
}

void BattleCruiserLaser::Update() {
  if (_isDamaged) return;
  updateForwardDirectionFromReticuleTarget();
  if (!_isFiringWeapon) {
    tryRemoveImpactVFX();
    return;
  }
  updateBeam();
}

// Finds what stops the beam in this frame. An enemy ship with shields up or a missile ends the
// method early; in all other cases control goes on to the body parts, so a ship whose shields are
// down can be cut by the same beam.
void BattleCruiserLaser::updateBeam() {
  const BattleCruiserController* owner = _owner.get();
  const Vector3 origin = transform()->position();
  const Vector3 nose = transform()->forward();
  engine::RaycastHit shieldHit;
  if (engine::Physics::Raycast(origin, nose, shieldHit, BeamRange, PhysicsManager::GetBattlecruiserShieldMask(),
                               engine::QueryTriggerInteraction::Collide)) {
    engine::Rigidbody* body = shieldHit.rigidbody();
    BattleCruiserController* hitShip =
        body != nullptr ? CacheManager::GetBattleCruiserController(body->transform()) : nullptr;
    if (hitShip != nullptr && hitShip != owner) {
      if (hitShip->HasShields()) {
        hitShip->DealShieldDamageFromLaser(ShieldDamageMultiplier);
        setImpactVFXPosition(shieldHit.point());
        spawnShieldImpactVFX(shieldHit.point(), nose);
        setLaserReach(shieldHit.distance());
        return;
      }
    } else if (BattleCruiserMissile* missile =
                   body != nullptr ? CacheManager::GetBattlecruiserMissile(body->transform()) : nullptr) {
      engine::Debug::Log("Hit a missile as distance {}", shieldHit.distance());
      // Only the length is set here, with no impact effect, because the detonating missile creates
      // an explosion of its own.
      setLaserReach(shieldHit.distance());
      missile->DetonateFromWeaponContact();
      return;
    }
  }
  std::vector<engine::RaycastHit>& hits = _beamHits;
  engine::Physics::RaycastAll(origin, nose, hits, BeamRange, PhysicsManager::GetBodyPartHitBoxMask(),
                              engine::QueryTriggerInteraction::Collide);
  // RaycastAll promises no order. Sorting by distance makes the first successful stab in the loop
  // the nearest one.
  std::sort(hits.begin(), hits.end(),
            [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance() < b.distance(); });
  // A hit that fails a test does not stop the beam; the next one is tried. With hits at 10 on the
  // own hull, at 40 where the stab fails and at 55 where it succeeds, the beam ends at 55 + 1 =
  // 56.
  for (const engine::RaycastHit& hit : hits) {
    // The collider sits on a child object, so the body part is looked up by the parent transform.
    engine::Transform* parent = hit.collider() != nullptr ? hit.collider()->transform()->parent() : nullptr;
    MechBodyPart* part = parent != nullptr ? CacheManager::GetMechBodyPart(parent) : nullptr;
    if (part == nullptr || !part->CanBeDamaged) continue;
    Character* partOwner = part->GetOwner();
    if (partOwner != nullptr && partOwner == owner) continue;
    // The diagonal of the bounds is the longest line through them, so the stab spans the part from
    // whatever side the beam comes. Bounds of 3 x 4 x 12 have a diagonal of 13: the stab starts 2
    // before the hit point and ends 15 behind it.
    const float boundsLength = hit.collider()->bounds().size().magnitude();
    const Vector3 from = hit.point() - nose * 2.0f;
    const Vector3 to = hit.point() + nose * (boundsLength + 2.0f);
    const bool stabbed = part->TryStabVolume(
        from, to, _currentAttackID, partOwner != nullptr ? 3 : 1, _owner.get(),
        partOwner != nullptr ? FireType::NoDamageDarkenAroundImpact : FireType::NoDamageDarkenAroundImpactWeak, true,
        DamageSourceType::BattleCruiserLaser);
    if (!stabbed) continue;
    spawnLaserImpactVFX(hit.point(), nose);
    setImpactVFXPosition(hit.point());
    setLaserReach(hit.distance() + 1.0f);
    // A kinematic body does not react to forces, so it is left out. Pushing at the hit point also
    // makes a body turn when it is struck off its centre.
    if (engine::Rigidbody* pushed = part->GetRigidbodyInParent(); pushed != nullptr && !pushed->isKinematic())
      pushed->AddForceAtPosition(nose * RigidBodyImpactForce, hit.point());
    return;
  }
  // Nothing stopped the beam, so it is drawn 800 long although the casts reach 2000. The impact
  // effect may stay a moment longer, which bridges short gaps between hits.
  setLaserReach(EmptyBeamReach);
  tryRemoveImpactVFX();
}

void BattleCruiserLaser::setLaserReach(float reach) {
  _laserReach = reach;
  if (engine::GameObject* beam = LaserBeamObject.get()) beam->transform()->SetLocalScale(Vector3(0.25f, 0.25f, reach));
}

// Each hit renews the time stamp that tryRemoveImpactVFX checks. One effect is created and then
// moved along with the beam, rather than a new one for every frame.
void BattleCruiserLaser::setImpactVFXPosition(const Vector3& position) {
  _timeOfShowImpactVFX = Time::time();
  if (!_impactVFX)
    if (AttackManager* attacks = AttackManager::Instance()) _impactVFX = attacks->CreateBattleCruiserLaserImpactVFX();
  if (engine::Transform* effect = _impactVFX.get()) effect->SetPosition(position);
}

void BattleCruiserLaser::tryRemoveImpactVFX() {
  engine::Transform* effect = _impactVFX.get();
  // The effect outlives the last hit by 0.3 seconds: after a hit at 10.0 it is still there at 10.2
  // and gone at 10.4. Clearing the reference afterwards lets the next hit create a new one.
  if (effect == nullptr || Time::time() - _timeOfShowImpactVFX <= 0.3f) return;
  if (AttackManager* attacks = AttackManager::Instance()) attacks->DestroyBattleCruiserLaserImpactVFX(effect);
  _impactVFX = nullptr;
}

void BattleCruiserLaser::spawnShieldImpactVFX(const Vector3& position, const Vector3& direction) {
  // Shields can be hit on every frame, so bursts are kept at least 0.1 seconds apart. The field
  // starts at -1000 so that the first hit is not held back.
  if (Time::time() - _lastShieldVFXTime < 0.1f) return;
  _lastShieldVFXTime = Time::time();
  GlobalBattleCruiserParticleSystem::EmitSingle(position, direction);
  GlobalBattleCruiserParticleSystem::EmitSingle(position, direction * -1.0f);
}

void BattleCruiserLaser::spawnLaserImpactVFX(const Vector3& position, const Vector3& direction) {
  for (int i = 0; i < 7; ++i) {
    // Sparks fly back against the beam at 5, with up to 2 of scatter on each axis. For direction
    // (0, 0, 1), z lies between -7 and -3, and x and y between -2 and 2.
    const Vector3 velocity(engine::Random::Range(-2.0f, 2.0f) - 5.0f * direction.x,
                           engine::Random::Range(-2.0f, 2.0f) - 5.0f * direction.y,
                           engine::Random::Range(-2.0f, 2.0f) - 5.0f * direction.z);
    GlobalFireParticleSystem::SpawnSingleBig(position, velocity, 1.0f);
  }
}
