/*
 * Shows the end of an endless co-op run and tallies who wants a rematch. Create builds the widgets
 * and wires the buttons; Show resets the tally, fills the labels, disables the pause menu and
 * starts the intro, at once or after a wait. A click on the rematch button posts a network event,
 * OnEvent turns each arrival into a global event, and onClientWantsToPlayAgain counts it. The
 * _isShowing flag gates the clicks, the count and the delayed intro, so Show must set it before
 * any of them can work.
 */
#include "flow/EndlessCoopResultScreen.h"

#include <algorithm>
#include <string>

#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/ResultScreenParts.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "input/InputManager.h"
#include "net/schema/events/ClientWantsToPlayAgainEvent.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Does nothing when the UI root or its menu does not exist.
void hidePauseMenu() {
  if (GameUIRoot* ui = GameUIRoot::Instance(); ui != nullptr && ui->EscMenu) ui->EscMenu->Hide();
}

}  // namespace

EndlessCoopResultScreen* EndlessCoopResultScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("EndlessCoopResultScreen", parent);
  engine::Image* background = UIFactory::Panel("Background", root);
  engine::Text* level = UIFactory::Label("LevelReachedLabel", root);
  engine::Text* difficulty = UIFactory::Label("DifficultyLabel", root);
  engine::Button* mainMenu =
      UIFactory::MakeButton("MainMenuButton", root, LocalizationManager::GetTranslatedString("Main menu"));
  engine::Button* nextHuman = UIFactory::MakeButton("NextHumanButton", root, "Play again!");
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("WinLoseDialog"));
  UIFactory::ApplyLayout(*root, "endless_coop_result");
  // The lambda takes the widgets above by reference, so they must all be made before this call.
  EndlessCoopResultScreen* screen = UIFactory::Make<EndlessCoopResultScreen>(root, [&](EndlessCoopResultScreen& s) {
    s.LevelReachedLabel = level;
    s.DifficultyLabel = difficulty;
    s.MainMenuButton = mainMenu;
    s.NextHumanButton = nextHuman;
    // Kept apart from the button because refreshNextHumanText rewrites this text as requests come
    // in.
    s.NextHumanLabel = UIFactory::FindLabel(nextHuman->gameObject());
    s.ElementsToHideInPhotoMode = {background->gameObject()};
  });
  using Click = engine::Delegate<void()>;
  // The clicks are bound last, since the delegates need the finished screen as their target.
  mainMenu->onClick.AddListener(Click::Bind(screen, &EndlessCoopResultScreen::OnMainMenuClicked));
  nextHuman->onClick.AddListener(Click::Bind(screen, &EndlessCoopResultScreen::OnNextHumanClicked));
  return screen;
}

void EndlessCoopResultScreen::Awake() {
  // The base class has its own setup here, matched by its OnDestroy call below.
  GlobalEventListener::Awake();
  _animator = GetComponent<engine::Animator>();
}

