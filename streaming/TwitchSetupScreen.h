#pragma once
// The streamer-mode setup screen from the title's streamer card: the login
// page while the chat is not connected, else the settings page, where the
// streamer sets the audience rules, the coin rates and the audience robots
// a round, and starts the
// streamer game. Leaving by the exit button (or the back key) logs out and
// gives the title's single-player cards back.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class TwitchEnemiesPerRoundSlider;
class TwitchLoginScreen;
class WebLinkButton;

class TwitchSetupScreen : public engine::Behaviour {
 public:
  engine::Ref<TwitchLoginScreen> LoginScreen;
  engine::Ref<engine::GameObject> GameSetupScreen;
  engine::Ref<engine::Text> UsernameLabel;
  engine::Ref<engine::Text> SubscribersGuaranteedPercentageLabel;
  engine::Ref<engine::Slider> SubscribersGuaranteedSelectionSlider;
  engine::Ref<engine::Toggle> AudienceVotesOnUpgradesToggle;
  engine::Ref<engine::Toggle> ModsCanAdminToggle;
  engine::Ref<engine::Toggle> EliteBotsCostBitsToggle;
  engine::Ref<engine::Text> NewViewerStartingCoinsLabel;
  engine::Ref<engine::Slider> NewViewerStartingCoinsSlider;
  engine::Ref<engine::Text> CoinsEarnedPerMinuteLabel;
  engine::Ref<engine::Slider> CoinsEarnedPerMinuteSlider;
  engine::Ref<WebLinkButton> ActivateOverlayButton;
  engine::Ref<TwitchEnemiesPerRoundSlider> EnemiesPerRoundSlider;

  // The screen as the title screen holds it (hidden), its look from data/ui/twitch_setup.json.
  static TwitchSetupScreen* Create(engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  // Logs out of the chat and shows the single-player cards again.
  void OnExitButtonClicked();
  void OnLogOutButtonClicked();
  void OnStartGameClicked();
  void OnEnemyConfigButtonClicked();
  // Shows the settings page.
  void OnLoginSuccess() { showSetupScreen(); }

  void OnAudienceVotesOnUpgradesToggled(bool on);
  void OnModsCanAdminToggled(bool on);
  void OnEliteBotsCostBitsToggled(bool on);
  void OnSubscribersGuaranteedSelectionChanged(float value);
  void OnNewViewerStartingCoinsChanged(float value);
  void OnCoinsEarnedPerMinuteChanged(float value);

  bool IsSettingsPageShown() const { return GameSetupScreen && GameSetupScreen->activeSelf(); }

 private:
  void showSetupScreen();
  // Writes are held back just after the page shows, while its controls are being set.
  bool mayWriteSettings() const;

  float _setupScreenEnterTime = -1.0f;
};
