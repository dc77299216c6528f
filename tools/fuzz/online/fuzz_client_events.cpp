// Sends arbitrary client events to a match server over the loopback, as a
// modified client could: a server and one connected client of the game's
// schema, with the match's router, its damage manager and a player record
// bound to the client's connection, made fresh for every input. An input is a
// run of events, each written as a type byte (picking one of the global
// events a client may raise), a 16-bit little-endian length and that many
// bytes, decoded as the event's properties the way the network reads them;
// the server handles each one as it arrives. Nothing may crash, read out of
// bounds, allocate without bound or hit undefined behaviour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/GlobalEventManager.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetEvent.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/Packet.h"
#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/NetworkInternal_User.h"
#include "online/MultiplayerDamageManager.h"
#include "online/MultiplayerMatchEventRouter.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/ProtocolTokenRegistration.h"

namespace {

using namespace engine::net;

const std::vector<const TypeDescriptor*>& clientEvents() {
  static const std::vector<const TypeDescriptor*> events = [] {
    std::vector<const TypeDescriptor*> found;
    for (const TypeDescriptor* type : NetTypeCatalogue::All())
      if (type->kind() == TypeKind::Event && !type->isEntityEvent() && type->senderRule() != SenderRule::ServerOnly)
        found.push_back(type);
    return found;
  }();
  return events;
}

void pump(NetSession& server, NetSession& client, int ticks) {
  for (int i = 0; i < ticks; ++i)
    for (NetSession* s : {&server, &client}) {
      NetSession::Scope scope(*s);
      s->Tick();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool configured = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    ProtocolTokenRegistration::RegisterAll();
    return true;
  }();
  (void)configured;
  if (clientEvents().empty()) return 0;
  {
    engine::Engine engine;
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Match")->AddComponent<MultiplayerMatchEventRouter>();
    engine::GameObject::Create("Damage")->AddComponent<MultiplayerDamageManager>();
    NetworkInternal_User::Install();
    LoopbackNetwork network{1};
    NetSession server;
    NetSession client;
    PlayerInfoState record(PlayerInfoState_Meta::Instance());
    record.SetPlayFabID("fuzzer");
    record.SetIsHost(true);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&record);
    if (server.StartServer(network.CreateEndpoint(), 27999) && client.StartClient(network.CreateEndpoint())) {
      client.Connect("loopback", 27999);
      for (int i = 0; i < 200 && !client.IsConnected(); ++i) pump(server, client, 1);
      if (client.IsConnected() && !server.connections().empty()) {
        MultiplayerPlayerInfoManager::BindConnection(*server.connections().front(), "fuzzer");
        std::size_t at = 0;
        while (at + 3 <= size) {
          const TypeDescriptor& meta = *clientEvents()[data[at] % clientEvents().size()];
          std::size_t length = data[at + 1] | (std::size_t{data[at + 2]} << 8);
          at += 3;
          length = std::min(length, size - at);
          {
            NetSession::Scope scope(client);
            if (NetEvent* event =
                    NetEvent::Create(meta, GlobalTargets::OnlyServer, nullptr, Delivery::ReliableOrdered)) {
              Packet packet(std::span<const std::uint8_t>(data + at, length));
              if (event->ReadAll(packet)) {
                event->Send();
              } else {
                client.ReleaseEvent(*event);
              }
            }
          }
          at += length;
          pump(server, client, 2);
        }
      }
    }
    client.Shutdown();
    server.Shutdown();
    MultiplayerPlayerInfoManager::Clear();
    engine.Shutdown();
  }
  ClearProcessNetworkState();
  return 0;
}
