/*
 * Turns a release of the look pad into a change of the locked target. The release handler measures
 * the swipe from the pad's start and end positions, projects the living enemies to the screen and
 * hands the best one to the controller's current state, which does the actual switch. Without a
 * view, a controller or an automatic lock, nothing happens.
 */
#include "input/aim/AutoAimSwipeDetector.h"

#include <cmath>
#include <limits>

#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimState.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

void AutoAimSwipeDetector::Start() {
  _characterTracker = CharacterTracker::Instance();
  if (_lookPad) {
    _lookPad->onPressUp().AddListener(engine::Delegate<void()>::Bind(this, &AutoAimSwipeDetector::OnLookPadPressUp));
    _listening = true;
  }
}

void AutoAimSwipeDetector::OnDestroy() {
  if (_listening && _lookPad)
    _lookPad->onPressUp().RemoveListener(engine::Delegate<void()>::Bind(this, &AutoAimSwipeDetector::OnLookPadPressUp));
  _listening = false;
}

// A camera that was set wins; otherwise the controller's view is looked up at each call. Null when
// there is neither, which makes the release handler return.
engine::Camera* AutoAimSwipeDetector::camera() const {
  if (_camera) return _camera.get();
  return _autoAimController ? _autoAimController->GetPlayerViewCamera() : nullptr;
}

void AutoAimSwipeDetector::OnLookPadPressUp() {
  const engine::Camera* view = camera();
  AutoAimController* aim = _autoAimController.get();
  if (view == nullptr || aim == nullptr || !aim->IsCurrentState<AutoTargetLockedState>() || !_lookPad) return;
  _pressDownPos = _lookPad->touchStartPosition();
  _pressUpPos = _lookPad->touchPosition();
  const engine::Vector2 swipe = _pressUpPos - _pressDownPos;
  if (swipe.magnitude() < SWIPE_DISTANCE_THRESHOLD) return;
  // A purely vertical swipe has x equal to 0 and counts as right.
  const bool right = !(swipe.normalized().x < 0.0f);
  if (!_characterTracker) return;
  const float half = static_cast<float>(engine::Screen::width() / 2);
  const Character* locked = aim->LockedTarget();
  Character* best = nullptr;
  float bestOffset = std::numeric_limits<float>::infinity();
  for (Character* c : _characterTracker->GetAllLivingCharacters()) {
    if (c == nullptr || c == locked || c->IsPlayerTeam || c->IsPlayer() || c->IsClone() || !c->IsAlive()) continue;
    const float x = view->WorldToScreenPoint(c->transform()->position()).x;
    // The exact middle belongs to the right half. On a screen 1000 wide, a right swipe with
    // enemies at 450, 620 and 900 skips the first and takes 620, since its offset of 120 beats
    // 400.
    if ((x >= half) != right) continue;
    // The first of equal offsets wins, as a stable ordering would give.
    if (std::fabs(x - half) < bestOffset) {
      bestOffset = std::fabs(x - half);
      best = c;
    }
  }
  if (best != nullptr) aim->CurrentState()->ChangeLockedTarget(best);
}
