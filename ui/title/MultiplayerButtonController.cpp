/*
 * Runs the title's multiplayer button: it keeps the button usable or greyed according to the login
 * state, and shows login, ban and warning messages in a popup. There are two login paths. The
 * interactive one starts with a click, locks the canvas and opens the multiplayer menu on success;
 * the silent one starts at launch or on a mobile sign-in and only enables the button. Both share
 * one failure handler and one set of event listeners, which is cleared before new ones are added
 * so that a single login result is handled once.
 */
#include "ui/title/MultiplayerButtonController.h"

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "input/InputManager.h"
#include "online/MultiplayerLoginErrorData.h"
#include "online/MultiplayerLoginManager.h"
#include "online/PlayFabPlayerDataManager.h"
#include "platform/MobileServicesManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedStrings.h"
#include "ui/title/MultiplayerErrorPopupBubble.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/SelectableUI.h"

namespace {

using Click = engine::Delegate<void()>;
using Callback = GlobalEventManager::Callback;
using ErrorCallback = GlobalEventManager::TypedCallback<MultiplayerLoginErrorData>;
using SignInListener = engine::Delegate<void(const MobileSignInStatus&)>;

}  // namespace

void MultiplayerButtonController::Start() {
  if (MultiplayerButton) {
    MultiplayerButton->onClick.AddListener(Click::Bind(this, &MultiplayerButtonController::tryStartMultiplayer));
    // The colour is read before anything can grey the button, because setEnabled(true) restores
    // this value.
    if (auto* image = MultiplayerButton->GetComponent<engine::Image>()) _originalColor = image->color();
  }
  _selectableUiComponent = GetComponent<SelectableUI>();
  if (GameVersionManager::IsSteamBuild()) {
    LogIntoPlayfab();
  } else if (GameVersionManager::IsMobileBuild()) {
    // Subscribed before the state is checked, so a player who signs in later still triggers a
    // silent login.
    subscribeSignIn(true);
    const MobileServicesManager* mobile = MobileServicesManager::Instance();
    const bool signedIn = mobile != nullptr && mobile->IsAuthenticated();
    // LogIntoPlayfab runs only for a signed-in player. If it reports no login yet, its listeners
    // stay in place and the button is greyed until one of them fires.
    if (!signedIn || !LogIntoPlayfab()) setEnabled(false);
  } else if (ErrorPopup) {
    ErrorPopup->Hide();
  }
  if (Sawblade) Sawblade->SetActive(false);
  // Ban or warning data can turn up after the first check, so the message is evaluated again when
  // this event arrives.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->AddEventListener(
        GlobalEvents::PlayfabPlayerBanOrWarningFound,
        Callback::Bind(this, &MultiplayerButtonController::tryShowMultiplayerErrorOrWarningMessage));
}

// Takes back each subscription this object may hold. The delegates are bound to the same object
// and methods as when they were added, which is how the listeners are matched.
void MultiplayerButtonController::OnDestroy() {
  if (MultiplayerButton)
    MultiplayerButton->onClick.RemoveListener(Click::Bind(this, &MultiplayerButtonController::tryStartMultiplayer));
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(
        GlobalEvents::PlayfabPlayerBanOrWarningFound,
        Callback::Bind(this, &MultiplayerButtonController::tryShowMultiplayerErrorOrWarningMessage));
  removeLoginListeners();
  subscribeSignIn(false);
}

// Can be called repeatedly: a request that matches the current state does nothing, so the listener
// is never added twice. The flag changes only when the mobile services manager exists.
void MultiplayerButtonController::subscribeSignIn(bool subscribe) {
  MobileServicesManager* mobile = MobileServicesManager::Instance();
  if (mobile == nullptr || subscribe == _signInSubscribed) return;
  const auto listener =
      SignInListener::Bind(this, &MultiplayerButtonController::MobileServicesManager_OnSignInStatusChanged);
  if (subscribe)
    mobile->OnSignInStatusChanged().AddListener(listener);
  else
    mobile->OnSignInStatusChanged().RemoveListener(listener);
  _signInSubscribed = subscribe;
}

