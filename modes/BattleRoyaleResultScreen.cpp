/*
 * Builds the end-of-match screen and keeps its texts and buttons in step with the match. Create
 * makes the widgets and wires the clicks. Show subscribes to the global events and runs a full
 * Refresh, after which an event updates either the whole screen or just the kills, placement or
 * rematch text. Values are read afresh from the managers, while the rematch tally and the player's
 * own rematch choice are kept here and reset by Show. Hide and OnDestroy unsubscribe, and Update
 * runs the auto-exit countdown and the controller's first selection.
 */
#include "modes/BattleRoyaleResultScreen.h"

#include <cmath>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/net/NetSession.h"
#include "input/InputManager.h"
#include "modes/BattleRoyaleManager.h"
#include "net/schema/events/ClientWantsToPlayAgainEvent.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

using Plain = engine::Delegate<void()>;

namespace {

// Called after the screen opens or gives way to spectating, because the cursor state is worked out
// by the UI root and not here. Does nothing when there is no root.
void refreshCursor() {
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

// Lets Refresh switch widgets without testing each reference; an empty one is skipped.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

BattleRoyaleResultScreen* BattleRoyaleResultScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("ResultScreen", parent);
  UIFactory::Panel("Background", root);
  engine::Text* gameOver =
      UIFactory::Label("GameOverLabel", root, LocalizationManager::GetTranslatedString("Game Over"));
  engine::Text* heading =
      UIFactory::Label("WinnerNameHeading", root, LocalizationManager::GetTranslatedString("Winner:"));
  engine::Text* winner = UIFactory::Label("WinnerNameLabel", root);
  engine::RectTransform* stats = UIFactory::Rect("ResultsStats", root);
  engine::Text* result = UIFactory::Label("ResultLabel", stats);
  engine::Text* kills = UIFactory::Label("KillsLabel", stats);
  engine::Text* autoExit = UIFactory::Label("AutoExitLabel", root);
  engine::Button* spectate =
      UIFactory::MakeButton("SpectateButton", root, LocalizationManager::GetTranslatedString("Spectate"));
  // Made without a caption, since the text depends on the kind of match. refreshNextGameButton
  // writes it through NextGameLabel, which is looked up below.
  engine::Button* next = UIFactory::MakeButton("NextGameButton", root);
  engine::Button* mainMenu =
      UIFactory::MakeButton("MainMenuButton", root, LocalizationManager::GetTranslatedString("Main menu"));
  UIFactory::ApplyLayout(*root, "battle_royale_result");
  // The initialiser captures the local pointers by reference, so it must run before Create
  // returns.
  BattleRoyaleResultScreen* screen = UIFactory::Make<BattleRoyaleResultScreen>(root, [&](BattleRoyaleResultScreen& s) {
    s.GameOverLabel = gameOver->gameObject();
    s.WinnerNameHeading = heading->gameObject();
    s.WinnerNameLabel = winner;
    s.ResultsStats = stats->gameObject();
    s.ResultLabel = result;
    s.KillsLabel = kills;
    s.AutoExitLabel = autoExit;
    s.SpectateButton = spectate->gameObject();
    s.NextGameButton = next;
    s.NextGameLabel = UIFactory::FindLabel(next->gameObject());
  });
  // The clicks are bound last because they need the finished screen as their target.
  spectate->onClick.AddListener(Plain::Bind(screen, &BattleRoyaleResultScreen::OnSpectateClicked));
  next->onClick.AddListener(Plain::Bind(screen, &BattleRoyaleResultScreen::OnNextGameClicked));
  mainMenu->onClick.AddListener(Plain::Bind(screen, &BattleRoyaleResultScreen::OnMainMenuButtonClicked));
  return screen;
}

// The early return keeps a repeated call from replaying the intro or clearing the rematch tally
// while the screen is up. The counters and flags are reset before Refresh, which reads them for
// the button's caption and state.
void BattleRoyaleResultScreen::Show() {
  if (gameObject()->activeSelf()) return;
  gameObject()->SetActive(true);
  if (!_animator) _animator = GetComponent<engine::Animator>();
  if (_animator) _animator->Play("Intro", -1, 0.0f);
  // Re-arms the one-time controller selection in Update for this showing.
  _hasIntroAnimationShowedButtons = false;
  _hasSelectedNextGame = false;
  addEventListeners();
  if (NextGameButton) NextGameButton->SetInteractable(true);
  _numPlayersWantingRematch = 0;
  Refresh();
  refreshCursor();
}

// May be called on a screen that was never shown: the listener flag is then false and nothing is
// removed.
void BattleRoyaleResultScreen::Hide() {
  gameObject()->SetActive(false);
  removeEventListeners();
}

// Covers a screen destroyed while still showing; its bound callbacks point at this object and must
// not outlive it.
void BattleRoyaleResultScreen::OnDestroy() { removeEventListeners(); }

void BattleRoyaleResultScreen::addEventListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag prevents double subscription, which would count a rematch request twice. It is set
  // only once the manager is known to exist, so a later Show can try again if there was none.
  if (events == nullptr || _hasAddedEventListeners) return;
  _hasAddedEventListeners = true;
  events->AddEventListener(GlobalEvents::BattleRoyaleMatchProgressChanged,
                           Plain::Bind(this, &BattleRoyaleResultScreen::Refresh));
  events->AddEventListener(GlobalEvents::MultiplayerKillsChanged,
                           Plain::Bind(this, &BattleRoyaleResultScreen::refreshKills));
  events->AddEventListener(GlobalEvents::GamePlacementUpdated,
                           Plain::Bind(this, &BattleRoyaleResultScreen::refreshPlacement));
  events->AddEventListener(GlobalEvents::MultiplayerClientWantsToPlayAgain,
                           Plain::Bind(this, &BattleRoyaleResultScreen::onRematchRequested));
}

