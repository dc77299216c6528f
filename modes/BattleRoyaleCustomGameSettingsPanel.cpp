/*
 * Builds and runs the host's settings panel, from a hidden start button to the launch of the
 * private game. Create assembles the widgets and hands them to the component; Show resets the
 * panel to its connecting look, and Update swaps that for the start button once the connection and
 * the match manager are there. The click handler passes the toggle's value to the custom game
 * manager. _startShown marks the first ready update after a Show.
 */
#include "modes/BattleRoyaleCustomGameSettingsPanel.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "input/InputManager.h"
#include "modes/BattleRoyaleCustomGameManager.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/CoopSettingsPanelParts.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "ui/widgets/UIFactory.h"

using Plain = engine::Delegate<void()>;

BattleRoyaleCustomGameSettingsPanel* BattleRoyaleCustomGameSettingsPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Panel("BattleRoyaleSettingsPanel", parent)->rectTransform();
  // Switched off before the component is added, and left so until Show.
  rect->gameObject()->SetActive(false);
  coopsettingspanel::Label("Title", "Last bot standing settings", rect);
  engine::Toggle* standard =
      UIFactory::MakeToggle("Toggle", coopsettingspanel::Row("UseStandardLevels", "Include standard levels", rect));
  standard->SetIsOn(true);
  engine::RectTransform* workshop = UIFactory::Rect("WorkshopItemContainer", rect);
  engine::Button* start = coopsettingspanel::StartGameButton(rect);
  engine::GameObject* connecting = coopsettingspanel::ConnectingGraphic(rect);
  UIFactory::ApplyLayout(*rect, "battle_royale_settings_panel");
  BattleRoyaleCustomGameSettingsPanel* panel =
      UIFactory::Make<BattleRoyaleCustomGameSettingsPanel>(rect, [&](BattleRoyaleCustomGameSettingsPanel& p) {
        p.WorkshopItemDisplayTemplate = BattleRoyaleWorkshopLevelDisplay::MakeTemplate();
        p.UseStandardLevelsToggle = standard;
        p.WorkshopItemContainer = workshop;
        p.StartGameButton = start;
        p.ConnectingGraphic = connecting;
      });
  // Bound after Make, since the listener needs the finished component as its target.
  start->onClick.AddListener(Plain::Bind(panel, &BattleRoyaleCustomGameSettingsPanel::OnStartGameClicked));
  return panel;
}

void BattleRoyaleCustomGameSettingsPanel::Show() {
  gameObject()->SetActive(true);
  if (StartGameButton) StartGameButton->gameObject()->SetActive(false);
  if (ConnectingGraphic) ConnectingGraphic->SetActive(true);
  // Cleared on each Show, so that a reopened panel directs the controller to the start button
  // again.
  _startShown = false;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The panel can be shown many times; the flag keeps it to one registration, which lasts through
  // Hide until OnDestroy.
  if (events == nullptr || _isListening) return;
  _isListening = true;
  events->AddEventListener(GlobalEvents::BattleRoyaleWorkshopItemsRefreshed,
                           Plain::Bind(this, &BattleRoyaleCustomGameSettingsPanel::onWorkshopItemsRefreshed));
}

void BattleRoyaleCustomGameSettingsPanel::OnEnable() {
  if (inviteCode) inviteCode->SetActive(true);
}

void BattleRoyaleCustomGameSettingsPanel::Hide() {
  if (inviteCode) inviteCode->SetActive(false);
  gameObject()->SetActive(false);
}

void BattleRoyaleCustomGameSettingsPanel::OnDestroy() {
  if (!_isListening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::BattleRoyaleWorkshopItemsRefreshed,
                                Plain::Bind(this, &BattleRoyaleCustomGameSettingsPanel::onWorkshopItemsRefreshed));
  _isListening = false;
}

void BattleRoyaleCustomGameSettingsPanel::Update() {
  // Until both conditions hold, the panel keeps the connecting look that Show gave it.
  if (!MultiplayerMatchmakingManager::IsConnected() || BattleRoyaleManager::Instance() == nullptr) return;
  if (StartGameButton) {
    StartGameButton->gameObject()->SetActive(true);
    // The controller target is set at the first ready update only. Setting it on every update
    // would pull the selection back to the button whenever the player moved to the toggle.
    if (!_startShown)
      if (InputManager* input = InputManager::Instance())
        input->SetControllerSelectTarget(StartGameButton->gameObject());
  }
  _startShown = true;
  if (ConnectingGraphic) ConnectingGraphic->SetActive(false);
}

void BattleRoyaleCustomGameSettingsPanel::OnStartGameClicked() {
  Hide();
  // No workshop levels are passed. A missing toggle counts as switched on, so the game then still
  // has the standard levels to play.
  if (BattleRoyaleCustomGameManager* custom = BattleRoyaleCustomGameManager::Instance())
    custom->StartPrivateGame({}, !UseStandardLevelsToggle || UseStandardLevelsToggle->isOn());
}
