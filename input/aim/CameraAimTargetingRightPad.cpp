/*
 * Runs a camera-aiming session: the player turns the view until an enemy has stayed in a central
 * area long enough, and letting go locks it. A press of the pad or the button reaches
 * startCameraAiming, which suspends lock-on, may slow time and starts the delay. Update tracks the
 * candidate and the fill of the indicator, and endCameraAiming undoes the temporary changes and
 * locks if allowed. _aimingToFindNewTarget marks a running session and guards both ends of it.
 */
#include "input/aim/CameraAimTargetingRightPad.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimState.h"
#include "input/touch/TouchAttackVector.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

namespace {
bool mainPlayerAlive() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr && tracker->IsMainPlayerAlive();
}
// False without a flow manager, which keeps time at normal speed.
bool roundStarted() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  return flow != nullptr && flow->HasRoundStarted();
}
}  // namespace

const GameplayVariablesData& CameraAimTargetingRightPad::tuning() const {
  if (_gameVarData != nullptr) return *_gameVarData;
  return _autoAimController ? _autoAimController->GetGameVarData() : ExperimentalBranchManager::GameVarData();
}

void CameraAimTargetingRightPad::Start() {
  if (_targetAreaIndicator) _targetAreaIndicator->gameObject()->SetActive(false);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<Character*>(
        GlobalEvents::CharacterControlGained,
        engine::Delegate<void(Character*)>::Bind(this, &CameraAimTargetingRightPad::onCharacterControlGained));
    _listeningToEvents = true;
  }
}

void CameraAimTargetingRightPad::OnDestroy() {
  if (!_listeningToEvents) return;
  _listeningToEvents = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<Character*>(
        GlobalEvents::CharacterControlGained,
        engine::Delegate<void(Character*)>::Bind(this, &CameraAimTargetingRightPad::onCharacterControlGained));
}

// Drops the candidate but not the session; while aiming goes on, Update can choose again with a
// fresh delay.
void CameraAimTargetingRightPad::onCharacterControlGained(Character* /*character*/) { _targetEnemy = nullptr; }

void CameraAimTargetingRightPad::OnEnable() {
  if (_lookPad) {
    _lookPad->onPressDown().AddListener(
        engine::Delegate<void()>::Bind(this, &CameraAimTargetingRightPad::OnLookPadPressDownEvent));
    _lookPad->onPressUp().AddListener(
        engine::Delegate<void()>::Bind(this, &CameraAimTargetingRightPad::OnLookPadPressUpEvent));
  }
  _aimingToFindNewTarget = false;
  // Gives the area a value from the screen size before any aiming; startCameraAiming recomputes it
  // from the camera's pixels when there is a camera.
  _rangeRect = tuning().RecalculateTargetSelectRangeRect(engine::Screen::width(), engine::Screen::height());
}

void CameraAimTargetingRightPad::OnDisable() {
  if (!_lookPad) return;
  _lookPad->onPressDown().RemoveListener(
      engine::Delegate<void()>::Bind(this, &CameraAimTargetingRightPad::OnLookPadPressDownEvent));
  _lookPad->onPressUp().RemoveListener(
      engine::Delegate<void()>::Bind(this, &CameraAimTargetingRightPad::OnLookPadPressUpEvent));
}

void CameraAimTargetingRightPad::OnLookPadPressDownEvent() {
  if (!_autoAimController) return;
  // The pad needs lock-on or the tuning flag to start aiming. The button path skips this check.
  if (_autoAimController->AutoLockingEnabled() || tuning().AutoTarOff_ActiveCameraAim) startCameraAiming();
}

void CameraAimTargetingRightPad::ButtonStartCameraAiming() {
  // Set even if the start is then refused; the release clears it.
  _tapStartedFromButton = true;
  startCameraAiming();
}

void CameraAimTargetingRightPad::setFill(float fill) {
  if (_lockOnReadyIndicator) _lockOnReadyIndicator->SetFillAmount(fill);
}

void CameraAimTargetingRightPad::restoreTime() {
  // Acts once per slow motion started here, so ending a session that never slowed time leaves the
  // time scale alone.
  if (!_slowedTime) return;
  _slowedTime = false;
  if (TimeManager* time = TimeManager::Instance()) time->SetBaseTimeScale(1.0f);
}

