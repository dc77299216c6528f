/*
 * Shows the end of an endless run: the human's name, the level and tier reached, and the
 * high-score list with our row picked out. Create builds the widgets and a fixed number of rank
 * rows plus one extra for a score below them. Show finds our score in the stored list, fills the
 * rows and labels, then plays the intro, at once or after a wait. The buttons close the screen
 * before they ask the game flow for a new human or the main menu. As long as _isShowing is false,
 * clicks and a delayed intro do nothing.
 */
#include "flow/EndlessResultScreen.h"

#include <string>

#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/ResultScreenParts.h"
#include "flow/progression/EndlessHighScoreDisplay.h"
#include "flow/progression/EndlessModeManager.h"
#include "input/InputManager.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Our row in the list, found by identity: the list holds the row's own identity object.
int indexOfRow(const std::vector<HighScoreData>& list, const HighScoreData& row) {
  // Compares pointers, not names or levels, so two runs with equal results are still told apart. A
  // row without HumanFacts matches only if the caller passed a reference to the list's own
  // element. The result is -1 when nothing matches.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (row.HumanFacts != nullptr ? list[i].HumanFacts == row.HumanFacts : &list[i] == &row) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// The number of rank rows made here also sets where Show draws the line between a ranked score and
// one for the extra row.
EndlessResultScreen* EndlessResultScreen::Create(engine::RectTransform* parent, int numRankDisplays) {
  engine::RectTransform* root = UIFactory::Screen("EndlessResultScreen", parent);
  engine::Image* background = UIFactory::Panel("Background", root);
  engine::Text* human = UIFactory::Label("HumanNameLabel", root);
  engine::Text* level = UIFactory::Label("LevelReachedLabel", root);
  engine::Text* difficulty = UIFactory::Label("DifficultyLabel", root);
  engine::RectTransform* list = UIFactory::Rect("HighScoreList", root);
  std::vector<engine::Ref<EndlessHighScoreDisplay>> rows;
  // Indices start at 0 but names at 1: three displays become HighScoreRow1 to HighScoreRow3.
  for (int i = 0; i < numRankDisplays; ++i)
    rows.emplace_back(EndlessHighScoreDisplay::Create("HighScoreRow" + std::to_string(i + 1), list));
  EndlessHighScoreDisplay* notTop = EndlessHighScoreDisplay::Create("NotTopRow", list);
  engine::Button* mainMenu =
      UIFactory::MakeButton("MainMenuButton", root, LocalizationManager::GetTranslatedString("Main menu"));
  engine::Button* nextHuman =
      UIFactory::MakeButton("NextHumanButton", root, LocalizationManager::GetTranslatedString("Next Human"));
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("WinLoseDialog"));
  UIFactory::ApplyLayout(*root, "endless_result");
  EndlessResultScreen* screen = UIFactory::Make<EndlessResultScreen>(root, [&](EndlessResultScreen& s) {
    // Copies the handles, since the local vector ends with Create.
    s.HighScoreDisplays = rows;
    s.NotTopDisplay = notTop;
    s.HumanNameLabel = human;
    s.LevelReachedLabel = level;
    s.DifficultyLabel = difficulty;
    s.MainMenuButton = mainMenu;
    s.NextHumanButton = nextHuman;
    s.ElementsToHideInPhotoMode = {background->gameObject()};
  });
  using Click = engine::Delegate<void()>;
  // Bound after Make, because the delegates need the finished screen as their target.
  mainMenu->onClick.AddListener(Click::Bind(screen, &EndlessResultScreen::OnMainMenuClicked));
  nextHuman->onClick.AddListener(Click::Bind(screen, &EndlessResultScreen::OnNextHumanClicked));
  return screen;
}

void EndlessResultScreen::Awake() { _animator = GetComponent<engine::Animator>(); }

