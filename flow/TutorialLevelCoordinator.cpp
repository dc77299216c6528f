/*
 * Drives the tutorial as a set of steps called from outside, plus a per-frame check of how far the
 * player has turned. OnEnteredArena records the starting yaw and time and switches that check on;
 * Update switches it off after a big enough turn, and OnReachedPlatform or SkipTutorial does so
 * regardless. Later steps change the touch buttons, heavy attacks and automatic locking. Once the
 * skip flag is set, the steps and Update return at once.
 */
#include "flow/TutorialLevelCoordinator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "input/TouchControlsUI.h"
#include "input/aim/AutoAimController.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"

namespace {

constexpr float kLookHintDelay = 4.0f;
constexpr float kLookTurnToEndStep = 5.0f;

FirstPersonMover* playerRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
}

// In degrees. The mover state's yaw wins; the transform is the fallback when there is no state.
float playerYaw(const FirstPersonMover& player) {
  const IFirstPersonMoverState* state = player.GetState();
  return state != nullptr ? state->RotationY() : player.transform()->eulerAngles().y;
}

}  // namespace

// Exposes to animations the steps that no receiver in TutorialTriggerReceivers.h calls.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    TutorialLevelCoordinator, void, ({}),
    ({VORNAK_ANIMATION_METHOD(TutorialLevelCoordinator, OnLockedOntoEnemy, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(TutorialLevelCoordinator, OnKilledSecondEnemies, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(TutorialLevelCoordinator, SkipTutorial, CallFromAnimation{})}))

TouchControlsUI* TutorialLevelCoordinator::touchControls() {
  const GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->TouchControlsUI.get() : nullptr;
}

void TutorialLevelCoordinator::Start() {
  _isTutorialInProgress = true;
  if (TouchControlsUI* touch = touchControls()) touch->HideButtonsForTutorial();
}

// The flag is static and would otherwise outlive the level's coordinator.
void TutorialLevelCoordinator::OnDestroy() { _isTutorialInProgress = false; }

void TutorialLevelCoordinator::OnEnteredArena() {
  if (_skipTutorial) return;
  if (TouchControlsUI* touch = touchControls()) touch->ShowMoveStickForTutorial();
  _isMonitoringPlayerRotation = true;
  _tutorialStartTime = engine::Time::time();
  if (const FirstPersonMover* player = playerRobot()) _playerStartRotation = playerYaw(*player);
}

void TutorialLevelCoordinator::Update() {
  if (!_isMonitoringPlayerRotation || _skipTutorial) return;
  const FirstPersonMover* player = playerRobot();
  if (player == nullptr || !player->IsAttachedAndAlive()) return;
  TouchControlsUI* touch = touchControls();
  // Without touch controls the hint is skipped, but the turn below is still measured.
  if (engine::Time::time() - _tutorialStartTime > kLookHintDelay && touch != nullptr && !touch->HasLookHint())
    touch->ShowLookHint();
  // The shortest signed turn from the start yaw, -180 to 180.
  float turn = std::fmod(playerYaw(*player) - _playerStartRotation, 360.0f);
  // fmod keeps the sign of the difference, so negatives are lifted first. From 350 to 10: -340
  // becomes 20, which ends the step. From 10 to 350: 340 becomes -20 below, which does not.
  if (turn < 0.0f) turn += 360.0f;
  turn = std::clamp(turn, 0.0f, 360.0f);
  if (turn > 180.0f) turn -= 360.0f;
  // Only a turn towards increasing yaw ends the step.
  if (turn > kLookTurnToEndStep) {
    _isMonitoringPlayerRotation = false;
    if (touch != nullptr) touch->HideLookHint();
  }
}

void TutorialLevelCoordinator::OnReachedPlatform() {
  if (_skipTutorial) return;
  // Reaching the platform ends the look step even if the player never turned far enough.
  _isMonitoringPlayerRotation = false;
  if (TouchControlsUI* touch = touchControls()) {
    touch->HideLookHint();
    touch->ShowAttackButtonForTutorial();
  }
  if (FirstPersonMover* player = playerRobot()) player->SetHeavyAttacksDisabled(true);
}

void TutorialLevelCoordinator::OnFinishedQuickAttacks() {
  if (_skipTutorial) return;
  if (FirstPersonMover* player = playerRobot()) player->SetHeavyAttacksDisabled(false);
}

void TutorialLevelCoordinator::OnKilledFirstEnemy() {
  if (_skipTutorial) return;
  // OnLockedOntoEnemy turns this back on; in between the player has to lock on himself.
  if (AutoAimController* aim = AutoAimController::Instance()) aim->SetAutoLockingEnabled(false);
}

void TutorialLevelCoordinator::OnLockedOntoEnemy() {
  if (_skipTutorial) return;
  if (AutoAimController* aim = AutoAimController::Instance()) aim->SetAutoLockingEnabled(true);
  if (TouchControlsUI* touch = touchControls()) touch->ShowTargetingToggleForTutorial();
}

void TutorialLevelCoordinator::OnKilledSecondEnemies() {
  if (_skipTutorial) return;
  if (TouchControlsUI* touch = touchControls()) touch->ShowDashAndJumpButtonsForTutorial();
  if (SettingsManager* settings = SettingsManager::Instance()) settings->MarkStoryTutorialCompleted();
}

void TutorialLevelCoordinator::SkipTutorial() {
  // Lasting for this object: nothing in the class clears the skip flag again.
  _skipTutorial = true;
  _isTutorialInProgress = false;
  _isMonitoringPlayerRotation = false;
  if (TouchControlsUI* touch = touchControls()) touch->ShowButtonsForTutorialSkipped();
}
