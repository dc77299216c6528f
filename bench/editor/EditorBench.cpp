// The level editor's frames with a big level: 2,000 one-metre boxes on a
// grid seen by the editor's own rig from above, 200 of them selected.
// Targets: a free-drag frame of the 200 at most 0.25 ms with no heap
// allocation after the first; a click pick at most 40 us; a move-arrow drag
// frame of the 200 at most 0.15 ms; the camera's frame at most 5 us with no
// allocation; a band released over the 2,000 at most 0.3 ms; and the
// release of unused files the scale tool asks for on every mouse release. Each frame is a
// whole engine frame of the editor scene, beside the idle frame of the same
// level; the allocations per frame are reported.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/GlobalEventManager.h"
#include "editor/tools/MoveToolArrows.h"
#include "editor/tools/SelectTool.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorRaycast.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/root/GameUIRoot.h"

namespace {

using engine::Vector3;

constexpr const char* kBox = "EditorBench/Box";

struct Editor {
  explicit Editor(int boxes) {
    engine::Template::Register(engine::Template(kBox, [](engine::GameObject& root, const engine::TemplateValues&) {
      root.AddComponent<engine::BoxCollider>();
    }));
    engine::Input::Reset();
    engine::Input::SetBackend(&script);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::LevelEditor);
    placement = engine::GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    tools = engine::GameObject::Create("Tools")->AddComponent<LevelEditorToolManager>();
    auto* ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
    ui->LevelEditorUI = engine::GameObject::Create("LevelEditorUI")->AddComponent<LevelEditorUI>();
    placement->Initialize();
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<LevelEditorCameraManager>();
    cameras->CreateCamera();
    rig = cameras->GetCameraController();
    rig->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    rig->SetZoom(60.0f);
    auto entry = std::make_shared<LevelObjectEntry>();
    entry->PathUnderResources = kBox;
    entry->DisplayName = "Box";
    for (int i = 0; i < boxes; ++i) {
      ObjectPlacedInLevel* placed = placement->PlaceObjectInLevelRoot(entry, placement->GetLevelRoot());
      placed->ForceNewUniqueIndex();
      placed->transform()->SetPosition(
          {static_cast<float>(i % 50) * 2.0f - 50.0f, 0.5f, static_cast<float>(i / 50) * 2.0f - 40.0f});
      all.push_back(placed);
    }
    engine::Physics::SyncTransforms();
    Frames(3);
  }
  ~Editor() {
    engine.Shutdown();
    engine::Input::SetBackend(nullptr);
    engine::Input::Reset();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine::Input::BeginFrame(_time += 1.0 / 60.0);
      runner.Step(1);
    }
  }
  void SelectFirst(int count) {
    for (int i = 0; i < count; ++i) placement->Select(all[static_cast<std::size_t>(i)]);
  }
  void PointAt(const Vector3& screen) { script.PushNext(engine::MouseMoveEvent(screen.x, screen.y)); }
  void Button(bool down) { script.PushNext(engine::MouseButtonEvent(0, down)); }
  Vector3 ScreenOf(const Vector3& world) const { return rig->Camera->WorldToScreenPoint(world); }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::ScriptedInputBackend script;
  LevelEditorObjectPlacementManager* placement = nullptr;
  LevelEditorToolManager* tools = nullptr;
  LevelEditorCameraController* rig = nullptr;
  std::vector<ObjectPlacedInLevel*> all;

 private:
  double _time = 0.0;
};

