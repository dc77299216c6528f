// The whole game, headless. Targets: start-up (splash, saved data, gameplay
// scene with the title) at most 1.5 s of wall time, with the peak memory of
// the process reported beside it; the level swap, from the won level's lift
// arriving below to the next level standing ready in the arena, at most
// 0.5 s of wall time; the swap into a story level played outside the arena
// (chapter 3's hideout, restarted from the title) at most 0.5 s. Each run is
// a fresh engine on a fresh, empty data folder, so it is a first start, as a
// new player would see it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/common/GameRun.h"
#include "arena/OutsideArenaSpawnPoint.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEventManager.h"
#include "engine/core/Time.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "tests/integration/HeadlessGame.h"
#include "ui/root/GameUIRoot.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

using vornak::integration::HeadlessGame;

void BM_StartupToTitle(benchmark::State& state) {
  long long frames = 0;
  bool reached = true;
  for (auto _ : state) {
    state.PauseTiming();
    {
      HeadlessGame game;
      const int startsBefore = GameFlowManager::StartupCount;
      state.ResumeTiming();
      vornak::app::StartGame();
      // Ten seconds of game time is far more than the start-up needs.
      const long long frameBefore = engine::Time::frameCount();
      reached = game.StepUntil([&] { return GameFlowManager::StartupCount != startsBefore; }, 10.0) && reached;
      state.PauseTiming();
      frames += engine::Time::frameCount() - frameBefore;
    }
    state.ResumeTiming();
  }
  if (!reached) state.SkipWithError("the start-up never reached the gameplay scene");
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = vornak::integration::PeakMegabytes();
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Endless level 1 won: every enemy struck down by the player, the round won;
// then what the lift's arrival in the upgrade room starts: the old level
// cleared, the next one read, built and its enemies placed.
void BM_LevelSwap(benchmark::State& state) {
  double frames = 0;
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    {
      HeadlessGame game;
      std::string firstLevel;
      bool ready = game.StartEndless(error);
      if (ready) {
        GameFlowManager* flow = HeadlessGame::Flow();
        flow->StartCombat();
        for (Character* enemy : CharacterTracker::Instance()->GetEnemyCharacters())
          enemy->Kill(HeadlessGame::Player(), DamageSourceType::Sword, -1);
        firstLevel = LevelManager::Instance()->GetLastSpawnedLevelID();
        ready = game.StepUntil([&] { return flow->HasWonRound(); }, 10.0);
        if (!ready) error = "the level was not won with every enemy struck down";
      }
      if (ready) game.StepUntil([] { return false; }, 1.0);  // the celebration settles
      if (ready) {
        GameFlowManager* flow = HeadlessGame::Flow();
        const LevelManager* levels = LevelManager::Instance();
        const long long frameBefore = engine::Time::frameCount();
        state.ResumeTiming();
        flow->SpawnNextLevelAndMoveGarbage();
        ready = game.StepUntil(
            [&] {
              const Character* player = HeadlessGame::Player();
              return levels->GetLastSpawnedLevelID() != firstLevel && !flow->HasWonRound() &&
                     !flow->IsAsyncLoadingInProgress() && player != nullptr && player->IsAlive() &&
                     !CharacterTracker::Instance()->GetEnemyCharacters().empty();
            },
            10.0);
        state.PauseTiming();
        frames += static_cast<double>(engine::Time::frameCount() - frameBefore);
        if (!ready) error = "the next level never stood ready with its enemies";
        state.SetLabel(firstLevel + " -> " + levels->GetLastSpawnedLevelID());
      }
      if (!ready) {
        state.SkipWithError(error.c_str());
        break;
      }
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The upgrade screen the story's intro opens in the hideout, once it shows.
UpgradeUI* shownUpgradeScreen() {
  const GameUIRoot* ui = GameUIRoot::Instance();
  UpgradeUI* screen = ui != nullptr ? ui->UpgradeUI.get() : nullptr;
  return screen != nullptr && screen->IsVisible() ? screen : nullptr;
}

// Chapter 3 restarted from the title screen: its first level, the hideout,
// is played outside the arena. Timed: from the story being asked for until
// the hideout stands, read and built, and from the second human's upgrades
// confirmed until the player's robot stands on the level's spawn point for
// the first human, away from the arena. The intro and the player's time on
// the two upgrade screens between are not the swap's and are left out.
void BM_SwapIntoOutsideArenaStoryLevel(benchmark::State& state) {
  double frames = 0;
  double levelSeconds = 0;
  double spawnSeconds = 0;
  std::string error;
  using Clock = std::chrono::steady_clock;
  const auto secondsSince = [](Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
  };
  for (auto _ : state) {
    state.PauseTiming();
    {
      HeadlessGame game;
      vornak::app::StartGame();
      bool ready = game.StepUntil(
          [] { return HeadlessGame::Flow() != nullptr && HeadlessGame::Flow()->IsOnTitleScreen(); }, 20.0);
      if (!ready) error = "the start-up never reached the title screen";
      MetagameProgressManager* progress = MetagameProgressManager::Instance();
      if (ready && progress == nullptr) {
        ready = false;
        error = "no story progress";
      }
      if (ready) {
        GameFlowManager* flow = HeadlessGame::Flow();
        const LevelManager* levels = LevelManager::Instance();
        const std::string titleLevel = levels->GetLastSpawnedLevelID();
        long long frameBefore = engine::Time::frameCount();
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        progress->ResetToChapter3();
        flow->StartStoryModeGame(true);
        ready = game.StepUntil(
            [&] {
              return levels->GetLastSpawnedLevelID() != titleLevel && !flow->IsAsyncLoadingInProgress() &&
                     LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(true) != nullptr;
            },
            10.0);
        levelSeconds += secondsSince(start);
        state.PauseTiming();
        frames += static_cast<double>(engine::Time::frameCount() - frameBefore);
        if (!ready) error = "the chapter's first level never stood";
        // The intro plays, then the first human's upgrades are confirmed as
        // they are; the second's screen opens a second later.
        if (ready) {
          ready = game.StepUntil([] { return shownUpgradeScreen() != nullptr; }, 20.0);
          if (!ready) error = "no upgrade screen for the first human";
        }
        if (ready) {
          shownUpgradeScreen()->OnConfirmButtonClicked();
          ready = game.StepUntil([] { return shownUpgradeScreen() != nullptr; }, 5.0);
          if (!ready) error = "no upgrade screen for the second human";
        }
        if (ready) {
          frameBefore = engine::Time::frameCount();
          state.ResumeTiming();
          start = Clock::now();
          shownUpgradeScreen()->OnConfirmButtonClicked();
          ready = game.StepUntil(
              [&] {
                const Character* player = HeadlessGame::Player();
                const OutsideArenaSpawnPoint* point = LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(true);
                if (player == nullptr || point == nullptr) return false;
                const engine::Transform* at = point->SpawnPoint ? point->SpawnPoint.get() : point->transform();
                return (player->transform()->position() - at->position()).magnitude() < 1.0f;
              },
              10.0);
          spawnSeconds += secondsSince(start);
          state.PauseTiming();
          frames += static_cast<double>(engine::Time::frameCount() - frameBefore);
          if (!ready) error = "the player was never spawned on the level's outside spawn point";
        }
        state.SetLabel(levels->GetLastSpawnedLevelID());
      }
      if (!ready) {
        state.SkipWithError(error.c_str());
        break;
      }
    }
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["frames"] = frames / runs;
  state.counters["level_ms"] = 1000.0 * levelSeconds / runs;
  state.counters["spawn_ms"] = 1000.0 * spawnSeconds / runs;
}
BENCHMARK(BM_SwapIntoOutsideArenaStoryLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
