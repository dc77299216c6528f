// The progression's hot and bulky paths: a tier lookup, the run-end save of
// a long high-score list, parsing a long names sheet, one step of the
// time-attack clock and applying the title data.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/BackgroundSaveWriter.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "flow/progression/TimeAttackManager.h"
#include "online/SingleplayerServerStarter.h"

namespace {

// Times progression code on data made here. The two save benchmarks share an endless run with a
// long score list in a temporary folder; one stops the clock when the save call returns, the other
// once BackgroundSaveWriter has finished, so the gap between them is roughly the worker's share.
// The names sheet is parsed without an engine, while the tier, title data and clock benchmarks set
// up just the managers they use. Process-wide state, such as the data path, the container mode and
// the local server, is put back when a benchmark ends.
std::vector<EndlessTierDescription> shippedLikeTiers() {
  return {{DifficultyTier::Bronze, "TierBronze", {}, 3, ""},     {DifficultyTier::Silver, "TierSilver", {}, 3, ""},
          {DifficultyTier::Gold, "TierGold", {}, 4, ""},         {DifficultyTier::Diamond, "TierDiamond", {}, 4, ""},
          {DifficultyTier::Titanium, "TierTitanium", {}, 5, ""}, {DifficultyTier::Uranium, "TierUranium", {}, 5, ""},
          {DifficultyTier::Insanium, "TierInsanium", {}, -1, ""}};
}

void BM_TierLookup(benchmark::State& state) {
  engine::Engine engine;
  auto* tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>();
  tiers->TierDescriptions = shippedLikeTiers();
  int won = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tiers->GetNextLevelDifficultyTierDescription(won));
    // 7 and 40 share no factor, so the count passes through all values from 0 to 39 before it
    // repeats (0, 7, ... 35, 2, 9), and the lookup is not measured on one fixed input.
    won = (won + 7) % 40;
  }
}
BENCHMARK(BM_TierLookup);

// A data folder of its own for the saved records.
struct DataFolder {
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    engine::Paths::SetPersistentDataPath(path);
    engine::Preferences::Reload();
  }
  ~DataFolder() {
    engine::Paths::SetPersistentDataPath("");
    std::filesystem::remove_all(path);
  }
  std::string path;
};

// An endless run in file mode whose high-score list already holds 10,000 rows.
struct EndlessRunWithTenThousandHighScores {
  EndlessRunWithTenThousandHighScores() {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    // The mode is forced before the repository is created, so file mode already holds when it
    // comes up.
    DataRepository::ForceContainerMode(false);
    engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
    auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    flow->SetCurrentGameMode(GameMode::Endless);
    std::vector<HighScoreData>* list = data->GetHighScores();
    for (int i = 0; i < 10000; ++i) {
      HighScoreData row;
      // Levels run from 1 to 60 in mixed order: 1, 38, 15 and so on. 37 and 60 share no factor, so
      // each level appears 166 or 167 times, which gives the list many ties and no sorted order to
      // begin with.
      row.LevelReached = 1 + (i * 37) % 60;
      row.HumanFacts = HumanFactsManager::GetRandomFactSet();
      list->push_back(row);
    }
  }
  ~EndlessRunWithTenThousandHighScores() { DataRepository::ForceContainerMode(std::nullopt); }
  // The member order matters. The folder redirects the data path before the engine exists and
  // before the constructor body initialises the managers; on destruction the engine goes first and
  // the folder is deleted last.
  DataFolder folder;
  engine::Engine engine;
  GameDataManager* data = nullptr;
};

void BM_RunEndSaveOfTenThousandHighScores(benchmark::State& state) {
  EndlessRunWithTenThousandHighScores run;
  GameDataManager* data = run.data;
  // The pointer is fetched once and used after every save, so it relies on the manager keeping the
  // same vector object.
  std::vector<HighScoreData>* list = data->GetHighScores();
  // The frame's part: the row sorted in, the list copied for the save worker.
  for (auto _ : state) {
    data->SaveCurrentEndlessOrTwitchDataAsHighScore();
    state.PauseTiming();
    // This drops whichever row is now last, not necessarily the one just saved. Without it the
    // list would grow by a row per iteration and later saves would cost more than earlier ones.
    list->pop_back();  // the list keeps its length
    // Waiting here keeps a write from one iteration from running on into the timed part of the
    // next.
    BackgroundSaveWriter::WaitForAll();
    state.ResumeTiming();
  }
}
// Fixed iterations: each one also waits, untimed, for its write to reach the disk.
BENCHMARK(BM_RunEndSaveOfTenThousandHighScores)->Unit(benchmark::kMillisecond)->Iterations(40);

