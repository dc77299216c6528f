// The upgrade rules' and the upgrade room's hot paths. Targets:
// HasAnyUpgradesAvailable over an 80-entry catalogue with nothing buyable (a
// full scan) at most 20 us; opening the menu (PopulateIcons over that
// catalogue: 80 icons and their lines) at most 3 ms; a frame of a station
// with the player beside it, and a frame of an open menu nobody touches,
// allocate nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEventManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"

namespace {

// 80 entries in chains of four under twenty roots, every one needing its
// parent; the player owns nothing and has one point, so each entry is
// examined down to its requirement.
std::string EightyEntryCatalogue() {
  std::string text = R"({"Upgrades": [)";
  for (int i = 0; i < 80; ++i) {
    const int type = 1 + i % 49;
    const int level = 1 + i / 49;
    if (i > 0) text += ",";
    text += R"({"UpgradeType": )" + std::to_string(type) + R"(, "Level": )" + std::to_string(level);
    text += R"(, "IsAvailableInCoop": true, "SkillPointCostDefault": 2)";
    if (i % 4 != 0) {
      const int parent = i - 1;
      text += R"(, "Requirement": ")" + std::string(UpgradeTypeName(static_cast<UpgradeType>(1 + parent % 49))) + ":" +
              std::to_string(1 + parent / 49) + "\"";
    }
    text += "}";
  }
  return text + "]}";
}

struct Scene {
  Scene() {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
    std::vector<std::string> errors;
    UpgradeCatalogue::LoadFromText(*upgrades, EightyEntryCatalogue(), "bench", errors);
    upgrades->Initialize();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    data->SetAvailableSkillPoints(1);
    engine::GameObject::Create("Input")->AddComponent<InputManager>()->Initialize();
    engine::RectTransform* rootRect = engine::RectTransform::Create("GameUIRoot");
    root = rootRect->gameObject()->AddComponent<GameUIRoot>();
    menu = UpgradeUI::Create(rootRect);
    root->UpgradeUI = menu;
  }
  ~Scene() { engine.Shutdown(); }
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  UpgradeManager* upgrades = nullptr;
  GameDataManager* data = nullptr;
  GameUIRoot* root = nullptr;
  UpgradeUI* menu = nullptr;
};

// Runs frames and counts what they allocate, after a few to settle.
template <class Frame>
void countFrames(benchmark::State& state, Frame frame) {
  for (int i = 0; i < 10; ++i) frame();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    frame();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_HasAnyUpgradesAvailable80(benchmark::State& state) {
  Scene scene;
  const std::string me;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    benchmark::DoNotOptimize(scene.upgrades->HasAnyUpgradesAvailable(me));
    allocations += g_allocations.load() - before;
  }
  state.counters["entries"] = static_cast<double>(scene.upgrades->UpgradeDescriptions.size());
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HasAnyUpgradesAvailable80)->Unit(benchmark::kMicrosecond);

void BM_PopulateIcons80(benchmark::State& state) {
  Scene scene;
  scene.menu->Show();
  for (auto _ : state) scene.menu->PopulateIcons();
  state.counters["icons"] = static_cast<double>(scene.menu->GetIcons().size());
}
BENCHMARK(BM_PopulateIcons80)->Unit(benchmark::kMillisecond);

void BM_IdleOpenMenuFrame(benchmark::State& state) {
  Scene scene;
  scene.menu->Show();
  countFrames(state, [&]() { scene.runner.Step(1); });
}
BENCHMARK(BM_IdleOpenMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_StationFrameWithPlayerBeside(benchmark::State& state) {
  Scene scene;
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  auto* player = engine::GameObject::Create("Player")->AddComponent<FirstPersonMover>();
  player->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 2.0f));
  tracker->SetPlayer(player);
  auto* station = engine::GameObject::Create("UpgradeStation")->AddComponent<UpgradeStation>();
  scene.upgrades->UpgradeStation = station;
  countFrames(state, [&]() { scene.runner.Step(1); });
  state.counters["prompt_shown"] = station->GetUsePrompt() != nullptr && station->GetUsePrompt()->activeSelf() ? 1 : 0;
}
BENCHMARK(BM_StationFrameWithPlayerBeside)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
