#include "modes/BattleRoyaleCustomGameSettingsPanel.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "input/InputManager.h"
#include "modes/BattleRoyaleCustomGameManager.h"
#include "modes/BattleRoyaleManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

using Plain = engine::Delegate<void()>;

BattleRoyaleCustomGameSettingsPanel* BattleRoyaleCustomGameSettingsPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Panel("BattleRoyaleSettingsPanel", parent)->rectTransform();
  rect->gameObject()->SetActive(false);
  engine::Toggle* standard = UIFactory::MakeToggle("UseStandardLevelsToggle", rect);
  standard->SetIsOn(true);
  UIFactory::Label("UseStandardLevelsLabel", rect, LocalizationManager::GetTranslatedString("Standard levels"));
  engine::RectTransform* workshop = UIFactory::Rect("WorkshopItemContainer", rect);
  engine::Button* start =
      UIFactory::MakeButton("StartGameButton", rect, LocalizationManager::GetTranslatedString("Start"));
  engine::Text* connecting = UIFactory::Label("ConnectingGraphic", rect, "...");
  BattleRoyaleCustomGameSettingsPanel* panel =
      UIFactory::Make<BattleRoyaleCustomGameSettingsPanel>(rect, [&](BattleRoyaleCustomGameSettingsPanel& p) {
        p.UseStandardLevelsToggle = standard;
        p.WorkshopItemContainer = workshop;
        p.StartGameButton = start;
        p.ConnectingGraphic = connecting->gameObject();
      });
  start->onClick.AddListener(Plain::Bind(panel, &BattleRoyaleCustomGameSettingsPanel::OnStartGameClicked));
  return panel;
}

void BattleRoyaleCustomGameSettingsPanel::Show() {
  gameObject()->SetActive(true);
  if (StartGameButton) StartGameButton->gameObject()->SetActive(false);
  if (ConnectingGraphic) ConnectingGraphic->SetActive(true);
  _startShown = false;
  GlobalEventManager* events = GlobalEventManager::Instance();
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
  if (!MultiplayerMatchmakingManager::IsConnected() || BattleRoyaleManager::Instance() == nullptr) return;
  if (StartGameButton) {
    StartGameButton->gameObject()->SetActive(true);
    if (!_startShown)
      if (InputManager* input = InputManager::Instance())
        input->SetControllerSelectTarget(StartGameButton->gameObject());
  }
  _startShown = true;
  if (ConnectingGraphic) ConnectingGraphic->SetActive(false);
}

void BattleRoyaleCustomGameSettingsPanel::OnStartGameClicked() {
  Hide();
  if (BattleRoyaleCustomGameManager* custom = BattleRoyaleCustomGameManager::Instance())
    custom->StartPrivateGame({}, !UseStandardLevelsToggle || UseStandardLevelsToggle->isOn());
}
