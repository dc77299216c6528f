/*
 * Holds the duel HUD together and switches its parts according to the match progress. Show
 * activates the HUD and subscribes Refresh to the events that can change the picture. Refresh then
 * reads the progress from the duel manager and sets the waiting label, status panel and result
 * screen anew, so it can be called at any time and in any number. Update adds the one input that
 * comes without an event, the status action. The listeners outlast Hide and are removed only in
 * OnDestroy.
 */
#include "modes/Multiplayer1v1UI.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/net/NetSession.h"
#include "input/ControllerInputHandler.h"
#include "input/PlayerInputController.h"
#include "modes/GameFlow1v1Manager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Show and OnDestroy both walk this list, so an event added here is subscribed and removed without
// further changes.
constexpr const char* RefreshEvents[] = {GlobalEvents::Multiplayer1v1GameProgressUpdated,
                                         GlobalEvents::MultiplayerUpgradeConfirmationChanged,
                                         GlobalEvents::MultiplayerUpgradeScreenOpened};
constexpr int StatusAction = PlayerInputController::InputMapCustomActions::ActionID_PlayerStatPanel;

// A single player's game also runs as a server but has a screen, so it is excluded.
bool isDedicatedServer() { return engine::net::Network::IsServer() && !engine::net::Network::IsSinglePlayer(); }

}  // namespace

// The result screen and the panel build themselves under this root. The waiting label and the
// panel are switched off after the layout is applied, and the result screen comes out of its own
// Create inactive, so it is Refresh that first shows any of the three.
Multiplayer1v1UI* Multiplayer1v1UI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("Multiplayer1v1UI", parent);
  engine::Text* waiting = UIFactory::Label("WaitingOnOpponentLabel", root, "Waiting for an opponent...");
  waiting->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "Waiting for an opponent...";
  engine::Text* countdown = UIFactory::Label("UpgradeCountdownLabel", root);
  auto* countdownLabel = countdown->gameObject()->AddComponent<MultiplayerUpgradeCountdownLabel>();
  countdownLabel->Label = countdown;
  PlayerStatusPanel1v1* panel = PlayerStatusPanel1v1::Create(root);
  Multiplayer1v1ResultScreen* result = Multiplayer1v1ResultScreen::Create(root);
  UIFactory::ApplyLayout(*root, "duel_hud");
  waiting->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(false);
  return UIFactory::Make<Multiplayer1v1UI>(root, [&](Multiplayer1v1UI& hud) {
    hud.WaitingOnOpponentLabel = waiting->gameObject();
    hud.WinUI = result;
    hud.PlayerStatsPanel = panel;
    hud.UpgradeCountdownLabel = countdownLabel;
  });
}

void Multiplayer1v1UI::Show() {
  gameObject()->SetActive(true);
  // Listeners are added once, however often the HUD is shown. If the event manager does not exist
  // yet, the flag stays false and the next Show tries again.
  if (!_hasAddedEventListeners)
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      _hasAddedEventListeners = true;
      for (const char* name : RefreshEvents)
        events->AddEventListener(name, GlobalEventManager::Callback::Bind(this, &Multiplayer1v1UI::Refresh));
    }
  // Catches up with progress made before the listeners were in place.
  Refresh();
}

void Multiplayer1v1UI::Hide() {
  gameObject()->SetActive(false);
  if (WaitingOnOpponentLabel) WaitingOnOpponentLabel->SetActive(false);
  // The screen and the panel are hidden through their own SetVisible, not just by the inactive
  // root, so that they drop their own listeners too.
  if (WinUI) WinUI->SetVisible(false);
  if (PlayerStatsPanel) PlayerStatsPanel->SetVisible(false);
}

void Multiplayer1v1UI::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    for (const char* name : RefreshEvents)
      events->RemoveEventListener(name, GlobalEventManager::Callback::Bind(this, &Multiplayer1v1UI::Refresh));
  _hasAddedEventListeners = false;
}

void Multiplayer1v1UI::Refresh() {
  if (isDedicatedServer()) return;
  const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
  // Progress is read only once the duel has its state. Until then it falls back to NotStarted,
  // which is why the waiting label must also test attached: otherwise it would show with no duel
  // at all.
  const bool attached = duel != nullptr && duel->state != nullptr;
  const MatchProgress1v1 progress = attached ? duel->GetProgress() : MatchProgress1v1::NotStarted;
  if (WaitingOnOpponentLabel) WaitingOnOpponentLabel->SetActive(attached && progress == MatchProgress1v1::NotStarted);
  if (PlayerStatsPanel) PlayerStatsPanel->RefreshShouldBeVisible();
  if (WinUI) WinUI->SetVisible(attached && progress == MatchProgress1v1::MatchSettled);
  // The flag is not reset, so this happens once in the HUD's life, at whichever of the two phases
  // is seen first.
  if (!_hasShownInitialPlayerStatus && attached &&
      (progress == MatchProgress1v1::Fighting || progress == MatchProgress1v1::SelectingUpgrades)) {
    _hasShownInitialPlayerStatus = true;
    if (PlayerStatsPanel) PlayerStatsPanel->ShowForGameIntro();
  }
  // Comes last because ShouldEnableMouseCursor answers from the result screen's active state,
  // which was set just above.
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->RefreshCursorEnabled();
}

// Both the press and the release ask the panel to decide again; the panel itself checks whether
// the action is held. Reacting to the two edges avoids a refresh in every frame.
void Multiplayer1v1UI::Update() {
  if (GameUIRoot::IsUpgradeOrEscapeMenuEnabled() || engine::net::Network::IsServer()) return;
  if (PlayerStatsPanel && (ControllerInputHandler::GetButtonDown(0, StatusAction, StatusAction) ||
                           ControllerInputHandler::GetButtonUp(0, StatusAction, StatusAction)))
    PlayerStatsPanel->RefreshShouldBeVisible();
}
