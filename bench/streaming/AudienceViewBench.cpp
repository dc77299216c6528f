// What a streamer game shows its audience each frame: 100 emote sprites
// growing and wobbling over the crowd, and the extension's view of a queue of
// 500 spawn requests (the game info and every request's status), written once
// a frame however often the queue changed in it (here three times), each
// write counted by its path.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "core/GlobalEventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "services/http/HttpClient.h"
#include "streaming/TwitchAudienceEmoteManager.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/chat/StreamingSettings.h"
#include "streaming/extension/FirebaseManager.h"

namespace {

// Times two per-frame costs on an engine whose time moves only when a manual clock is advanced.
// One benchmark makes a crowd of sprites from the manager's pooled template and then steps frames.
// The other installs an in-memory HTTP backend and overridden streaming settings, signs in, fills
// a queue and pushes it to the extension several times before each frame. The backend tallies
// writes by address, and the benchmark takes and clears the tally after every frame. The default
// client and the settings outlast a benchmark, so both ways out of the second one clear the client
// and restore the settings.
struct Frames {
  Frames() { engine.SetTimeSource(&clock); }
  ~Frames() { engine.Shutdown(); }
  // The clock moves before the engine runs, so the frame sees a step of 1/60 second; without the
  // advance no time would pass between frames.
  void Frame() {
    clock.Advance(1.0 / 60.0);
    engine.RunFrame();
  }
  // The engine is given this clock's address. Members are destroyed in reverse order, so declaring
  // the clock first keeps it alive until the engine is gone.
  engine::ManualTimeSource clock;
  engine::Engine engine;
};

void BM_HundredEmoteSpritesFrame(benchmark::State& state) {
  Frames frames;
  engine::GameObject* manager = engine::Instantiate(TwitchAudienceEmoteManager::MakeTemplate(), nullptr);
  // A reference into the manager's component, not a copy, so the manager has to live as long as
  // sprites are made from it.
  const engine::Template& sprite =
      manager->GetComponent<TwitchAudienceEmoteManager>()->AudienceEmoteSpritePool.Template;
  engine::GameObject* crowd = engine::GameObject::Create("Crowd");
  // A frame runs after i = 9, 19 and so on up to 99, so the sprites start in ten batches of ten,
  // one clock step apart, and the batches are at different points of their animation.
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* made = engine::Instantiate(sprite, crowd->transform());
    made->GetComponent<TwitchAudienceEmoteSprite>()->StartAnimating();
    // Started over the last second and a half: some grow, some wobble.
    if (i % 10 == 9) frames.Frame();
  }
  // Only frames are timed; making and starting the sprites stays outside the loop.
  for (auto _ : state) frames.Frame();
}
BENCHMARK(BM_HundredEmoteSpritesFrame)->Unit(benchmark::kMicrosecond);

// The extension's backend answering at once: signed in, the streamer
// registered on channel 1001; every write counted by its address.
class InstantExtensionBackend final : public services::HttpClient {
 public:
  // The first matching address fragment picks the answer, and any other address gets the JSON text
  // "null". The response is completed before it is returned, so the caller never waits for a later
  // frame or another thread.
  std::shared_ptr<services::HttpResponse> Send(services::HttpRequest request) override {
    auto response = std::make_shared<services::HttpResponse>();
    response->status = 200;
    if (request.url.find("signupNewUser") != std::string::npos) {
      response->body = R"({"idToken":"id","localId":"uid","refreshToken":"refresh","expiresIn":"3600"})";
    } else if (request.url.find("registerTwitchUsername") != std::string::npos) {
      response->body = R"({"success":true,"twitchID":"1001"})";
    } else if (request.url.find("/v1/token") != std::string::npos) {
      response->body = R"({"id_token":"id","refresh_token":"refresh","expires_in":"3600"})";
    } else {
      response->body = "null";
      // A new address starts at zero in the map, so its first write counts as one. Sign-in and
      // registration requests end in the branches above and are not tallied.
      if (request.method == "PUT") ++writesThisFrame[request.url];
    }
    response->Complete();
    return response;
  }
  // The most writes of one address in one frame, the frame's count cleared.
  int MostWritesOfOnePath() {
    // Three writes to one address and one to another give 3; no writes give 0. Clearing the map
    // makes each call cover only the time since the call before.
    int most = 0;
    for (const auto& [url, count] : writesThisFrame) most = std::max(most, count);
    writesThisFrame.clear();
    return most;
  }
  std::map<std::string, int> writesThisFrame;
};

