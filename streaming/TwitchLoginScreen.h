#pragma once
// The streamer's login page: the Twitch login name and chat token, a
// save-login toggle, the login button with its spinner, and the failure
// headline and tip. Return or keypad Enter logs in and Tab moves between the
// two fields. A remembered name lives in the player preferences, a
// remembered token only in the owner-only credential store.

#include "core/util/TweenHash.h"
#include "core/util/TweenMover.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class TwitchSetupScreen;
struct TwitchLoginFailureReason;

class TwitchLoginScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> UsernameInput;
  engine::Ref<engine::InputField> AuthTokenInput;
  engine::Ref<TweenMover> LoginFailedMessage;
  engine::Ref<engine::GameObject> LoginFailedExplanation;
  TweenHash FailedMessageHash;
  engine::Ref<engine::Toggle> SaveLoginToggle;
  float FailedMessageStartScale = 3.0f;
  engine::Ref<engine::GameObject> LoadingSpinner;
  engine::Ref<engine::GameObject> LoginButton;
  engine::Ref<TwitchSetupScreen> SetupScreen;

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  void OnLoginClicked();

  // The failure texts as shown.
  std::string FailureHeadline() const;
  std::string FailureTip() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void onLoginSuccess();
  void onLoginFailed(TwitchLoginFailureReason reason);
  void showFailure(const std::string& shortExplanation, const std::string& longerTip);
  void setWaiting(bool waiting);
  void listen(bool add);

  bool _hasSubscribedToEvents = false;
};
