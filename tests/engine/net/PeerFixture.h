/*
 * Sets up a server and two clients that tests advance by hand, and records what happens on each.
 * LoopbackPeers starts the sessions, connects clients to the server's port and ticks the three
 * peers in a fixed order. Session callbacks land in Peer, which keeps them as strings and counters
 * for tests to inspect. Robot entities created on a started peer get a Mover, which queues input
 * as the controller and executes commands on whichever side they run.
 */
#pragma once
// Peers of the package in one process over a LoopbackNetwork: a recording
// listener per peer, a deterministic mover for commands, and tick pumping.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestTypes.h"
#include "engine/Log.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetSession.h"

namespace engine::net::testing {

// A moving body driven by MoveCommand: x follows the input, and the owner can
// push it (something only the owner knows, so the controller gets corrected).
struct Mover : EntityCallbacks {
  // One entry per execution, corrections included, so a command that runs again shows up again.
  // Comparing serverFrame with ranAt tells how early or late it ran.
  struct Run {
    std::uint32_t sequence;
    bool first;
    bool reset;
    int serverFrame;
    int ranAt;  // this peer's server frame when it ran
  };
  bool simulate = false;  // the controller creates a command each tick
  float nextInput = 1.0f;
  float x = 0.0f;
  float ownerPush = 0.0f;  // added once by the owner's next execution
  std::vector<Run> runs;
  int missing = 0;
  int gained = 0, lost = 0, attached = 0, detached = 0;

  void Attached() override { ++attached; }
  void Detached() override { ++detached; }
  void ControlGained() override { ++gained; }
  void ControlLost() override { ++lost; }
  void MissingCommand(NetCommand*) override { ++missing; }
  // The command is created, filled and then queued within one tick. A fatal assertion here leaves
  // only this callback, not the test.
  void SimulateController() override {
    if (!simulate) return;
    NetCommand* command = entity()->session().CreateCommand(MoveCommandMeta().typeKey());
    ASSERT_NE(command, nullptr);
    // Slot 0 of the input is a float and slot 0 of the result a vector; ExecuteCommand relies on
    // the same layout.
    command->input().SetFloat(0, nextInput);
    entity()->QueueInput(&command->input());
  }
  void ExecuteCommand(NetCommand& command, bool reset) override {
    runs.push_back({command.sequence(), command.isFirstExecution(), reset, command.serverFrame(),
                    entity()->session().ServerFrame()});
    // A reset carries the state to return to, so x is overwritten and no movement is applied;
    // later executions build on that value.
    if (reset) {
      x = command.result().GetVector(0).x;
      return;
    }
    // Halving x makes the outcome depend on the number and order of executions, so a lost or
    // doubled command shows. With input 1 from rest, x goes 1, 1.5, 1.75 and nears 2.
    x = x * 0.5f + command.input().GetFloat(0);
    if (entity()->IsOwner()) {
      // From x = 1 with input 1 and a push of 10, the owner gets 11.5 while the controller
      // predicts 1.5. Clearing the push limits it to one execution.
      x += ownerPush;
      ownerPush = 0.0f;
    }
    // Stored after the push, so the result holds the owner's full position and not just the
    // predicted part.
    command.result().SetVector(0, Vector3(x, 0.0f, 0.0f));
  }
};

struct Peer : NetworkCallbacks, IPingEventListener, IServerNewsEventListener, IClientReportEventListener {
  NetSession session;
  std::vector<std::string> calls;
  std::vector<int> pings;
  std::vector<std::uint32_t> pingSources;
  int news = 0;
  int reports = 0;
  std::string lastToken;
  std::string refuseUnless;  // server: refuse tokens with another name
  std::vector<std::unique_ptr<Mover>> movers;

  // The session calls back into this object, so a Peer must stay at one address. The members below
  // session are destroyed before it, which is why tests shut the session down first.
  Peer() { session.AddGlobalListener(*this); }

  // A dynamic_cast of a null pointer yields null, so no token and a token of another type both
  // give an empty name.
  static std::string Name(IProtocolToken* token) {
    auto* name = dynamic_cast<NameToken*>(token);
    return name ? name->name : std::string();
  }

