#include "HeadlessPeers.h"

#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/net/NetProcessState.h"
#include "net/schema/NetworkInternal_User.h"

namespace vornak::headless {

bool HeadlessPeers::StartAndConnect(std::uint16_t port, const char* runTag) {
  NetworkInternal_User::Install();
  if (!server.StartServer(network.CreateEndpoint(), port) || !client.StartClient(network.CreateEndpoint())) {
    engine::Debug::LogError("[{}] the peers did not start", runTag);
    return false;
  }
  client.Connect("loopback", port);
  for (int i = 0; i < 600 && !client.IsConnected(); ++i) Tick();
  if (!client.IsConnected() || server.connections().empty()) {
    engine::Debug::LogError("[{}] the client did not connect", runTag);
    return false;
  }
  return true;
}

void HeadlessPeers::Tick() {
  for (engine::net::NetSession* session : {&server, &client}) {
    engine::net::NetSession::SetActive(session);
    session->Tick();
  }
  if (framesAsServer) engine::net::NetSession::SetActive(&server);
}

void HeadlessPeersModule::Register() { engine::Engine::Current().RegisterModule(*this); }

void HeadlessPeersModule::Shutdown() {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().UnregisterModule(*this);
  if (peers) {
    peers->client.Shutdown();
    peers->server.Shutdown();
  }
  engine::net::ClearProcessNetworkState();
  NetworkInternal_User::ClearSetupSteps();
  peers.reset();
}

}  // namespace vornak::headless
