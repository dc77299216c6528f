/*
 * Drives the title and setup screens through their own click handlers and input fields, and
 * neither blocks nor keeps state, so a caller repeats a step from its frame loop and measures the
 * waiting time itself.
 */
#include "StreamerSetupSteps.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "streaming/TwitchLoginScreen.h"
#include "streaming/TwitchSetupScreen.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {

bool OpenStreamerCard(TitleScreenUI& title) {
  title.OnPlaySingleplayerButtonClicked();
  GameModeCardButton* card = nullptr;
  for (const auto& button : title.SingleplayerModeSelectScreen->Buttons())
    if (button && button->Data().NameOfMode == "Twitch mode") card = button.get();
  if (card == nullptr) return false;
  card->OnPointerDown();
  return true;
}

bool LogInAsStreamer(TwitchSetupScreen& setup) {
  // Returning before a field is touched lets the caller simply try again on the next frame.
  if (!setup.gameObject()->activeSelf() || !setup.LoginScreen) return false;
  TwitchLoginScreen* login = setup.LoginScreen.get();
  login->UsernameInput->SetText(kStreamerLoginName);
  login->AuthTokenInput->SetText(kStreamerChatToken);
  login->SaveLoginToggle->SetIsOn(false);
  login->OnLoginClicked();
  return true;
}

StreamerLoginState StreamerLoginProgress(const TwitchSetupScreen& setup, float waited, std::string& why) {
  // The headline is tested before the clock, so a refusal is reported at once; while the answer is
  // Waiting, why stays untouched.
  if (setup.LoginScreen && !setup.LoginScreen->FailureHeadline().empty()) {
    why = "the login failed: " + setup.LoginScreen->FailureHeadline();
    return StreamerLoginState::Failed;
  }
  if (setup.IsSettingsPageShown()) return StreamerLoginState::SettingsShown;
  if (waited <= 30.0f) return StreamerLoginState::Waiting;
  why = "no settings page";
  return StreamerLoginState::Failed;
}

}  // namespace vornak::headless
