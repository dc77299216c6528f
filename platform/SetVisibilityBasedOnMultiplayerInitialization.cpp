/*
 * Switches an object's visibility on the outcome of the online login. Start subscribes and then
 * applies the present state; the success event runs refresh directly, and the failure event runs
 * it before filling in the error label. ShouldShow is worked out afresh each time, so the only
 * state kept here is whether the listeners are registered.
 */
#include "platform/SetVisibilityBasedOnMultiplayerInitialization.h"

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/StringUtils.h"
#include "engine/core/GameObject.h"
#include "online/MultiplayerLoginManager.h"
#include "platform/MobileServicesManager.h"
#include "services/playfab/PlayFabClientAPI.h"

namespace {
using Callback = GlobalEventManager::Callback;
}

bool SetVisibilityBasedOnMultiplayerInitialization::ShouldShow() const {
  // Phone builds answer from the games service alone and ignore ShowWhenInitialized.
  if (GameVersionManager::IsMobileBuild()) return MobileServicesManager::Implementation().IsAuthenticated();
  // The flag is compared with the login state: with the flag off and nobody logged in, false
  // equals false and the object shows.
  return ShowWhenInitialized == MultiplayerLoginManager::IsLoggedIntoPlayfab();
}

std::string SetVisibilityBasedOnMultiplayerInitialization::ErrorCodeInWords(int code) {
  using services::PlayFabErrorCode;
  const char* name = nullptr;
  // There is no default case: a code that matches none leaves name null and comes back as digits.
  // "ServiceUnavailable" comes back as "Service Unavailable".
  switch (static_cast<PlayFabErrorCode>(code)) {
    case PlayFabErrorCode::Unknown: name = "Unknown"; break;
    case PlayFabErrorCode::InvalidParams: name = "InvalidParams"; break;
    case PlayFabErrorCode::AccountNotFound: name = "AccountNotFound"; break;
    case PlayFabErrorCode::AccountBanned: name = "AccountBanned"; break;
    case PlayFabErrorCode::NotAuthenticated: name = "NotAuthenticated"; break;
    case PlayFabErrorCode::ServiceUnavailable: name = "ServiceUnavailable"; break;
    case PlayFabErrorCode::APIClientRequestRateLimitExceeded: name = "APIClientRequestRateLimitExceeded"; break;
  }
  return name != nullptr ? StringUtils::AddSpacesToCamelCasedString(name) : std::to_string(code);
}

void SetVisibilityBasedOnMultiplayerInitialization::Start() {
  listen(true);
  refresh();
}

void SetVisibilityBasedOnMultiplayerInitialization::OnDestroy() { listen(false); }

void SetVisibilityBasedOnMultiplayerInitialization::refresh() {
  // The object passes through inactive even when it ends up active, so one that stays visible is
  // still switched off and on again.
  gameObject()->SetActive(false);
  gameObject()->SetActive(ShouldShow());
}

void SetVisibilityBasedOnMultiplayerInitialization::onLoginFail() {
  // Must come first, because the next test reads the visibility it sets; a hidden object gets no
  // error text.
  refresh();
  if (!gameObject()->activeSelf() || !ErrorLabel) return;
  const MultiplayerLoginManager* login = MultiplayerLoginManager::Instance();
  // Without a login manager the label reads "Error: Unknown".
  const int code =
      login != nullptr ? login->GetLoginFailureCode() : static_cast<int>(services::PlayFabErrorCode::Unknown);
  std::string text = "Error: " + ErrorCodeInWords(code);
  // The backend's own message goes on a second line, and an empty one adds no blank line.
  if (login != nullptr && !login->GetPlayfabLoginErrorMessage().empty())
    text += "\n" + login->GetPlayfabLoginErrorMessage();
  ErrorLabel->SetText(text);
}

void SetVisibilityBasedOnMultiplayerInitialization::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Makes repeated calls harmless: a second add registers nothing twice, and a removal without an
  // earlier add does nothing. With no event manager the flag keeps its value.
  if (events == nullptr || add == _listening) return;
  _listening = add;
  const Callback success = Callback::Bind(this, &SetVisibilityBasedOnMultiplayerInitialization::refresh);
  const Callback fail = Callback::Bind(this, &SetVisibilityBasedOnMultiplayerInitialization::onLoginFail);
  if (add) {
    events->AddEventListener(GlobalEvents::PlayfabLoginSuccess, success);
    events->AddEventListener(GlobalEvents::PlayfabLoginFail, fail);
  } else {
    events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess, success);
    events->RemoveEventListener(GlobalEvents::PlayfabLoginFail, fail);
  }
}
