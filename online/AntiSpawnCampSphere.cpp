/*
 * Carries out the shield's reactions to bodies that touch it. Trigger enter and stay both lead to
 * onContact, which sorts the body into robot, arrow or flame-breath shot. Robots and arrows are
 * handled at once, while flame shots go into _flameProjectiles and are sent back from FixedUpdate.
 * That list is emptied on enable and thinned by trigger exit and by FixedUpdate itself. Both
 * reactions ask the owning pad about immunity first, then use it to show the sphere and raise the
 * effect event.
 */
#include "online/AntiSpawnCampSphere.h"

#include <algorithm>

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/BulletProjectile.h"
#include "core/CacheManager.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"

using engine::Vector3;

namespace {

bool isFlameBreath(const BulletProjectile& bullet) {
  return bullet.GetDamageSourceType() == DamageSourceType::FlameBreath;
}

}  // namespace

// Height is dropped before measuring, so centre (0, 0, 0) and point (3, 5, 4) give length 5 and
// the result (0.6, 0, 0.8). The threshold prevents a division by zero.
Vector3 AntiSpawnCampSphere::GetPushDirection(const Vector3& centre, const Vector3& point) {
  Vector3 away = point - centre;
  away.y = 0.0f;
  const float length = away.magnitude();
  return length < 0.00001f ? Vector3::zero() : away / length;
}

void AntiSpawnCampSphere::SetVisible(bool visible) {
  // Looked up again here so that a call before Awake or OnEnable still finds the animator.
  if (!_animator) _animator = GetComponent<engine::Animator>();
  if (engine::Animator* animator = _animator.get()) animator->Play(visible ? "Show" : "Hidden");
}

void AntiSpawnCampSphere::OnEnable() {
  if (!_animator) _animator = GetComponent<engine::Animator>();
  _flameProjectiles.clear();
}

void AntiSpawnCampSphere::onContact(engine::Collider& other) {
  if (!engine::net::Network::IsServer()) return;
  engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr || CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  if (FirstPersonMover* robot = CacheManager::GetFirstPersonMover(body->transform())) {
    // True ends the contact; a robot that cannot be pushed now falls through to the projectile
    // checks.
    if (tryRepulseRobot(*robot)) return;
  }
  if (ArrowProjectile* arrow = CacheManager::GetArrowProjectile(body->transform())) {
    tryDeflectProjectile(*arrow, true, ArrowRepulsedSequence);
    return;
  }
  if (BulletProjectile* bullet = CacheManager::GetBulletProjectile(body->transform());
      bullet != nullptr && isFlameBreath(*bullet)) {
    // Trigger stay reports the same shot again and again; a second entry would have it deflected
    // twice per physics step.
    const bool known = std::ranges::any_of(
        _flameProjectiles, [bullet](const engine::Ref<BulletProjectile>& inside) { return inside.get() == bullet; });
    if (!known) _flameProjectiles.emplace_back(bullet);
  }
}

// Returns true when the contact is settled, which includes a robot the pad holds immune, and false
// when the robot is in no state to be knocked over.
bool AntiSpawnCampSphere::tryRepulseRobot(FirstPersonMover& robot) {
  const IFirstPersonMoverState* robotState = robot.GetState();
  if (!robot.IsInitialized() || robot.IsDetached() || robotState == nullptr || robotState->IsWaitingForConstruction() ||
      !robot.IsAlive() || robot.HasFallenDown())
    return false;
  MultiplayerSpawnPoint* pad = OwnerSpawnPoint.get();
  if (pad != nullptr && pad->ShouldBeImmuneToSpawnCampShield(&robot)) return true;
  const Vector3 push = GetPushDirection(transform()->position(), robot.transform()->position());
  robot.SendFalling(push, FallPowerMultiplier, 1.0f, 0.25f, nullptr);
  // Without an attached pad the robot still falls, but no sphere, effect or remark follows.
  if (pad != nullptr && pad->IsAttachedWithState()) {
    pad->SetSphereVisibleServer();
    pad->CreateVFXEvent(robot.GetCenterOfChestPosition(), push);
    if (GameModeManager::ShouldPlayAntiSpawnCampDialogueForSpawnPoints()) playCommentary(CamperRepulsedSequence);
  }
  return true;
}

void AntiSpawnCampSphere::tryDeflectProjectile(Projectile& projectile, bool dispatch,
                                               const std::string& commentatorSequence) {
  if (!engine::net::Network::IsServer() || !projectile.IsFlying()) return;
  auto* owner = dynamic_cast<FirstPersonMover*>(projectile.GetOwner());
  MultiplayerSpawnPoint* pad = OwnerSpawnPoint.get();
  // The cast gives null for a missing owner and for one that is not a FirstPersonMover; such shots
  // fly on, as do those of immune robots.
  if (owner == nullptr || (pad != nullptr && pad->ShouldBeImmuneToSpawnCampShield(owner))) return;
  projectile.FlyBackFromNonCharacterDeflection(owner, dispatch);
  if (pad == nullptr) return;
  const IMultiplayerSpawnSpoint* padState = pad->state();
  // Read before the pad is told to show the sphere, because the remark is only for a shot that
  // finds it hidden. Flame shots come through here every physics step and would otherwise ask for
  // it each time.
  const bool wasVisible = padState != nullptr && padState->IsAntiCampingSphereVisible();
  if (!wasVisible && GameModeManager::ShouldPlayAntiSpawnCampDialogueForSpawnPoints())
    playCommentary(commentatorSequence);
  pad->SetSphereVisibleServer();
  pad->CreateVFXEvent(projectile.transform()->position(), projectile.transform()->forward());
}

void AntiSpawnCampSphere::FixedUpdate() {
  if (!engine::net::Network::IsServer()) return;
  // Drops shots that were destroyed or disabled inside the sphere, without relying on a trigger
  // exit for them.
  std::erase_if(_flameProjectiles, [](const engine::Ref<BulletProjectile>& flame) {
    const BulletProjectile* inside = flame.get();
    return inside == nullptr || !inside->isActiveAndEnabled();
  });
  for (const engine::Ref<BulletProjectile>& flame : _flameProjectiles)
    if (BulletProjectile* inside = flame.get()) tryDeflectProjectile(*inside, false, FlameBreathRepulsedSequence);
}

void AntiSpawnCampSphere::OnTriggerExit(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return;
  const BulletProjectile* bullet = CacheManager::GetBulletProjectile(body->transform());
  if (bullet == nullptr) return;
  // Needs no server check: onContact adds shots only on the server, so elsewhere there is nothing
  // to erase. A bullet that was not listed matches nothing.
  std::erase_if(_flameProjectiles,
                [bullet](const engine::Ref<BulletProjectile>& inside) { return inside.get() == bullet; });
}

void AntiSpawnCampSphere::playCommentary(const std::string& sequence) const {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence(sequence, false, AntiCampCommentatorDelay, gameObject());
}
