/*
 * Brings up a local server session and runs one stored action when the network reports the start.
 * A request stores the action, starts the session and waits for NetworkStartDone, which the
 * listener calls. That report can arrive during the start call itself, so two flags hold it back
 * until the call has returned. The state is static and shared by all callers.
 */
#include "online/SingleplayerServerStarter.h"

#include <memory>

#include "core/DelegateScheduler.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetworkInternal_User.h"

namespace {

// The module this starter registered when the frame loop had none.
std::unique_ptr<engine::net::NetworkModule>& ownModule() {
  static std::unique_ptr<engine::net::NetworkModule> module;
  return module;
}

// Hears the start of the sessions the starter starts.
class StartListener final : public engine::net::NetworkCallbacks {
 public:
  void OnNetworkStartDone() override { SingleplayerServerStarter::NetworkStartDone(); }
};

StartListener& startListener() {
  static StartListener listener;
  return listener;
}

}  // namespace

// Prefers the registered module, then makes and registers one if an engine is running. With
// neither it falls back to the active session, which may be null, so callers have to check.
engine::net::NetSession* SingleplayerServerStarter::GetOrCreateSession() {
  engine::net::NetworkModule* module = engine::net::NetworkModule::Instance();
  if (module == nullptr && engine::Engine::HasCurrent()) {
    ownModule() = std::make_unique<engine::net::NetworkModule>();
    engine::Engine::Current().RegisterModule(*ownModule());
    module = ownModule().get();
  }
  return module != nullptr ? &module->session() : engine::net::NetSession::Active();
}

void SingleplayerServerStarter::StartServerThenCall(engine::Delegate<void()> callback) {
  if (_pending) return;
  engine::net::NetSession* session = GetOrCreateSession();
  if (session == nullptr) {
    engine::Debug::LogError("[SingleplayerServerStarter] the local server could not be started");
    return;
  }
  // Set before any report can arrive, since NetworkStartDone ignores a report when nothing is
  // pending.
  _pending = true;
  _startedCallback = callback;
  if (session->IsRunning() && session->IsServer()) {
    // Already running: its start was reported before this request.
    NetworkStartDone();
    return;
  }
  // A session running in another role is ended before it is started as a server.
  if (session->IsRunning()) session->Shutdown();
  NetworkInternal_User::Install();
  // Removing first keeps a single registration however often a server is started.
  session->RemoveGlobalListener(startListener());
  session->AddGlobalListener(startListener());
  _startingNow = true;
  const bool started = session->StartSinglePlayer();
  _startingNow = false;
  if (!started) {
    // Clears the request after a failure; otherwise every later request would be ignored as a
    // second one.
    _pending = false;
    _startedCallback = {};
    _startReported = false;
    engine::Debug::LogError("[SingleplayerServerStarter] the local server could not be started");
    return;
  }
  engine::net::NetSession::SetActive(session);
  // No report yet: the listener will run the action when it comes.
  if (!_startReported) return;
  // Our network reports its start inside the start call: the action runs on
  // the next frame, never inside the caller's start sequence.
  _startReported = false;
  const auto call = [] { NetworkStartDone(); };
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) {
    // If ShutDown runs before the scheduled call, nothing is pending any more and the call does
    // nothing.
    scheduler->Schedule(engine::Delegate<void()>(call), 0.0f);
  } else {
    call();
  }
}

void SingleplayerServerStarter::NetworkStartDone() {
  if (!_pending) return;
  if (_startingNow) {
    _startReported = true;
    return;
  }
  // Copied and cleared before the call, so the action may itself request a new start.
  const engine::Delegate<void()> callback = _startedCallback;
  _pending = false;
  _startedCallback = {};
  if (callback) callback();
}

// The active session is cleared before the module that owns it is destroyed, so no pointer to a
// dead session remains.
void SingleplayerServerStarter::ShutDown() {
  _pending = false;
  _startedCallback = {};
  if (engine::net::NetSession* session = engine::net::NetSession::Active(); session != nullptr && session->IsRunning())
    session->Shutdown();
  if (ownModule()) {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().UnregisterModule(*ownModule());
    engine::net::NetSession::SetActive(nullptr);
    ownModule().reset();
  }
}
