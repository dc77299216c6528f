/*
 * Picks an arrow, fires a beam at it from the mouth and has it removed, on the server also through
 * an event to all clients. FindTarget chooses without side effects, and TryActivateAbility settles
 * the hit in a single call, so the time in use afterwards is only for show. Update ends that time,
 * and stopping hides the beam object, which is kept for the next shot.
 */
#include "combat/abilities/ShootDownArrowsAbility.h"

#include "combat/melee/AttackManager.h"
#include "combat/melee/NetworkRole.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "net/schema/events/DestroyArrowEvent.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

void ShootDownArrowsLaserBeam::OnAnimationFinished() { gameObject()->SetActive(false); }

void ShootDownArrowsLaserBeam::LateUpdate() {
  engine::Transform* t = transform();
  t->LookAt(TargetPositonToAimAt);
  // Length is worked out anew each frame because the mouth can move while the beam shows; x and y
  // keep their thickness.
  const engine::Vector3 scale = t->localScale();
  t->SetLocalScale(
      {scale.x, scale.y, engine::Vector3::Distance(t->position(), TargetPositonToAimAt) * ScaleMultiplier});
}

namespace {
// Needs a non-null owner; a robot without a model or mouth point uses its own transform instead,
// so callers need no null check.
engine::Transform* mouthOf(FirstPersonMover* owner) {
  CharacterModel* model = owner->GetCharacterModel();
  engine::Transform* mouth = model != nullptr ? model->MouthSpawnPoint.get() : nullptr;
  return mouth != nullptr ? mouth : owner->transform();
}
}  // namespace

ArrowProjectile* ShootDownArrowsAbility::FindTarget() const {
  FirstPersonMover* owner = _owner.get();
  ProjectileManager* projectiles = ProjectileManager::Instance();
  if (owner == nullptr || projectiles == nullptr) return nullptr;
  ArrowProjectile* arrow = projectiles->GetClosestArrow(owner->transform()->position());
  if (arrow == nullptr) return nullptr;
  // An arrow without an owner passes this test and can be burned.
  if (const Character* archer = arrow->GetOwner(); archer != nullptr && archer->IsOnSameTeam(owner)) return nullptr;
  if (engine::Vector3::Distance(mouthOf(owner)->position(), arrow->transform()->position()) > Range) return nullptr;
  return arrow;
}

void ShootDownArrowsAbility::TryActivateAbility(int serverFrame) {
  FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || owner->IsRidingOtherCharacter() || owner->IsOnFloorFromKick()) return;
  ArrowProjectile* arrow = FindTarget();
  if (arrow == nullptr) return;
  engine::Transform* mouth = mouthOf(owner);
  // The beam is built on first use and then reused. Without a template the arrow is still removed,
  // just with no beam.
  if (!_laserBeam && ShootDownArrowsLaserBeamTemplate.valid()) {
    engine::GameObject* beam = engine::Instantiate(ShootDownArrowsLaserBeamTemplate, mouth);
    engine::Transform* t = beam->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    // A resized robot still gets a beam of true length.
    const engine::Vector3 ownerScale = owner->transform()->localScale();
    // Undoes the scale inherited from the owner. For an owner of scale 2 the multiplier is 0.5, so
    // an arrow 10 m away gives a local z of 5, which the parent doubles back to 10.
    t->SetLocalScale(t->localScale() / ownerScale.x);
    _laserBeam = beam->GetComponent<ShootDownArrowsLaserBeam>();
    if (ShootDownArrowsLaserBeam* laser = _laserBeam.get()) laser->ScaleMultiplier = 1.0f / ownerScale.z;
  }
  const engine::Vector3 arrowPosition = arrow->transform()->position();
  if (ShootDownArrowsLaserBeam* laser = _laserBeam.get()) {
    // Needed on each shot, since the animation's end or the ability's stop has switched the beam
    // off.
    laser->gameObject()->SetActive(true);
    laser->TargetPositonToAimAt = arrowPosition;
  }
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateShootDownArrowVFX(arrowPosition);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(library->AntiArrowLaser, mouth->position());
  // Every peer removes the arrow, not only the ones that run the activation.
  if (NetworkRole::IsNetworkedServer()) {
    if (DestroyArrowEvent* e = DestroyArrowEvent::Create(engine::net::GlobalTargets::AllClients)) {
      // The ID and position go out before the local collision below, while the arrow is still
      // untouched.
      e->SetProperties(arrowPosition, arrow->GetProjectileID());
      e->engine::net::NetEvent::Send();
    }
  }
  arrow->OnEnvironmentCollided(true);
  _startedAbilityTime = TimeManager::GetNetworkServerTime();
  SetIsUsingAbility(true, serverFrame);
}

void ShootDownArrowsAbility::Update() {
  if (!_isUsingAbility) return;
  const FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsAlive() ||
      TimeManager::GetNetworkServerTime() > _startedAbilityTime + LaserBeamLifetime)
    SetIsUsingAbility(false, currentServerFrame());
}

void ShootDownArrowsAbility::OnStoppedUsingAbility() {
  if (ShootDownArrowsLaserBeam* laser = _laserBeam.get()) laser->gameObject()->SetActive(false);
}
