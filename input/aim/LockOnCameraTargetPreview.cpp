/*
 * Shows a group of elements over the camera-aiming candidate. The entered event hands over the pad
 * and activates this object, the late update asks the pad for its candidate and follows it, and
 * the exited event deactivates the object. Visibility has two layers: the object for the aiming
 * phase, and the listed elements for whether a candidate exists.
 */
#include "input/aim/LockOnCameraTargetPreview.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/animation/Animation.h"
#include "engine/core/Delegate.h"
#include "input/aim/CameraAimTargetingRightPad.h"
#include "robots/Character.h"
#include "ui/widgets/FollowWorldPosition.h"

using Callback = engine::Delegate<void(CameraAimTargetingRightPad*)>;

void LockOnCameraTargetPreview::Reset() {
  _followWorldPosition = GetComponent<FollowWorldPosition>();
  _animation = GetComponent<engine::Animation>();
}

void LockOnCameraTargetPreview::Start() {
  if (!_followWorldPosition || !_animation) Reset();
  gameObject()->SetActive(false);
  // Called without testing the flag, which is already false, so that elements left active in the
  // scene are hidden as well.
  setElementsShown(false);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<CameraAimTargetingRightPad*>(
        GlobalEvents::AutoAimCameraLookEntered, Callback::Bind(this, &LockOnCameraTargetPreview::OnCameraLookEntered));
    events->AddEventListener<CameraAimTargetingRightPad*>(
        GlobalEvents::AutoAimCameraLookExited, Callback::Bind(this, &LockOnCameraTargetPreview::OnCameraLookExited));
    _listening = true;
  }
}

void LockOnCameraTargetPreview::OnDestroy() {
  if (!_listening) return;
  _listening = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener<CameraAimTargetingRightPad*>(
        GlobalEvents::AutoAimCameraLookEntered, Callback::Bind(this, &LockOnCameraTargetPreview::OnCameraLookEntered));
    events->RemoveEventListener<CameraAimTargetingRightPad*>(
        GlobalEvents::AutoAimCameraLookExited, Callback::Bind(this, &LockOnCameraTargetPreview::OnCameraLookExited));
  }
}

void LockOnCameraTargetPreview::setElementsShown(bool shown) {
  _isShowing = shown;
  for (const engine::Ref<engine::GameObject>& element : _visualElements)
    if (element) element->SetActive(shown);
}

void LockOnCameraTargetPreview::updatePosition(const Character* candidate) {
  const CameraAimTargetingRightPad* pad = _cameraAimTargetingRightPad.get();
  if (candidate == nullptr || pad == nullptr || !_followWorldPosition) return;
  // The aim point depends on whether the bow is held and where the player stands, so both are
  // asked of the pad again on each call.
  _followWorldPosition->SetTargetPosition(
      candidate->GetPositionForAIToAimAt(pad->HasBowEquiped(), pad->GetPlayerPosition()));
  _followWorldPosition->UpdatePosition();
}

void LockOnCameraTargetPreview::OnCameraLookEntered(CameraAimTargetingRightPad* pad) {
  if (_cameraAimTargetingRightPad.get() != pad) _cameraAimTargetingRightPad = pad;
  gameObject()->SetActive(true);
  // Without a candidate the old position stays, and LateUpdate then settles whether the elements
  // show.
  updatePosition(pad != nullptr ? pad->GetTargetEnemy() : nullptr);
  if (_animation) _animation->Play();
}

void LockOnCameraTargetPreview::OnCameraLookExited(CameraAimTargetingRightPad* /*pad*/) {
  // The shown flag and the last candidate keep their values here; the first late update after the
  // next entry brings them in line.
  gameObject()->SetActive(false);
}

void LockOnCameraTargetPreview::LateUpdate() {
  CameraAimTargetingRightPad* pad = _cameraAimTargetingRightPad.get();
  Character* candidate = pad != nullptr ? pad->GetTargetEnemy() : nullptr;
  if (candidate == nullptr) {
    // Forgetting the candidate makes the animation play again when the same one returns: A, none,
    // A plays it twice in this method.
    _lastEnemyTarget = nullptr;
    if (_isShowing) setElementsShown(false);
    return;
  }
  if (!_isShowing) setElementsShown(true);
  if (candidate != _lastEnemyTarget.get()) {
    if (_animation) _animation->Play();
    _lastEnemyTarget = candidate;
  }
  updatePosition(candidate);
}
