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
#include <functional>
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
#include "online/CustomMatchmakerClientAPI.h"
#include "online/GameRequest.h"
#include "online/HideFromMultiplayerServer.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/CharacterTracker.h"
#include "tests/integration/HeadlessGame.h"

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
  bool Start(std::uint16_t port, int count) {
    const std::string self = "/proc/self/exe";
    for (int i = 0; i < count; ++i) {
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
  // vornak-server draws no frames. The match's course before the fight is
  // stepped faster than real time with them drawn, which keeps those frames
  // near the pace the players' processes answer at.
  void SetDrawsFrames(bool draws) { _render->SetDrawsFrames(draws); }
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
  // With `bare` of the players in child processes (the rest come by
  // themselves, told the port through `announce`); `toFight` steps the match
  // on to its fight.
  explicit LastBotStandingServer(int bare = kPlayers, bool toFight = true,
                                 const std::function<void(std::uint16_t)>& announce = {})
      : _bare(bare), _toFight(toFight), _announce(announce) {
    _ready = start();
  }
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
    if (_announce) _announce(_session->localPort());
    if (!_players.Start(_session->localPort(), _bare)) return fail("the players' processes did not start");
    // Real time for the joins, then the match's course as fast as it goes.
    if (!stepPaced([&] { return _admission.admitted() == kPlayers; }, 40.0))
      return fail("not every player connected: " + std::to_string(_admission.admitted()));
    if (!_toFight) return true;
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

  int _bare;
  bool _toFight;
  std::function<void(std::uint16_t)> _announce;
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
  server.game().SetDrawsFrames(false);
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

// ---- the match server in a child process, for the client's benchmark

// Serves the match with 14 bare players and waits for the 15th, announcing
// its port on standard output; then plays on in real time until the parent
// goes (three minutes at most).
int RunServerForClient(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) return 0;
  LastBotStandingServer server(kPlayers - 1, false, [](std::uint16_t port) {
    std::printf("lbs-server port %u\n", static_cast<unsigned>(port));
    std::fflush(stdout);
  });
  if (!server.ready()) {
    std::fprintf(stderr, "lbs-server: %s\n", server.error().c_str());
    return 1;
  }
  const Clock::time_point end = Clock::now() + std::chrono::minutes(3);
  Clock::time_point next = Clock::now();
  while (Clock::now() < end && getppid() == parent) {
    server.game().Frame();
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  return 0;
}

// ---- a player's own game: the client's frame

class ServerChild {
 public:
  // The port the child serves on, 0 when it never said.
  std::uint16_t Start() {
    int out[2];
    if (pipe(out) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string arg = "--lbs-server=" + std::to_string(getpid());
    char* argv[] = {const_cast<char*>("bench_online"), const_cast<char*>(arg.c_str()), nullptr};
    const int spawned = posix_spawn(&_pid, "/proc/self/exe", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      return 0;
    }
    _out = fdopen(out[0], "r");
    char line[256];
    while (_out != nullptr && std::fgets(line, sizeof line, _out) != nullptr) {
      unsigned port = 0;
      if (std::sscanf(line, "lbs-server port %u", &port) == 1) return static_cast<std::uint16_t>(port);
    }
    return 0;
  }
  ~ServerChild() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
    if (_out != nullptr) std::fclose(_out);
  }

 private:
  pid_t _pid = 0;
  std::FILE* _out = nullptr;
};

void BM_LastBotStandingClientFrame(benchmark::State& state) {
  ServerChild server;
  const std::uint16_t port = server.Start();
  if (port == 0) {
    state.SkipWithError("the match server did not start");
    return;
  }
  vornak::integration::HeadlessGame game;
  vornak::app::StartGame();
  if (!game.StepUntil(
          [] { return GameFlowManager::Instance() != nullptr && GameFlowManager::Instance()->IsOnTitleScreen(); },
          20.0)) {
    state.SkipWithError("the start-up never reached the title screen");
    return;
  }
  // What the matchmaker would answer: this match, and its address in the region's list.
  GameRequest request;
  request.GameType = GameRequestType::RandomBattleRoyale;
  CustomMatchmakeResult result;
  result.TicketID = "bench-ticket";
  result.PhotonSessionID = "bench-match";
  MultiplayerMatchmakingManager::ConnectToExternalMatchmakeResult(result, request);
  game.Frame();
  if (engine::net::NetSession* session = engine::net::NetSession::Active())
    session->SetSessionList({{"bench-match", "127.0.0.1:" + std::to_string(port), 0, kPlayers}});
  // In step with the server's clock from here on.
  Clock::time_point next = Clock::now();
  const auto paced = [&] {
    game.Frame();
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  };
  const Clock::time_point joinBy = Clock::now() + std::chrono::seconds(60);
  const auto robots = [] {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    return tracker != nullptr ? static_cast<int>(tracker->GetAllLivingCharacters().size()) : 0;
  };
  while (Clock::now() < joinBy && !(MultiplayerMatchmakingManager::IsConnected() && robots() >= kPlayers)) paced();
  if (!MultiplayerMatchmakingManager::IsConnected()) {
    state.SkipWithError("the client never connected to the match");
    return;
  }
  benchframes::FrameTimes frames(state, g_allocations);
  for (auto _ : state) {
    frames.Time([&] { game.Frame(); });
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  frames.Report();
  state.counters["robots_seen"] = robots();
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  state.counters["match_progress"] =
      battle != nullptr && battle->state != nullptr ? static_cast<double>(battle->state->MatchProgress()) : -1.0;
}
BENCHMARK(BM_LastBotStandingClientFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kTicks);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind("--lbs-server=", 0) == 0)
      return RunServerForClient(static_cast<pid_t>(std::strtol(argv[i] + 13, nullptr, 10)));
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
