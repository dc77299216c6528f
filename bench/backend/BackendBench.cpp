// The game backend's stand-in under load: the server vornak-backend runs,
// in this process, serving on a loopback port over its store in a real file
// of the data folder (WAL, synchronous FULL, every write answered after its
// commit), with the shipped content and limits. 16 client threads, each with its own keep-alive
// connection, make the calls; each call is timed from its send to its answer.
// Targets (median and 99th percentile of the calls, in ms; calls a second
// over the batch's wall time):
//   reads (GetUserData)      >= 3,000 calls/s, p99 <= 5 ms
//   writes (UpdateUserData)  >= 300 calls/s,   p99 <= 25 ms
//   logins                   >= 200 calls/s
//   finding a match          p99 <= 5 ms, into open matches (no server starts)
//   a start on an empty store <= 100 ms
//   the game's main thread   <= 50 us per call (sending it and running its
//                            answer's completion, in the thread's processor time)
// The limits hold throughout: each client spreads its calls over 32 players
// of its own (30 calls a second per ticket), and each login comes from a
// loopback address that has made fewer than 10 that minute.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Paths.h"
#include "services/backend/BackendServer.h"
#include "services/backend/Matchmaker.h"
#include "services/http/PendingCalls.h"
#include "services/playfab/PlayFabClientAPI.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
using services::backend::BackendServer;

constexpr int kClients = 16;
constexpr int kPlayersPerClient = 32;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The call times of one benchmark over all its batches, and the batches' wall time.
class CallTimes {
 public:
  void Add(const std::vector<double>& seconds, int failed) {
    std::lock_guard<std::mutex> guard(_lock);
    _seconds.insert(_seconds.end(), seconds.begin(), seconds.end());
    _failed += failed;
  }
  void AddWall(double seconds) { _wall += seconds; }

  void Report(benchmark::State& state) {
    if (_seconds.empty()) return;
    std::sort(_seconds.begin(), _seconds.end());
    const auto at = [&](double share) {
      const std::size_t index = static_cast<std::size_t>(share * static_cast<double>(_seconds.size() - 1) + 0.5);
      return _seconds[std::min(index, _seconds.size() - 1)] * 1e3;
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = _seconds.back() * 1e3;
    state.counters["calls_per_s"] = _wall > 0.0 ? static_cast<double>(_seconds.size()) / _wall : 0.0;
    state.counters["calls"] = static_cast<double>(_seconds.size());
    state.counters["failed"] = _failed;
  }

 private:
  std::mutex _lock;
  std::vector<double> _seconds;
  int _failed = 0;
  double _wall = 0.0;
};

struct Player {
  std::string PlayFabId;
  std::string Ticket;
  std::string EntityToken;
};

// The data folder's store, the server on it and its players, made once.
class Backend {
 public:
  Backend() {
    const char* data = std::getenv("VORNAK_DATA_DIR");
    _folder = std::filesystem::path(data != nullptr ? data : "/tmp") / "backend-bench";
    std::filesystem::create_directories(_folder);
    // A match server that only waits; the bench reports for it.
    _matchServer = (_folder / "match-server.sh").string();
    std::ofstream(_matchServer) << "#!/bin/sh\nexec sleep 600\n";
    std::filesystem::permissions(_matchServer, std::filesystem::perms::owner_all);
    server = std::make_unique<BackendServer>(Options(_folder / "backend.sqlite"));
    std::string error;
    if (!server->Start(error)) {
      std::fprintf(stderr, "bench_backend: the backend does not start: %s\n", error.c_str());
      std::exit(1);
    }
    // The players sign in as the login call would have them, straight in the
    // store: the bench's own logins are timed below, within their limits.
    services::backend::BackendStore& store = server->store();
    const std::int64_t expires = server->Now() + 24 * 3600;
    for (int i = 0; i < kClients * kPlayersPerClient; ++i) {
      bool created = false;
      Player player;
      player.PlayFabId = store.PlayerForAccount("bench_" + std::to_string(i), true, created);
      player.Ticket = services::backend::RandomHex(32);
      player.EntityToken = services::backend::RandomHex(32);
      store.AddSession(player.Ticket, player.EntityToken, services::backend::Session{player.PlayFabId, {}, expires});
      players.push_back(player);
    }
  }