// Can be called again for a later run: the tally, the button and the label start afresh each time,
// while the event listeners are added once.
void EndlessCoopResultScreen::Show(float waitTimeBeforeShowing) {
  resultscreen::SetNavigation(MainMenuButton.get(), engine::Navigation::Mode::Automatic);
  resultscreen::SetNavigation(NextHumanButton.get(), engine::Navigation::Mode::Automatic);
  // The controller's selection waits for the intro as well: a wait of 2 seconds and the default
  // delay of 0.5 select the button after 2.5.
  if (InputManager* input = InputManager::Instance(); input != nullptr && NextHumanButton)
    input->SetControllerSelectTargetDelayedByTime(NextHumanButton->gameObject(),
                                                  ControllerSelectDelayTime + waitTimeBeforeShowing);
  // Undoes the switch-off that a click in an earlier show left behind.
  if (NextHumanButton) NextHumanButton->SetInteractable(true);
  _numPlayersWantingRematch = 0;
  _rematchSenders.clear();
  // Must follow the reset of the count, or the label would still show the last run's numbers.
  refreshNextHumanText();
  _isShowing = true;
  resultscreen::RefreshCursor();
  const EndlessModeManager* tiers = EndlessModeManager::Instance();
  _difficultyTierReached = tiers != nullptr ? tiers->GetCurrentDifficultyTier() : DifficultyTier::None;
  const LevelManager* levels = LevelManager::Instance();
  const int won = levels != nullptr ? levels->GetNumberOfLevelsWon() : 0;
  // The level reached is the one after the last win: 4 wins show "5", and no wins show "1".
  if (LevelReachedLabel) LevelReachedLabel->SetText(std::to_string(won + 1));
  if (DifficultyLabel && tiers != nullptr) {
    // The tier of the last level won; the first row when none was.
    if (const EndlessTierDescription* row = tiers->GetNextLevelDifficultyTierDescription(std::max(won - 1, 0))) {
      // With 4 wins the row asked for is 3, and with 0 wins it is 0 rather than -1. If there is no
      // row, the label keeps the text and colour it had.
      DifficultyLabel->SetText(LocalizationManager::GetTranslatedString(row->TierDescription));
      DifficultyLabel->SetColor(row->TextColor);
    }
  }
  hidePauseMenu();
  resultscreen::SetPauseMenuDisabled(true);
  DelegateScheduler* scheduler = DelegateScheduler::Instance();
  // Without a scheduler the intro plays at once instead of being lost.
  if (waitTimeBeforeShowing > 0.0f && scheduler != nullptr) {
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &EndlessCoopResultScreen::playIntro),
                        waitTimeBeforeShowing);
  } else {
    playIntro();
  }
  // The flag outlives Hide, so a second Show does not subscribe twice, which would handle each
  // request twice. If the event manager is missing, the next Show tries again.
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      _hasAddedEventListeners = true;
      const auto refresh =
          GlobalEventManager::Callback::Bind(this, &EndlessCoopResultScreen::refreshPhotoModeVisibility);
      events->AddEventListener(GlobalEvents::EnteredPhotoMode, refresh);
      events->AddEventListener(GlobalEvents::ExitedPhotoMode, refresh);
      events->AddEventListener<std::uint32_t>(GlobalEvents::MultiplayerClientWantsToPlayAgain,
                                              GlobalEventManager::TypedCallback<std::uint32_t>::Bind(
                                                  this, &EndlessCoopResultScreen::onClientWantsToPlayAgain));
    }
  }
  // Photo mode may already be on when the screen opens, and then no event would come to hide the
  // background.
  refreshPhotoModeVisibility();
}

void EndlessCoopResultScreen::playIntro() {
  // Hide does not cancel a scheduled intro; this check keeps it from playing on a screen closed
  // during the wait.
  if (_isShowing) resultscreen::PlayIntro(*gameObject(), _animator.get(), NextHumanButton.get());
}

void EndlessCoopResultScreen::refreshPhotoModeVisibility() {
  resultscreen::SetActiveUnlessInPhotoMode(ElementsToHideInPhotoMode);
}

void EndlessCoopResultScreen::refreshNextHumanText() {
  if (!NextHumanLabel) return;
  if (_numPlayersWantingRematch <= 0) {
    NextHumanLabel->SetText("Play again!");
    return;
  }
  // With 2 requests among 4 players the label reads "Play again! (2/4)". The total is read anew at
  // each refresh.
  NextHumanLabel->SetText("Play again! (" + std::to_string(_numPlayersWantingRematch) + "/" +
                          std::to_string(MultiplayerPlayerInfoManager::GetPlayerCount()) + ")");
}

