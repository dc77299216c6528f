// A last-bot-standing match server with 15 players, its tick timed in the
// real scene. The server is the whole game, headless in this process as in
// vornak-server (the null renderer and audio, no input or interface), serving
// the match on UDP on the loopback address; the 15 players are connections
// from 15 child processes of this executable ("--lbs-client=…"), each a
// bare network client that ticks at 60 Hz and takes in what the server sends
// (their robots, the match's states) without a game of its own. Each admitted
// connection gets a player record, so the match runs its course: the waiting
// room, the transport bots fetching every robot, the ring, the fight.
// Target: a tick of the fight with 15 players at most 2 ms (median and 99th
// percentile of 600 ticks, paced at 60 Hz so the clients keep up), with the
// heap allocations per tick; beside it the server process's resident memory
// (target at most 600 MiB).

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/common/GameRun.h"
#include "bench/FrameTimes.h"
#include "core/CommandLineArgumentParser.h"
#include "core/GameVersionManager.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/net/EnetTransport.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetListener.h"
#include "engine/net/NetSession.h"
#include "engine/render/RenderModule.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "modes/BattleRoyaleManager.h"
#include "net/schema/NetworkInternal_User.h"
#include "online/HideFromMultiplayerServer.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/CharacterTracker.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 15;
constexpr int kTicks = 600;

// ---- a player: a bare client in a child process

// Knocks again when a knock went unanswered (a loaded machine, a server
// still building its level).
class Knocker final : public engine::net::NetworkCallbacks {
 public:
  void OnConnectFailed(const engine::net::NetEndpoint&, engine::net::IProtocolToken*) override { again = true; }
  void OnConnectRefused(const engine::net::NetEndpoint&, engine::net::IProtocolToken*) override { again = true; }
  bool again = false;
};

int RunBareClient(std::uint16_t port, pid_t parent, int seat) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) return 0;
  // The players come one after another, a tenth of a second apart.
  std::this_thread::sleep_for(std::chrono::milliseconds(100 * seat));
  NetworkInternal_User::Install();
  engine::net::NetSession session;
  engine::net::NetConfig config;
  // The server may be busy loading its level when the player knocks.
  config.connectTimeout = 30.0f;
  if (!session.StartClient(std::make_unique<engine::net::EnetTransport>(1), config)) return 1;
  Knocker knocker;
  session.AddGlobalListener(knocker);
  session.Connect("127.0.0.1", port);
  // Two minutes at most; the parent ends it sooner.
  const Clock::time_point end = Clock::now() + std::chrono::minutes(2);
  Clock::time_point next = Clock::now();
  bool connected = false;
  while (Clock::now() < end && getppid() == parent) {
    session.Tick();
    connected = connected || session.IsConnected();
    if (connected && !session.IsConnected()) break;
    if (knocker.again && !connected) {
      knocker.again = false;
      session.Connect("127.0.0.1", port);
    }
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  session.RemoveGlobalListener(knocker);
  session.Shutdown();
  return 0;
}

class Players {
 public:
  bool Start(std::uint16_t port) {
    const std::string self = "/proc/self/exe";
    for (int i = 0; i < kPlayers; ++i) {
      const std::string portArg =
          "--lbs-client=" + std::to_string(port) + ":" + std::to_string(getpid()) + ":" + std::to_string(i);
      char* argv[] = {const_cast<char*>("bench_online"), const_cast<char*>(portArg.c_str()), nullptr};
      pid_t pid = 0;
      if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
      _pids.push_back(pid);
    }
    return true;
  }
  ~Players() {
    for (const pid_t pid : _pids) kill(pid, SIGTERM);
    for (const pid_t pid : _pids) waitpid(pid, nullptr, 0);
  }

 private:
  std::vector<pid_t> _pids;
};

// ---- the server

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0.0;
}

// Admits every connection as a player of its own, as the match server does
// with a redeemed ticket.
class Admission final : public engine::net::NetworkCallbacks {
 public:
  void OnConnected(engine::net::NetConnection& connection) override {
    const std::string id = "Player" + std::to_string(++_admitted);
    MultiplayerPlayerInfoManager::CreatePlayerInfoStateServer(connection, id, id, 0, 0, "bench-match");
  }
  int admitted() const { return _admitted; }

 private:
  int _admitted = 0;
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The game as the match server runs it, stepped at 1/60 s a frame.
class ServerGame {
 public:
  ServerGame() {
    _engine.RegisterModule(*_audio, 900);
    _engine.RegisterModule(*_render, 1000);
  }
  ~ServerGame() {
    SingleplayerServerStarter::ShutDown();
    _engine.Shutdown();
  }
  ServerGame(const ServerGame&) = delete;
  ServerGame& operator=(const ServerGame&) = delete;

  void Frame() { _runner.Step(1); }
  // Frames until `done` holds or `maxSeconds` of game time have passed.
  template <class Done>
  bool StepUntil(Done&& done, double maxSeconds) {
    const double start = static_cast<double>(engine::Time::unscaledTime());
    while (!done()) {
      if (static_cast<double>(engine::Time::unscaledTime()) - start > maxSeconds) return false;
      Frame();
    }
    return true;
  }