// Must mirror addEventListeners pair by pair: an event added there also needs its removal here,
// with the same bound method.
void BattleRoyaleResultScreen::removeEventListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasAddedEventListeners) return;
  _hasAddedEventListeners = false;
  events->RemoveEventListener(GlobalEvents::BattleRoyaleMatchProgressChanged,
                              Plain::Bind(this, &BattleRoyaleResultScreen::Refresh));
  events->RemoveEventListener(GlobalEvents::MultiplayerKillsChanged,
                              Plain::Bind(this, &BattleRoyaleResultScreen::refreshKills));
  events->RemoveEventListener(GlobalEvents::GamePlacementUpdated,
                              Plain::Bind(this, &BattleRoyaleResultScreen::refreshPlacement));
  events->RemoveEventListener(GlobalEvents::MultiplayerClientWantsToPlayAgain,
                              Plain::Bind(this, &BattleRoyaleResultScreen::onRematchRequested));
}

// Chooses between two layouts. Before the match is settled it shows game over, spectating and the
// stats; afterwards it shows the winner's name, with the stats kept only for a local winner.
// Without a manager the first layout is used.
void BattleRoyaleResultScreen::Refresh() {
  // Switched off on each refresh; Update turns it on again while the auto-exit message is due.
  if (AutoExitLabel) AutoExitLabel->gameObject()->SetActive(false);
  refreshNextGameButton();
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  const bool settled = battle != nullptr && battle->IsProgress(BattleRoyaleMatchProgress::MatchSettled);
  const bool winner = battle != nullptr && battle->IsLocalPlayerTheWinner();
  // A true value here also proves that battle is not null, so the branch uses it unchecked.
  if (settled) {
    // Nobody reads as the word for it; names pass the filter unchanged.
    if (WinnerNameLabel) WinnerNameLabel->SetText(battle->GetWinnerName());
    setActive(SpectateButton, false);
    setActive(GameOverLabel, false);
    if (WinnerNameLabel) WinnerNameLabel->gameObject()->SetActive(true);
    setActive(WinnerNameHeading, true);
    // Keeps the button locked when a later progress event refreshes the screen after the player
    // has already asked for a rematch.
    if (NextGameButton) NextGameButton->SetInteractable(!_hasSelectedNextGame);
    setActive(ResultsStats, winner);
  } else {
    setActive(SpectateButton, true);
    setActive(GameOverLabel, true);
    if (WinnerNameLabel) WinnerNameLabel->gameObject()->SetActive(false);
    setActive(WinnerNameHeading, false);
    // In a private match the button means rematch and stays locked until the match is settled.
    // Otherwise an eliminated player can go on to the next game at once.
    if (NextGameButton) NextGameButton->SetInteractable(battle == nullptr || !battle->IsPrivateMatch());
    setActive(ResultsStats, true);
  }
  refreshKills();
  refreshPlacement();
}

// A missing player record reads as 0 kills.
void BattleRoyaleResultScreen::refreshKills() {
  if (!KillsLabel) return;
  const IPlayerInfoState* record =
      MultiplayerPlayerInfoManager::GetPlayerInfoState(MultiplayerLoginManager::GetLocalPlayFabID());
  KillsLabel->SetText(std::to_string(record != nullptr ? record->Kills() : 0));
}