// The same save until its text is on the disk (the save worker's part too).
void BM_RunEndSaveOfTenThousandHighScoresUntilWritten(benchmark::State& state) {
  EndlessRunWithTenThousandHighScores run;
  GameDataManager* data = run.data;
  std::vector<HighScoreData>* list = data->GetHighScores();
  for (auto _ : state) {
    data->SaveCurrentEndlessOrTwitchDataAsHighScore();
    BackgroundSaveWriter::WaitForAll();
    state.PauseTiming();
    list->pop_back();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RunEndSaveOfTenThousandHighScoresUntilWritten)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ParseTenThousandRowNamesSheet(benchmark::State& state) {
  // The rows mix lower case, upper case, leading blanks and CR LF endings, while the header ends
  // in LF alone, so any trimming or case work the parser does falls within the measured time.
  std::string sheet = "MaleFirstNames\tFemaleFirstNames\tLastNames\tOccupations\n";
  for (int i = 0; i < 10000; ++i)
    sheet += "aaron" + std::to_string(i) + "\tADELA" + std::to_string(i) + "\t  lindqvist" + std::to_string(i) +
             "\twelder" + std::to_string(i) + "\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(HumanFactsManager::ParseSpreadSheet(sheet));
  // Gives the report a throughput in bytes per second; both factors are widened to 64 bits before
  // they are multiplied.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(sheet.size()));
}
BENCHMARK(BM_ParseTenThousandRowNamesSheet)->Unit(benchmark::kMillisecond);

void BM_ApplyTitleData(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  auto* manager = engine::GameObject::Create("Downloads")->AddComponent<PlayfabLevelDownloadManager>();
  // Every value is text, and three of them hold JSON: one object and two arrays. Any parsing of
  // these is therefore part of the measured call.
  const PlayfabLevelDownloadManager::TitleData data{
      {"LBSIncludeStandardLevels", "true"},
      {"LBSNextPlaytestTime", "638000000000000000"},
      {"LivePlaytestStreamURL", "https://stream.example/live"},
      {"TitleScreenMessageData", R"({"Title":"Season two","Body":"New arenas","ButtonText":"Watch",)"
                                 R"("ButtonURL":"https://example.org","CountDownToDateTicks":638000000000000000})"},
      {"TwitchDevStreams", R"([{"user_id":1,"game_id":"g","title":"Dev stream","viewer_count":12}])"},
      {"TikTokVideos", R"([{"ImageURL":"https://img.example/1.png","LinkURL":"https://v.example/1"}])"},
      {"ServerVersionOverrideGlobal", "1.0.0"}};
  // From the second iteration on, the same data is applied over itself, so the average mostly
  // shows a repeated application rather than the first one.
  for (auto _ : state) manager->ApplyTitleData(data);
  PlayfabLevelDownloadManager::ResetSharedValues();
}
BENCHMARK(BM_ApplyTitleData)->Unit(benchmark::kMicrosecond);

// One server step of a running time-attack clock, on the single-player
// host. The clock starts again with ten minutes on it whenever it runs low
// (outside the timing), so it never runs out while measured. Reported: how
// often the replicated whole seconds change per simulated minute of steps.
void BM_TimeAttackServerStep(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  auto* events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  // The code goes straight on after this call, so it relies on the server being up when the call
  // returns. A null clock from CreateNetworked is taken as the sign that it is not.
  SingleplayerServerStarter::StartServerThenCall({});
  TimeAttackManager* clock = TimeAttackManager::CreateNetworked();
  if (clock == nullptr) {
    state.SkipWithError("the local server did not start");
    // Each way out after the start shuts the server down, so it does not stay up for the next
    // benchmark.
    SingleplayerServerStarter::ShutDown();
    return;
  }
  constexpr float kStartTime = 600.0f;
  clock->StartTime = kStartTime;
  // Used for the first start and for each later one, so the clock always begins through the same
  // two events in the same order.
  const auto restart = [&] {
    events->Dispatch(GlobalEvents::GameRestarted);
    events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  };
  flow->SetHasRoundStarted(true);
  restart();
  runner.Step(1);
  // After one step a running clock must show less than its 600 seconds. If it does not, the loop
  // would time a clock that stands still, so the benchmark is skipped.
  if (clock->GetServerTimeLeft() >= kStartTime) {
    state.SkipWithError("the clock did not start");
    SingleplayerServerStarter::ShutDown();
    return;
  }
  std::int64_t steps = 0, changes = 0;
  int shown = clock->GetTimeLeft();
  for (auto _ : state) {
    // Called directly instead of through the runner, so the time covers the clock's own step and
    // not a whole engine frame.
    clock->SimulateOwner();
    const int now = clock->GetTimeLeft();
    changes += now != shown ? 1 : 0;
    shown = now;
    ++steps;
    if (now < 10) {
      state.PauseTiming();
      restart();
      // Read again after the restart; otherwise the jump from 9 back to about 600 would be counted
      // as a change of the shown seconds.
      shown = clock->GetTimeLeft();
      state.ResumeTiming();
    }
  }
  const engine::net::NetSession* session = engine::net::Network::session();
  // The session is read before the server shuts down. With no session or a rate of zero or less,
  // 60 is used, so the division below never has a zero divisor.
  const int rate = session != nullptr && session->config().simulationRate > 0 ? session->config().simulationRate : 60;
  // Steps divided by the rate give seconds, then minutes: 36,000 steps at 60 per second are 10
  // minutes, and 600 changes in that time would be reported as 60 per minute.
  const double simulatedMinutes = static_cast<double>(steps) / rate / 60.0;
  state.counters["TimeLeftChangesPerMinute"] =
      simulatedMinutes > 0.0 ? static_cast<double>(changes) / simulatedMinutes : 0.0;
  SingleplayerServerStarter::ShutDown();
}
BENCHMARK(BM_TimeAttackServerStep)->Unit(benchmark::kNanosecond);

}  // namespace
