/*
 * Fills the chapter screen from the player's progress and turns its buttons into story starts.
 * Show reads progress, levels won and difficulty afresh on each call. Continue starts the story
 * without a data reset, while a chapter button first sets the progress back to that chapter and
 * then starts with a reset. Whether chapter 5 is offered affects the point at which the story
 * counts as finished, the chapter 5 button and the height of the screen.
 */
#include "ui/title/StoryModeChapterSelect.h"

#include <string>

#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/InputManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/title/TitleScreenUI.h"

namespace {

bool chapter5Offered() {
  const ExperimentalBranchManager* branch = ExperimentalBranchManager::Instance();
  return branch != nullptr && branch->ShowChapter5;
}

// Without a progress manager nothing counts as reached, so the screen treats the player as being
// at the start.
bool reached(MetagameProgress progress) {
  const MetagameProgressManager* manager = MetagameProgressManager::Instance();
  return manager != nullptr && manager->CurrentProgressHasReached(progress);
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

std::string tr(const char* id) { return LocalizationManager::GetTranslatedString(id); }

void startStory(bool resetData) {
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->StartStoryModeGame(resetData);
}

MetagameProgressManager* progressManager() { return MetagameProgressManager::Instance(); }

}  // namespace

// The end of the story moves with chapter 5. A player who has reached P10 but not P12 gets the
// congratulations when chapter 5 is not offered, and a Continue button marked chapter 5 when it
// is.
bool StoryModeChapterSelect::ShouldDisplayContinueButton() {
  const MetagameProgress completed =
      chapter5Offered() ? MetagameProgress::P12_DefeatedStoryMode : MetagameProgress::P10_ConqueredBattlecruiser;
  return !reached(completed);
}

void StoryModeChapterSelect::Show() {
  // Lowered while the dropdown is filled, so that OnStoryDifficultyDropdownChanged does not store
  // changes made by this method as the player's choice.
  _hasPopulatedSettings = false;
  const bool showContinue = ShouldDisplayContinueButton();
  setActive(ContinueButton, showContinue);
  if (ContinueDetails) ContinueDetails->gameObject()->SetActive(showContinue);
  setActive(CongratsText, !showContinue);

  const GameDataManager* data = GameDataManager::Instance();
  const int won = data != nullptr ? data->GetNumberOfStoryLevelsWon() : 0;
  // One won level is enough to count as a started story, even before P2 is reached.
  if (reached(MetagameProgress::P2_FirstHumanEscaped) || won != 0) {
    if (ContinueButtonLabel) ContinueButtonLabel->SetText(tr("Continue"));
    std::string details = "(" + tr("Chapter");
    // Tested from the latest milestone down, because a player who has reached a late one has
    // passed the earlier ones too; the other order would stop at chapter 3.
    if (reached(MetagameProgress::P10_ConqueredBattlecruiser)) {
      details += " 5)";
    } else if (reached(MetagameProgress::P7_CompletedTowerAssault)) {
      details += " 4)";
    } else if (reached(MetagameProgress::P5_DestroyedAlphaCentauri)) {
      details += " 3)";
    } else {
      const int chapter = reached(MetagameProgress::P2_FirstHumanEscaped) ? 2 : 1;
      // The level shown is the next one to play: with 4 levels won and P2 reached, the English
      // text is "(Chapter 2, Level 5)". Later chapters show no level.
      details += " " + std::to_string(chapter) + ", " + tr("Level") + " " + std::to_string(won + 1) + ")";
    }
    if (ContinueDetails) ContinueDetails->SetText(details);
  } else {
    // Overrides the activation above: Continue stays visible as "New Game", with no details under
    // it.
    if (ContinueDetails) ContinueDetails->gameObject()->SetActive(false);
    if (ContinueButtonLabel) ContinueButtonLabel->SetText(tr("New Game"));
  }

  const MetagameProgressManager* progress = progressManager();
  // Chapter 1 can be restarted at any time; each later chapter needs the one before it beaten, and
  // chapter 5 must also be offered.
  setActive(RestartChapter1Button, true);
  setActive(RestartChapter2Button, progress != nullptr && progress->HasBeatChapter1());
  setActive(RestartChapter3Button, progress != nullptr && progress->HasBeatChapter2());
  setActive(RestartChapter4Button, progress != nullptr && progress->HasBeatChapter3());
  setActive(RestartChapter5Button, progress != nullptr && progress->HasBeatChapter4() && chapter5Offered());

  if (StoryModeDifficultyDropDown) {
    const SettingsManager* settings = SettingsManager::Instance();
    StoryModeDifficultyDropDown->ClearOptions();
    if (settings != nullptr) {
      StoryModeDifficultyDropDown->AddOptions(settings->GetDifficultyOptions());
      // The value is an index into the options, so they have to be added first.
      StoryModeDifficultyDropDown->SetValue(settings->GetStoryDifficultyIndex());
    }
  }
  if (!chapter5Offered()) {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
      rect->SetSizeDelta({rect->sizeDelta().x, HeightIfHidingChapter5});
    }
  }
  _hasPopulatedSettings = true;
  gameObject()->SetActive(true);

  if (InputManager* input = InputManager::Instance()) {
    if (showContinue && ContinueButton) {
      input->SetControllerSelectTarget(ContinueButton.get());
    } else {
      // The chapter 1 button takes the focus when Continue is hidden, as it is the one restart
      // button that is active in every case.
      input->SetControllerSelectTargetDelayed(RestartChapter1Button.get());
    }
  }
}

void StoryModeChapterSelect::OnExitClicked() {
  gameObject()->SetActive(false);
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->TitleScreenUI) root->TitleScreenUI->SetSinglePlayerModeSelectButtonsVisibile(true);
}

void StoryModeChapterSelect::OnContinueClicked() { startStory(false); }

void StoryModeChapterSelect::OnChapter1Clicked() {
  // The progress goes back before the story starts, so that the start already finds the chosen
  // chapter. The other chapter buttons keep the same order.
  if (MetagameProgressManager* progress = progressManager()) progress->ResetToChapter1();
  startStory(true);
}

void StoryModeChapterSelect::OnChapter2Clicked() {
  if (MetagameProgressManager* progress = progressManager()) progress->ResetToChapter2();
  startStory(true);
  // Chapter 2 is the only restart here that also resets the humans in storage, after the story
  // start has been requested.
  if (GameDataManager* data = GameDataManager::Instance()) data->ResetHumansInStorage();
}

void StoryModeChapterSelect::OnChapter3Clicked() {
  if (MetagameProgressManager* progress = progressManager()) progress->ResetToChapter3();
  startStory(true);
}

void StoryModeChapterSelect::OnChapter4Clicked() {
  if (MetagameProgressManager* progress = progressManager()) progress->ResetToChapter4();
  startStory(true);
}

void StoryModeChapterSelect::OnChapter5Clicked() {
  if (MetagameProgressManager* progress = progressManager()) progress->ResetToChapter5();
  startStory(true);
}

void StoryModeChapterSelect::OnStoryDifficultyDropdownChanged() {
  // Ignores changes that arrive before Show has finished filling the dropdown.
  if (!_hasPopulatedSettings || !StoryModeDifficultyDropDown) return;
  if (SettingsManager* settings = SettingsManager::Instance())
    settings->SetStoryDifficultyIndex(StoryModeDifficultyDropDown->value());
}
