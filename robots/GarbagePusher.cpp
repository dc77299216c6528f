/*
 * Pushes the owning robot away from whatever touches this object: both contact callbacks pass the
 * other collider's position to one method, which adds velocity to the owner for as long as contact
 * lasts. SetOwner must come first, as contacts without an owner do nothing.
 */
#include "robots/GarbagePusher.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "flow/GameModeManager.h"
#include "robots/FirstPersonMover.h"

void GarbagePusher::SetOwner(FirstPersonMover* owner) { _owner = owner; }

void GarbagePusher::PushAwayFrom(const engine::Vector3& touchedPosition) {
  FirstPersonMover* owner = _owner.get();
  if (!GameModeManager::CanGarbagePushPlayerBack() || owner == nullptr || !owner->IsAttachedAndAlive()) return;
  engine::Vector3 away = owner->transform()->position() - touchedPosition;
  // Height is dropped so the push stays horizontal. An offset of (3, 2, 4) becomes (3, 0, 4),
  // length 5, direction (0.6, 0, 0.8); directly above or below there is no direction and no push.
  away.y = 0.0f;
  const float length = away.magnitude();
  const engine::Vector3 direction = length <= 0.00001f ? engine::Vector3::zero() : away / length;
  owner->AddVelocity(direction * VelocityMagnitudeToAdd);
}

void GarbagePusher::OnTriggerStay(engine::Collider& other) { PushAwayFrom(other.transform()->position()); }

void GarbagePusher::OnCollisionStay(const engine::Collision& collision) {
  if (const engine::Collider* other = collision.collider()) PushAwayFrom(other->transform()->position());
}
