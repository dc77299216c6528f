// Match servers, their ticks timed in the real scene. The server is the
// whole game, headless in this process as in vornak-server (the null renderer
// and audio, no input or interface), serving the match on UDP on the loopback
// address; the players are connections from child processes of this
// executable ("--lbs-client=…"), each a bare network client that ticks at
// 60 Hz and takes in what the server sends (their robots, the match's states)
// without a game of its own. Each admitted connection gets a player record,
// so the match runs its course to its fight: for last bot standing the
// waiting room, the transport bots fetching every robot and the ring; for a
// duel the upgrade choice running out and the countdown.
// Targets: a tick of the last-bot-standing fight with 15 players at most 2 ms,
// and of a duel's fight with its 2 players at most 1 ms without allocating
// (median and 99th percentile of 600 ticks, paced at 60 Hz so the clients
// keep up), with the heap allocations per tick; beside them the server
// process's resident memory (target at most 600 MiB for last bot standing).
// The vornak-server program itself, from its start to its "Ready" for a duel
// (no backend: its reports fail and the match goes on), at most 1.5 s.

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
#include "modes/GameFlow1v1Manager.h"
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

constexpr int kTicks = 600;

// What a kind of match needs of the server: its game mode argument, its
// players, when its level stands and when its fight has begun.
struct MatchKind {
  const char* gameModeArgument;
  int players;
  bool (*levelStands)();
  bool (*fighting)();
};

const MatchKind kLastBotStanding{
    "-game_mode=BattleRoyale", 15, [] { return BattleRoyaleManager::Instance() != nullptr; },
    [] {
      const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
      return battle != nullptr && battle->IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted);
    }};