void BM_ExtensionViewOfFiveHundredRequests(benchmark::State& state) {
  auto backend = std::make_shared<InstantExtensionBackend>();
  // Installed before any engine object exists, so that the managers made below find this backend
  // as the default client.
  services::HttpClient::SetDefault(backend);
  // Held by value, so the override below can't change what is restored at the end.
  const StreamingSettings saved = StreamingSettings::Get();
  StreamingSettings settings = saved;
  settings.UseExtensionBackendAt("http://127.0.0.1:9");
  StreamingSettings::Override(settings);
  {
    // The inner block ends the engine at its closing brace, before the client and the settings are
    // reset below it.
    Frames frames;
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    EnemyTemplates::Register();
    engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>()->ApplyValues(
        EnemyFactory::MakeTemplate().values());
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<TwitchEnemySpawnManager>();
    auto* firebase = engine::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
    firebase->AuthenticateWithFirebase(nullptr, nullptr);
    // Sign-in gets up to five frames to name the channel, and the wait stops at the first frame
    // where the ID is there.
    for (int i = 0; i < 5 && firebase->GetChannelID().empty(); ++i) frames.Frame();
    if (firebase->GetChannelID().empty()) {
      // This return passes by the resets at the end of the function, so they are repeated here;
      // otherwise later benchmarks would run with this backend and these settings.
      state.SkipWithError("the extension's backend never named the channel");
      services::HttpClient::SetDefault(nullptr);
      StreamingSettings::Override(saved);
      return;
    }
    const std::vector<std::string> kinds = {"spidertron", "swordsman", "raptor"};
    std::vector<TwitchSpawnRequestHandle> queue;
    for (int i = 0; i < state.range(0); ++i) {
      auto request = std::make_shared<TwitchSpawnRequestData>();
      request->UserName = "viewer" + std::to_string(i);
      // The kinds take turns: request 4 has 4 % 3 = 1 and becomes a swordsman.
      request->EnemyTemplate =
          EnemyFactory::Instance()->GetEnemyTemplateFromSpawnID(kinds[static_cast<std::size_t>(i) % kinds.size()]);
      queue.push_back(request);
    }
    ExtensionGameInfo info;
    info.gameIsConnectedAndStarted = true;
    info.currentTierName = "Gold";
    info.spawnableEnemies = spawner->GetSpawnableEnemies();
    info.eliteBitCosts = spawner->GetEnemyBitCosts();
    info.spawnCoinCosts = spawner->GetEnemyCoinCosts();
    // Reads the first five requests without a size check, so the benchmark's argument must be at
    // least 5.
    for (std::size_t i = 0; i < 5; ++i)
      info.spawnQueuePreview.queuedEnemies.push_back(queue[i]->ExtensionEnemyFromSpawnData());
    info.spawnQueuePreview.numEnemiesInQueue = static_cast<int>(queue.size());
    // Called for its clearing: writes made during setup would otherwise count towards the first
    // measured frame.
    backend->MostWritesOfOnePath();
    int most = 0;
    for (auto _ : state) {
      // Each round sends the whole queue and a changed game info (0, 1, then 2 spawned) before a
      // single frame. A path written on every change would reach 3 in the tally, one written once
      // a frame stays at 1.
      for (int change = 0; change < 3; ++change) {
        firebase->UpdateSpawnStatuses(queue);
        info.numEnemiesSpawned = change;
        firebase->UpdateGameInfo(info);
      }
      frames.Frame();
      // Keeps the worst frame of the run, so a single frame with extra writes is enough to raise
      // the reported counter.
      most = std::max(most, backend->MostWritesOfOnePath());
    }
    state.counters["writes/path/frame"] = most;
  }
  services::HttpClient::SetDefault(nullptr);
  StreamingSettings::Override(saved);
}
BENCHMARK(BM_ExtensionViewOfFiveHundredRequests)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