void EndlessCoopResultScreen::OnEvent(ClientWantsToPlayAgainEvent& evnt) {
  const engine::net::NetConnection* sender = evnt.FromSelf() ? nullptr : evnt.raisedBy();
  // Our own request, or one without a connection, goes out as 0.
  const std::uint32_t senderConnection = sender != nullptr ? sender->connectionId() : 0;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<std::uint32_t>(GlobalEvents::MultiplayerClientWantsToPlayAgain, senderConnection);
}

void EndlessCoopResultScreen::onClientWantsToPlayAgain(std::uint32_t senderConnection) {
  // Requests that arrive while the screen is hidden are dropped, not saved for the next show.
  if (!_isShowing) return;
  if (engine::net::Network::IsClient()) {
    // Relayed by the server: one sender for all, so the player count bounds it.
    if (_numPlayersWantingRematch >= MultiplayerPlayerInfoManager::GetPlayerCount()) return;
  } else {
    // On the server, senders 0, 7 and 7 again give a count of 2: the second 7 is found in the list
    // and ignored.
    if (std::find(_rematchSenders.begin(), _rematchSenders.end(), senderConnection) != _rematchSenders.end()) return;
    _rematchSenders.push_back(senderConnection);
  }
  ++_numPlayersWantingRematch;
  refreshNextHumanText();
}

// Clearing the flag first stops a pending intro and further clicks. The animator goes back to
// "Idle" before the object is switched off, because the check for an active object would skip it
// afterwards.
void EndlessCoopResultScreen::Hide() {
  _isShowing = false;
  if (_animator && _animator->gameObject()->activeInHierarchy()) _animator->Play("Idle");
  gameObject()->SetActive(false);
  resultscreen::RefreshCursor();
  resultscreen::SetNavigation(MainMenuButton.get(), engine::Navigation::Mode::None);
  resultscreen::SetNavigation(NextHumanButton.get(), engine::Navigation::Mode::None);
  resultscreen::SetPauseMenuDisabled(false);
}

// The screen stays open to show the tally. The click itself adds nothing to the count; that
// happens when the event, sent to everyone, comes back through OnEvent.
void EndlessCoopResultScreen::OnNextHumanClicked() {
  if (!_isShowing) return;
  resultscreen::SetPauseMenuDisabled(false);
  try {
    ClientWantsToPlayAgainEvent::Post(engine::net::GlobalTargets::Everyone, engine::net::Delivery::ReliableOrdered);
  } catch (const engine::net::NetException& e) {
    engine::Debug::LogWarning("[EndlessCoopResultScreen] could not ask for a rematch: {}", e.what());
  }
  // A player can ask once per show; the next Show makes the button usable again.
  if (NextHumanButton) NextHumanButton->SetInteractable(false);
  if (InputManager* input = InputManager::Instance(); input != nullptr && NextHumanButton)
    input->SetControllerSelectTarget(NextHumanButton->gameObject());
}

void EndlessCoopResultScreen::OnMainMenuClicked() {
  if (!_isShowing) return;
  // Hide clears _isShowing, so a second click ends at the check above and the reset and disconnect
  // run once.
  Hide();
  resultscreen::SetPauseMenuDisabled(false);
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetGameToStart(true);
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void EndlessCoopResultScreen::OnDestroy() {
  // Runs before the early return, so the base class cleans up even if the screen was never shown.
  GlobalEventListener::OnDestroy();
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Removal names the same object and method as Show did when it subscribed.
    const auto refresh = GlobalEventManager::Callback::Bind(this, &EndlessCoopResultScreen::refreshPhotoModeVisibility);
    events->RemoveEventListener(GlobalEvents::EnteredPhotoMode, refresh);
    events->RemoveEventListener(GlobalEvents::ExitedPhotoMode, refresh);
    events->RemoveEventListener<std::uint32_t>(GlobalEvents::MultiplayerClientWantsToPlayAgain,
                                               GlobalEventManager::TypedCallback<std::uint32_t>::Bind(
                                                   this, &EndlessCoopResultScreen::onClientWantsToPlayAgain));
  }
}
