// Writes fuzz seeds made by the real encoder: every datagram of a short
// session between a server and a client (events, states, commands), each on
// its own and in runs of consecutive datagrams, in the packet target's input
// format, and a few token blocks.
//   net_fuzz_seeds <corpus root>   (writes <root>/fuzz_net_packet, <root>/fuzz_net_token)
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

// One captured datagram: toClient names the receiving side, not the sender, and bytes is a copy
// that outlives the send.
struct Datagram {
  bool toClient = false;
  std::vector<std::uint8_t> bytes;
};

// Keeps every datagram a peer sends, with the side it is to be fed to.
std::unique_ptr<ITransport> Recording(std::unique_ptr<ITransport> inner, bool toClient, std::vector<Datagram>& out) {
  // The tap hands over a span that does not own its bytes, so they are copied. `out` is captured
  // by reference and must outlive the returned transport, which is why main declares its vector
  // before the sessions.
  return std::make_unique<testing::TransportTap>(std::move(inner), [toClient, &out](std::span<const std::uint8_t> d) {
    out.push_back({toClient, std::vector<std::uint8_t>(d.begin(), d.end())});
  });
}

// Drives the client's side of the robot: SimulateController queues one fresh move command per
// call, and ExecuteCommand fills in a fixed result whatever the input was.
struct Mover : EntityCallbacks {
  void SimulateController() override {
    NetCommand* c = entity()->session().CreateCommand(testing::MoveCommandMeta().typeKey());
    c->input().SetFloat(0, 0.5f);
    entity()->QueueInput(c);
  }
  void ExecuteCommand(NetCommand& c, bool) override { c.result().SetVector(0, Vector3(1, 2, 3)); }
};

// Files are named by position, seed-0, seed-1 and so on, so a second run overwrites the same
// names; files left by an earlier, longer run stay.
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: net_fuzz_seeds <corpus root>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  NetSession::SetEnvironmentSetup(fuzz::RegisterFuzzSchema);
  std::vector<Datagram> datagrams;
  {
    // Declared before the sessions, so the network is destroyed after them.
    LoopbackNetwork network;
    NetSession server, client;
    // Datagrams the server sends are fed to the client and back.
    server.StartServer(Recording(network.CreateEndpoint(), true, datagrams), 27600);
    client.StartClient(Recording(network.CreateEndpoint(), false, datagrams));
    // AddListener is handed a reference to the Mover, so each one sits on the heap, where its
    // address survives growth of the vector.
    std::vector<std::unique_ptr<Mover>> movers;
    client.RegisterTemplate(testing::kRobotTemplate, testing::RobotStateMeta().typeKey(), "Robot", [&](NetEntity& e) {
      movers.push_back(std::make_unique<Mover>());
      e.AddListener(*movers.back());
    });
    client.Connect("loopback", 27600, std::make_shared<testing::NameToken>("seed"));
    // These rounds let the handshake finish; connections().front() below needs at least one
    // connection.
    for (int i = 0; i < 10; ++i) server.Tick(), client.Tick();
    NetEntity* robot = server.Instantiate(testing::kRobotTemplate, Vector3(1, 2, 3));
    robot->AssignControl(*server.connections().front());
    for (int i = 0; i < 60; ++i) {
      // Health and name change on each round, so every server tick has new state to send.
      auto* state = robot->GetState<testing::RobotState>();
      state->SetInt(testing::RobotState::Health, i);
      state->SetString(testing::RobotState::Name, "robot " + std::to_string(i));
      {
        // The scope covers creating and sending the event, and closes before either session ticks.
        NetSession::Scope scope(server);
        // Even rounds send reliably and odd ones unreliably, 30 of each, so both delivery kinds
        // are captured.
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
  std::vector<std::vector<std::uint8_t>> inputs;
  for (const Datagram& d : datagrams) {
    inputs.emplace_back();
    fuzz::AppendDatagram(inputs.back(), d.toClient, d.bytes);
  }
  constexpr std::size_t kRun = 8;
  // Runs do not overlap, and a remainder shorter than kRun is left out: 20 datagrams give runs at
  // 0 and 8, and the last four appear only as single inputs.
  for (std::size_t start = 0; start + kRun <= datagrams.size(); start += kRun) {
    inputs.emplace_back();
    for (std::size_t i = start; i < start + kRun; ++i)
      fuzz::AppendDatagram(inputs.back(), datagrams[i].toClient, datagrams[i].bytes);
  }
  WriteAll(root / "fuzz_net_packet", inputs);

  testing::RegisterTokens();
  testing::IntListToken list;
  list.values = {1, 2, 3};
  // The summary printed below gives the number of token inputs as a literal 2, so it has to change
  // along with this list.
  WriteAll(root / "fuzz_net_token", {TokenToBytes(testing::NameToken("ticket")), TokenToBytes(list)});
  std::printf("net_fuzz_seeds: %zu packet inputs, 2 token inputs\n", inputs.size());
  return 0;
}
