// The inspector on a busy object and the transform panels in a big drag.
// Targets: rebuilding the inspector of an object with 40 editable values at
// most 3 ms; a steady frame of the shown inspector with no heap allocation
// (reported per frame); the transform panels through a frame of a 200-object
// drag (200 move reports, one refresh) at most 15 µs.
#include <benchmark/benchmark.h>

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/inspector/InspectorVector3Panel.h"
#include "editor/inspector/LevelEditorInspector.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

// Eight editable values of the kinds a level object has most.
class Panel : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float Width = 1.0f, Height = 2.0f, Depth = 3.0f, Speed = 0.5f;
  std::int32_t Count = 2, Steps = 4;
  bool Lit = true;
  std::string Name = "panel";
  VORNAK_LEVEL_EDITOR_FIELDS(Panel)
};

}  // namespace

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(Panel, void,
                                  ({VORNAK_FIELD(Panel, Width, IncludeInLevelEditor::Range(0.0f, 10.0f)),
                                    VORNAK_FIELD(Panel, Height, IncludeInLevelEditor::Range(0.0f, 10.0f)),
                                    VORNAK_FIELD(Panel, Depth, IncludeInLevelEditor::Range(0.0f, 10.0f)),
                                    VORNAK_FIELD(Panel, Speed, IncludeInLevelEditor::Plain().Animated()),
                                    VORNAK_FIELD(Panel, Count, IncludeInLevelEditor::Range(0.0f, 9.0f)),
                                    VORNAK_FIELD(Panel, Steps, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(Panel, Lit, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(Panel, Name, IncludeInLevelEditor::Plain())}),
                                  ({}))

namespace {

// The editor's placement and an inspector, with one object of five panels (40 values) selected.
struct Scene {
  Scene() {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("GameFlow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::LevelEditor);
    placement = engine::GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    placement->Initialize();
    engine::GameObject* object = engine::GameObject::Create("Busy", placement->GetLevelRoot());
    for (int i = 0; i < 5; ++i) engine::GameObject::Create("Part", object->transform())->AddComponent<Panel>();
    placed = object->AddComponent<ObjectPlacedInLevel>();
    placed->Initialize(placement->GetLevelRoot());
    canvas = engine::RectTransform::Create("Canvas", static_cast<engine::RectTransform*>(nullptr));
    inspector = LevelEditorInspector::Create(canvas);
    runner.StepFrame(1.0 / 60.0);
    placement->Select(placed);
    runner.StepFrame(1.0 / 60.0);
  }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  LevelEditorObjectPlacementManager* placement = nullptr;
  ObjectPlacedInLevel* placed = nullptr;
  engine::RectTransform* canvas = nullptr;
  LevelEditorInspector* inspector = nullptr;
};

void BM_InspectorRebuildFortyValues(benchmark::State& state) {
  Scene scene;
  if (scene.placed->GetCustomInspectorValues().size() < 40) state.SkipWithError("fewer than 40 values");
  for (auto _ : state) {
    scene.inspector->refreshVisibility(true);
    state.PauseTiming();
    scene.runner.StepFrame(1.0 / 60.0);  // the old rows go at the end of the frame
    state.ResumeTiming();
  }
  state.counters["values"] = static_cast<double>(scene.placed->GetCustomInspectorValues().size());
}
BENCHMARK(BM_InspectorRebuildFortyValues)->Unit(benchmark::kMillisecond);

void BM_InspectorSteadyFrame(benchmark::State& state) {
  Scene scene;
  scene.runner.StepFrame(1.0 / 60.0);
  const long long before = g_allocations.load();
  for (auto _ : state) scene.runner.StepFrame(1.0 / 60.0);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_InspectorSteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_TransformPanelsInADragOfTwoHundred(benchmark::State& state) {
  Scene scene;
  GlobalEventManager* events = GlobalEventManager::Instance();
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.01f;
    scene.placed->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    for (int i = 0; i < 200; ++i) events->Dispatch(GlobalEvents::LevelEditorItemMovedScaledOrRotated);
    // The three panels' once-a-frame refresh.
    for (InspectorVector3Panel* panel : {scene.inspector->PositionPanel.get(), scene.inspector->RotationPanel.get(),
                                         scene.inspector->ScalePanel.get()})
      panel->SetObjectToMonitor(scene.placed, nullptr);
  }
}
BENCHMARK(BM_TransformPanelsInADragOfTwoHundred)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