// Measures frames of `frame` after one warm frame, with the allocations per frame.
template <class Frame>
void Measure(benchmark::State& state, Frame frame) {
  frame();
  const long long before = g_allocations.load();
  for (auto _ : state) frame();
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

// The frame of the big level with nothing happening: what the frames below
// add to it is their own work.
void BM_IdleFrame(benchmark::State& state) {
  Editor editor(2000);
  editor.SelectFirst(200);
  Measure(state, [&] { editor.Frames(1); });
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_FreeDragFrame(benchmark::State& state) {
  Editor editor(2000);
  editor.SelectFirst(200);
  // A press on a selected box with DragFreely drags the selection.
  const Vector3 grab = editor.ScreenOf(editor.all[0]->GetCenterOfBoundsPosition());
  editor.PointAt(grab);
  editor.Frames(1);
  editor.Button(true);
  editor.Frames(1);
  float wobble = 0.0f;
  Measure(state, [&] {
    wobble = wobble > 0.0f ? -3.0f : 3.0f;
    editor.PointAt(grab + Vector3(wobble, 0.0f, 0.0f));
    editor.Frames(1);
  });
  state.counters["dragging"] = editor.placement->IsDraggingObjectsFreely() ? 1 : 0;
}
BENCHMARK(BM_FreeDragFrame)->Unit(benchmark::kMicrosecond);

void BM_ClickPick(benchmark::State& state) {
  Editor editor(2000);
  const engine::Camera& camera = *editor.rig->Camera;
  const engine::Ray ray = camera.ScreenPointToRay(editor.ScreenOf(editor.all[1234]->GetCenterOfBoundsPosition()));
  Measure(state, [&] {
    const auto hit = NearestLevelHit(ray, [](const engine::RaycastHit& candidate) {
      return candidate.collider()->GetComponentInParent<ObjectPlacedInLevel>() != nullptr;
    });
    benchmark::DoNotOptimize(hit);
  });
}
BENCHMARK(BM_ClickPick)->Unit(benchmark::kMicrosecond);

void BM_MoveArrowDragFrame(benchmark::State& state) {
  Editor editor(2000);
  editor.SelectFirst(200);
  editor.tools->SetActiveTool(LevelEditorToolType::Move);
  editor.Frames(3);
  auto* move = dynamic_cast<MoveToolArrows*>(editor.tools->GetMoveTool());
  move->StartDraggingInDirection(Vector3::right());
  float wobble = 0.0f;
  const Vector3 at = editor.ScreenOf(Vector3::zero());
  Measure(state, [&] {
    wobble = wobble > 0.0f ? -3.0f : 3.0f;
    editor.PointAt(at + Vector3(wobble, 0.0f, 0.0f));
    editor.Frames(1);
  });
  state.counters["dragging"] = move->IsDragging() ? 1 : 0;
}
BENCHMARK(BM_MoveArrowDragFrame)->Unit(benchmark::kMicrosecond);

void BM_CameraFrame(benchmark::State& state) {
  // The rig alone: panning with the keys every frame.
  Editor editor(0);
  editor.script.PushNext(engine::KeyEvent(engine::KeyCode::D, true));
  Measure(state, [&] { editor.Frames(1); });
}
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMicrosecond);

void BM_BandReleaseOver2000(benchmark::State& state) {
  Editor editor(2000);
  editor.tools->SetActiveTool(LevelEditorToolType::Select);
  editor.Frames(2);
  const Vector3 low{1.0f, 1.0f, 0.0f};
  const Vector3 high{static_cast<float>(engine::Input::screenWidth() - 1),
                     static_cast<float>(engine::Input::screenHeight() - 1), 0.0f};
  for (auto _ : state) {
    state.PauseTiming();
    editor.placement->DeselectEverything();
    editor.PointAt(low);
    editor.Frames(1);
    editor.Button(true);
    editor.Frames(1);
    editor.PointAt(high);
    editor.Frames(1);
    editor.Button(false);
    state.ResumeTiming();
    editor.Frames(1);
  }
  state.counters["selected"] = static_cast<double>(editor.placement->GetSelectedSceneObjects().size());
}
BENCHMARK(BM_BandReleaseOver2000)->Unit(benchmark::kMicrosecond)->Iterations(20);

// What releasing the mouse with the scale tool shown asks of the engine:
// the loaded animation files are all in use, so nothing is dropped.
void BM_UnloadUnusedAssets(benchmark::State& state) {
  std::vector<std::shared_ptr<const engine::AnimationClip>> held;
  for (const auto& file : std::filesystem::directory_iterator(engine::Paths::contentPath() + "/animation/clips"))
    if (auto clip = engine::AnimationLibrary::LoadClip(file.path().stem().string())) held.push_back(std::move(clip));
  Measure(state, [] { benchmark::DoNotOptimize(engine::Resources::UnloadUnusedAssets()); });
  state.counters["clips"] = static_cast<double>(held.size());
}
BENCHMARK(BM_UnloadUnusedAssets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
