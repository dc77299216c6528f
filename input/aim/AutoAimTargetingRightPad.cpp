/*
 * Switches the locked target by dragging on the look pad. The interaction handler records the
 * pad's state and the drag's starting point and may slow time; the value handler then measures
 * travel from that point and passes the enemy on the dragged side to the stick's shared lock
 * routine. The press must be handled first, since the value handler ignores movement until the
 * state is Pressed.
 */
#include "input/aim/AutoAimTargetingRightPad.h"

#include "core/TimeManager.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/core/Delegate.h"
#include "engine/render/Screen.h"
#include "flow/GameFlowManager.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimTargetingJoystick.h"
#include "robots/CharacterTracker.h"

using engine::mapping::TouchPadInteractionState;

void AutoAimTargetingRightPad::OnEnable() {
  if (!_lookPad) return;
  _lookPad->onInteractionStateChange().AddListener(engine::Delegate<void(TouchPadInteractionState)>::Bind(
      this, &AutoAimTargetingRightPad::OnInteractionStateChanged));
  _lookPad->onValueChange().AddListener(
      engine::Delegate<void(engine::Vector2)>::Bind(this, &AutoAimTargetingRightPad::OnValueChanged));
}

void AutoAimTargetingRightPad::OnDisable() {
  if (!_lookPad) return;
  _lookPad->onInteractionStateChange().RemoveListener(engine::Delegate<void(TouchPadInteractionState)>::Bind(
      this, &AutoAimTargetingRightPad::OnInteractionStateChanged));
  _lookPad->onValueChange().RemoveListener(
      engine::Delegate<void(engine::Vector2)>::Bind(this, &AutoAimTargetingRightPad::OnValueChanged));
}

// A record set on this pad wins, then the controller's, then the global one, so a reference can be
// returned even without a controller.
const GameplayVariablesData& AutoAimTargetingRightPad::tuning() const {
  if (_gameVarData != nullptr) return *_gameVarData;
  return _autoAimController ? _autoAimController->GetGameVarData() : ExperimentalBranchManager::GameVarData();
}

void AutoAimTargetingRightPad::restoreTime() {
  // Does nothing unless this pad slowed time, so repeated calls do not overwrite a time scale set
  // elsewhere.
  if (!_slowedTime) return;
  _slowedTime = false;
  if (TimeManager* time = TimeManager::Instance()) time->SetBaseTimeScale(1.0f);
}

void AutoAimTargetingRightPad::OnInteractionStateChanged(TouchPadInteractionState state) {
  // A release ends a slow motion this pad started even when lock-on went off meanwhile.
  if (state != TouchPadInteractionState::Pressed) restoreTime();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr || !tracker->IsMainPlayerAlive() || !_autoAimController ||
      !_autoAimController->AutoLockingEnabled())
    return;
  _padState = state;
  if (state != TouchPadInteractionState::Pressed) {
    restoreTime();
    return;
  }
  const GameFlowManager* flow = GameFlowManager::Instance();
  // Time is left alone before the round has started, though the drag is still tracked.
  if (tuning().SlowTimeOnCameraTargeting && flow != nullptr && flow->HasRoundStarted()) {
    if (TimeManager* time = TimeManager::Instance()) {
      time->SetBaseTimeScale(tuning().SlowTimeAmountOnCameraTargeting);
      _slowedTime = true;
    }
  }
  if (_lookPad) _touchStartPos = _lookPad->touchStartPosition();
}

void AutoAimTargetingRightPad::OnValueChanged(engine::Vector2 /*delta*/) {
  if (_padState != TouchPadInteractionState::Pressed || !_lookPad || !_autoAimController) return;
  const engine::Vector2 current = _lookPad->touchPosition();
  const engine::Vector2 d = current - _touchStartPos;
  // On a screen 1000 wide the default fraction asks for 0.2 * 500 = 100 pixels. Travel in both
  // axes counts towards it.
  if (d.magnitude() < _touchTravelDistanceToChangeTarget * (static_cast<float>(engine::Screen::width()) * 0.5f)) return;
  // Measuring restarts here, so one long drag can switch several times: with steady updates, 250
  // pixels give switches near 100 and 200. It restarts even when no enemy is found on that side.
  _touchStartPos = current;
  AutoAimController& aim = *_autoAimController;
  // The sign of x alone picks the side; a purely vertical drag counts as left.
  AutoAimTargetingJoystick::LockOnPickedTarget(aim, aim.GetCharacterToTheSideOfPlayerRotation(d.x > 0.0f));
}
