// The animation panel's timeline with a big animation: 100 tracks of 50
// keyframes each. Targets: rebuilding its rows and 5,000 markers at most
// 15 ms; a zoom that moves the 5,000 markers at most 3 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/LevelEditorAnimationPanel.h"
#include "editor/animation/LevelEditorAnimationTimeline.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/widgets/UIManager.h"

namespace {

constexpr const char* kProp = "TimelineBench/Prop";

// An editor with one animation selected in its panel, built in full by the constructor so that the
// benchmarks time only the timeline.
struct Editor {
  // The order matters: the placement manager is initialised before anything is placed under its
  // level root, and the animation has all its keyframes before the panel is created and the
  // animation selected.
  Editor(int tracks, int keys) {
    RuntimeJsonSettings::ApplyCustomConverters();
    LevelObjectTemplates::RegisterAll();
    engine::Template::Register(engine::Template(kProp, [](engine::GameObject&, const engine::TemplateValues&) {}));
    // The same size as the canvas below, so one canvas unit matches one pixel.
    engine::Device::SetScreenSize(1920, 1080);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::LevelEditor);
    placement = engine::GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    placement->Initialize();
    engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>()->gameObject()->SetTag("MainCamera");
    manager = engine::GameObject::Create("Animations")->AddComponent<LevelEditorAnimationManager>();
    manager->Initialize();
    engine::RectTransform* root = engine::RectTransform::Create("Canvas");
    root->SetSizeDelta({1920.0f, 1080.0f});
    engine::GameObject::Create("UIManager")->AddComponent<UIManager>()->UIRoot = root;
    std::vector<int> targets;
    // The indices are read back from the placed props, so the keyframes do not depend on how
    // numbering starts.
    for (int t = 0; t < tracks; ++t) targets.push_back(place(kProp)->GetUniqueIndex());
    animation = manager->CreateNewAnimation();
    runner.Step(1);
    // Each key has its own frame, six apart, so none updates an earlier one. 50 keys end at frame
    // 294, and 100 tracks of them give the 5,000 markers.
    for (int t = 0; t < tracks; ++t)
      for (int k = 0; k < keys; ++k)
        animation->AddOrUpdateVector3Keyframe(targets[static_cast<std::size_t>(t)], AnimatedPropertyType::Position,
                                              engine::Vector3{static_cast<float>(k), 0.0f, 0.0f}, k * 6);
    panel = LevelEditorAnimationPanel::Create(root);
    runner.Step(1);
    panel->Initialize();
    panel->OnToggleButtonClicked();
    manager->SelectAnimation(animation);
    // Lets the work that follows opening the panel and selecting the animation finish before any
    // timing begins.
    runner.Step(30);
  }
  ~Editor() { engine.Shutdown(); }

  // Places under the placement manager's own level root, unlike a root made by the caller, so it
  // is called only once that manager is initialised.
  ObjectPlacedInLevel* place(const char* path) {
    auto entry = std::make_shared<LevelObjectEntry>();
    entry->PathUnderResources = path;
    ObjectPlacedInLevel* placed = placement->PlaceObjectInLevelRoot(entry, placement->GetLevelRoot());
    placed->ForceNewUniqueIndex();
    return placed;
  }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  LevelEditorObjectPlacementManager* placement = nullptr;
  LevelEditorAnimationManager* manager = nullptr;
  LevelEditorAnimation* animation = nullptr;
  LevelEditorAnimationPanel* panel = nullptr;
};

void BM_TimelineRebuild100x50(benchmark::State& state) {
  Editor editor(100, 50);
  for (auto _ : state) {
    // Only this call is timed. The frame after it runs with the clock stopped, and without it the
    // replaced rows would pile up from pass to pass.
    editor.panel->refreshTimelineContent();
    state.PauseTiming();
    editor.runner.Step(1);  // the old rows go
    state.ResumeTiming();
  }
  // One view per track is expected, so a figure other than 100 means the timing was taken on a
  // different timeline than intended.
  state.counters["rows"] = static_cast<double>(editor.panel->Timeline->GetTrackViews().size());
}
BENCHMARK(BM_TimelineRebuild100x50)->Unit(benchmark::kMillisecond);

void BM_TimelineZoom5000Markers(benchmark::State& state) {
  Editor editor(100, 50);
  LevelEditorAnimationTimeline* timeline = editor.panel->Timeline.get();
  // Flipped before each call, so passes alternate between 40 and 20 seconds, starting with 40, and
  // no pass repeats the zoom already set. No frame is stepped in between, so work put off to a
  // later frame is not in the result.
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    timeline->setZoomMultiplierToDisplaySeconds(wide ? 40.0f : 20.0f);
  }
}
BENCHMARK(BM_TimelineZoom5000Markers)->Unit(benchmark::kMillisecond);

}  // namespace
