/*
 * Swaps a static door for a moving one while the shute is in use, and destroys the garbage that
 * reaches the disposal area. Closing is finished only when the moving door reports back, which
 * restores the static door and then runs the caller's callback.
 */
#include "arena/GarbageShute.h"

#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/ArenaCoopManager.h"
#include "voxels/bodyparts/GarbageTarget.h"

void GarbageShute::setCoopDoorOpen(bool open) {
  if (!engine::net::Network::IsServer()) return;
  if (ArenaCoopManager* coop = ArenaCoopManager::Instance(); coop != nullptr && coop->state != nullptr)
    coop->state->SetIsGarbageDoorOpen(open);
}

void GarbageShute::OpenShute() {
  if (engine::GameObject* door = StaticDoor.get()) door->SetActive(false);
  if (TwoPositionMover* mover = DoorMover.get()) {
    mover->gameObject()->SetActive(true);
    mover->MoveToEndPosition();
  }
  if (TwoPositionMover* belt = ConveyorBeltMover.get()) belt->MoveToEndPosition();
  setCoopDoorOpen(true);
}

void GarbageShute::CloseShute(const engine::Delegate<void()>& callback) {
  // Stored before the door moves, because without a mover onDoorClosed runs right here and needs
  // it.
  _shuteClosedCallback = callback;
  if (TwoPositionMover* mover = DoorMover.get())
    mover->MoveToStartPosition(engine::Delegate<void()>::Bind(this, &GarbageShute::onDoorClosed));
  else
    onDoorClosed();
  if (TwoPositionMover* belt = ConveyorBeltMover.get()) belt->MoveToStartPosition();
  setCoopDoorOpen(false);
}

void GarbageShute::onDoorClosed() {
  if (engine::GameObject* door = StaticDoor.get()) door->SetActive(true);
  if (TwoPositionMover* mover = DoorMover.get()) mover->gameObject()->SetActive(false);
  const engine::Delegate<void()> callback = _shuteClosedCallback;
  // Cleared before the call, so a callback that closes the shute again does not have its new
  // callback wiped.
  _shuteClosedCallback = nullptr;
  if (callback) callback();
}

void GarbageShute::ResetDoorsToClosed() {
  if (TwoPositionMover* mover = DoorMover.get()) mover->SetToStartPosition();
  if (TwoPositionMover* belt = ConveyorBeltMover.get()) belt->SetToStartPosition();
  onDoorClosed();
  setCoopDoorOpen(false);
}

bool GarbageShute::IsOpen() const {
  const TwoPositionMover* mover = DoorMover.get();
  // Still true while the door is closing, as the mover is hidden only in onDoorClosed.
  return mover != nullptr && mover->gameObject()->activeInHierarchy();
}

void DisposalArea::OnTriggerEnter(engine::Collider& other) {
  const engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return;
  const GarbageTarget* garbage = body->GetComponent<GarbageTarget>();
  // Garbage in any other state may touch the area and survive.
  if (garbage != nullptr && garbage->State == GarbageState::InGarbageShute) engine::Destroy(body->gameObject());
}
