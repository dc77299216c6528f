// A relight of the scene by the level-light manager with 8 light settings
// objects registered (a main one under the primary level root, one under an
// added level, six overrides of which the last is active), the shipped
// skies and the sun. Target: a refresh at most 15 us.
#include <benchmark/benchmark.h>

#include "arena/DirectionalLightManager.h"
#include "arena/props/SkyBoxManager.h"
#include "core/GlobalEventManager.h"
#include "editor/workspace/LevelEditorLightManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Light.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"

namespace {

void BM_RefreshOverEightLightSettings(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  engine::Transform* primary = engine::GameObject::Create("PrimaryLevel")->transform();
  engine::Transform* added = engine::GameObject::Create("AddedLevel")->transform();
  levels->SetCurrentLevelRoot(primary);
  engine::GameObject::Create("Skies")->AddComponent<SkyBoxManager>()->ReadShippedSkyboxes();
  auto* sun = engine::GameObject::Create("SunManager")->AddComponent<DirectionalLightManager>();
  sun->DirectionalLight = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
  auto* lights = engine::GameObject::Create("Lights")->AddComponent<LevelEditorLightManager>();
  for (int i = 0; i < 8; ++i) {
    auto* settings = engine::GameObject::Create("Light", i == 1 ? added : primary)->AddComponent<LevelLightSettings>();
    settings->EnableDirectionalLight = true;
    settings->SkyboxIndex = i % 4;
    settings->IsOverrideSettings = i >= 2;
    settings->IsActive = i == 7;
  }
  runner.Step(1);
  for (auto _ : state) {
    lights->RefreshLightInScene(false);
    benchmark::DoNotOptimize(lights->GetActiveLightSettings());
  }
  engine.Shutdown();
}
BENCHMARK(BM_RefreshOverEightLightSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
