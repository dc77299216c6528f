// Filtering the backend's stream lists: 100 developer streams (some in other
// categories or tagged "#lol") and 200 recordings with repeats, the refresh
// and the repeat removal together (target 1 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "core/GlobalEventManager.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "ui/settings/WebLinkSettings.h"
#include "ui/title/TwitchDevLiveInstantiator.h"
#include "ui/title/TwitchWhoIsLiveManager.h"

namespace {

// Writes stream and recording lists as JSON text, feeds them in as title data and times the
// filtering of both. The list builder returns the streams and hands back the recordings through
// its reference parameter, so it must run before the title data is applied. The streams' category
// numbers have to agree with the link settings the benchmark overrides. At the end the engine is
// shut down before those settings and the log level are reset.
std::string Lists(int streams, int videos, std::string& videoList) {
  std::string list = "[";
  for (int i = 0; i < streams; ++i) {
    // Of 100 streams, 20 get category 999, 40 get 100 and 40 get 400.
    const char* game = i % 5 == 0 ? "999" : (i % 2 == 0 ? "100" : "400");
    // Marks 15 of 100 streams, three of which (0, 35 and 70) are also in category 999, so 68 carry
    // neither mark.
    const char* tag = i % 7 == 0 ? " #lol" : "";
    // The separator goes before every entry but the first. The std::string is needed because two
    // character pointers can't be added.
    list += (i > 0 ? "," : "") + std::string("{\"user_id\":") + std::to_string(1000 + i) + ",\"game_id\":\"" + game +
            "\",\"title\":\"Stream " + std::to_string(i) + tag +
            "\",\"viewer_count\":5,\"thumbnail_url\":\"https://cdn.example/previews-ttv/live_user_dev" +
            std::to_string(i) + "-{width}x{height}.jpg\"}";
  }
  list += "]";
  videoList = "[";
  for (int i = 0; i < videos; ++i) {
    const int day = 1 + (i / 2) % 28;  // pairs on the same day: every other one a repeat
    // Recordings 12 and 13 both fall on day 1 + 6 % 28 = 7, and the month rule below puts both in
    // "04".
    const std::string date = "2026-" + std::string(i % 24 < 12 ? "03" : "04") + "-" + (day < 10 ? "0" : "") +
                             std::to_string(day) + "T18:00:00Z";
    // A pair shares its title and date but not its address, which uses i itself, so a repeat can't
    // be found by comparing addresses.
    videoList += (i > 0 ? "," : "") + std::string("{\"title\":\"Recording ") + std::to_string(i / 2) +
                 "\",\"created_at\":\"" + date + "\",\"url\":\"https://www.twitch.tv/videos/" + std::to_string(i) +
                 "\",\"thumbnail_url\":\"https://cdn.example/v-%{width}x%{height}.jpg\"}";
  }
  videoList += "]";
  return list;
}

void BM_HundredStreamsAndTwoHundredVideosFiltered(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
  engine::Engine engine;
  WebLinkSettings links;
  // These must match the numbers the list builder writes, or the streams would belong to neither
  // configured category.
  links.TwitchVornakGameId = "100";
  links.TwitchGameDevelopmentGameId = "400";
  WebLinkSettings::Override(links);
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  auto* titleData = engine::GameObject::Create("TitleData")->AddComponent<PlayfabLevelDownloadManager>();
  std::string videos;
  const std::string streams = Lists(100, 200, videos);
  titleData->ApplyTitleData(
      {{"TwitchDevStreams", streams}, {"TwitchGameStreams", streams}, {"TwitchDevVideos", videos}});
  auto* manager = engine::GameObject::Create("Streams")->AddComponent<TwitchWhoIsLiveManager>();
  // The numbers are user ids, 1000 plus the stream's index. Stream 98 is tagged, stream 50 is in
  // category 999 and stream 2 has neither mark, so the first two templates point at streams meant
  // to be filtered out.
  for (int developer : {1098, 1050, 1002})
    manager->DeveloperLiveTemplates.push_back(TwitchDevLivePanel::MakeTemplate(developer));
  std::size_t kept = 0;
  for (auto _ : state) {
    manager->RefreshLiveTwitchStreams();
    manager->UpdateDevVideos();
    // Overwritten each time, so the counter shows the last iteration's streams and recordings
    // together.
    kept = manager->GetDevStreamInfos().size() + manager->GetDevVideos()->size();
    benchmark::DoNotOptimize(manager->GetActiveDevStreamInfo());
  }
  state.counters["kept"] = static_cast<double>(kept);
  engine.Shutdown();
  WebLinkSettings::Override(WebLinkSettings{});
  engine::Debug::SetConsoleLevel(engine::LogLevel::All);
}
BENCHMARK(BM_HundredStreamsAndTwoHundredVideosFiltered)->Unit(benchmark::kMicrosecond);

}  // namespace
