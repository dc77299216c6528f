// The online match's hot paths, each timed alone: the fire and voxel tokens
// the damage events carry, a streamed level's whole round trip, and the player
// registry's queries that per-frame callers make.
// Targets: a 1,000-voxel fire token written and read back at most 40 us, a
// 5,000-index voxel token at most 25 us; a level of 50 KB zipped, chunked and
// rebuilt at most 2 ms, one of 1 MB at most 35 ms; the registry's queries over
// 15 records at most 0.3 us each, without allocating (allocs counter); a
// kill decided on the server (killer's count and combo, the news built with
// both names and sent) at most 15 us; the match's managers in one server
// frame of a 15-player match at most 0.2 ms, without allocating.
// The tokens are timed on a packet large enough to hold them: the codec's
// cost, not the wire's token cap.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/TimeManager.h"
#include "core/util/StringUtils.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetSession.h"
#include "engine/net/Packet.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/FireSpreadToken.h"
#include "online/MultiplayerDamageManager.h"
#include "online/MultiplayerKillsManager.h"
#include "online/MultiplayerLevelStreamingManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerPlayerList.h"
#include "online/ProtocolTokenLimits.h"
#include "online/VoxelPositionsToken.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/GameUIRootBuilder.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

// The allocation counter lives in another source file of this executable
// (only one may replace the allocator); this is the same variable.
inline std::atomic<long long> g_allocations{0};

