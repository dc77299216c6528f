/*
 * Runs the UDP transport over the local machine with real sockets. One test forks: the child
 * serves a robot and a ping, the parent joins as a client and reports back, and the child's exit
 * code tells whether the report arrived. The others cover a port already in use and a crowd of
 * unfinished connects beside a real player. All waiting is done in counted loops with short
 * sleeps, so a lost message ends in a failed check and not in a hang.
 */
#include "engine/net/EnetTransport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "PeerFixture.h"

namespace engine::net {
namespace {

using testing::kRobotTemplate;
using testing::Peer;
using testing::RobotState;

// Sets the pace of the loops below: 2500 ticks last at least 10 seconds.
void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(4)); }

// The server half, run in a child process: serves one robot and a ping, and
// exits 0 once the client's report came back (1 on a time-out).
[[noreturn]] void RunServer(int portPipe) {
  // The child inherits the environment setup made before the fork, so this peer knows the same
  // types as the client.
  Peer server;
  if (!server.session.StartServer(std::make_unique<EnetTransport>(), 0, NetConfig{.bindAddress = "127.0.0.1"}))
    _exit(2);
  const std::uint16_t port = server.session.localPort();
  // Port 0 let the system choose, so the client can learn the number only through this pipe. Both
  // ends run on one machine, so the raw bytes need no conversion.
  if (write(portPipe, &port, sizeof port) != static_cast<ssize_t>(sizeof port)) _exit(3);
  close(portPipe);
  bool served = false;
  for (int tick = 0; tick < 2500; ++tick) {
    server.session.Tick();
    // Waits for a connection before creating anything, and served keeps it to one robot and one
    // ping.
    if (!served && !server.session.connections().empty()) {
      NetEntity* robot = server.session.Instantiate(kRobotTemplate, Vector3(1, 2, 3));
      robot->GetState<RobotState>()->SetInt(RobotState::Health, 77);
      NetSession::Scope scope(server.session);
      auto* ping = static_cast<testing::PingEvent*>(
          NetEvent::Create(testing::PingEventMeta(), GlobalTargets::AllClients, nullptr, Delivery::ReliableOrdered));
      ping->SetValue(5);
      ping->Send();
      served = true;
    }
    // Set off by the client's report, which it sends only after seeing both the state and the
    // event.
    if (server.reports > 0) {
      for (int i = 0; i < 10; ++i) server.session.Tick(), Nap();  // let the acknowledgements out
      server.session.Shutdown();
      _exit(0);
    }
    Nap();
  }
  _exit(1);
}