void BattleRoyaleResultScreen::refreshPlacement() {
  if (!ResultLabel) return;
  const IPlayerInfoState* record =
      MultiplayerPlayerInfoManager::GetPlayerInfoState(MultiplayerLoginManager::GetLocalPlayFabID());
  // The record's network entity is checked before the placement is read; a missing record or
  // entity gives 0, which is treated as no placement yet and blanks the label. Placement 3 with 8
  // known player IDs reads "3/8".
  const int placement = record != nullptr && record->NetworkState().entity() != nullptr ? record->GamePlacement() : 0;
  if (placement == 0) {
    ResultLabel->SetText("");
    return;
  }
  // Disconnected players count too.
  ResultLabel->SetText(std::to_string(placement) + "/" +
                       std::to_string(MultiplayerPlayerInfoManager::GetPlayFabIDs().size()));
}

// Sets the caption only; whether the button can be pressed is decided in Refresh. In a private
// match with 2 requests and 5 players the untranslated text is "Rematch! (2/5)", and with no
// requests the bracket is left out.
void BattleRoyaleResultScreen::refreshNextGameButton() {
  if (!NextGameLabel) return;
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  if (battle == nullptr || !battle->IsPrivateMatch()) {
    NextGameLabel->SetText(LocalizationManager::GetTranslatedString("Next Game!"));
    return;
  }
  std::string text = LocalizationManager::GetTranslatedString("Rematch!");
  if (_numPlayersWantingRematch > 0)
    text += " (" + std::to_string(_numPlayersWantingRematch) + "/" +
            std::to_string(MultiplayerPlayerInfoManager::GetPlayerCount()) + ")";
  NextGameLabel->SetText(text);
}

// Adds one per event received and redraws just the caption, leaving the rest of the screen alone.
void BattleRoyaleResultScreen::onRematchRequested() {
  ++_numPlayersWantingRematch;
  refreshNextGameButton();
}

void BattleRoyaleResultScreen::Update() {
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  if (battle != nullptr && battle->ShouldShowAutoShutDownMessage() && AutoExitLabel) {
    AutoExitLabel->gameObject()->SetActive(true);
    // While time is left the label is rewritten every frame, rounded to the nearest second: 12.4
    // gives "12s", and 0.3 already gives "0s" although the exit waits for zero.
    const float left = battle->GetTimeLeftToAutoExit();
    if (left > 0.0f) {
      // The sheets keep their texts without the space the key ends in.
      std::string lead = LocalizationManager::GetTranslatedString("Auto-Exit in ");
      if (!lead.empty() && lead.back() != ' ') lead += ' ';
      AutoExitLabel->SetText("(" + lead + std::to_string(static_cast<int>(std::nearbyint(left))) + "s)");
    } else if (!_hasLeft) {
      _hasLeft = true;
      OnMainMenuButtonClicked();
    }
  }
  // Waits until the button is really active in the hierarchy before making it the controller's
  // target, then does so once per showing.
  if (_hasIntroAnimationShowedButtons || !NextGameButton || !NextGameButton->gameObject()->activeInHierarchy()) return;
  _hasIntroAnimationShowedButtons = true;
  if (InputManager* input = InputManager::Instance())
    input->SetControllerSelectTargetDelayed(NextGameButton->gameObject());
}

// Hide does not refresh the cursor, so that is done here, after the screen is gone and spectator
// mode has been entered.
void BattleRoyaleResultScreen::OnSpectateClicked() {
  Hide();
  if (MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance()) spectate->EnterSpectatorMode();
  refreshCursor();
}

// Shared by the menu button, the automatic exit and the next-game path, so a change here affects
// all three.
void BattleRoyaleResultScreen::OnMainMenuButtonClicked() {
  if (SceneTransitionManager* scenes = SceneTransitionManager::Instance()) scenes->DisconnectAndExitToMainMenu();
}

// A private match stays connected and posts a rematch request to everyone; any other case,
// including no manager, leaves for the main menu with a new game asked for.
void BattleRoyaleResultScreen::OnNextGameClicked() {
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  if (battle != nullptr && battle->IsPrivateMatch()) {
    ClientWantsToPlayAgainEvent::Post(engine::net::GlobalTargets::Everyone, engine::net::Delivery::ReliableOrdered);
    // Remembered so that Refresh keeps the button locked; the line below locks it now, without
    // waiting for an event.
    _hasSelectedNextGame = true;
    if (NextGameButton) NextGameButton->SetInteractable(false);
    return;
  }
  // Set before the exit starts. It is a static member, so it does not depend on this screen
  // surviving the scene change.
  MultiplayerMatchmakingManager::ShouldStartBattleRoyaleGameOnLoad = true;
  OnMainMenuButtonClicked();
}