// Starts no login itself. It reads the current login state and, if there is none, waits for the
// result of a login started elsewhere. Returns whether the player is already logged in.
bool MultiplayerButtonController::LogIntoPlayfab() {
  const bool loggedIn = MultiplayerLoginManager::_isLoggedinToPlayfab;
  if (MultiplayerButton) MultiplayerButton->SetInteractable(loggedIn);
  if (loggedIn) {
    if (ErrorPopup) ErrorPopup->Hide();
  } else if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    removeLoginListeners();
    events->AddEventListener(GlobalEvents::PlayfabLoginSuccess,
                             Callback::Bind(this, &MultiplayerButtonController::onPlayfabSilentLoginSuccess));
    events->AddEventListener(GlobalEvents::MultiplayerLoginError,
                             ErrorCallback::Bind(this, &MultiplayerButtonController::onPlayfabLoginFail));
  }
  // Comes after the Hide above, so that a logged-in player with a warning or ban still sees it.
  tryShowMultiplayerErrorOrWarningMessage();
  return loggedIn;
}

// Greys or restores this one button, its selectable component and the popup together. Passing
// false always brings up the not-signed-in message, whatever the reason for disabling.
void MultiplayerButtonController::setEnabled(bool value) {
  if (MultiplayerButton) {
    MultiplayerButton->SetInteractable(value);
    if (auto* image = MultiplayerButton->GetComponent<engine::Image>())
      image->SetColor(value ? _originalColor : engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  }
  if (_selectableUiComponent) _selectableUiComponent->SetEnabled(value);
  if (!ErrorPopup) return;
  if (value)
    ErrorPopup->Hide();
  else
    ErrorPopup->AnimateShowError(LocalizationManager::GetTranslatedString("User not signed in"),
                                 LocalizationManager::GetTranslatedString("You are not signed to your user profile."),
                                 true, false, false);
}

// Locks or frees the whole canvas, unlike setEnabled, which concerns only the button. The sawblade
// is visible exactly while the canvas is locked.
void MultiplayerButtonController::setInteractible(bool value) {
  if (MainCanvasGroup) MainCanvasGroup->SetInteractable(value);
  if (Sawblade) Sawblade->SetActive(!value);
}

void MultiplayerButtonController::tryStartMultiplayer() { StartRoutine(tryStartMultiplayerRoutine()); }

// Locks the canvas for at least MinWaitTime. On console and mobile it stays locked past the end of
// this routine, until a login handler frees it; on other builds the menu opens straight after the
// wait.
engine::Routine MultiplayerButtonController::tryStartMultiplayerRoutine() {
  setInteractible(false);
  if (ErrorPopup) ErrorPopup->TryHideError();
  co_await engine::Wait::Seconds(MinWaitTime);
  if (GameVersionManager::IsConsoleOrMobileBuild()) {
    StartAuthorizeWithPlayfab(true);
  } else {
    setInteractible(true);
    if (TitleScreenReference) TitleScreenReference->OnMultiplayerButtonClicked();
  }
}

// Removes both success handlers and the failure handler, whichever path added them. Without this,
// a leftover interactive handler could open the menu after a silent login.
void MultiplayerButtonController::removeLoginListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess,
                              Callback::Bind(this, &MultiplayerButtonController::onPlayfabLoginSuccess));
  events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess,
                              Callback::Bind(this, &MultiplayerButtonController::onPlayfabSilentLoginSuccess));
  events->RemoveEventListener(GlobalEvents::MultiplayerLoginError,
                              ErrorCallback::Bind(this, &MultiplayerButtonController::onPlayfabLoginFail));
}

void MultiplayerButtonController::StartAuthorizeWithPlayfab(bool tryResolvePrivileges) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Drops the silent handlers that LogIntoPlayfab may have left waiting, so that this login ends
    // in the interactive handler, which opens the menu.
    removeLoginListeners();
    events->AddEventListener(GlobalEvents::PlayfabLoginSuccess,
                             Callback::Bind(this, &MultiplayerButtonController::onPlayfabLoginSuccess));
    // Listeners are in place before the authorization starts, so a result reported during the call
    // itself is not missed.
    events->AddEventListener(GlobalEvents::MultiplayerLoginError,
                             ErrorCallback::Bind(this, &MultiplayerButtonController::onPlayfabLoginFail));
  }
  MultiplayerLoginManager::AuthorizeWithPlayfab(tryResolvePrivileges);
}

// Same sequence as StartAuthorizeWithPlayfab, but success goes to the handler that enables the
// button without opening the menu.
void MultiplayerButtonController::StartSilentAuthorizeWithPlayfab(bool tryResolvePrivileges) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    removeLoginListeners();
    events->AddEventListener(GlobalEvents::PlayfabLoginSuccess,
                             Callback::Bind(this, &MultiplayerButtonController::onPlayfabSilentLoginSuccess));
    events->AddEventListener(GlobalEvents::MultiplayerLoginError,
                             ErrorCallback::Bind(this, &MultiplayerButtonController::onPlayfabLoginFail));
  }
  MultiplayerLoginManager::AuthorizeWithPlayfab(tryResolvePrivileges);
}