  services::backend::BackendOptions Options(const std::filesystem::path& store) const {
    services::backend::BackendOptions options;
    options.StorePath = store.string();
    options.ContentFolder = engine::Paths::contentPath() + "/backend";
    options.LocalGamesService = true;
    options.SecretKey = "bench-secret";
    options.MatchServerProgram = _matchServer;
    return options;
  }
  const std::filesystem::path& folder() const { return _folder; }
  // The i-th loopback address no login has come from yet in this process.
  static std::string FreshAddress() {
    static std::atomic<int> next{0};
    const int n = next++;
    return "127.1." + std::to_string(n / 250) + "." + std::to_string(1 + n % 250);
  }

  std::unique_ptr<BackendServer> server;
  std::vector<Player> players;

 private:
  std::filesystem::path _folder;
  std::string _matchServer;
};

Backend& backend() {
  static Backend made;
  return made;
}

// Runs `perClient` calls on each client thread, each timed; `call(client,
// http, index)` answers whether the call had the answer it wanted. Answers
// the batch's wall time.
template <class Call>
double RunBatch(int perClient, CallTimes& times, Call&& call) {
  const int port = backend().server->port();
  std::vector<std::thread> clients;
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  for (int client = 0; client < kClients; ++client) {
    clients.emplace_back([&, client] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);  // as the game's client sends
      http.set_read_timeout(10, 0);
      std::vector<double> seconds;
      seconds.reserve(static_cast<std::size_t>(perClient));
      int failed = 0;
      ++ready;
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < perClient; ++i) {
        const Clock::time_point sent = Clock::now();
        const bool answered = call(client, http, i);
        seconds.push_back(secondsSince(sent));
        failed += answered ? 0 : 1;
      }
      times.Add(seconds, failed);
    });
  }
  while (ready.load() < kClients) std::this_thread::yield();
  const Clock::time_point start = Clock::now();
  go = true;
  for (std::thread& client : clients) client.join();
  return secondsSince(start);
}

bool Ok(const httplib::Result& result) { return result && result->status == 200; }

const Player& PlayerOf(int client, int index) {
  return backend().players[static_cast<std::size_t>(client * kPlayersPerClient + index % kPlayersPerClient)];
}

void BM_ReadUserData(benchmark::State& state) {
  Backend& bench = backend();
  // Every player has a block list and a few settings to read back.
  {
    httplib::Client http("127.0.0.1", bench.server->port());
    const json data{{"Data", {{"BlockList", std::string(200, 'x')}, {"Region", "EUWest"}, {"Wins", "12"}}}};
    for (const Player& player : bench.players)
      http.Post("/Client/UpdateUserData", {{"X-Authorization", player.Ticket}}, data.dump(), "application/json");
  }
  const std::string body = json{{"Keys", json::array()}}.dump();
  CallTimes times;
  for (auto _ : state) {
    const double wall = RunBatch(200, times, [&](int client, httplib::Client& http, int i) {
      return Ok(http.Post("/Client/GetUserData", {{"X-Authorization", PlayerOf(client, i).Ticket}}, body,
                          "application/json"));
    });
    times.AddWall(wall);
    state.SetIterationTime(wall);
  }
  times.Report(state);
}
BENCHMARK(BM_ReadUserData)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_WriteUserData(benchmark::State& state) {
  CallTimes times;
  int round = 0;
  for (auto _ : state) {
    ++round;
    const double wall = RunBatch(25, times, [&](int client, httplib::Client& http, int i) {
      const Player& player = PlayerOf(client, round * 25 + i);
      const json data{{"Data", {{"BlockList", std::to_string(round) + std::string(200, 'y')}}},
                      {"Permission", "Private"}};
      return Ok(
          http.Post("/Client/UpdateUserData", {{"X-Authorization", player.Ticket}}, data.dump(), "application/json"));
    });
    times.AddWall(wall);
    state.SetIterationTime(wall);
  }
  times.Report(state);
}
BENCHMARK(BM_WriteUserData)->Unit(benchmark::kMillisecond)->UseManualTime();