 private:
  std::unique_ptr<engine::RenderModule> _render = engine::RenderModule::CreateHeadless();
  std::unique_ptr<engine::AudioModule> _audio = engine::AudioModule::CreateNull();
  engine::Engine _engine;
  engine::HeadlessRunner _runner{_engine};
};

class LastBotStandingServer {
 public:
  LastBotStandingServer() { _ready = start(); }
  ~LastBotStandingServer() {
    if (_session != nullptr) _session->RemoveGlobalListener(_admission);
    GameVersionManager::SetRunsAsMatchServer(false);
    CommandLineArgumentParser::SetCommandLineArgs({});
  }
  bool ready() const { return _ready; }
  const std::string& error() const { return _error; }
  ServerGame& game() { return _game; }
  engine::net::NetSession* session() const { return _session; }

 private:
  bool start() {
    GameVersionManager::SetRunsAsMatchServer(true);
    CommandLineArgumentParser::SetCommandLineArgs({"bench_online", "-game_mode=BattleRoyale"});
    vornak::app::StartGame();
    if (!_game.StepUntil(
            [] { return GameFlowManager::StartupCount > 0 && MultiplayerMatchManager::Instance() != nullptr; }, 20.0))
      return fail("the start-up never reached the gameplay scene");
    _session = SingleplayerServerStarter::GetOrCreateSession();
    if (_session == nullptr) return fail("no network session");
    if (_session->IsRunning()) _session->Shutdown();
    NetworkInternal_User::Install();
    _session->AddGlobalListener(_admission);
    engine::net::NetConfig config;
    config.bindAddress = "127.0.0.1";
    config.maxConnections = kPlayers;
    if (!_session->StartServer(std::make_unique<engine::net::EnetTransport>(kPlayers + 4), 0, config))
      return fail("the server could not serve on a loopback port");
    engine::net::NetSession::SetActive(_session);
    // The match's levels ship with the game, as on the match server.
    if (PlayfabLevelDownloadManager* downloads = PlayfabLevelDownloadManager::Instance())
      if (!PlayfabLevelDownloadManager::HasDownloadedRequiredLevels())
        downloads->ApplyTitleData({{"LBSIncludeStandardLevels", "true"}});
    if (GameFlowManager* flow = GameFlowManager::Instance()) flow->StartMultiplayerGameAsServer();
    HideFromMultiplayerServer::HideAllInScene();
    if (!_game.StepUntil(
            [] {
              const MultiplayerMatchManager* match = MultiplayerMatchManager::Instance();
              return match != nullptr && match->GetServerLevelState() != nullptr &&
                     BattleRoyaleManager::Instance() != nullptr;
            },
            20.0))
      return fail("the match's level never stood");
    if (!_players.Start(_session->localPort())) return fail("the players' processes did not start");
    // Real time for the joins, then the match's course as fast as it goes.
    if (!stepPaced([&] { return _admission.admitted() == kPlayers; }, 40.0))
      return fail("not every player connected: " + std::to_string(_admission.admitted()));
    if (!_game.StepUntil(
            [] {
              const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
              return battle != nullptr && battle->IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted);
            },
            180.0))
      return fail("the match never came to its fight");
    _game.StepUntil([] { return false; }, 1.0);
    return true;
  }
  template <class Done>
  bool stepPaced(Done&& done, double seconds) {
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Clock::time_point next = Clock::now();
    while (!done()) {
      if (Clock::now() > end) return false;
      _game.Frame();
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    return true;
  }
  bool fail(std::string why) {
    _error = std::move(why);
    return false;
  }

  ServerGame _game;
  Admission _admission;
  Players _players;
  engine::net::NetSession* _session = nullptr;
  bool _ready = false;
  std::string _error;
};

void BM_LastBotStandingServerTick(benchmark::State& state) {
  LastBotStandingServer server;
  if (!server.ready()) {
    state.SkipWithError(server.error().c_str());
    return;
  }
  benchframes::FrameTimes frames(state, g_allocations);
  Clock::time_point next = Clock::now();
  for (auto _ : state) {
    frames.Time([&] { server.game().Frame(); });
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  frames.Report();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  state.counters["robots_alive"] =
      tracker != nullptr ? static_cast<double>(tracker->GetAllLivingCharacters().size()) : 0;
  state.counters["connections"] =
      server.session() != nullptr ? static_cast<double>(server.session()->connections().size()) : 0;
  state.counters["resident_MB"] = ResidentMegabytes();
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_LastBotStandingServerTick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kTicks);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind("--lbs-client=", 0) != 0) continue;
    const std::string value(arg.substr(13));
    // <port>:<parent's process id>:<seat>
    char* end = nullptr;
    const long port = std::strtol(value.c_str(), &end, 10);
    const long parent = *end == ':' ? std::strtol(end + 1, &end, 10) : 0;
    const long seat = *end == ':' ? std::strtol(end + 1, &end, 10) : 0;
    return RunBareClient(static_cast<std::uint16_t>(port), static_cast<pid_t>(parent), static_cast<int>(seat));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