// Expects our score to be in the stored list already; otherwise the labels are still filled from
// the argument, but no row is picked out.
void EndlessResultScreen::Show(const HighScoreData& ourHighScore, float waitTimeBeforeShowing) {
  // 1.
  resultscreen::SetNavigation(MainMenuButton.get(), engine::Navigation::Mode::Automatic);
  resultscreen::SetNavigation(NextHumanButton.get(), engine::Navigation::Mode::Automatic);
  // The selection delay is added to the wait, so the button is selected that much later than the
  // intro's start.
  if (InputManager* input = InputManager::Instance(); input != nullptr && NextHumanButton)
    input->SetControllerSelectTargetDelayedByTime(NextHumanButton->gameObject(),
                                                  ControllerSelectDelayTime + waitTimeBeforeShowing);
  // 3.
  _isShowing = true;
  resultscreen::RefreshCursor();
  const EndlessModeManager* tiers = EndlessModeManager::Instance();
  // Read before the bets are settled below, which need the tier.
  _difficultyTierReached = tiers != nullptr ? tiers->GetCurrentDifficultyTier() : DifficultyTier::None;
  // The run's end decides the viewers' tier bets; the screen does not wait for their payout display.
  if (GameModeManager::IsTwitchMode())
    if (TwitchBettingManager* betting = TwitchBettingManager::Instance())
      betting->SettleGameOverBetAndGetUIWaitTime(_difficultyTierReached);
  // 4.
  GameDataManager* data = GameDataManager::Instance();
  // Stands in when there are no stored scores, so the code below can use one reference in both
  // cases; the rank rows are then all switched off.
  static const std::vector<HighScoreData> none;
  const std::vector<HighScoreData>* scores = data != nullptr ? data->GetHighScores() : nullptr;
  const std::vector<HighScoreData>& list = scores != nullptr ? *scores : none;
  const int ours = indexOfRow(list, ourHighScore);
  // With 5 displays and 3 scores, rows 1 to 3 are filled and rows 4 and 5 switched off.
  for (std::size_t i = 0; i < HighScoreDisplays.size(); ++i) {
    EndlessHighScoreDisplay* display = HighScoreDisplays[i].get();
    if (display == nullptr) continue;
    if (i < list.size()) {
      // Switched on before the animator is touched, as "Idle" is played only on an active object.
      display->gameObject()->SetActive(true);
      display->Populate(static_cast<int>(i) + 1, list[i]);
      // Puts a row highlighted in an earlier show back to rest. This must come before our own
      // row's intro, which it would otherwise replace.
      if (display->Animator && display->Animator->gameObject()->activeInHierarchy()) display->Animator->Play("Idle");
      if (static_cast<int>(i) == ours) display->PlayPlayerIntro();
    } else {
      display->gameObject()->SetActive(false);
    }
  }
  if (NotTopDisplay) {
    // With 5 displays, index 4 is the last ranked row, while index 7 goes to the extra row as rank
    // 8. An index of -1 is not below the list and leaves the extra row off. The cast matters:
    // compared with the unsigned size, -1 would become a huge number and pass.
    const bool below = ours >= static_cast<int>(HighScoreDisplays.size());
    NotTopDisplay->gameObject()->SetActive(below);
    if (below) {
      // The index is within the list here, since indexOfRow returns either -1 or a position it
      // found.
      NotTopDisplay->Populate(ours + 1, list[static_cast<std::size_t>(ours)]);
      NotTopDisplay->PlayPlayerIntro();
    }
  }
  // 5.
  if (HumanNameLabel)
    HumanNameLabel->SetText(ourHighScore.HumanFacts != nullptr ? ourHighScore.HumanFacts->GetFullName() : "");
  // Name, level and tier text come from the score passed in, not from the list, so they do not
  // depend on the lookup above.
  if (LevelReachedLabel) LevelReachedLabel->SetText(std::to_string(ourHighScore.LevelReached));
  if (DifficultyLabel) {
    // A level reached of 5 asks for row 4. Without a row the label keeps its earlier text and
    // colour.
    const EndlessTierDescription* row =
        tiers != nullptr ? tiers->GetNextLevelDifficultyTierDescription(ourHighScore.LevelReached - 1) : nullptr;
    if (row != nullptr) {
      DifficultyLabel->SetText(LocalizationManager::GetTranslatedString(row->TierDescription));
      DifficultyLabel->SetColor(row->TextColor);
    }
  }
  // 6.
  resultscreen::SetPauseMenuDisabled(true);
  // 7. and 8.
  DelegateScheduler* scheduler = DelegateScheduler::Instance();
  // No wait or no scheduler means the intro plays right away.
  if (waitTimeBeforeShowing > 0.0f && scheduler != nullptr) {
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &EndlessResultScreen::playIntro), waitTimeBeforeShowing);
  } else {
    playIntro();
  }
  // 9.
  if (!_hasAddedPhotoModeEventListeners) {
    // Subscribes on the first show that finds an event manager; the flag keeps later shows from
    // adding the same listeners again.
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      _hasAddedPhotoModeEventListeners = true;
      const auto refresh = GlobalEventManager::Callback::Bind(this, &EndlessResultScreen::refreshPhotoModeVisibility);
      events->AddEventListener(GlobalEvents::EnteredPhotoMode, refresh);
      events->AddEventListener(GlobalEvents::ExitedPhotoMode, refresh);
    }
  }
  // Needed besides the events, since photo mode may have been entered before this screen opened.
  refreshPhotoModeVisibility();
}

void EndlessResultScreen::playIntro() {
  // A scheduled intro is not cancelled by Hide, so it checks here that the screen is still open.
  if (_isShowing) resultscreen::PlayIntro(*gameObject(), _animator.get(), NextHumanButton.get());
}

void EndlessResultScreen::refreshPhotoModeVisibility() {
  resultscreen::SetActiveUnlessInPhotoMode(ElementsToHideInPhotoMode);
}

// Leaves the pause menu disabled: both click handlers enable it themselves after calling this, and
// any other caller has to do the same.
void EndlessResultScreen::Hide() {
  _isShowing = false;
  // Must come before the object is switched off, or the active check would skip it and the
  // animator would keep its pose.
  if (_animator && _animator->gameObject()->activeInHierarchy()) _animator->Play("Idle");
  gameObject()->SetActive(false);
  resultscreen::RefreshCursor();
  resultscreen::SetNavigation(MainMenuButton.get(), engine::Navigation::Mode::None);
  resultscreen::SetNavigation(NextHumanButton.get(), engine::Navigation::Mode::None);
}

void EndlessResultScreen::OnNextHumanClicked() {
  if (!_isShowing) return;
  // Closing first clears _isShowing, so a second click cannot start another reset.
  Hide();
  resultscreen::SetPauseMenuDisabled(false);
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetGameAndSpawnHuman(true);
}

void EndlessResultScreen::OnMainMenuClicked() {
  if (!_isShowing) return;
  Hide();
  resultscreen::SetPauseMenuDisabled(false);
  // The game is reset before the scene transition disconnects and leaves for the main menu.
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetGameToStart(true);
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void EndlessResultScreen::OnDestroy() {
  // The flag is set only once listeners were added, so a screen that was never shown has nothing
  // to remove.
  if (!_hasAddedPhotoModeEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Binds the same object and method as in Show, so that removal names the listener that was
    // added.
    const auto refresh = GlobalEventManager::Callback::Bind(this, &EndlessResultScreen::refreshPhotoModeVisibility);
    events->RemoveEventListener(GlobalEvents::EnteredPhotoMode, refresh);
    events->RemoveEventListener(GlobalEvents::ExitedPhotoMode, refresh);
  }
}
