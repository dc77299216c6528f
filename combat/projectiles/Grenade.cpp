/*
 * Moves a grenade from held to thrown, landed, exploded and removed. Physics contacts feed
 * tryLand, which starts the fuse, while simulate watches the clock and the height and triggers
 * explosion and removal. Both milestones are read through HasLanded and HasExploded, which prefer
 * the network state to the local flags, and their sounds and effects start in the two change
 * handlers. Initialize has to come before Throw, because it clears the thrown flag and makes the
 * body kinematic again.
 */
#include "combat/projectiles/Grenade.h"

#include "combat/projectiles/MortarProjectile.h"
#include "core/PooledTemplate.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "robots/Character.h"

void Grenade::Awake() { _rigidBody = GetComponent<engine::Rigidbody>(); }

void Grenade::Initialize(Character* owner) {
  _owner = owner;
  _hasBeenThrown = false;
  _localHasLanded = _localHasExploded = false;
  if (engine::Rigidbody* body = _rigidBody.get()) body->SetIsKinematic(true);
  // The model is switched back on because the previous detonation of a reused grenade hid it.
  if (engine::GameObject* model = Model.get()) model->SetActive(true);
}

void Grenade::Throw(const engine::Vector3& fireVector) {
  if (engine::Rigidbody* body = _rigidBody.get()) {
    // The body has to leave kinematic mode first, or physics would not carry it along the given
    // velocity.
    body->SetIsKinematic(false);
    body->SetVelocity(fireVector);
  }
  _hasBeenThrown = true;
  _timeFired = engine::Time::time();
}

bool Grenade::HasLanded() const {
  if (const IGrenadeState* s = state()) return s->HasLanded();
  return _localHasLanded;
}

bool Grenade::HasExploded() const {
  if (const IGrenadeState* s = state()) return s->HasExploded();
  return _localHasExploded;
}

void Grenade::Attached() {
  _isDetached = false;
  if (!engine::net::Network::IsServer()) {
    // Clients only follow the replicated pose.
    for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
      engine::Destroy(collider);
    if (engine::Rigidbody* body = _rigidBody.get()) engine::Destroy(body);
    _rigidBody = nullptr;
  }
  if (engine::GameObject* model = Model.get()) model->SetActive(true);
  if (engine::net::NetState* s = EntityCallbacks::state()) {
    s->AddCallback("HasLanded", engine::Delegate<void()>::Bind(this, &Grenade::onHasLandedChanged));
    s->AddCallback("HasExploded", engine::Delegate<void()>::Bind(this, &Grenade::onHasExplodedChanged));
  }
}

// With a network state only the flag is written, and the callback registered in Attached plays the
// effect. A local grenade has no such callback, so it calls the handler itself, and the early
// return keeps that to one call.
void Grenade::setLanded() {
  if (IGrenadeState* s = state()) {
    s->SetHasLanded(true);
    return;
  }
  if (_localHasLanded) return;
  _localHasLanded = true;
  onHasLandedChanged();
}

void Grenade::setExploded() {
  if (IGrenadeState* s = state()) {
    s->SetHasExploded(true);
    return;
  }
  if (_localHasExploded) return;
  _localHasExploded = true;
  onHasExplodedChanged();
}

void Grenade::onHasLandedChanged() {
  // A change callback may also report a flag that went back to false, which must not play the
  // sound.
  if (!HasLanded()) return;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(&library->MortarProjectileLand, transform()->position());
}

void Grenade::onHasExplodedChanged() {
  if (!HasExploded()) return;
  if (engine::GameObject* model = Model.get()) model->SetActive(false);
  CreateDetonationEffect();
}

// Runs for both the first touch and continued contact. A grenade that touches ground 0.1 s after
// the throw and stays there is therefore still landed once 0.2 s have passed.
void Grenade::tryLand(const engine::Collision& collision) {
  if ((IsNetworked() && _isDetached) || !_hasBeenThrown || HasLanded()) return;
  if (engine::Time::time() - _timeFired <= kMinFlightBeforeLanding) return;
  const engine::Collider* other = collision.collider();
  // Touching another mortar shell does not count as landing, so shells that bump in the air keep
  // flying without starting their fuses.
  if (other != nullptr && other->GetComponentInParent<MortarProjectile>() != nullptr) return;
  _timeToDetonate = engine::Time::time() + TimeToLiveAfterLand;
  setLanded();
}

void Grenade::FixedUpdate() {
  // A networked grenade is simulated by its owner's network step.
  if (!IsNetworked()) simulate();
}

// Takes at most one transition per step. With the default fuse, a landing at 10 s explodes on the
// first step after 11.5 s, and removal follows about 2 s after that.
void Grenade::simulate() {
  if (IsNetworked() && _isDetached) return;
  const float now = engine::Time::time();
  // A grenade that falls out of the world explodes without having landed, so it still reaches
  // removal.
  if (!HasExploded() && transform()->position().y < kLowestHeight) {
    setExploded();
    _timeToDestroyObject = now + kRemovalDelay;
  } else if (HasLanded() && !HasExploded() && now > _timeToDetonate) {
    setExploded();
    _timeToDestroyObject = now + kRemovalDelay;
  } else if (HasExploded() && now > _timeToDestroyObject) {
    removeGrenade();
  }
}

void Grenade::removeGrenade() {
  if (engine::net::NetEntity* e = entity()) {
    engine::net::Network::Destroy(e);
    return;
  }
  if (PooledTemplateReference* reference = GetComponent<PooledTemplateReference>()) {
    reference->DestroyOrReturnToPool();
    return;
  }
  engine::Destroy(gameObject());
}
