// Finding a match, frame by frame: the matchmaking manager and the
// connecting screen while nothing changes, the region pinger's frame over 8
// regions of 5 addresses each, and writing a match request with its pings.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/RectTransform.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/MultiplayerConnectingScreen.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/RegionPinger.h"

namespace {

// Setup runs before the timing loop, so the measured time is one runner step with both objects
// alive in the scene.
void BM_MatchmakingAndConnectingScreenFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  auto* manager = engine::GameObject::Create("Matchmaking")->AddComponent<MultiplayerMatchmakingManager>();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  auto* rect = canvas->AddComponent<engine::RectTransform>();
  MultiplayerConnectingScreen* screen = MultiplayerConnectingScreen::Create(rect);
  screen->Show();
  // The state is static, so it is set by hand here and no real search has to be started.
  MultiplayerMatchmakingManager::_connectionState = MultiplayerConnectionState::PingingRegions;
  (void)manager;
  // Two untimed frames let first-frame work finish before the loop measures steady ones.
  runner.Step(2);
  for (auto _ : state) runner.Step(1);
  // A static value outlives this engine, so it is put back to None or the next benchmark in the
  // process would begin in PingingRegions.
  MultiplayerMatchmakingManager::_connectionState = MultiplayerConnectionState::None;
  engine.Shutdown();
}
BENCHMARK(BM_MatchmakingAndConnectingScreenFrame);

// A measurement that never finishes, so every frame looks at all of them.
class PendingPing final : public IRegionLatencyPing {
 public:
  int TimeMs() const override { return 9999; }
  bool IsDone() const override { return false; }
  bool Succeeded() const override { return false; }
  void Dispose() override {}
};

// Replaces the pinger's clock, ping objects and address lookup, so a frame depends on neither real
// time nor a network.
class BenchPinger : public RegionPinger {
 public:
  // Nothing advances this clock, so by CurrentTime no time passes between frames, however long the
  // loop runs.
  float now = 1.0f;
  void Step() { Update(); }
  RegionPingIpsClient::SuccessCallback answer;

 protected:
  bool UseGameyeIps() const override { return true; }
  float CurrentTime() const override { return now; }
  // Equals 8 regions times 5 addresses, so one batch has room for every ping; adding regions or
  // addresses means raising it too.
  int MaxPingsPerBatch() const override { return 40; }
  std::unique_ptr<IRegionLatencyPing> createPing(const std::string&) override {
    return std::make_unique<PendingPing>();
  }
  void fetchIps(GameRequestType, RegionPingIpsClient::SuccessCallback onSuccess,
                RegionPingIpsClient::ErrorCallback) override {
    // The callback is kept, not called, so GetRegionPings must run before the benchmark calls
    // answer with its prepared response.
    answer = std::move(onSuccess);
  }
};

void BM_PingerFrameEightRegionsFiveAddresses(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner(engine);
  auto* pinger = engine::GameObject::Create("Pinger")->AddComponent<BenchPinger>();
  std::vector<RegionPing> results;
  std::vector<CustomRegion> regions;
  GetRegionPingIpsResponse response;
  response.RegionPingIpsList.emplace();
  for (int r = 0; r < 8; ++r) {
    regions.push_back(static_cast<CustomRegion>(r));
    // The entry starts with an empty address list, not an absent one, because the next line
    // appends through Ips.
    RegionPingIpsEntry entry{std::string(CustomRegionName(static_cast<CustomRegion>(r))), std::vector<std::string>{}};
    for (int a = 1; a <= 5; ++a) entry.Ips->push_back("10.0." + std::to_string(r) + "." + std::to_string(a));
    response.RegionPingIpsList->push_back(std::move(entry));
  }
  pinger->GetRegionPings(
      regions, results, GameRequestType::RandomDuel, [] {}, [](const std::string&) {});
  pinger->answer(response);
  pinger->Step();  // all forty start
  for (auto _ : state) {
    pinger->Step();
    benchmark::DoNotOptimize(results.data());
  }
  engine.Shutdown();
}
BENCHMARK(BM_PingerFrameEightRegionsFiveAddresses);

void BM_GameRequestWritten(benchmark::State& state) {
  GameRequest request;
  request.GameType = GameRequestType::RandomCoopChallenge;
  // Pings rise in steps of 20, from 20 for region 0 to 160 for region 7.
  for (int r = 0; r < 8; ++r) request.RegionPings.push_back({20 + 20 * r, static_cast<CustomRegion>(r), false});
  for (const RegionPing& ping : request.RegionPings) {
    // Regions 0 to 3 (20 to 80) go to green and 4 to 6 (100 to 140) to yellow; region 7 at 160
    // stays in RegionPings alone.
    if (ping.PingTime < 100)
      request.GreenRegions.push_back(ping);
    else if (ping.PingTime < 150)
      request.YellowRegions.push_back(ping);
  }
  request.ChallengeIDsToInclude = {"SwordsOnly", "Gauntlet", "ClimbToGold"};
  // The request is built once outside the loop; each pass times both making the parameter and
  // dumping it to text.
  for (auto _ : state) {
    std::string text = CustomMatchmakerClientAPI::MakeParameter(request).dump();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_GameRequestWritten);

}  // namespace
