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

namespace {

using namespace engine::net;
using engine::Vector3;

// A transport that keeps a copy of every datagram it sends.
class Recorder final : public ITransport {
 public:
  Recorder(std::unique_ptr<ITransport> inner, std::uint8_t side, std::vector<std::vector<std::uint8_t>>& out)
      : _inner(std::move(inner)), _side(side), _out(&out) {}
  bool Listen(const std::string& a, std::uint16_t p) override { return _inner->Listen(a, p); }
  PeerId Connect(const std::string& h, std::uint16_t p) override { return _inner->Connect(h, p); }
  void Send(PeerId peer, std::span<const std::uint8_t> d) override {
    std::vector<std::uint8_t> seed{_side};
    seed.insert(seed.end(), d.begin(), d.end());
    _out->push_back(std::move(seed));
    _inner->Send(peer, d);
  }
  bool Poll(double now, TransportEvent& e) override { return _inner->Poll(now, e); }
  void Disconnect(PeerId p) override { _inner->Disconnect(p); }
  void Flush() override { _inner->Flush(); }
  void Close() override { _inner->Close(); }
  std::uint16_t localPort() const override { return _inner->localPort(); }
  std::string PeerAddress(PeerId p) const override { return _inner->PeerAddress(p); }

 private:
  std::unique_ptr<ITransport> _inner;
  std::uint8_t _side;
  std::vector<std::vector<std::uint8_t>>* _out;
};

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
    server.StartServer(std::make_unique<Recorder>(network.CreateEndpoint(), 1, packets), 27600);
    client.StartClient(std::make_unique<Recorder>(network.CreateEndpoint(), 0, packets));
    std::vector<std::unique_ptr<Mover>> movers;
    client.RegisterTemplate(testing::kRobotTemplate, testing::RobotStateMeta().typeKey(), "Robot",
                            [&](NetEntity& e) {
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