void MultiplayerButtonController::MobileServicesManager_OnSignInStatusChanged(const MobileSignInStatus& status) {
  // Only a successful sign-in acts; other status changes leave the button as it is.
  if (status.Success) StartSilentAuthorizeWithPlayfab(true);
}

// End of the interactive path: opens the menu, then lifts the canvas lock set by
// tryStartMultiplayerRoutine and restores the button.
void MultiplayerButtonController::onPlayfabLoginSuccess() {
  engine::Debug::Log("MultiplayerButtonController - playfab login success");
  removeLoginListeners();
  if (TitleScreenReference) TitleScreenReference->OnMultiplayerButtonClicked();
  setInteractible(true);
  if (ErrorPopup) ErrorPopup->Hide();
  setEnabled(true);
}

// Leaves the canvas and the menu alone, since the player did not ask to enter multiplayer.
void MultiplayerButtonController::onPlayfabSilentLoginSuccess() {
  removeLoginListeners();
  if (MultiplayerButton) MultiplayerButton->SetInteractable(MultiplayerLoginManager::_isLoggedinToPlayfab);
  if (ErrorPopup) ErrorPopup->Hide();
  setEnabled(true);
}

// Serves both paths. The error's own title and description go only to the log; the popup shows the
// general message from setEnabled(false).
void MultiplayerButtonController::onPlayfabLoginFail(MultiplayerLoginErrorData error) {
  engine::Debug::Log("MultiplayerButtonController - playfab login error: " + error.errorTitle + " - " +
                     error.errorDescription);
  removeLoginListeners();
  // Frees the canvas in case the interactive path had locked it, so the rest of the title works
  // while the button itself is disabled below.
  setInteractible(true);
  if (GameVersionManager::IsConsoleOrMobileBuild()) {
    if (InputManager* input = InputManager::Instance(); input != nullptr && MultiplayerButton)
      input->SetControllerSelectTarget(MultiplayerButton->gameObject());
    // From here on, a change of sign-in status no longer starts a silent login.
    subscribeSignIn(false);
  }
  setEnabled(false);
}

// Picks one message by priority: the specific ban or warning text, then the generic ban text, then
// the connection problem for a player who is not logged in. If none applies, the popup is left
// untouched.
void MultiplayerButtonController::tryShowMultiplayerErrorOrWarningMessage() {
  if (!ErrorPopup) return;
  const bool banned = MultiplayerLoginManager::_isBanned;
  if (const std::optional<BanOrWarningMessage>& m = PlayFabPlayerDataManager::_banOrWarningMessage) {
    // A stored message that is not a warning is shown only while the player is actually banned.
    if (!banned && !m->IsWarning) return;
    // A warning with a day limit is marked as seen on its first showing and keeps appearing until
    // the limit has passed. With NumDays at 3 it still shows after exactly 3 days but not after
    // 3.5. A negative NumDays means no limit, and nothing is marked.
    if (m->IsWarning && m->NumDays >= 0) {
      SettingsManager* settings = SettingsManager::Instance();
      if (settings != nullptr) {
        if (settings->HasSeenMultiplayerWarningMessage(m->MessageID)) {
          if (settings->GetDaysSinceSeenMultiplayerWarningMessage() > static_cast<double>(m->NumDays)) return;
        } else {
          settings->MarkMultiplayerWarningSeen(m->MessageID);
        }
      }
    }
    ErrorPopup->AnimateShowError(m->GetTranslatedTitle(), m->GetTranslatedBanMessage(), false, m->ShouldShowRules(),
                                 m->IsWarning);
    // A specific message replaces the generic texts below, so only one popup is raised.
    return;
  }
  if (banned) {
    ErrorPopup->AnimateShowError(LocalizationManager::GetTranslatedString("Banned from Multiplayer!"),
                                 LocalizationManager::GetTranslatedString("bannedMessageGeneric"), false, false, false);
  } else if (!MultiplayerLoginManager::_isLoggedinToPlayfab) {
    ErrorPopup->AnimateShowError(LocalizedStrings::CONNECTION_PROBLEM(), LocalizedStrings::USER_NOT_LOGGED_IN(), false,
                                 false, false);
  }
}
