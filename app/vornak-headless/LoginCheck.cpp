/*
 * Turns the login events of the current event bus into printed lines and two flags, with Poll
 * moving the listeners from bus to bus and each handler setting _ended, but only onSuccess setting
 * _succeeded.
 */
#include "LoginCheck.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "online/MultiplayerLoginErrorData.h"
#include "online/MultiplayerLoginManager.h"

namespace vornak::headless {

using Callback = GlobalEventManager::Callback;
using ErrorCallback = GlobalEventManager::TypedCallback<MultiplayerLoginErrorData>;

// The callbacks are bound to this object, so they come off the bus before it goes; with no bus
// held, listen returns at once.
LoginCheck::~LoginCheck() { listen(_events.get(), false); }

void LoginCheck::Poll() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == _events.get()) return;
  // Must run before _events is overwritten, which holds the only pointer to the old bus. If
  // Instance gives null, the old bus is still let go and nothing is added.
  listen(_events.get(), false);
  _events = engine::Ref<GlobalEventManager>(events);
  listen(events, true);
}

void LoginCheck::listen(GlobalEventManager* events, bool add) {
  if (events == nullptr) return;
  // Bound afresh on each call, so a removal has to match the earlier listener by object and
  // method.
  const Callback success = Callback::Bind(this, &LoginCheck::onSuccess);
  const Callback fail = Callback::Bind(this, &LoginCheck::onFail);
  const ErrorCallback error = ErrorCallback::Bind(this, &LoginCheck::onError);
  if (add) {
    events->AddEventListener(GlobalEvents::PlayfabLoginSuccess, success);
    events->AddEventListener(GlobalEvents::PlayfabLoginFail, fail);
    events->AddEventListener(GlobalEvents::MultiplayerLoginError, error);
  } else {
    events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess, success);
    events->RemoveEventListener(GlobalEvents::PlayfabLoginFail, fail);
    events->RemoveEventListener(GlobalEvents::MultiplayerLoginError, error);
  }
}

void LoginCheck::onSuccess() {
  std::fprintf(_out, "login: PlayfabLoginSuccess\n");
  std::fprintf(_out, "login: player id %s\n", MultiplayerLoginManager::GetLocalPlayFabID().c_str());
  std::fprintf(_out, "login: block list %zu\n", MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.size());
  std::fflush(_out);
  _ended = _succeeded = true;
}

void LoginCheck::onFail() {
  std::fprintf(_out, "login: PlayfabLoginFail\n");
  std::fflush(_out);
  _ended = true;
}

void LoginCheck::onError(MultiplayerLoginErrorData data) {
  std::fprintf(_out, "login: MultiplayerLoginError %s: %s\n", data.errorTitle.c_str(), data.errorDescription.c_str());
  std::fflush(_out);
  // _succeeded stays as it was: an error after a success leaves both flags true.
  _ended = true;
}

}  // namespace vornak::headless
