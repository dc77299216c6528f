// The story chapters' busiest frames. Targets: a frame of the ghost face's
// 400 drifting points, of 30 jetpack robots in flight and of the emperor's
// holder at most 40 us together, without allocating; a frame of a strip of
// 40 pooled buildings at most 15 us, without allocating once filled; the
// ghost face's destruction at most 2 ms in its worst frame. Counters report
// allocations per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/PooledTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "story/chapters/CentauriJetpackMover.h"
#include "story/chapters/EmperorHolder.h"
#include "story/chapters/GhostFace.h"
#include "story/chapters/SpeedingBuildingContainer.h"

// The counter installed by this executable's other file.
inline std::atomic<long long> g_allocations{0};

using engine::GameObject;
using engine::Vector3;

namespace {

struct World {
  World() { GameObject::Create("Events")->AddComponent<GlobalEventManager>(); }
  ~World() { engine.Shutdown(); }
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
};

template <class F>
void MeasureFrames(benchmark::State& state, F&& frame) {
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    frame();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

GhostFace* MakeFace(int points) {
  auto* face = GameObject::Create("GhostFace")->AddComponent<GhostFace>();
  for (int i = 0; i < points; ++i) {
    GameObject* point = GameObject::Create("Point", face->transform());
    point->transform()->SetLocalPosition(Vector3(static_cast<float>(i % 20), static_cast<float>(i / 20), 0.0f));
    (i % 4 == 0 ? face->HairPoints : face->FacePoints).emplace_back(point->transform());
  }
  return face;
}

// The ghost face of 400 points drifting, 30 jetpack robots flying to the
// station, and the emperor's holder keeping his feet on the floor.
void BM_BusiestSceneFrame(benchmark::State& state) {
  World world;
  MakeFace(400);
  for (int i = 0; i < 30; ++i) {
    GameObject* robot = GameObject::Create("Jetpacker");
    robot->transform()->SetPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
    auto* mover = robot->AddComponent<CentauriJetpackMover>();
    mover->MoveFromShipHash.TimeToTravel = 0.01f;
    mover->MoveToStationHash.TimeToTravel = 1.0e6f;
    mover->ScaleDownHash.TimeToTravel = 1.0e6f;
    mover->LaunchFromShipAndMoveTo(Vector3(0.0f, 100.0f, 500.0f));
  }
  GameObject* holderObject = GameObject::Create("EmperorHolder");
  holderObject->SetActive(false);
  auto* holder = holderObject->AddComponent<EmperorHolder>();
  holder->LegsCollider = GameObject::Create("Legs", holderObject->transform())->transform();
  holder->ChildTransform = GameObject::Create("Model", holderObject->transform())->transform();
  holderObject->SetActive(true);
  world.runner.Step(3);
  float legs = 0.0f;
  MeasureFrames(state, [&] {
    legs += 0.001f;
    holder->LegsCollider->SetLocalPosition(Vector3(0.0f, legs, 0.0f));
    world.runner.Step(1);
  });
}
BENCHMARK(BM_BusiestSceneFrame)->Unit(benchmark::kMicrosecond);

// A building 12 deep from its origin.
engine::Template Building() {
  return engine::Template("Bench/Building", [](GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<PooledObject>();
    auto* building = root.AddComponent<SpeedingBuilding>();
    building->MinZTransform = GameObject::Create("MinZ", root.transform())->transform();
    GameObject* high = GameObject::Create("MaxZ", root.transform());
    high->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 12.0f));
    building->MaxZTransform = high->transform();
  });
}

// 40 buildings scrolling past, taken from and given back to their pool.
void BM_StripOfFortyBuildings(benchmark::State& state) {
  World world;
  PooledTemplate pool;
  pool.Template = Building();
  auto* strip = GameObject::Create("Strip")->AddComponent<SpeedingBuildingContainer>();
  strip->BuildingMinZ = GameObject::Create("Min")->transform();
  strip->BuildingMaxZ = GameObject::Create("Max")->transform();
  strip->BuildingMaxZ->SetPosition(Vector3(0.0f, 0.0f, 40.0f * 14.0f));
  strip->PaddingBetweenBuildings = 2.0f;
  strip->BuildingTravelSpeed = -60.0f;
  strip->Initialize({&pool});
  strip->StartScrolling();
  // Fill the pool with the buildings that leave and come back.
  world.runner.Step(120);
  MeasureFrames(state, [&] { world.runner.Step(1); });
  state.counters["buildings"] = static_cast<double>(strip->GetBuildings().size());
}
BENCHMARK(BM_StripOfFortyBuildings)->Unit(benchmark::kMicrosecond);

// The worst frame of blowing a 400-point face apart over two seconds.
void BM_GhostFaceDestructionWorstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    World world;
    GhostFace* face = MakeFace(400);
    world.runner.Step(1);
    face->PlayDestroyLoop(2.0f);
    state.ResumeTiming();
    double worst = 0.0;
    for (int frame = 0; frame < 150; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      world.runner.Step(1);
      worst =
          std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_frame_us"] = worst;
  }
}
BENCHMARK(BM_GhostFaceDestructionWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
