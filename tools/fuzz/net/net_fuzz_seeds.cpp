// Writes fuzz seeds made by the real encoder: every datagram of a short
// session between a server and a client (events, states, commands), prefixed
// with the side byte the packet target expects, and a few token blocks.
//   net_fuzz_seeds <packet corpus dir> <token corpus dir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSchema.h"
#include "tests/engine/net/TestTypes.h"
#include "tests/engine/net/TransportTap.h"

namespace {

using namespace engine::net;
using engine::Vector3;

// Keeps every datagram a peer sends, behind the side byte of the packet target.
std::unique_ptr<ITransport> Recording(std::unique_ptr<ITransport> inner, std::uint8_t side,
                                      std::vector<std::vector<std::uint8_t>>& out) {
  return std::make_unique<testing::TransportTap>(std::move(inner), [side, &out](std::span<const std::uint8_t> d) {
    std::vector<std::uint8_t> seed{side};
    seed.insert(seed.end(), d.begin(), d.end());
    out.push_back(std::move(seed));
  });
}

struct Mover : EntityCallbacks {
  void SimulateController() override {
    NetCommand* c = entity()->session().CreateCommand(testing::MoveCommandMeta().typeKey());
    c->input().SetFloat(0, 0.5f);
    entity()->QueueInput(c);
  }
  void ExecuteCommand(NetCommand& c, bool) override { c.result().SetVector(0, Vector3(1, 2, 3)); }
};

void WriteAll(const std::filesystem::path& dir, const std::vector<std::vector<std::uint8_t>>& seeds) {
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const auto& seed : seeds) {
    std::ofstream file(dir / ("seed-" + std::to_string(n++)), std::ios::binary);
    file.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: net_fuzz_seeds <packet corpus dir> <token corpus dir>\n");
    return 2;
  }
  NetSession::SetEnvironmentSetup(fuzz::RegisterFuzzSchema);
  std::vector<std::vector<std::uint8_t>> packets;
  {
    LoopbackNetwork network;
    NetSession server, client;
    // Datagrams the server sends are fed to the client side (odd byte) and back.
    server.StartServer(Recording(network.CreateEndpoint(), 1, packets), 27600);
    client.StartClient(Recording(network.CreateEndpoint(), 0, packets));
    std::vector<std::unique_ptr<Mover>> movers;
    client.RegisterTemplate(testing::kRobotTemplate, testing::RobotStateMeta().typeKey(), "Robot", [&](NetEntity& e) {
      movers.push_back(std::make_unique<Mover>());
      e.AddListener(*movers.back());
    });
    client.Connect("loopback", 27600, std::make_shared<testing::NameToken>("seed"));
    for (int i = 0; i < 10; ++i) server.Tick(), client.Tick();
    NetEntity* robot = server.Instantiate(testing::kRobotTemplate, Vector3(1, 2, 3));
    robot->AssignControl(*server.connections().front());
    for (int i = 0; i < 60; ++i) {
      auto* state = robot->GetState<testing::RobotState>();
      state->SetInt(testing::RobotState::Health, i);
      state->SetString(testing::RobotState::Name, "robot " + std::to_string(i));
      {
        NetSession::Scope scope(server);
        auto* ping = static_cast<testing::PingEvent*>(
            NetEvent::Create(testing::PingEventMeta(), GlobalTargets::Everyone, nullptr,
                             i % 2 ? Delivery::Unreliable : Delivery::ReliableOrdered));
        ping->SetValue(i);
        ping->SetToken(4, std::make_shared<testing::NameToken>("extra"));
        ping->Send();
      }
      server.Tick();
      client.Tick();
    }
    client.Shutdown();
    server.Shutdown();
  }
  WriteAll(argv[1], packets);

  testing::RegisterTokens();
  testing::IntListToken list;
  list.values = {1, 2, 3};
  WriteAll(argv[2], {TokenToBytes(testing::NameToken("ticket")), TokenToBytes(list)});
  std::printf("wrote %zu packet seeds\n", packets.size());
  return 0;
}
