/*
 * Tracks one loose object through garbage collection: it joins and leaves the garbage manager's
 * register, can be pulled along by a carrier, and ends in a pool or destroyed. Enabling and
 * starting both try to register, while disabling and destroying both unregister, and a flag keeps
 * either from taking effect twice. DestroyInstance sets a second flag before it asks the engine to
 * destroy the object, so the disable that follows takes the plain unregister path.
 */
#include "voxels/bodyparts/GarbageTarget.h"

#include "arena/GarbageManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PooledTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "robots/Character.h"

void GarbageTarget::MarkReadyToCollect() {
  State = GarbageState::ReadyToCollect;
  _timeOfBeingReadyToCollect = engine::Time::time();
  if (GarbageManager* manager = GarbageManager::Instance()) manager->OnGarbageBecameReadyToCollect();
}

void GarbageTarget::registerWithManager() {
  if (_hasBeenAddedToManager) return;
  GarbageManager* manager = GarbageManager::Instance();
  // Without a manager the flag stays false, so a registration that OnEnable could not make is
  // tried again by Start.
  if (manager == nullptr) return;
  _hasBeenAddedToManager = true;
  manager->OnGarbageCreated(this);
}

void GarbageTarget::unregister() {
  if (!_hasBeenAddedToManager) return;
  GarbageManager* manager = GarbageManager::Instance();
  if (manager == nullptr) return;
  _hasBeenAddedToManager = false;
  manager->OnGarbageDestroyed(this);
}

void GarbageTarget::OnDisable() {
  if (State == GarbageState::DestroyOnCollectStart && !_hasBeenDestroyed) {
    DestroyInstance();
    return;
  }
  unregister();
  announceGone();
}

void GarbageTarget::OnDestroy() {
  _hasBeenDestroyed = true;
  unregister();
  announceGone();
}

void GarbageTarget::announceGone() {
  // Belts and sorters holding it let go.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<GarbageTarget*>(GlobalEvents::GarbageDestroyedOrDeactivated, this);
}

void GarbageTarget::DestroyInstance() {
  // A pooled object goes back to its pool before the robot checks below are reached.
  if (const PooledTemplateReference* pooled = GetComponent<PooledTemplateReference>();
      pooled != nullptr && pooled->OwnerPool != nullptr) {
    pooled->OwnerPool->DestroyObject(gameObject(), true);
    return;
  }
  if (_hasBeenDestroyed) return;
  if (const Character* robot = GetComponent<Character>()) {
    // Robot bodies stay in the multiplayer modes.
    if (GameModeManager::IsMultiplayer()) return;
    if (!robot->IsDetached()) return;
  }
  _hasBeenDestroyed = true;
  engine::Destroy(gameObject());
}

void GarbageTarget::SetCarrier(Character* carrier) {
  _carrier = carrier;
  // A new carrier can pull the piece even if it had already touched the previous one.
  _hasCollidedWithCarrier = false;
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(carrier != nullptr);
}

void GarbageTarget::MoveTowards(const engine::Vector3& point) {
  if (_hasCollidedWithCarrier) return;
  const engine::Vector3 position = transform()->position();
  // Covers a share of the remaining distance, so the pull slows near the point: a 0.02 s frame
  // moves the piece 6% of the gap. The local position saved next is the one OnCollisionEnter puts
  // back when the piece touches its carrier.
  transform()->SetPosition(position + (point - position) * (engine::Time::deltaTime() * 3.0f));
  _localPositionLastFrame = transform()->localPosition();
}

void GarbageTarget::OnCollisionEnter(const engine::Collision& collision) {
  const Character* carrier = _carrier.get();
  if (carrier == nullptr || collision.gameObject() != carrier->gameObject()) return;
  _hasCollidedWithCarrier = true;
  transform()->SetLocalPosition(_localPositionLastFrame);
}

void GarbageTarget::setCollidersEnabled(bool enabled) {
  for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
    collider->SetEnabled(enabled);
}

int GarbageTarget::CompareByReadyToCollectTime(const GarbageTarget& a, const GarbageTarget& b) {
  if (a._timeOfBeingReadyToCollect < b._timeOfBeingReadyToCollect) return -1;
  if (a._timeOfBeingReadyToCollect > b._timeOfBeingReadyToCollect) return 1;
  return 0;
}
