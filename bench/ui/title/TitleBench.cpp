// The title screen's costs: showing it with its mode cards (ten in the card
// data, eight on the phone flavour, which leaves out the console-disabled
// ones; target 2 ms) and an idle title frame (target: no allocation).

#include <benchmark/benchmark.h>

#include "core/GlobalEventManager.h"
#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/ui/Canvas.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/GameUIRootBuilder.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace {

// Brings up the title screen without a window and times showing it with its mode cards, or a frame
// in which nothing is asked of it. The constructor creates the managers before the interface,
// shows the title and runs it until it has settled, so the idle benchmark starts from a quiet
// screen. Each benchmark builds its own scene, and the destructor shuts the engine down before it
// restores the log level.
struct Scene {
  Scene() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Error);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    engine::GameObject::Create("Input")->AddComponent<InputManager>()->Initialize();
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    // The defaults are handed over before Initialize, so that they are in place when the manager
    // starts.
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();
    root = GameUIRootBuilder::Build();
    root->InitializeUI();
    // Read after InitializeUI and kept as a plain pointer, valid only while the engine's objects
    // live.
    title = root->TitleScreenUI.get();
    title->Show();
    runner.SetFrameSeconds(1.0 / 60.0);
    // 300 steps of 1/60 second make five seconds of game time.
    runner.Step(300);  // past the intro animations and the bubble's automatic hide
  }
  ~Scene() {
    engine.Shutdown();
    engine::Debug::SetConsoleLevel(engine::LogLevel::All);
  }
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  GameUIRoot* root = nullptr;
  TitleScreenUI* title = nullptr;
};

void BM_TitleShowWithItsCards(benchmark::State& state) {
  Scene scene;
  int cards = 0;
  for (auto _ : state) {
    scene.title->Show();
    // One iteration covers the title's Show, the singleplayer button's handler and the multiplayer
    // screen's Show, so the time is their sum, with no frame stepped between them.
    scene.title->OnPlaySingleplayerButtonClicked();
    scene.title->MultiplayerModeSelectScreen->Show();
    // Adds up the buttons of both select screens; a change in this counter means the timing covers
    // a different number of cards.
    cards = static_cast<int>(scene.title->SingleplayerModeSelectScreen->Buttons().size() +
                             scene.title->MultiplayerModeSelectScreen->Buttons().size());
  }
  state.counters["cards"] = cards;
}
BENCHMARK(BM_TitleShowWithItsCards)->Unit(benchmark::kMicrosecond);

void BM_IdleTitleFrame(benchmark::State& state) {
  Scene scene;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    // The count is read before the step and again after the canvas update, so allocations in
    // either one are included.
    scene.runner.Step(1);
    engine::Canvas::ForceUpdateCanvases();
    allocations += g_allocations.load() - before;
  }
  // Averaged over all iterations, so a single allocation in 1,000 frames shows as 0.001 and not as
  // zero.
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleTitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