bool CameraAimTargetingRightPad::startCameraAiming() {
  AutoAimController* aim = _autoAimController.get();
  // Refusing a second start matters because lock-on is already off during a session: starting
  // again would save that "off" as the setting to restore. Each refusal comes before anything is
  // changed.
  if (aim == nullptr || _aimingToFindNewTarget) return false;
  if (!mainPlayerAlive() || HasBowEquiped() || TouchAttackVector::IsAttackHeldDown() ||
      GameModeManager::IsNonCoopMultiplayer())
    return false;
  const GameplayVariablesData& data = tuning();
  _targetEnemy = nullptr;
  const engine::Camera* camera = aim->GetPlayerViewCamera();
  _rangeRect = camera != nullptr
                   ? data.RecalculateTargetSelectRangeRect(camera->pixelWidth(), camera->pixelHeight())
                   : data.RecalculateTargetSelectRangeRect(engine::Screen::width(), engine::Screen::height());
  if (data.EnableTargetAreaIndicator && _targetAreaIndicator) {
    // The area is held as fractions of the view, so it is scaled to pixels: a width of 0.2 on a
    // screen 1000 wide gives 200.
    _targetAreaIndicator->SetSizeDelta({_rangeRect.width() * static_cast<float>(engine::Screen::width()),
                                        _rangeRect.height() * static_cast<float>(engine::Screen::height())});
    _targetAreaIndicator->gameObject()->SetActive(true);
  }
  // Unscaled time keeps the delay the same length in slow motion.
  _allowToLockOnTimer = engine::Time::unscaledTime() + data.TargetingDelay;
  setFill(0.0f);
  if (data.SlowTimeOnCameraTargeting && roundStarted()) {
    if (TimeManager* time = TimeManager::Instance()) {
      time->SetBaseTimeScale(data.SlowTimeAmountOnCameraTargeting);
      _slowedTime = true;
    }
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<CameraAimTargetingRightPad*>(GlobalEvents::AutoAimCameraLookEntered, this);
  aim->IsUsingCameraTargeting();
  // Must be read before the next line switches lock-on off; endCameraAiming puts this value back.
  _wasAutoAimingEnabledWhileStarting = aim->AutoLockingEnabled();
  aim->SetAutoLockingEnabled(false);
  _aimingToFindNewTarget = true;
  return true;
}

void CameraAimTargetingRightPad::Update() {
  if (!_aimingToFindNewTarget || !_autoAimController) return;
  AutoAimController& aim = *_autoAimController;
  const GameplayVariablesData& data = tuning();
  const float now = engine::Time::unscaledTime();
  Character* candidate = aim.GetCharacterClosestToPlayerCenterRotation();
  const engine::Camera* camera = aim.GetPlayerViewCamera();
  if (candidate != nullptr && camera != nullptr) {
    const FirstPersonMover* player = aim.Player();
    const engine::Vector3 point = candidate->GetPositionForAIToAimAt(
        HasBowEquiped(), player != nullptr ? player->GetCenterOfChestPosition() : engine::Vector3::zero());
    const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
    // The left and bottom edges are inside, the right and top edges outside.
    if (_rangeRect.xMin() <= viewport.x && viewport.x < _rangeRect.xMin() + _rangeRect.width() &&
        _rangeRect.yMin() <= viewport.y && viewport.y < _rangeRect.yMin() + _rangeRect.height()) {
      // A different enemy restarts the delay, while the same one keeps its progress from frame to
      // frame.
      if (candidate != _targetEnemy.get()) {
        _targetEnemy = candidate;
        _allowToLockOnTimer = now + data.TargetingDelay;
      }
      const float delay = data.TargetingDelay;
      // With a delay of 0.5 and the timer at 10.5, the fill at 10.2 is (0.5 - 0.3) / 0.5 = 0.4. A
      // delay of zero shows full at once and avoids dividing by it.
      setFill(delay > 0.0f ? (delay - (_allowToLockOnTimer - now)) / delay : 1.0f);
      return;
    }
  }
  // Reached with no candidate, no camera or a candidate outside the area. Forgetting the target
  // means that an enemy coming back into the area waits the whole delay again.
  _targetEnemy = nullptr;
  setFill(0.0f);
}

void CameraAimTargetingRightPad::endCameraAiming(bool mayLock) {
  AutoAimController* aim = _autoAimController.get();
  if (tuning().EnableTargetAreaIndicator && _targetAreaIndicator) _targetAreaIndicator->gameObject()->SetActive(false);
  _aimingToFindNewTarget = false;
  restoreTime();
  if (aim != nullptr) {
    aim->StoppedUsingCameraTargeting();
    // Restored before the lock is made, so the lock starts under the player's own setting and not
    // the suspended one.
    aim->SetAutoLockingEnabled(_wasAutoAimingEnabledWhileStarting);
    Character* candidate = _targetEnemy.get();
    if (mayLock && candidate != nullptr && CanTargetLockOn()) {
      aim->LockOnEnemy(candidate, false);
      aim->SwitchAimingState<CamTargetLockedState>();
    } else {
      // After a successful lock the target is kept; otherwise it is cleared so that no stale
      // candidate remains.
      _targetEnemy = nullptr;
    }
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<CameraAimTargetingRightPad*>(GlobalEvents::AutoAimCameraLookExited, this);
}

void CameraAimTargetingRightPad::OnLookPadPressUpEvent() {
  // A release while the main player is dead ends aiming too, without a lock,
  // so that time and lock-on do not stay as aiming left them.
  if (_aimingToFindNewTarget) endCameraAiming(mainPlayerAlive());
  // Cleared after aiming has ended, because CanTargetLockOn reads it on the way.
  _tapStartedFromButton = false;
}

void CameraAimTargetingRightPad::DoubleTapHappened() {
  // Cancels without a lock; the release that follows then finds no session to end.
  if (_aimingToFindNewTarget) endCameraAiming(false);
}

bool CameraAimTargetingRightPad::CanTargetLockOn() const {
  // A session begun on the pad also needs the tuning flag, one begun by the button does not. Both
  // need the delay to have run out: with the timer at 10.5, a release at 10.4 locks nothing and
  // one at 10.5 may lock.
  return (_tapStartedFromButton || tuning().AutoTarOn_ActiveCameraAim) &&
         _allowToLockOnTimer <= engine::Time::unscaledTime();
}

Character* CameraAimTargetingRightPad::GetTargetEnemy() {
  // Reading the target also forgets it once it has died, so callers get a living enemy or null.
  if (_targetEnemy && !_targetEnemy->IsAlive()) _targetEnemy = nullptr;
  return _targetEnemy.get();
}

bool CameraAimTargetingRightPad::HasBowEquiped() const {
  const FirstPersonMover* player = _autoAimController ? _autoAimController->Player() : nullptr;
  return player != nullptr && player->HasBowEquiped();
}

engine::Vector3 CameraAimTargetingRightPad::GetPlayerPosition() const {
  const FirstPersonMover* player = _autoAimController ? _autoAimController->Player() : nullptr;
  return player != nullptr ? player->GetCenterOfChestPosition() : engine::Vector3::zero();
}