namespace {

using engine::net::NetworkId;
using engine::net::Packet;

// ---- tokens

// 1,000 burning voxels over 4 robots of 5 parts each.
FireSpreadToken MakeFireToken() {
  FireSpreadToken token;
  int n = 0;
  for (int robot = 0; robot < 4; ++robot) {
    for (int part = 0; part < 5; ++part) {
      auto& voxels = token.FireSpreadDictionary[NetworkId(1, static_cast<std::uint32_t>(10 + robot))]
                                               [MechBodyPartID("Part" + std::to_string(part), part)];
      for (int i = 0; i < 50; ++i, ++n) {
        VoxelBeingDestroyed v;
        v.VoxelPoint = {n % 16, (n / 16) % 16, n / 256};
        v.TimeToDestroy = 1.0f + static_cast<float>(n) * 0.001f;
        voxels.push_back(v);
      }
    }
  }
  return token;
}

void BM_FireSpreadToken_1000Voxels(benchmark::State& state) {
  const FireSpreadToken sent = MakeFireToken();
  Packet packet(64 * 1024);
  for (auto _ : state) {
    packet.Reset();
    sent.Write(packet);
    Packet in(packet.bytes(), 64 * 1024);
    FireSpreadToken got;
    got.Read(in);
    benchmark::DoNotOptimize(got.FireSpreadDictionary.size());
    if (got.FireSpreadDictionary.size() != 4) state.SkipWithError("fire token did not read back");
  }
  state.counters["bytes"] = static_cast<double>(packet.bytes().size());
}
BENCHMARK(BM_FireSpreadToken_1000Voxels)->Unit(benchmark::kMicrosecond);

// A reader takes no more indices than a token of the wire's size holds, so
// 5,000 indices travel as tokens of that many each.
void BM_VoxelPositionsToken_5000Indices(benchmark::State& state) {
  constexpr int kTotal = 5000;
  const int perToken = ProtocolTokenLimits::MaxElements(4);
  std::vector<VoxelPositionsToken> sent;
  for (int first = 0; first < kTotal; first += perToken) {
    std::vector<std::int32_t> indices;
    for (int i = first; i < kTotal && i < first + perToken; ++i) indices.push_back(i * 37 % 40000);
    sent.emplace_back(std::move(indices));
  }
  Packet packet;
  for (auto _ : state) {
    std::size_t got = 0;
    for (const auto& token : sent) {
      packet.Reset();
      token.Write(packet);
      Packet in(packet.bytes());
      VoxelPositionsToken read;
      read.Read(in);
      benchmark::DoNotOptimize(read.VoxelPositions.data());
      got += read.VoxelPositions.size();
    }
    if (got != kTotal) state.SkipWithError("voxel tokens did not read back");
  }
  state.counters["tokens"] = static_cast<double>(sent.size());
}
BENCHMARK(BM_VoxelPositionsToken_5000Indices)->Unit(benchmark::kMicrosecond);

// ---- level streaming

// A last-bot-standing level file of about `bytes` bytes of text; its title
// of pseudo-random digits packs poorly, like a level's block data.
std::string LevelText(std::size_t bytes) {
  std::string title;
  title.reserve(bytes);
  std::uint32_t x = 12345;
  while (title.size() < bytes) {
    x = x * 1103515245u + 12345u;
    title += static_cast<char>('0' + (x >> 16) % 10);
  }
  return R"({"WorkshopUploadID":123456789012,"Title":")" + title + R"(","GeneratedUniqueID":"gen-1","LevelType":1})";
}

// Zipped, cut into chunks and rebuilt by a fresh receiver (unzipped and read
// as a level), as a client's download from the server goes.
void BM_LevelStreamRoundTrip(benchmark::State& state) {
  const std::string text = LevelText(static_cast<std::size_t>(state.range(0)));
  std::size_t zipped = 0;
  for (auto _ : state) {
    const auto chunks = MultiplayerLevelStreamingManager::Chunkify(StringUtils::Zip(text));
    MultiplayerLevelStreamingManager receiver;
    auto result = MultiplayerLevelStreamingManager::ChunkResult::Refused;
    for (const auto& c : chunks)
      result = receiver.ReceiveChunk(nullptr, c.ChunkSize, c.ChunkIndex, c.TotalSize, c.Complete, &c.Bytes);
    if (result != MultiplayerLevelStreamingManager::ChunkResult::LevelReceived)
      state.SkipWithError("level did not arrive");
    zipped = chunks.empty() ? 0 : static_cast<std::size_t>(chunks.front().TotalSize);
  }
  state.counters["zipped_bytes"] = static_cast<double>(zipped);
}
BENCHMARK(BM_LevelStreamRoundTrip)->Arg(50 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// The round trip's parts alone: packing on the sender, unpacking on the receiver.
void BM_LevelZip(benchmark::State& state) {
  const std::string text = LevelText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(StringUtils::Zip(text).size());
}
BENCHMARK(BM_LevelZip)->Arg(50 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_LevelUnzip(benchmark::State& state) {
  const auto zipped = StringUtils::Zip(LevelText(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(StringUtils::Unzip(zipped).size());
}
BENCHMARK(BM_LevelUnzip)->Arg(50 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// ---- player registry

// 15 registered players, 2 platforms, teams 0..14, a few kills each.
class Registry {
 public:
  Registry() {
    for (int i = 0; i < 15; ++i) {
      _records.push_back(std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance()));
      PlayerInfoState& record = *_records.back();
      record.SetPlayFabID("PLAYER" + std::to_string(1000000000 + i) + "AB");  // 18 characters, past short strings
      record.SetTeamIndex(i);
      record.SetPlatformID(i % 3 == 0 ? 2 : 6);
      MultiplayerPlayerInfoManager::AddPlayerInfoState(&record);
      _ids.push_back(record.PlayFabID());
      for (int k = 0; k < i % 4; ++k) MultiplayerPlayerInfoManager::IncreaseKillCount(_ids.back());
    }
  }
  ~Registry() { MultiplayerPlayerInfoManager::Clear(); }
  const std::string& id(int i) const { return _ids[static_cast<std::size_t>(i)]; }

 private:
  std::vector<std::unique_ptr<PlayerInfoState>> _records;
  std::vector<std::string> _ids;
};

template <class Query>
void TimeQuery(benchmark::State& state, Query&& query) {
  const Registry registry;
  int i = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(query(registry.id(i)));
    i = i == 14 ? 0 : i + 1;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_Registry_GetPlayerInfoState(benchmark::State& state) {
  TimeQuery(state, [](const std::string& id) { return MultiplayerPlayerInfoManager::GetPlayerInfoState(id); });
}
BENCHMARK(BM_Registry_GetPlayerInfoState);

void BM_Registry_GetTeamIndex(benchmark::State& state) {
  TimeQuery(state, [](const std::string& id) { return MultiplayerPlayerInfoManager::GetTeamIndex(id); });
}
BENCHMARK(BM_Registry_GetTeamIndex);

void BM_Registry_GetKillCount(benchmark::State& state) {
  TimeQuery(state, [](const std::string& id) { return MultiplayerPlayerInfoManager::GetKillCount(id); });
}
BENCHMARK(BM_Registry_GetKillCount);

void BM_Registry_HasMostKills(benchmark::State& state) {
  TimeQuery(state, [](const std::string& id) { return MultiplayerPlayerInfoManager::HasMostKills(id); });
}
BENCHMARK(BM_Registry_HasMostKills);

void BM_Registry_GetHostPlayerInfoState(benchmark::State& state) {
  TimeQuery(state, [](const std::string&) { return MultiplayerPlayerInfoManager::GetHostPlayerInfoState(6); });
}
BENCHMARK(BM_Registry_GetHostPlayerInfoState);

void BM_Registry_GetPlayerCount(benchmark::State& state) {
  TimeQuery(state, [](const std::string&) { return MultiplayerPlayerInfoManager::GetPlayerCount(); });
}
BENCHMARK(BM_Registry_GetPlayerCount);

// The output-list form per-frame callers use, into a list they keep.
void BM_Registry_GetAllPlayerInfoStatesInto(benchmark::State& state) {
  std::vector<IPlayerInfoState*> into;
  into.reserve(16);
  TimeQuery(state, [&](const std::string&) {
    MultiplayerPlayerInfoManager::GetAllPlayerInfoStates(into);
    return into.size();
  });
}
BENCHMARK(BM_Registry_GetAllPlayerInfoStatesInto);

// ---- player list

// The in-game interface of a 15-player last-bot-standing match with its
// player list open.
struct PlayerListScene {
  PlayerListScene() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::BattleRoyale);
    engine::GameObject::Create("Input")->AddComponent<InputManager>();
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    engine::Device::SetSystemLanguage("English");
    auto* loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();
    loc->Initialize();
    root = GameUIRootBuilder::Build();
    root->InitializeUI();
    for (int i = 0; i < 15; ++i) {
      records.push_back(std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance()));
      PlayerInfoState& record = *records.back();
      record.SetDisplayName("Player " + std::to_string(i));
      record.SetKills(i % 4);
      record.SetPlayFabID("PLAYER" + std::to_string(1000000000 + i) + "AB");
      MultiplayerPlayerInfoManager::AddPlayerInfoState(&record);
    }
    list = root->MultiplayerPlayerList.get();
    list->Show();
    runner.SetFrameSeconds(1.0 / 60.0);
    runner.Step(3);
  }
  ~PlayerListScene() {
    MultiplayerPlayerInfoManager::Clear();
    engine.Shutdown();
    engine::Debug::SetConsoleLevel(engine::LogLevel::All);
  }
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  GameUIRoot* root = nullptr;
  MultiplayerPlayerList* list = nullptr;
  std::vector<std::unique_ptr<PlayerInfoState>> records;
};

// A kill count changes and the 15 rows are refreshed and reordered.
void BM_PlayerList_Refresh15Labels(benchmark::State& state) {
  PlayerListScene scene;
  if (scene.list == nullptr) {
    state.SkipWithError("no player list");
    return;
  }
  int kills = 0;
  long long allocations = 0;
  for (auto _ : state) {
    ++kills;
    scene.records[static_cast<std::size_t>(kills % 15)]->SetKills(kills);
    const long long before = g_allocations.load();
    scene.list->refreshLabels();
    allocations += g_allocations.load() - before;
    // A frame between two refreshes, as in play: the rows' moves run and
    // finished ones are cleared, outside the timing.
    state.PauseTiming();
    scene.runner.Step(1);
    state.ResumeTiming();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  if (scene.list->GetLabels().size() != 15) state.SkipWithError("the list does not hold 15 rows");
}
BENCHMARK(BM_PlayerList_Refresh15Labels)->Unit(benchmark::kMicrosecond);

// ---- kills and the server's frame

// A last-bot-standing match server on a loopback network with 15 connected
// clients (bare sessions), each with its player's robot and record, the
// record bound to the connection.
struct MatchServerScene {
  MatchServerScene() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::BattleRoyale);
    NetworkInternal_User::Install();
    engine.RegisterModule(network.module);
    if (!network.session().StartServer(loopback.CreateEndpoint(), kPort)) return;
    for (auto& client : clients) {
      client = std::make_unique<engine::net::NetSession>();
      client->StartClient(loopback.CreateEndpoint());
      client->Connect("loopback", kPort);
    }
    // The game's code runs as the server's (a client's start made it the active one).
    serverScope.emplace(network.session());
    for (int tick = 0; tick < 600 && network.session().connections().size() < clients.size(); ++tick) Step(1);
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    kills = engine::GameObject::Create("Kills")->AddComponent<MultiplayerKillsManager>();
    engine::GameObject::Create("Damage")->AddComponent<MultiplayerDamageManager>();
    kills->InitializeServer();
    for (int i = 0; i < 15; ++i) {
      const std::string id = "PLAYER" + std::to_string(1000000000 + i) + "AB";
      auto* robot = engine::GameObject::Create("Robot " + std::to_string(i))->AddComponent<FirstPersonMover>();
      robot->CharacterName = "Robot " + std::to_string(i);
      network.Attach(robot);
      robot->GetState()->SetPlayFabID(id);
      records.push_back(std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance()));
      records.back()->SetDisplayName("Player " + std::to_string(i));
      records.back()->SetPlayFabID(id);
      MultiplayerPlayerInfoManager::AddPlayerInfoState(records.back().get());
      if (static_cast<std::size_t>(i) < network.session().connections().size())
        MultiplayerPlayerInfoManager::BindConnection(*network.session().connections()[static_cast<std::size_t>(i)], id);
      robots.push_back(robot);
    }
    Step(3);
  }
  ~MatchServerScene() {
    MultiplayerPlayerInfoManager::Clear();
    for (auto& client : clients)
      if (client) client->Shutdown();
    serverScope.reset();
    network.Stop(engine);
    engine.Shutdown();
    engine::Debug::SetConsoleLevel(engine::LogLevel::All);
  }
  // Frames of the server's game, the clients taking in what it sends.
  void Step(int frames) {
    for (int f = 0; f < frames; ++f) {
      runner.Step(1);
      for (auto& client : clients) {
        engine::net::NetSession::Scope scope(*client);
        client->Tick();
      }
    }
  }
  bool ready() { return network.session().connections().size() == clients.size(); }

  static constexpr std::uint16_t kPort = 27311;
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::net::LoopbackNetwork loopback{5};
  robotstest::RobotNetwork network;
  std::array<std::unique_ptr<engine::net::NetSession>, 15> clients;
  std::optional<engine::net::NetSession::Scope> serverScope;
  MultiplayerKillsManager* kills = nullptr;
  std::vector<std::unique_ptr<PlayerInfoState>> records;
  std::vector<FirstPersonMover*> robots;
};

// The server decides one kill by a player: the killer's count and combo,
// the news with both names, sent. A frame runs between two kills, outside
// the timing, so the news goes out.
void BM_Kill(benchmark::State& state) {
  MatchServerScene scene;
  if (!scene.ready()) {
    state.SkipWithError("the clients did not connect");
    return;
  }
  FirstPersonMover* killer = scene.robots[0];
  FirstPersonMover* victim = scene.robots[1];
  victim->Kill(killer, DamageSourceType::Sword, -1);
  scene.Step(1);
  long long allocations = 0;
  int combo = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    combo = scene.kills->onCharacterKilled(victim);
    allocations += g_allocations.load() - before;
    state.PauseTiming();
    scene.Step(1);
    state.ResumeTiming();
  }
  if (combo < 1) state.SkipWithError("the kill was not the killer's");
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Kill)->Unit(benchmark::kMicrosecond);

