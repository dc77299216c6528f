// The robot base's hot paths. Targets: the tracker's nearest and angle
// queries over 50 robots at most 2 us each; a clip length at most 100 ns and a
// body part by id on a cached 12-part list at most 200 ns, both without
// allocating; a humanoid robot's model copied from its stored body at most
// 2 ms; 16 full trail lines collapsing at most 50 us a frame; the key setters
// and a robot's frame step allocate nothing. Counters report allocations.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/render/LineRenderer.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/HumanoidModel.h"
#include "robots/SwordLineRenderManager.h"
#include "robots/SwordLineRenderer.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/MechBodyPartID.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A live engine with the two managers the benchmarks query. The engine is declared before the
// runner, which is built from it, and both exist before the constructor body creates the first
// objects. Keep that member order.
struct Scene {
  Scene() {
    tracker = GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    animations = GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
  }
  ~Scene() {
    // The engine is shut down while its runner is still alive, and the animation library is
    // emptied only after that, so nothing loaded by one benchmark carries over into the next.
    engine.Shutdown();
    engine::AnimationLibrary::Clear();
  }
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  CharacterTracker* tracker = nullptr;
  CharacterAnimationManager* animations = nullptr;
};

// 50 robots on a 10 x 5 grid, every other one on the player's side, tracked.
std::vector<FirstPersonMover*> FiftyRobots(Scene& scene) {
  std::vector<FirstPersonMover*> robots;
  // Columns and rows are 3 apart, so robot 13 stands at (9, 0, 3) and the grid spans x 0 to 27 and
  // z 0 to 12. Even numbers are on the player's side, which gives 25 robots to each side.
  for (int i = 0; i < 50; ++i) {
    auto* robot = GameObject::Create("Robot")->AddComponent<FirstPersonMover>();
    robot->transform()->SetPosition(Vector3(static_cast<float>(i % 10) * 3.0f, 0, static_cast<float>(i / 10) * 3.0f));
    robot->IsPlayerTeam = i % 2 == 0;
    scene.tracker->TrackLivingCharacter(robot);
    robots.push_back(robot);
  }
  return robots;
}

void BM_TrackerClosestEnemy50(benchmark::State& state) {
  Scene scene;
  FiftyRobots(scene);
  long long allocations = 0;
  for (auto _ : state) {
    // The count is read right before and after the call, so allocations made by the setup or the
    // benchmark loop itself are left out.
    const long long before = g_allocations.load();
    // The robot nearest to this point is number 25 at (15, 0, 6), about 1.4 away, and it is not on
    // the player's side.
    benchmark::DoNotOptimize(scene.tracker->GetClosestLivingEnemyCharacter(Vector3(14, 0, 7)));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrackerClosestEnemy50)->Unit(benchmark::kMicrosecond);

void BM_TrackerClosestAngle50(benchmark::State& state) {
  Scene scene;
  const std::vector<FirstPersonMover*> robots = FiftyRobots(scene);
  // The first robot is number 0, on the player's side at the grid's corner (0, 0, 0), so the other
  // 49 lie toward positive x and z. Its own transform serves as the view.
  const engine::Transform* view = robots.front()->transform();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    benchmark::DoNotOptimize(scene.tracker->GetEnemyAtClosestAngleYInDirection(robots.front(), view, 60.0f));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrackerClosestAngle50)->Unit(benchmark::kMicrosecond);

void BM_GetAnimationDuration(benchmark::State& state) {
  Scene scene;
  const auto controller = engine::AnimationLibrary::LoadControllerOrThrow("MechUpper_Default");
  // Durations are cached before the loop, so the timed calls are lookups and not the first fill.
  scene.animations->CacheAnimationDurations(controller);
  // Built once out here so that making the string from its literal is not part of the measured
  // call.
  const std::string name = "StrikeRight";
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    benchmark::DoNotOptimize(scene.animations->GetAnimationDuration(controller.get(), name));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetAnimationDuration)->Unit(benchmark::kNanosecond);

void BM_GetBodyPartByID12(benchmark::State& state) {
  Scene scene;
  auto* robot = GameObject::Create("Robot")->AddComponent<FirstPersonMover>();
  engine::Instantiate(HumanoidModel::GetTemplate(), robot->transform());
  // Eleven parts (nine of the body, sword and shield) and a twelfth: the
  // head of a second body, moved over.
  GameObject* spare = engine::Instantiate(HumanoidModel::GetTemplate());
  for (MechBodyPart* part : spare->GetComponentsInChildren<MechBodyPart>(true))
    if (part->PartType == MechBodyPartType::Head) part->transform()->SetParent(robot->transform(), false);
  // The head has already been moved under the robot, so it survives when the rest of the second
  // body is destroyed. Destroying before the move would take the head along.
  engine::DestroyImmediate(spare);
  // Comes after both bodies are settled, because the part list read on the next line has to
  // include the moved head.
  robot->OnNewBodyPartCreated();
  // The id of the last part in the list is the one looked up; a search from the front would have
  // to pass every other part to reach it.
  const MechBodyPartID last = robot->GetAllBodyParts().back()->GetBodyPartID();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    benchmark::DoNotOptimize(robot->GetBodyPart(last));
    allocations += g_allocations.load() - before;
  }
  // Reports the real list length, so a change to the template that breaks the count of 12 shows in
  // the results.
  state.counters["parts"] = static_cast<double>(robot->GetAllBodyParts().size());
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetBodyPartByID12)->Unit(benchmark::kNanosecond);