const MatchKind kDuel{"-game_mode=Normal", 2, [] { return GameFlow1v1Manager::ServerInstance() != nullptr; },
                      [] {
                        const GameFlow1v1Manager* duel = GameFlow1v1Manager::ServerInstance();
                        return duel != nullptr && duel->IsProgress(MatchProgress1v1::Fighting);
                      }};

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
// with a redeemed ticket, with the robot's looks a player's game sends on
// joining (a robot is built only once they came).
class Admission final : public engine::net::NetworkCallbacks {
 public:
  void OnConnected(engine::net::NetConnection& connection) override {
    const std::string id = "Player" + std::to_string(++_admitted);
    if (IPlayerInfoState* record =
            MultiplayerPlayerInfoManager::CreatePlayerInfoStateServer(connection, id, id, 0, 0, "bench-match"))
      record->SetHasReceivedCustomizationEvent(true);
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

class BenchMatchServer {
 public:
  // With `bare` of the players in child processes (-1: all of them; the rest
  // come by themselves, told the port through `announce`); `toFight` steps
  // the match on to its fight.
  explicit BenchMatchServer(const MatchKind& kind, int bare = -1, bool toFight = true,
                            const std::function<void(std::uint16_t)>& announce = {})
      : _kind(kind), _bare(bare < 0 ? kind.players : bare), _toFight(toFight), _announce(announce) {
    _ready = start();
  }
  ~BenchMatchServer() {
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
    CommandLineArgumentParser::SetCommandLineArgs({"bench_online", _kind.gameModeArgument});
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
    config.maxConnections = _kind.players;
    if (!_session->StartServer(std::make_unique<engine::net::EnetTransport>(_kind.players + 4), 0, config))
      return fail("the server could not serve on a loopback port");
    engine::net::NetSession::SetActive(_session);
    // The match's levels ship with the game, as on the match server.
    if (PlayfabLevelDownloadManager* downloads = PlayfabLevelDownloadManager::Instance())
      if (!PlayfabLevelDownloadManager::HasDownloadedRequiredLevels())
        downloads->ApplyTitleData({{"LBSIncludeStandardLevels", "true"}});
    if (GameFlowManager* flow = GameFlowManager::Instance()) flow->StartMultiplayerGameAsServer();
    HideFromMultiplayerServer::HideAllInScene();
    if (!_game.StepUntil(
            [&] {
              const MultiplayerMatchManager* match = MultiplayerMatchManager::Instance();
              return match != nullptr && match->GetServerLevelState() != nullptr && _kind.levelStands();
            },
            20.0))
      return fail("the match's level never stood");
    if (_announce) _announce(_session->localPort());
    if (!_players.Start(_session->localPort(), _bare)) return fail("the players' processes did not start");
    // Real time for the joins, then the match's course as fast as it goes.
    if (!stepPaced([&] { return _admission.admitted() == _kind.players; }, 40.0))
      return fail("not every player connected: " + std::to_string(_admission.admitted()));
    if (!_toFight) return true;
    if (!_game.StepUntil([&] { return _kind.fighting(); }, 180.0)) return fail("the match never came to its fight");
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

  const MatchKind& _kind;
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

// 600 ticks of the server's fight, paced at 60 Hz.
void TimeServerTicks(benchmark::State& state, BenchMatchServer& server) {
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

void BM_LastBotStandingServerTick(benchmark::State& state) {
  BenchMatchServer server(kLastBotStanding);
  TimeServerTicks(state, server);
}
BENCHMARK(BM_LastBotStandingServerTick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kTicks);

void BM_DuelServerTick(benchmark::State& state) {
  BenchMatchServer server(kDuel);
  TimeServerTicks(state, server);
  const GameFlow1v1Manager* duel = GameFlow1v1Manager::ServerInstance();
  state.counters["match_progress"] = duel != nullptr ? static_cast<double>(duel->GetProgress()) : -1.0;
}
BENCHMARK(BM_DuelServerTick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kTicks);

// ---- the match server in a child process, for the client's benchmark

// Serves the match with 14 bare players and waits for the 15th, announcing
// its port on standard output; then plays on in real time until the parent
// goes (three minutes at most).
int RunServerForClient(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) return 0;
  BenchMatchServer server(kLastBotStanding, kLastBotStanding.players - 1, false, [](std::uint16_t port) {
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

// A child process whose standard output is read line by line; stopped with
// SIGTERM when it goes out of scope.
class ServerChild {
 public:
  // False when the program did not start.
  bool Spawn(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      _pid = 0;
      close(out[0]);
      return false;
    }
    _out = fdopen(out[0], "r");
    return _out != nullptr;
  }
  // Reads until a line that `found` takes; false when the output ended first.
  template <class Found>
  bool ReadUntil(Found&& found) {
    char line[512];
    while (_out != nullptr && std::fgets(line, sizeof line, _out) != nullptr)
      if (found(line)) return true;
    return false;
  }
  // The port this executable's match-server child serves on, 0 when it never said.
  std::uint16_t StartLastBotStandingServer() {
    if (!Spawn("/proc/self/exe", {"bench_online", "--lbs-server=" + std::to_string(getpid())})) return 0;
    unsigned port = 0;
    ReadUntil([&](const char* line) { return std::sscanf(line, "lbs-server port %u", &port) == 1; });
    return static_cast<std::uint16_t>(port);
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

// The program as the backend's matchmaker starts it for a duel, timed from
// the spawn to its "Ready" line; then stopped.
void BM_VornakServerStartToReady(benchmark::State& state) {
  for (auto _ : state) {
    ServerChild server;
    const Clock::time_point start = Clock::now();
    if (!server.Spawn(VORNAK_SERVER_PROGRAM, {"vornak-server", "-game_mode=Normal", "-exclusivity=CrossNetwork",
                                              "-server_id=bench", "-server_host_port=0"})) {
      state.SkipWithError("vornak-server did not start");
      return;
    }
    const bool ready =
        server.ReadUntil([](const char* line) { return std::string_view(line).starts_with("vornak-server: Ready"); });
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!ready) {
      state.SkipWithError("vornak-server ended before it was ready");
      return;
    }
  }
}
BENCHMARK(BM_VornakServerStartToReady)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_LastBotStandingClientFrame(benchmark::State& state) {
  ServerChild server;
  const std::uint16_t port = server.StartLastBotStandingServer();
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
    session->SetSessionList({{"bench-match", "127.0.0.1:" + std::to_string(port), 0, kLastBotStanding.players}});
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
  while (Clock::now() < joinBy &&
         !(MultiplayerMatchmakingManager::IsConnected() && robots() >= kLastBotStanding.players))
    paced();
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