// What the match's managers do in one server frame of a 15-player match: the
// records' pings refreshed (made due every frame here, against every two
// seconds in play), the robots at spawn pads looked over (five still waiting
// for their players' upgrades), and the damage authority's step (fire
// batches, reports waiting for an answer). Frames of the game between them
// run outside the timing.
void BM_MatchManagers_ServerFrame15Players(benchmark::State& state) {
  MatchServerScene scene;
  if (!scene.ready()) {
    state.SkipWithError("the clients did not connect");
    return;
  }
  for (int i = 0; i < 5; ++i) scene.robots[static_cast<std::size_t>(i)]->GetState()->SetIsWaitingForConstruction(true);
  float now = 10.0f;
  long long allocations = 0;
  for (auto _ : state) {
    now += static_cast<float>(MultiplayerPlayerInfoManager::TimeBetweenPlayerPingUpdates);
    const long long before = g_allocations.load();
    MultiplayerPlayerInfoManager::UpdateServerPings(now);
    MultiplayerMatchManager::SpawnAllReadyPlayersWaitingAtSpawnPoints();
    MultiplayerDamageManager::Tick(now);
    allocations += g_allocations.load() - before;
    state.PauseTiming();
    scene.Step(1);
    state.ResumeTiming();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchManagers_ServerFrame15Players)->Unit(benchmark::kMicrosecond);

}  // namespace
