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

engine::net::NetSession* startLocalServer() {
  engine::net::NetworkModule* module = engine::net::NetworkModule::Instance();
  if (module == nullptr && engine::Engine::HasCurrent()) {
    ownModule() = std::make_unique<engine::net::NetworkModule>();
    engine::Engine::Current().RegisterModule(*ownModule());
    module = ownModule().get();
  }
  engine::net::NetSession* session = module != nullptr ? &module->session() : engine::net::NetSession::Active();
  if (session == nullptr) return nullptr;
  if (session->IsRunning() && session->IsServer()) return session;
  if (session->IsRunning()) session->Shutdown();
  NetworkInternal_User::Install();
  if (!session->StartSinglePlayer()) return nullptr;
  engine::net::NetSession::SetActive(session);
  return session;
}

}  // namespace

void SingleplayerServerStarter::StartServerThenCall(engine::Delegate<void()> callback) {
  if (_pending) return;
  if (startLocalServer() == nullptr) {
    engine::Debug::LogError("[SingleplayerServerStarter] the local server could not be started");
    return;
  }
  _pending = true;
  const auto call = [callback] {
    _pending = false;
    if (callback) callback();
  };
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) {
    scheduler->Schedule(engine::Delegate<void()>(call), 0.0f);
  } else {
    call();
  }
}

void SingleplayerServerStarter::ShutDown() {
  _pending = false;
  if (engine::net::NetSession* session = engine::net::NetSession::Active(); session != nullptr && session->IsRunning())
    session->Shutdown();
  if (ownModule()) {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().UnregisterModule(*ownModule());
    engine::net::NetSession::SetActive(nullptr);
    ownModule().reset();
  }
}
