/*
 * Connects a touch button to camera aiming and decides when the button is visible. Global events
 * about weapons, clones, consciousness transfer and upgrades lead to Refresh, which recomputes
 * visibility from the player's robot. Press and release are forwarded to the aiming pad. The two
 * kinds of listener have different lifetimes: button listeners follow enable and disable, event
 * listeners run from Start to OnDestroy.
 */
#include "input/aim/CameraAimTargetingButton.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/mapping/TouchControls.h"
#include "input/aim/CameraAimTargetingRightPad.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

namespace {
constexpr const char* kRefreshEvents[] = {GlobalEvents::PlayerWeaponChanged, GlobalEvents::CloneActivated,
                                          GlobalEvents::ConsciousnessTransferComplete};
}

void CameraAimTargetingButton::Reset() { _touchButton = GetComponent<engine::mapping::TouchButton>(); }

void CameraAimTargetingButton::Start() {
  if (!_touchButton) Reset();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    for (const char* name : kRefreshEvents)
      events->AddEventListener(name, engine::Delegate<void()>::Bind(this, &CameraAimTargetingButton::Refresh));
    events->AddEventListener<Character*>(
        GlobalEvents::UpgradesRefreshed,
        engine::Delegate<void(Character*)>::Bind(this, &CameraAimTargetingButton::onUpgradesRefreshed));
    _listening = true;
  }
  // Sets the first visibility without waiting for an event.
  Refresh();
}

void CameraAimTargetingButton::OnDestroy() {
  if (!_listening) return;
  // Cleared before removal, so a second call does nothing. The delegates are bound to the same
  // object and methods as in Start so that they match the ones registered there.
  _listening = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    for (const char* name : kRefreshEvents)
      events->RemoveEventListener(name, engine::Delegate<void()>::Bind(this, &CameraAimTargetingButton::Refresh));
    events->RemoveEventListener<Character*>(
        GlobalEvents::UpgradesRefreshed,
        engine::Delegate<void(Character*)>::Bind(this, &CameraAimTargetingButton::onUpgradesRefreshed));
  }
}

// Adapts an event that carries a character to Refresh; whose upgrades changed does not matter,
// because the player's robot is looked up afresh.
void CameraAimTargetingButton::onUpgradesRefreshed(Character* /*character*/) { Refresh(); }

void CameraAimTargetingButton::Refresh() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const FirstPersonMover* robot = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  // This switches off the component's own object. The event listeners must outlive that, or
  // nothing here could show the button again after the bow is put away.
  gameObject()->SetActive(robot != nullptr && robot->GetEquippedWeaponType() != WeaponType::Bow);
}

void CameraAimTargetingButton::OnEnable() {
  // Looked up here as well as in Start, so the listeners can be attached whichever of the two runs
  // first.
  if (!_touchButton) Reset();
  if (!_touchButton) return;
  _touchButton->onPress().AddListener(engine::Delegate<void()>::Bind(this, &CameraAimTargetingButton::OnButtonPressed));
  _touchButton->onRelease().AddListener(
      engine::Delegate<void()>::Bind(this, &CameraAimTargetingButton::OnButtonReleased));
}

void CameraAimTargetingButton::OnDisable() {
  if (!_touchButton) return;
  _touchButton->onPress().RemoveListener(
      engine::Delegate<void()>::Bind(this, &CameraAimTargetingButton::OnButtonPressed));
  _touchButton->onRelease().RemoveListener(
      engine::Delegate<void()>::Bind(this, &CameraAimTargetingButton::OnButtonReleased));
}

void CameraAimTargetingButton::OnButtonPressed() {
  // This entry point marks the aim as started by the button, which lets it lock even when the
  // tuning does not let the pad's own aiming lock.
  if (_targetingRightPad) _targetingRightPad->ButtonStartCameraAiming();
}

void CameraAimTargetingButton::OnButtonReleased() {
  if (_targetingRightPad) _targetingRightPad->OnLookPadPressUpEvent();
}
