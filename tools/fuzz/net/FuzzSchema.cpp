/*
 * Builds a connected server and client in memory, so that fuzz targets can feed raw datagrams to
 * either. The constructor installs the schema before Connect starts the sessions, and Pump then
 * ticks both in lockstep.
 */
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
  if (!server.StartServer(network.CreateEndpoint(), 27500)) return false;
  if (!client.StartClient(network.CreateEndpoint())) return false;
  client.Connect("loopback", 27500, std::make_shared<testing::NameToken>("fuzz"));
  // Stops waiting after 20 ticks, so a handshake that never completes makes Connect fail and
  // cannot hang the run.
  for (int i = 0; i < 20 && !client.IsConnected(); ++i) Pump(1);
  if (server.connections().empty()) return false;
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

void AppendDatagram(std::vector<std::uint8_t>& input, bool toClient, std::span<const std::uint8_t> datagram) {
  input.push_back(toClient ? 1 : 0);
  // A size of 300 is written as 44, 1. Two bytes hold sizes up to 65535.
  input.push_back(static_cast<std::uint8_t>(datagram.size() & 0xff));
  input.push_back(static_cast<std::uint8_t>(datagram.size() >> 8));
  input.insert(input.end(), datagram.begin(), datagram.end());
}

}  // namespace engine::net::fuzz
