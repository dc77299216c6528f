/*
 * Carries out the tester panel's buttons by passing each one to the manager that owns the data,
 * after playing the dog's bark. A manager that is absent from the scene makes its part of the
 * button do nothing. Awake records the screen size that the resolution buttons later divide, so it
 * has to run before them.
 */
#include "core/persistence/ExperimentalBranchInfoPanel.h"

#include <algorithm>

#include "core/SceneTransitionManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/FeatureFlagManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "platform/GameplayAchievementManager.h"

void ExperimentalBranchInfoPanel::Awake() {
  const int width = engine::Device::screenWidth();
  const int height = engine::Device::screenHeight();
  // The larger side becomes the width whatever way the device is held: 1080 by 1920 is stored as
  // 1920 by 1080.
  OriginalResolution = {std::max(width, height), std::min(width, height)};
  if (engine::Toggle* toggle = ForceTouchInputToggle.get()) {
    // The static switch outlives the panel, so a new toggle is set from it, without a notification
    // because nothing has changed.
    toggle->SetIsOnWithoutNotify(ForceTouchControls);
  } else {
    engine::Debug::LogWarning(
        "Missing ForceTouchInputToggle some Experimental info panel buttons might not work properly");
  }
}

void ExperimentalBranchInfoPanel::OnResetDataClicked() {
  bark();
  if (DataRepository* repo = DataRepository::Instance()) repo->ResetAllSaveData();
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->DisconnectAndExitToMainMenu();
  }
}

void ExperimentalBranchInfoPanel::OnCompleteAllAchievementsClicked() {
  bark();
  if (GameplayAchievementManager* achievements = GameplayAchievementManager::Instance()) {
    achievements->CompleteAllAchievements();
  }
}

void ExperimentalBranchInfoPanel::OnCompleteNextAchievementClicked() {
  bark();
  if (GameplayAchievementManager* achievements = GameplayAchievementManager::Instance()) {
    achievements->CompleteNextAchievement();
  }
}

void ExperimentalBranchInfoPanel::OnCompleteStoryModeClicked() {
  bark();
  if (MetagameProgressManager* metagame = MetagameProgressManager::Instance()) {
    metagame->SetProgress(MetagameProgress::P10_ConqueredBattlecruiser);
  }
}

void ExperimentalBranchInfoPanel::OnCompleteAllChallengesClicked() {
  bark();
  if (ChallengeManager* challenges = ChallengeManager::Instance()) challenges->MarkAllChallengesComplete();
}

void ExperimentalBranchInfoPanel::OnUseDevMatchmakerClicked() {
  bark();
  FeatureFlagManager* flags = FeatureFlagManager::Instance();
  if (flags == nullptr) return;
  const FeatureFlag& flag = FeatureFlag::UseDevMatchmaker();
  // Flips the value in force now, whether it came from an earlier press or not. The result is
  // stored as a manual override, so a second press sets the opposite override and does not remove
  // the first.
  const bool enabled = !flags->IsFeatureEnabled(flag);
  flags->DebugSetManualFlagOverride(flag, enabled);
  if (engine::Text* label = SelectedControlLabel.get()) {
    label->SetText(std::string("Use Dev Matchmaker: ") + (enabled ? "True" : "False"));
  }
}

void ExperimentalBranchInfoPanel::bark() {
  if (engine::Animator* dog = DogAnimator.get()) dog->Play("Bark");
}

void ExperimentalBranchInfoPanel::setResolution(int divisor) {
  bark();
  // Divides the stored size and not the current one, so repeated presses don't add up. A stored
  // 1920 by 1080 with divisor 4 gives 480 by 270; a remainder is dropped.
  engine::Device::SetScreenSize(OriginalResolution.Width / divisor, OriginalResolution.Height / divisor);
}
