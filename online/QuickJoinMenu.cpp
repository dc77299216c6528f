#include "online/QuickJoinMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

QuickJoinMenu* QuickJoinMenu::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("QuickJoinMenu", parent);
  engine::Button* join = UIFactory::MakeButton("JoinButton", root);
  engine::Image* spinner = UIFactory::Panel("Spinner", root);
  engine::Text* results = UIFactory::Label("ResultsLabel", root);
  UIFactory::ApplyLayout(*root, "quick_join");
  QuickJoinMenu* menu = UIFactory::Make<QuickJoinMenu>(root, [&](QuickJoinMenu& m) {
    m.JoinButton = join->gameObject();
    m.Spinner = spinner->gameObject();
    m.ResultsLabel = results;
    m.AcceptableGameModes = {GameMode::MultiplayerDuel, GameMode::BattleRoyale, GameMode::EndlessCoop};
  });
  join->onClick.AddListener(engine::Delegate<void()>::Bind(menu, &QuickJoinMenu::OnJoinButtonClicked));
  return menu;
}

void QuickJoinMenu::OnEnable() {
  if (Spinner) Spinner->SetActive(false);
  if (JoinButton) JoinButton->SetActive(true);
  if (ResultsLabel) ResultsLabel->SetText(LocalizationManager::GetTranslatedString("Find players quickly!"));
}

void QuickJoinMenu::OnJoinButtonClicked() {
  if (JoinButton) JoinButton->SetActive(false);
  if (Spinner) Spinner->SetActive(true);
  GameRequest request;
  request.GameType = GameRequestType::RandomAnyQuickMatch;
  MultiplayerMatchmakingManager::FindAndJoinMatch(request);
}

void QuickJoinMenu::OnDisable() {
  if (!isSearchingMatchmaking20) return;
  MultiplayerMatchmakingManager::matchmaking20Quick.StopSearching(false);
  isSearchingMatchmaking20 = false;
}