  void OnNetworkStartDone() override { calls.push_back("StartDone"); }
  void OnNetworkStartFailed() override { calls.push_back("StartFailed"); }
  void OnNetworkShutdownBegin() override { calls.push_back("ShutdownBegin"); }
  void OnNetworkShutdownEnd() override { calls.push_back("ShutdownEnd"); }
  void OnConnectRequest(const NetEndpoint& endpoint, IProtocolToken* token) override {
    calls.push_back("ConnectRequest");
    // With no name set, the request is only recorded and this callback neither accepts nor refuses
    // it.
    if (refuseUnless.empty()) return;
    if (Name(token) == refuseUnless)
      session.Accept(endpoint, std::make_shared<NameToken>("welcome"));
    else
      session.Refuse(endpoint, std::make_shared<NameToken>("full"));
  }
  void OnConnectAttempt(const NetEndpoint&) override { calls.push_back("ConnectAttempt"); }
  void OnConnected(NetConnection& c) override {
    calls.push_back("Connected");
    lastToken = Name(c.acceptToken());
  }
  void OnConnectRefused(const NetEndpoint&, IProtocolToken* token) override {
    calls.push_back("ConnectRefused");
    lastToken = Name(token);
  }
  void OnConnectFailed(const NetEndpoint&, IProtocolToken*) override { calls.push_back("ConnectFailed"); }
  void OnDisconnected(NetConnection& c) override {
    calls.push_back("Disconnected");
    lastToken = Name(c.disconnectToken());
  }
  void OnSceneLoadLocalBegin(const std::string& s) override { calls.push_back("LocalBegin " + s); }
  void OnSceneLoadLocalDone(const std::string& s) override { calls.push_back("LocalDone " + s); }
  void OnSceneLoadRemoteDone(NetConnection&, const std::string& s) override { calls.push_back("RemoteDone " + s); }
  void OnControlOfEntityGained(NetEntity&) override { calls.push_back("ControlGained"); }
  void OnControlOfEntityLost(NetEntity&) override { calls.push_back("ControlLost"); }

  void OnEvent(PingEvent& e) override {
    pings.push_back(e.Value());
    // Grows in step with pings, so equal indices belong to one event; 0 stands for an event
    // without a connection.
    pingSources.push_back(e.raisedBy() ? e.raisedBy()->connectionId() : 0);
  }
  void OnEvent(ServerNewsEvent&) override { ++news; }
  void OnEvent(ClientReportEvent&) override { ++reports; }

  // Compares whole entries, so scene callbacks need the scene name too, as in "LocalDone "
  // followed by the name.
  bool Called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }

  // Gives every robot entity on this peer a mover.
  void AddMovers() {
    session.RegisterTemplate(kRobotTemplate, RobotStateMeta().typeKey(), "Robot", [this](NetEntity& entity) {
      // Held by pointer because the entity keeps calling this listener, and its address must not
      // change when the vector grows. Movers stay in the list after their entity is gone, so their
      // counters can still be read.
      movers.push_back(std::make_unique<Mover>());
      entity.AddListener(*movers.back());
    });
  }
  Mover* MoverOf(NetEntity* entity) const {
    // Without this check, a mover that has no entity would match a null argument.
    if (!entity) return nullptr;
    for (const auto& m : movers)
      if (m->entity() == entity) return m.get();
    return nullptr;
  }
};

// Counts log lines of one type that contain a text.
class LogWatch {
 public:
  LogWatch() {
    // The hook captures this, so the destructor has to remove it. Entries of every type are kept,
    // and Count filters by text alone.
    _handle = Debug::AddLogHook([this](const LogEntry& entry) { _lines.push_back(entry.message); });
  }
  ~LogWatch() { Debug::RemoveLogHook(_handle); }
  int Count(const std::string& text) const {
    int n = 0;
    // Adds one per matching line, even if the text occurs in it more than once.
    for (const auto& line : _lines) n += line.find(text) != std::string::npos;
    return n;
  }

 private:
  LogHookHandle _handle;
  std::vector<std::string> _lines;
};

class LoopbackPeers : public ::testing::Test {
 protected:
  static constexpr std::uint16_t kPort = 27015;

  void SetUp() override {
    NetSession::SetEnvironmentSetup([](NetSession& s) { RegisterSchema(s); });
  }
  void TearDown() override {
    // Clients go before the server. The list is fixed, so peers that a test never started are shut
    // down too.
    for (auto* peer : {&client2, &client, &server}) peer->session.Shutdown();
    NetSession::SetEnvironmentSetup({});
    // The active session is static state and must not go on pointing at a peer that is about to be
    // destroyed.
    NetSession::SetActive(nullptr);
  }

  void StartServer(const NetConfig& config = {}) {
    ASSERT_TRUE(server.session.StartServer(network.CreateEndpoint(), kPort, config));
    server.AddMovers();
  }
  void StartClient(Peer& peer, TokenPtr token = nullptr) {
    ASSERT_TRUE(peer.session.StartClient(network.CreateEndpoint()));
    // The template is registered after the session has started but before Connect, so it is in
    // place when the server's entities arrive.
    peer.AddMovers();
    peer.session.Connect("loopback", kPort, std::move(token));
  }
  void Pump(int ticks) {
    for (int i = 0; i < ticks; ++i)
      for (auto* peer : {&server, &client, &client2}) peer->session.Tick();
  }
  // Pumps until the predicate holds (at most `ticks` ticks).
  template <class F>
  bool PumpUntil(F&& done, int ticks = 600) {
    for (int i = 0; i < ticks; ++i) {
      if (done()) return true;
      Pump(1);
    }
    // Checks once more, since the last Pump may have been the one that made the predicate true.
    return done();
  }
  void Connect(Peer& peer) {
    StartClient(peer);
    ASSERT_TRUE(PumpUntil([&] { return peer.session.IsConnected(); }));
  }

  // Declared before the peers so that it is destroyed after them, as their sessions use endpoints
  // it created.
  LoopbackNetwork network{7};
  Peer server, client, client2;
};

}  // namespace engine::net::testing
