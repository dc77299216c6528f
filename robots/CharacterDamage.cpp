// The robot's side of damage: the report its parts send after a hit, the
// replay of hits and hammer blows other peers computed, and its body's velocity.
#include "arena/PlayerCameraManager.h"
#include "combat/HammerImpactMeleeArea.h"
#include "combat/melee/AttackManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/HammerImpactEvent.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/MechBodyPart.h"

void Character::OnBodyPartsDamaged(BaseBodyPart* /*damagedBodyPart*/,
                                   const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                                   const engine::Vector3& /*impactDirection*/, int attackID, bool /*knockbackOnImpact*/,
                                   Character* damageOrigin, DamageSourceType /*damageSourceType*/) {
  ClearBodyPartCaches();
  if (!IsAlive()) return;
  _lastDamagedByCharacter = damageOrigin;
  if (_damagedByAttackIDs.count(attackID) != 0) return;
  _damagedByAttackIDs.insert(attackID);

  // Hits on or near the player land with a short slow-down and a shake.
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const float distanceToPlayer = tracker != nullptr ? tracker->GetDistanceToPlayer(transform()->position()) : -1.0f;
  if (IsMainPlayer() || distanceToPlayer < 20.0f) {
    if (TimeManager* time = TimeManager::Instance()) time->SetTimeScaleForSeconds(0.7f, 0.3f, false);
    PlayerCameraManager::ShakeCamera(0.15f, 0.3f);
  }
  // Listeners may add listeners while they run: call a copy.
  const std::vector<DamagedListener> listeners = _damagedListeners;
  for (const DamagedListener& listener : listeners)
    if (listener.IsAlive()) listener(disconnectedBodyParts);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<Character*>(GlobalEvents::CharacterDamaged, this);
}

void Character::ProcessDamageEvent(const BodyPartDamageEvent& damageEvent) {
  MechBodyPart* part = GetBodyPart(
      MakeMechBodyPartID(damageEvent.BodyPartName(), static_cast<MechBodyPartType>(damageEvent.BodyPartType())));
  if (part == nullptr) return;
  part->ProcessDamageEvent(damageEvent, CharacterTracker::GetCharacterWithNetworkID(damageEvent.DamageOriginID()));
}

void Character::ProcessHammerImpactEvent(const HammerImpactEvent& hammerImpactEvent) {
  MechBodyPart* part = GetBodyPart(MakeMechBodyPartID(hammerImpactEvent.BodyPartName(),
                                                      static_cast<MechBodyPartType>(hammerImpactEvent.BodyPartType())));
  if (part == nullptr) return;
  AttackManager* attacks = AttackManager::Instance();
  if (attacks != nullptr && _damagedByAttackIDs.count(hammerImpactEvent.AttackID()) == 0)
    attacks->CreateHammerHitEffectVFX(part->transform()->position());
  part->ProcessHammerImpactEvent(hammerImpactEvent,
                                 CharacterTracker::GetCharacterWithNetworkID(hammerImpactEvent.DamageOriginID()));
  HammerImpactMeleeArea::AddKnockBackVelocity(this, hammerImpactEvent.ImpactDirection());
}

void Character::SetVelocity(const engine::Vector3& velocity) {
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
}

void Character::AddVelocity(const engine::Vector3& velocity) {
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->SetVelocity(body->velocity() + velocity);
}

engine::Vector3 Character::GetVelocity() const {
  const auto* body = gameObject()->GetComponent<engine::Rigidbody>();
  return body != nullptr ? body->velocity() : engine::Vector3::zero();
}