void BM_InstantiateHumanoidModel(benchmark::State& state) {
  Scene scene;
  const engine::Template& body = HumanoidModel::GetTemplate();
  for (auto _ : state) {
    GameObject* model = engine::Instantiate(body);
    benchmark::DoNotOptimize(model);
    state.PauseTiming();
    // Each copy is destroyed with the clock paused, so only the copying is timed and models do not
    // pile up in the scene. No frame is stepped in this loop, hence the immediate form of
    // destruction.
    engine::DestroyImmediate(model);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateHumanoidModel)->Unit(benchmark::kMillisecond);

void BM_SixteenFullTrailLines(benchmark::State& state) {
  Scene scene;
  auto* manager = GameObject::Create("Trails")->AddComponent<SwordLineRenderManager>();
  for (int i = 0; i < 16; ++i) {
    GameObject* line = GameObject::Create("Trail");
    line->AddComponent<engine::LineRenderer>();
    manager->Renderers.emplace_back(line->AddComponent<SwordLineRenderer>());
  }
  const auto refill = [&] {
    for (int attack = 0; attack < 16; ++attack)
      for (int i = 0; i < 60; ++i)
        manager->AddPoints(attack, Vector3(0, static_cast<float>(i) * 0.05f, 0),
                           Vector3(1.2f, static_cast<float>(i) * 0.05f, 0));
  };
  refill();
  for (auto _ : state) {
    // Steps the whole scene, so the time includes the engine's frame and the two managers as well
    // as the trails.
    scene.runner.StepFrame(1.0 / 60.0);
    state.PauseTiming();
    // Lines shrink as frames pass, so they are topped up outside the timing once the first falls
    // below 100 points. All 16 get the same points, so the first stands for the rest; without this
    // the loop would soon time empty lines.
    if (manager->Renderers.front()->GetWorldPositions().size() < 100) refill();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SixteenFullTrailLines)->Unit(benchmark::kMicrosecond);

void BM_KeySettersAndFrameStep(benchmark::State& state) {
  Scene scene;
  auto* robot = GameObject::Create("Robot")->AddComponent<FirstPersonMover>();
  scene.tracker->TrackLivingCharacter(robot);
  // One frame runs before counting starts, which keeps the robot's first-frame work out of the
  // allocation figure.
  scene.runner.StepFrame(1.0 / 60.0);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    // The keys are set again on each pass so that every frame has input to act on. Time and
    // allocations cover the four setters and the frame together, so a nonzero count does not tell
    // which of them allocated.
    robot->SetHorizontalMovement(0.5f);
    robot->SetVerticalMovement(1.0f);
    robot->SetJumpKeyDown(true);
    robot->SetAttackDirection(0.2f);
    scene.runner.StepFrame(1.0 / 60.0);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeySettersAndFrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
