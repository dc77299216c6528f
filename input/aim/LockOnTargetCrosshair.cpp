/*
 * Turns the two lock events into a visible marker. Start hides the object and subscribes; the
 * locked handler adopts a controller, places the marker and shows it, after which LateUpdate
 * checks the lock again and either moves the marker or hides it. The subscriptions last until
 * OnDestroy rather than following visibility, so a hidden marker can still be woken by the next
 * lock.
 */
#include "input/aim/LockOnTargetCrosshair.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/animation/Animation.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "input/aim/AutoAimController.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "ui/widgets/FollowWorldPosition.h"

void LockOnTargetCrosshair::Reset() {
  _image = GetComponent<engine::Image>();
  _followWorldPosition = GetComponent<FollowWorldPosition>();
  _animation = GetComponent<engine::Animation>();
}

void LockOnTargetCrosshair::Start() {
  // One missing reference makes Reset look up all three again, replacing those already set.
  if (!_image || !_followWorldPosition || !_animation) Reset();
  gameObject()->SetActive(false);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<AutoAimController*>(
        GlobalEvents::OnTargetLocked,
        engine::Delegate<void(AutoAimController*)>::Bind(this, &LockOnTargetCrosshair::OnTargetLocked));
    events->AddEventListener<AutoAimController*>(
        GlobalEvents::OnTargetLost,
        engine::Delegate<void(AutoAimController*)>::Bind(this, &LockOnTargetCrosshair::OnTargetLost));
    // Stays false when there was no event manager, so OnDestroy does not try to remove listeners
    // that were never added.
    _listening = true;
  }
}

void LockOnTargetCrosshair::OnDestroy() {
  if (!_listening) return;
  _listening = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener<AutoAimController*>(
        GlobalEvents::OnTargetLocked,
        engine::Delegate<void(AutoAimController*)>::Bind(this, &LockOnTargetCrosshair::OnTargetLocked));
    events->RemoveEventListener<AutoAimController*>(
        GlobalEvents::OnTargetLost,
        engine::Delegate<void(AutoAimController*)>::Bind(this, &LockOnTargetCrosshair::OnTargetLost));
  }
}

bool LockOnTargetCrosshair::IsLockValid() const {
  const AutoAimController* aim = _autoAimController.get();
  if (aim == nullptr) return false;
  const Character* target = aim->LockedTarget();
  const FirstPersonMover* player = aim->Player();
  return target != nullptr && target->IsAttachedAndAlive() && player != nullptr && player->IsAttachedAndAlive();
}

// Call this only after IsLockValid has returned true: it dereferences the controller and passes on
// the locked target without checking either.
void LockOnTargetCrosshair::moveToTarget() {
  const AutoAimController& aim = *_autoAimController;
  if (_followWorldPosition) {
    _followWorldPosition->SetTargetPosition(aim.GetAimPoint(aim.LockedTarget()));
    _followWorldPosition->UpdatePosition();
  }
}

void LockOnTargetCrosshair::OnTargetLocked(AutoAimController* controller) {
  // The first controller is kept. A later event from a different controller does not replace it,
  // and validity and position are read from the stored one, not from the argument.
  if (!_autoAimController) _autoAimController = controller;
  if (!IsLockValid()) return;
  // Placed before it is activated, so the marker does not appear first at the previous target's
  // position.
  moveToTarget();
  gameObject()->SetActive(true);
  if (_animation) _animation->Play();
}

void LockOnTargetCrosshair::OnTargetLost(AutoAimController* /*controller*/) { gameObject()->SetActive(false); }

void LockOnTargetCrosshair::LateUpdate() {
  if (IsLockValid())
    moveToTarget();
  else
    gameObject()->SetActive(false);
}
