/*
 * Carries a login from the typed fields to its result. Show fills the page from the stored values
 * and subscribes to the two login events; OnLoginClicked checks the fields, records the save
 * choice and hands name and token to TwitchManager. The answer comes back as an event: success
 * stores the login if the toggle is on and passes control to the setup screen, failure shows a
 * headline and a tip. Both results end the waiting state, in which the spinner replaces the login
 * button.
 */
#include "streaming/TwitchLoginScreen.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/CredentialStore.h"
#include "engine/Preferences.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "input/InputManager.h"
#include "streaming/TwitchManager.h"
#include "streaming/TwitchSetupScreen.h"
#include "ui/widgets/UIFactory.h"

namespace {

constexpr const char* UsernameKey = "username";
constexpr const char* AuthTokenKey = "authToken";
constexpr const char* DoNotSaveLoginKey = "doNotSaveLogin";

void setActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

// Adds or removes both listeners in one body, so the two directions cannot drift apart. The
// callbacks are bound anew on each call, so removal depends on the same object and method being
// bound as when they were added.
void TwitchLoginScreen::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto success = GlobalEventManager::Callback::Bind(this, &TwitchLoginScreen::onLoginSuccess);
  const auto failed =
      GlobalEventManager::TypedCallback<TwitchLoginFailureReason>::Bind(this, &TwitchLoginScreen::onLoginFailed);
  if (add) {
    events->AddEventListener(GlobalEvents::TwitchLoginSuccess, success);
    events->AddEventListener<TwitchLoginFailureReason>(GlobalEvents::TwitchLoginFailed, failed);
  } else {
    events->RemoveEventListener(GlobalEvents::TwitchLoginSuccess, success);
    events->RemoveEventListener<TwitchLoginFailureReason>(GlobalEvents::TwitchLoginFailed, failed);
  }
}

void TwitchLoginScreen::Show() {
  gameObject()->SetActive(true);
  if (LoginFailedMessage) setActive(LoginFailedMessage->gameObject(), false);
  setActive(LoginFailedExplanation.get(), false);
  setActive(LoadingSpinner.get(), false);
  setActive(LoginButton.get(), true);
  const std::string name = engine::Preferences::GetString(UsernameKey);
  // Filling the fields from storage is not a user edit, so it raises no change event.
  if (UsernameInput) UsernameInput->SetTextWithoutNotify(name);
  if (AuthTokenInput) AuthTokenInput->SetTextWithoutNotify(engine::CredentialStore::Get(AuthTokenKey).value_or(""));
  if (name.empty() && UsernameInput) UsernameInput->ActivateInputField();
  // The stored flag is negative: 1 means do not save, and any other value turns the toggle on.
  if (SaveLoginToggle) SaveLoginToggle->SetIsOnWithoutNotify(engine::Preferences::GetInt(DoNotSaveLoginKey) != 1);
  // Show runs again after a log-out. Without this flag each pass would add the listeners once more
  // and one result would be handled several times.
  if (!_hasSubscribedToEvents) {
    listen(true);
    _hasSubscribedToEvents = true;
  }
}

void TwitchLoginScreen::OnDestroy() {
  if (_hasSubscribedToEvents) listen(false);
  _hasSubscribedToEvents = false;
}

void TwitchLoginScreen::Update() {
  const InputManager* input = InputManager::Instance();
  // Keys are ignored while the cursor is disabled. A missing input manager counts as an enabled
  // cursor.
  if (input != nullptr && !input->IsCursorEnabled()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Return) || engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter)) {
    OnLoginClicked();
    return;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Tab) && UsernameInput && AuthTokenInput) {
    if (UsernameInput->isFocused()) {
      UsernameInput->DeactivateInputField();
      AuthTokenInput->ActivateInputField();
    } else if (AuthTokenInput->isFocused()) {
      AuthTokenInput->DeactivateInputField();
      UsernameInput->ActivateInputField();
    }
  }
}