// Returning players sign in again, each from an address of its own for ten logins.
void BM_Login(benchmark::State& state) {
  Backend& bench = backend();
  constexpr int kPerClient = 20;
  constexpr int kPerAddress = 10;
  CallTimes times;
  for (auto _ : state) {
    std::vector<std::string> codes;
    std::vector<std::string> addresses;
    for (int client = 0; client < kClients; ++client)
      for (int i = 0; i < kPerClient; ++i) {
        codes.push_back(bench.server->IssueServerAuthCode("bench_" + std::to_string(client * kPlayersPerClient + i)));
        if (i % kPerAddress == 0) addresses.push_back(Backend::FreshAddress());
      }
    const int port = bench.server->port();
    const double wall = RunBatch(kPerClient, times, [&](int client, httplib::Client&, int i) {
      // A client of its own per address.
      static thread_local std::unique_ptr<httplib::Client> from;
      if (i % kPerAddress == 0) {
        from = std::make_unique<httplib::Client>("127.0.0.1", port);
        from->set_keep_alive(true);
        from->set_tcp_nodelay(true);
        from->set_interface(addresses[static_cast<std::size_t>((client * kPerClient + i) / kPerAddress)]);
      }
      const json body{{"TitleId", ""},
                      {"ServerAuthCode", codes[static_cast<std::size_t>(client * kPerClient + i)]},
                      {"CreateAccount", true}};
      const bool ok = Ok(from->Post("/Client/LoginWithGooglePlayGamesServices", body.dump(), "application/json"));
      if (i + 1 == kPerClient) from.reset();
      return ok;
    });
    times.AddWall(wall);
    state.SetIterationTime(wall);
  }
  times.Report(state);
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond)->UseManualTime();

// Players look for a last-bot-standing match in EU-West and join the fullest
// of eight open ones; the bench, as their servers, admits them and lets them
// go between batches, so each batch finds free seats and starts no server.
void BM_FindMatch(benchmark::State& state) {
  Backend& bench = backend();
  constexpr int kMatches = 8;
  constexpr int kPerClient = 7;  // 112 seekers, 120 seats
  httplib::Client http("127.0.0.1", bench.server->port());
  const auto function = [&](const Player& player, const char* name, const json& parameter) {
    const auto result =
        http.Post("/CloudScript/ExecuteFunction", {{"X-EntityToken", player.EntityToken}},
                  json{{"FunctionName", name}, {"FunctionParameter", parameter}}.dump(), "application/json");
    return Ok(result) ? json::parse(result->body)["data"].value("FunctionResult", json()) : json();
  };
  // The matches, and their (waiting) servers, are made once for every run of the benchmark.
  static std::vector<std::string> servers;
  for (int i = static_cast<int>(servers.size()); i < kMatches; ++i) {
    const json made = function(
        bench.players[0], "createMatch",
        json{
            {"GameMode", "BattleRoyale"}, {"Region", "EUWest"}, {"Exclusivity", "CrossNetwork"}, {"IsPrivate", false}});
    if (made.is_object() && made.contains("ServerID")) servers.push_back(made["ServerID"]);
  }
  const auto asServer = [&](const std::string& serverId, const char* path, const json& body) {
    const auto match = bench.server->matchmaker().FindMatchById(serverId);
    if (match) http.Post(path, {{"X-SecretKey", match->Secret}}, body.dump(), "application/json");
  };
  for (const std::string& id : servers) asServer(id, "/MatchServer/Ready", json::object());

  const json request{{"GameRequest",
                      {{"GameType", "RandomBattleRoyale"},
                       {"RegionPings", {{{"PingTime", 40}, {"Region", "EUWest"}, {"IsOverride", false}}}},
                       {"GreenRegions", {{{"PingTime", 40}, {"Region", "EUWest"}, {"IsOverride", false}}}}}}};
  const std::string body =
      json{{"FunctionName", "customMatchmakerFindMatchForGameVersion"}, {"FunctionParameter", request}}.dump();
  std::mutex ticketsLock;
  std::vector<std::pair<std::string, std::string>> tickets;  // server, ticket
  CallTimes times;
  int round = 0;
  for (auto _ : state) {
    ++round;
    const double wall = RunBatch(kPerClient, times, [&](int client, httplib::Client& clientHttp, int i) {
      // Each batch another 7 of the client's players.
      const Player& player = PlayerOf(client, round * kPerClient + i);
      const auto result = clientHttp.Post("/CloudScript/ExecuteFunction", {{"X-EntityToken", player.EntityToken}}, body,
                                          "application/json");
      if (!Ok(result)) return false;
      const json found = json::parse(result->body)["data"].value("FunctionResult", json());
      if (!found.is_object() || !found["ErrorResponse"].is_null()) return false;
      std::lock_guard<std::mutex> guard(ticketsLock);
      tickets.emplace_back(found["MatchConnectData"]["ServerID"], found["MatchConnectData"]["TicketID"]);
      return true;
    });
    times.AddWall(wall);
    state.SetIterationTime(wall);
    // The servers admit their players, who then leave.
    for (const auto& [server, ticket] : tickets)
      asServer(server, "/Server/RedeemMatchmakerTicket", {{"Ticket", ticket}});
    tickets.clear();
    for (const std::string& id : servers) asServer(id, "/MatchServer/Players", {{"Players", json::array()}});
  }
  times.Report(state);
  state.counters["open_matches"] = static_cast<double>(servers.size());
}
BENCHMARK(BM_FindMatch)->Unit(benchmark::kMillisecond)->UseManualTime();

