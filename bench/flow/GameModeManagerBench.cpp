// The cost of asking a mode rule: a plain group test, and the deepest rules
// that read the current challenge, the story progress and the level.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/MetagameProgressManager.h"

namespace {

// Times four static GameModeManager queries against a small set of live managers. Scene creates
// the flow, challenge, progress and level managers, then sets the mode, a current challenge and
// the story progress. The queries receive no scene, so each benchmark keeps its Scene alive for
// the whole loop. Members are initialised in declaration order, so the engine has to stay first,
// ahead of the objects created after it.
struct Scene {
  engine::Engine engine;
  GameFlowManager* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  ChallengeManager* challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
  MetagameProgressManager* progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
  LevelManager* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();

  // The challenge and the progress are set whatever the mode is, so the scenes differ only in the
  // argument: EndlessCoop, Challenge or Story.
  explicit Scene(GameMode mode) {
    flow->SetCurrentGameMode(mode);
    ChallengeDefinition current;
    current.ChallengeID = "Current";
    current.UseEndlessLevels = true;
    challenges->SetCurrentChallenge(current);
    progress->SetProgress(MetagameProgress::P7_CompletedTowerAssault);
  }
};

void BM_IsMultiplayer(benchmark::State& state) {
  Scene scene(GameMode::EndlessCoop);
  // DoNotOptimize keeps the compiler from dropping a call whose result is otherwise unused.
  for (auto _ : state) benchmark::DoNotOptimize(GameModeManager::IsMultiplayer());
}
BENCHMARK(BM_IsMultiplayer);

void BM_UsesEndlessModeLevelsInAnEndlessChallenge(benchmark::State& state) {
  Scene scene(GameMode::Challenge);
  for (auto _ : state) benchmark::DoNotOptimize(GameModeManager::UsesEndlessModeLevels());
}
BENCHMARK(BM_UsesEndlessModeLevelsInAnEndlessChallenge);

void BM_ShouldResetGameDataOnLossInAChallenge(benchmark::State& state) {
  Scene scene(GameMode::Challenge);
  for (auto _ : state) benchmark::DoNotOptimize(GameModeManager::ShouldResetGameDataOnLoss());
}
BENCHMARK(BM_ShouldResetGameDataOnLossInAChallenge);

void BM_IsStoryChapter4(benchmark::State& state) {
  Scene scene(GameMode::Story);
  for (auto _ : state) benchmark::DoNotOptimize(GameModeManager::IsStoryChapter4());
}
BENCHMARK(BM_IsStoryChapter4);

}  // namespace
