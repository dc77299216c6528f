/*
 * Answers a cruiser part's collisions with a sound at the other object and a two-sided particle
 * flash at the point of contact. Both effects share one cooldown, kept per collider, so two
 * colliders of the same ship can each sound within the same interval. The owning cruiser is looked
 * up once at start and decides only whether the flash appears.
 */
#include "story/space/SpaceGarbageCollider.h"

#include "arena/GlobalBattleCruiserParticleSystem.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "story/space/BattleCruiserController.h"

void SpaceGarbageCollider::Start() { _owner = GetComponentInParent<BattleCruiserController>(); }

void SpaceGarbageCollider::OnCollisionEnter(const engine::Collision& collision) {
  const float now = engine::Time::time();
  // The first contact passes because the last time starts at -1000. After a clatter at 10.0 s,
  // contacts before 10.3 s are dropped entirely, flash included.
  if (now - _lastSoundTime < SoundInterval) return;
  _lastSoundTime = now;
  engine::Transform* other = collision.transform();
  const engine::Vector3 otherPosition = other != nullptr ? other->position() : transform()->position();
  // Without contact points the other object's position stands in, or this object's own if there is
  // no other.
  const engine::Vector3 impact = collision.contactCount() > 0 ? collision.GetContact(0).point : otherPosition;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(&library->BattleCruiserGarbageCollisions, otherPosition);
  const BattleCruiserController* owner = _owner.get();
  // The sound has already played by now, so a ship without shields still clatters.
  if (owner == nullptr || !owner->IsAttachedAndAlive() || !owner->HasShields()) return;
  const engine::Collider* own = GetComponent<engine::Collider>();
  const engine::Vector3 centre = own != nullptr ? own->bounds().center() : transform()->position();
  const engine::Vector3 outward = impact - centre;
  // An impact right at the centre has no direction, so it becomes zero instead of being divided by
  // a near-zero length.
  const engine::Vector3 direction = outward.magnitude() < 0.00001f ? engine::Vector3::zero() : outward.normalized();
  GlobalBattleCruiserParticleSystem::EmitSingle(impact, direction);
  GlobalBattleCruiserParticleSystem::EmitSingle(impact, direction * -1.0f);
}
