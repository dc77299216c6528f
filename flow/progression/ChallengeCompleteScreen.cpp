/*
 * Builds and runs the dialog shown when a challenge is completed. Create assembles the widgets,
 * hands them to the screen component and connects the buttons to its handlers. Show then picks one
 * of two button groups, makes the screen visible and decides whether to announce an unlocked
 * upgrade. From there the player either hides the screen and plays on, or leaves through the scene
 * transition manager.
 */
#include "flow/progression/ChallengeCompleteScreen.h"

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/SceneTransitionManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

void refreshCursor() {
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->RefreshCursorEnabled();
}

// "Upgrade Unlocked: {0}" with its argument.
std::string formatted(const std::string& format, const std::string& argument) {
  // Only the first "{0}" is replaced, 3 being its length. A translation without the placeholder is
  // returned unchanged, dropping the argument.
  std::string out = format;
  const std::size_t at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, argument);
  return out;
}

}  // namespace

ChallengeCompleteScreen* ChallengeCompleteScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("ChallengeCompleteScreen", parent);
  UIFactory::Label("TitleLabel", root, LocalizationManager::GetTranslatedString("Challenge Complete!"));
  engine::Text* reward = UIFactory::Label("RewardLabel", root);
  engine::RectTransform* both = UIFactory::Rect("ButtonDisplayBoth", root);
  engine::RectTransform* onlyMenu = UIFactory::Rect("ButtonDisplayOnlyMainMenu", root);
  engine::Button* keepPlaying =
      UIFactory::MakeButton("ContinuePlayingButton", both, LocalizationManager::GetTranslatedString("Keep playing"));
  engine::Button* mainMenuBoth =
      UIFactory::MakeButton("MainMenuButton", both, LocalizationManager::GetTranslatedString("Main menu"));
  engine::Button* mainMenuOnly =
      UIFactory::MakeButton("OnlyMainMenuButton", onlyMenu, LocalizationManager::GetTranslatedString("Main menu"));
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("WinLoseDialog"));
  UIFactory::ApplyLayout(*root, "challenge_complete");
  ChallengeCompleteScreen* screen = UIFactory::Make<ChallengeCompleteScreen>(root, [&](ChallengeCompleteScreen& s) {
    s.RewardLabel = reward;
    s.ButtonDisplayBoth = both->gameObject();
    s.ButtonDisplayOnlyMainMenu = onlyMenu->gameObject();
    s.Animator = animator;
  });
  using Click = engine::Delegate<void()>;
  keepPlaying->onClick.AddListener(Click::Bind(screen, &ChallengeCompleteScreen::OnContinuePlayingClicked));
  mainMenuBoth->onClick.AddListener(Click::Bind(screen, &ChallengeCompleteScreen::OnMainMenuClicked));
  mainMenuOnly->onClick.AddListener(Click::Bind(screen, &ChallengeCompleteScreen::OnMainMenuClicked));
  return screen;
}

// Exactly one group should show: both buttons when the mode offers to continue and the round is
// not lost, otherwise the main menu alone. A missing flow manager counts as not lost.
void ChallengeCompleteScreen::refreshButtons() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  const bool both =
      GameModeManager::OffersToKeepPlayingAfterChallengeComplete() && !(flow != nullptr && flow->HasLostRound());
  if (ButtonDisplayBoth && ButtonDisplayBoth->activeSelf() != both) ButtonDisplayBoth->SetActive(both);
  // This group wants the opposite of both, so being equal to it means a change is due: with both
  // true and the group active, it is switched off.
  if (ButtonDisplayOnlyMainMenu && ButtonDisplayOnlyMainMenu->activeSelf() == both)
    ButtonDisplayOnlyMainMenu->SetActive(!both);
}

void ChallengeCompleteScreen::Show(bool hasBeatenChallengeBefore) {
  refreshButtons();
  gameObject()->SetActive(true);
  refreshCursor();
  if (Animator) Animator->Play("Intro");
  const ChallengeManager* challenges = ChallengeManager::Instance();
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  // Stays null when either manager is missing, no challenge is active or the lookup finds no
  // upgrade; the reward line is then hidden.
  const UpgradeDescription* unlocked =
      challenges != nullptr && upgrades != nullptr && challenges->HasActiveChallenge()
          ? upgrades->GetUpgradeUnlockedByChallenge(challenges->GetCurrentChallengeID())
          : nullptr;
  const bool showsReward = !hasBeatenChallengeBefore && unlocked != nullptr;
  if (!RewardLabel) return;
  RewardLabel->gameObject()->SetActive(showsReward);
  // showsReward implies unlocked is not null, which makes the dereference valid. The upgrade name
  // is itself translated before it goes into the translated sentence.
  if (showsReward)
    RewardLabel->SetText(formatted(LocalizationManager::GetTranslatedString("Upgrade Unlocked: {0}"),
                                   LocalizationManager::GetTranslatedString(unlocked->UpgradeName)));
}

void ChallengeCompleteScreen::OnMainMenuClicked() {
  // Without a transition manager the click does nothing and the screen stays up.
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void ChallengeCompleteScreen::OnContinuePlayingClicked() {
  // Hiding comes before the cursor refresh, mirroring Show, which refreshes after activating the
  // screen.
  Hide();
  refreshCursor();
}