// A backend's start on a data folder with no store yet: it makes the store
// and its schema, reads its content and serves.
void BM_StartOnEmptyStore(benchmark::State& state) {
  Backend& bench = backend();
  int run = 0;
  for (auto _ : state) {
    const std::filesystem::path folder = bench.folder() / ("empty-" + std::to_string(run++));
    std::filesystem::create_directories(folder);
    BackendServer fresh(bench.Options(folder / "backend.sqlite"));
    std::string error;
    const Clock::time_point start = Clock::now();
    const bool started = fresh.Start(error);
    state.SetIterationTime(secondsSince(start));
    if (!started) state.SkipWithError(error.c_str());
    fresh.Stop();
    std::filesystem::remove_all(folder);
  }
}
BENCHMARK(BM_StartOnEmptyStore)->Unit(benchmark::kMillisecond)->UseManualTime();

// The game's own client against the server: the main thread's share of a
// call is sending it and, in a later frame, running its answer's completion.
// Counted in the main thread's processor time (a loaded machine preempts it
// at random; the wall time of the same steps is given beside it). The calls
// are paced under the ticket's 30 a second.
void BM_GameMainThreadPerCall(benchmark::State& state) {
  Backend& bench = backend();
  const auto settle = [](double seconds) {
    const Clock::time_point from = Clock::now();
    while (!services::PendingCalls::Empty() && secondsSince(from) < seconds) {
      services::PendingCalls::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  services::PlayFabClientAPI::Configure(bench.server->address(), "");
  bool loggedIn = false;
  services::PlayFabClientAPI::LoginWithGooglePlayGamesServices(
      bench.server->IssueServerAuthCode("bench_game"), true, [&](const services::LoginResult&) { loggedIn = true; },
      [](const services::PlayFabError&) {});
  settle(10.0);
  if (!loggedIn) {
    state.SkipWithError("the game's login failed");
    return;
  }
  services::PlayFabClientAPI::UpdateUserData({{"BlockList", std::string(200, 'z')}}, "Private", nullptr, nullptr);
  settle(10.0);
  const auto cpuNow = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  std::vector<double> cpu;
  std::vector<double> wall;
  double sendCpu = 0.0;
  int answered = 0;
  for (auto _ : state) {
    double cpuFrom = cpuNow();
    Clock::time_point wallFrom = Clock::now();
    services::PlayFabClientAPI::GetUserData(
        "", {}, [&](const services::PlayFabClientAPI::UserData& data) { answered += data.empty() ? 0 : 1; },
        [](const services::PlayFabError&) {});
    double cpuSeconds = cpuNow() - cpuFrom;
    double wallSeconds = secondsSince(wallFrom);
    sendCpu += cpuSeconds;
    // The frames in between: the answer is on its way.
    while (true) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      cpuFrom = cpuNow();
      wallFrom = Clock::now();
      const int ran = services::PendingCalls::Pump();
      if (ran == 0) continue;
      cpuSeconds += cpuNow() - cpuFrom;
      wallSeconds += secondsSince(wallFrom);
      if (services::PendingCalls::Empty()) break;
    }
    cpu.push_back(cpuSeconds);
    wall.push_back(wallSeconds);
    state.SetIterationTime(cpuSeconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  std::sort(cpu.begin(), cpu.end());
  std::sort(wall.begin(), wall.end());
  const auto at = [](const std::vector<double>& sorted, double share) {
    return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5)] * 1e6;
  };
  state.counters["p50_us"] = at(cpu, 0.5);
  state.counters["p99_us"] = at(cpu, 0.99);
  state.counters["wall_p50_us"] = at(wall, 0.5);
  state.counters["wall_p99_us"] = at(wall, 0.99);
  state.counters["failed"] = static_cast<double>(static_cast<int>(cpu.size()) - answered);
  state.counters["send_mean_us"] = sendCpu / static_cast<double>(cpu.size()) * 1e6;
}
BENCHMARK(BM_GameMainThreadPerCall)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(25);

}  // namespace

BENCHMARK_MAIN();