TEST(EnetTransport, ServerAndClientInTwoProcessesExchangeStatesAndEvents) {
  NetSession::SetEnvironmentSetup([](NetSession& s) { testing::RegisterSchema(s); });
  int fds[2];
  // The pipe must exist before the fork, so that both processes hold its ends.
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    RunServer(fds[1]);
  }
  // With the parent's copy of the write end closed, a child that dies early makes the read return
  // 0 and the check fail; otherwise the read would block forever.
  close(fds[1]);
  std::uint16_t port = 0;
  ASSERT_EQ(read(fds[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
  close(fds[0]);
  ASSERT_NE(port, 0);

  Peer client;
  ASSERT_TRUE(client.session.StartClient(std::make_unique<EnetTransport>()));
  client.session.Connect("127.0.0.1", port, std::make_shared<testing::NameToken>("udp"));
  bool reported = false;
  NetEntity* robot = nullptr;
  for (int tick = 0; tick < 2000; ++tick) {
    client.session.Tick();
    robot = client.session.FindEntity(NetworkId{0, 1});
    // States and events travel separately and may arrive on different ticks, so both must be there
    // before the report goes out.
    if (!reported && robot && robot->state()->GetInt(RobotState::Health) == 77 && client.pings == std::vector<int>{5}) {
      NetSession::Scope scope(client.session);
      auto* report = NetEvent::Create(testing::ClientReportEventMeta(), GlobalTargets::OnlyServer, nullptr,
                                      Delivery::ReliableOrdered);
      report->SetInt(0, 1);
      report->Send();
      reported = true;
    }
    // After reporting, the client keeps ticking until the server's shutdown reaches it.
    if (reported && client.Called("Disconnected")) break;
    Nap();
  }
  EXPECT_TRUE(client.Called("Connected"));
  EXPECT_TRUE(reported);
  EXPECT_LT(client.session.localPort(), 65536);
  client.session.Shutdown();
  int status = 0;
  // Also reaps the child. WIFEXITED tells a normal exit from a death by signal, in which case the
  // exit code would mean nothing.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  NetSession::SetEnvironmentSetup({});
}

TEST(EnetTransport, ListeningOnATakenPortFailsTheStart) {
  Peer first, second;
  ASSERT_TRUE(first.session.StartServer(std::make_unique<EnetTransport>(), 0, NetConfig{.bindAddress = "127.0.0.1"}));
  // Held by the first server until its Shutdown below, so the second start must collide with it.
  const std::uint16_t port = first.session.localPort();
  EXPECT_FALSE(
      second.session.StartServer(std::make_unique<EnetTransport>(), port, NetConfig{.bindAddress = "127.0.0.1"}));
  EXPECT_FALSE(second.session.IsRunning());
  EXPECT_TRUE(second.Called("StartFailed"));
  EXPECT_FALSE(second.Called("StartDone"));
  first.session.Shutdown();
}

// Half-open connects (peers that ask and never answer the reply), forty at
// a time and renewed every second, beside a player who joins from the same
// machine: the player gets in within a few seconds, and stays.
TEST(EnetTransport, AFloodOfHalfOpenConnectsLocksNoPlayerOut) {
  EnetTransport server(32);
  ASSERT_TRUE(server.Listen("127.0.0.1", 0));
  const std::uint16_t port = server.localPort();
  std::vector<std::unique_ptr<EnetTransport>> flood;
  const auto renewFlood = [&] {
    for (int i = 0; i < 40; ++i) {
      auto transport = std::make_unique<EnetTransport>();
      if (transport->Connect("127.0.0.1", port) == 0) continue;
      transport->Flush();  // and never polled again: the reply goes unanswered
      // Kept alive in the list, so that each socket stays open with its connect unfinished.
      flood.push_back(std::move(transport));
    }
  };
  TransportEvent event;
  renewFlood();
  // For about 80 ms no event of any kind may come out, since none of the connects can complete.
  for (int i = 0; i < 20; ++i) {
    while (server.Poll(0, event)) ADD_FAILURE() << "a half-open connect completed";
    Nap();
  }

  EnetTransport player;
  ASSERT_NE(player.Connect("127.0.0.1", port), 0u);
  bool playerConnected = false;
  bool serverSawPlayer = false;
  const auto start = std::chrono::steady_clock::now();
  auto lastFlood = start;
  // Bounded: 8 s at most.
  for (int tick = 0; tick < 2000 && !(playerConnected && serverSawPlayer); ++tick) {
    // Renewing each second keeps fresh connects coming while the player is still trying to get in.
    if (std::chrono::steady_clock::now() - lastFlood >= std::chrono::seconds(1)) {
      renewFlood();
      lastFlood = std::chrono::steady_clock::now();
    }
    while (server.Poll(0, event)) serverSawPlayer |= event.type == TransportEventType::Connected;
    while (player.Poll(0, event)) playerConnected |= event.type == TransportEventType::Connected;
    Nap();
  }
  EXPECT_TRUE(playerConnected);
  EXPECT_TRUE(serverSawPlayer);
  // Stricter than the loop's own bound, so joining at the last moment still fails.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));

  // More of the flood does not push the player out.
  bool playerLeft = false;
  // At least 1.2 seconds, with new connects at ticks 0, 100 and 200; a disconnect seen on either
  // side counts.
  for (int tick = 0; tick < 300; ++tick) {
    if (tick % 100 == 0) renewFlood();
    while (server.Poll(0, event)) playerLeft |= event.type == TransportEventType::Disconnected;
    while (player.Poll(0, event)) playerLeft |= event.type == TransportEventType::Disconnected;
    Nap();
  }
  EXPECT_FALSE(playerLeft);
}

}  // namespace
}  // namespace engine::net