void TwitchLoginScreen::OnLoginClicked() {
  const std::string name = UsernameInput ? UsernameInput->text() : std::string();
  const std::string token = AuthTokenInput ? AuthTokenInput->text() : std::string();
  if (name.empty()) return showFailure("INVALID USERNAME", "Your username field is empty.");
  if (token.empty()) return showFailure("INVALID AUTH TOKEN", "Your auth token field is empty.");
  const bool saveLogin = !SaveLoginToggle || SaveLoginToggle->isOn();
  engine::Preferences::SetInt(DoNotSaveLoginKey, saveLogin ? 0 : 1);
  // Unticking the toggle forgets the stored login at once, even if this attempt then fails.
  // Storing a login waits for onLoginSuccess.
  if (!saveLogin) {
    engine::Preferences::DeleteKey(UsernameKey);
    engine::CredentialStore::Erase(AuthTokenKey);
  }
  engine::Preferences::Save();
  // The waiting state comes before LogIn, which may dispatch a failure before it returns. In the
  // opposite order the spinner could stay on after that failure.
  setWaiting(true);
  if (LoginFailedMessage) setActive(LoginFailedMessage->gameObject(), false);
  setActive(LoginFailedExplanation.get(), false);
  if (TwitchManager* twitch = TwitchManager::Instance()) {
    twitch->LogIn(name, token);
  } else {
    showFailure("CONNECTION ERROR", "");
  }
}

void TwitchLoginScreen::setWaiting(bool waiting) {
  setActive(LoadingSpinner.get(), waiting);
  setActive(LoginButton.get(), !waiting);
}

void TwitchLoginScreen::onLoginSuccess() {
  // With the toggle on, nothing is stored until the login succeeds, so a failed attempt leaves the
  // remembered login as it was. A missing toggle counts as on, as in OnLoginClicked.
  if (!SaveLoginToggle || SaveLoginToggle->isOn()) {
    if (UsernameInput) engine::Preferences::SetString(UsernameKey, UsernameInput->text());
    engine::Preferences::Save();
    if (AuthTokenInput) engine::CredentialStore::Set(AuthTokenKey, AuthTokenInput->text());
  }
  setWaiting(false);
  if (SetupScreen) SetupScreen->OnLoginSuccess();
}

void TwitchLoginScreen::onLoginFailed(TwitchLoginFailureReason reason) {
  showFailure(reason.ShortExplanation, reason.LongerTip);
}

void TwitchLoginScreen::showFailure(const std::string& shortExplanation, const std::string& longerTip) {
  if (LoginFailedMessage) {
    engine::GameObject* headline = LoginFailedMessage->gameObject();
    headline->SetActive(true);
    if (engine::Text* label = UIFactory::FindLabel(headline)) label->SetText(shortExplanation);
    // The headline starts at the larger scale and shrinks to 1, so a repeated failure is visible
    // even when its text is the same.
    headline->transform()->SetLocalScale({FailedMessageStartScale, FailedMessageStartScale, FailedMessageStartScale});
    LoginFailedMessage->ScaleTo({1.0f, 1.0f, 1.0f}, FailedMessageHash);
  }
  if (LoginFailedExplanation) {
    LoginFailedExplanation->SetActive(true);
    if (engine::Text* label = UIFactory::FindLabel(LoginFailedExplanation.get())) label->SetText(longerTip);
  }
  setWaiting(false);
}

std::string TwitchLoginScreen::FailureHeadline() const {
  // A hidden headline keeps its old text, so only an active one is reported; otherwise the result
  // is empty.
  if (!LoginFailedMessage || !LoginFailedMessage->gameObject()->activeSelf()) return {};
  const engine::Text* label = UIFactory::FindLabel(LoginFailedMessage->gameObject());
  return label != nullptr ? label->text() : std::string();
}

std::string TwitchLoginScreen::FailureTip() const {
  if (!LoginFailedExplanation || !LoginFailedExplanation->activeSelf()) return {};
  const engine::Text* label = UIFactory::FindLabel(LoginFailedExplanation.get());
  return label != nullptr ? label->text() : std::string();
}
