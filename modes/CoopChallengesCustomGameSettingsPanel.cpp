#include "modes/CoopChallengesCustomGameSettingsPanel.h"

#include "modes/ArenaCoopManager.h"
#include "modes/CoopCustomGameManager.h"
#include "modes/CoopSettingsPanelParts.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/UIFactory.h"

CoopChallengesCustomGameSettingsPanel* CoopChallengesCustomGameSettingsPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Panel("CoopChallengeSettingsPanel", parent)->rectTransform();
  rect->gameObject()->SetActive(false);
  coopsettingspanel::Label("Title", "Co-op challenge settings", rect);
  engine::Toggle* friendlyFire = coopsettingspanel::FriendlyFireToggle(rect);
  engine::Button* start = coopsettingspanel::StartGameButton(rect);
  engine::GameObject* connecting = coopsettingspanel::ConnectingGraphic(rect);
  UIFactory::ApplyLayout(*rect, "coop_challenge_settings_panel");
  auto* panel = UIFactory::Make<CoopChallengesCustomGameSettingsPanel>(rect, [&](auto& p) {
    p.FriendlyFireToggle = friendlyFire;
    p.StartGameButton = start;
    p.ConnectingGraphic = connecting;
  });
  start->onClick.AddListener(
      engine::Delegate<void()>::Bind(panel, &CoopChallengesCustomGameSettingsPanel::OnStartGameClicked));
  return panel;
}

void CoopChallengesCustomGameSettingsPanel::Show() {
  gameObject()->SetActive(true);
  const SettingsManager* settings = SettingsManager::Instance();
  if (FriendlyFireToggle)
    FriendlyFireToggle->SetIsOn(settings != nullptr && settings->GetCustomCoopChallengesUseFriendlyFire());
  coopsettingspanel::WaitForMatch(StartGameButton.get(), ConnectingGraphic.get());
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

void CoopChallengesCustomGameSettingsPanel::OnStartGameClicked() {
  // Only friendly fire: the server plays the challenge with its own tier and start skill points.
  CoopCustomGameSettings settings;
  settings.FriendlyFire = FriendlyFireToggle && FriendlyFireToggle->isOn();
  if (SettingsManager* stored = SettingsManager::Instance())
    stored->SetCustomCoopChallengesUseFriendlyFire(settings.FriendlyFire);
  // Without a connection the panel stays open, so the host can try again.
  if (!CoopCustomGameManager::SendCustomizationToServer(settings)) return;
  Hide();
  coopsettingspanel::ResetInviteCodeSelection();
}

void CoopChallengesCustomGameSettingsPanel::Update() {
  coopsettingspanel::ShowStartButtonWhenMatchIsReady(StartGameButton.get(), ConnectingGraphic.get(),
                                                     ArenaCoopManager::Instance() != nullptr);
}
