#include "FuzzSchema.h"

#include "engine/Log.h"
#include "tests/engine/net/TestTypes.h"

namespace engine::net::fuzz {

void RegisterFuzzSchema(NetSession& session) { testing::RegisterSchema(session); }

Peers::Peers() {
  Debug::SetConsoleLevel(LogLevel::Off);
  NetSession::SetEnvironmentSetup(RegisterFuzzSchema);
}

Peers::~Peers() {
  client.Shutdown();
  server.Shutdown();
}

bool Peers::Connect() {
  client.Shutdown();
  server.Shutdown();
  if (!server.StartServer(network.CreateEndpoint(), 27500)) return false;
  if (!client.StartClient(network.CreateEndpoint())) return false;
  client.Connect("loopback", 27500, std::make_shared<testing::NameToken>("fuzz"));
  for (int i = 0; i < 20 && !client.IsConnected(); ++i) Pump(1);
  robot = server.Instantiate(testing::kRobotTemplate, Vector3(1, 2, 3));
  robot->AssignControl(*server.connections().front());
  Pump(12);
  return client.IsConnected() && !server.connections().empty();
}

void Peers::Pump(int ticks) {
  for (int i = 0; i < ticks; ++i) {
    server.Tick();
    client.Tick();
  }
}

}  // namespace engine::net::fuzz
