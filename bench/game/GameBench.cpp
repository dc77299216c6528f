// The whole game, headless. Targets: start-up (splash, saved data, gameplay
// scene with the title) at most 1.5 s of wall time, with the peak memory of
// the process reported beside it; the level swap, from the won level's lift
// arriving below to the next level standing ready in the arena, at most
// 0.5 s of wall time. Each run is a fresh engine on a fresh, empty data
// folder, so it is a first start, as a new player would see it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/common/GameRun.h"
#include "core/GlobalEventManager.h"
#include "engine/core/Time.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "tests/integration/HeadlessGame.h"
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

}  // namespace

BENCHMARK_MAIN();
