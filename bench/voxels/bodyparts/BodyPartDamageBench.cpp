// Damage on a 32^3 body part: a sword cut with its queueing and island
// search, the worst-case island fill (one island of the whole frame), a crack
// into 20 pieces and one fire tick over 10 burning parts. The part's voxels
// are restored outside the timed region between iterations.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "arena/FireManager.h"
#include "combat/melee/AttackManager.h"
#include "core/AdaptivePerformanceManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/render/Material.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/VoxelIslandDetector.h"

namespace {

using Cubrix::CubrixPoint;
using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Vector3;

// Voxels of 0.1, as the robots' parts have them.
MechBodyPart* MakePart(int n, const char* name) {
  engine::GameObject* parent = engine::GameObject::Create(name);
  engine::GameObject* object = engine::GameObject::Create("Part", parent->transform());
  auto* volume = object->AddComponent<Cubrix::Volume>();
  volume->XSize = volume->YSize = volume->ZSize = n;
  volume->VoxelSize = 0.1f;
  volume->Material = std::make_shared<engine::Material>();
  volume->AddFrame(0);
  volume->SetFrame(0);
  volume->CreateChunks();
  for (auto& v : volume->GetCurrentFrame().Voxels)
    v = Voxel(VoxelState::Active, 0, engine::Color32(180, 180, 180, 255));
  object->SetActive(false);
  auto* part = object->AddComponent<MechBodyPart>();
  object->SetActive(true);
  return part;
}

struct World {
  ~World() { engine.Shutdown(); }
  engine::Engine engine;
};

void BM_SwordCutThrough32Cube(benchmark::State& state) {
  World world;
  engine::GameObject::Create("Attacks")->AddComponent<AttackManager>()->VoxelCutDuration = 0.0f;
  MechBodyPart* part = MakePart(32, "Torso");
  const std::vector<Voxel> whole = part->currentFrame()->Voxels;
  int attack = 0;
  for (auto _ : state) {
    // A blade sweeping halfway into the part: about 16 x 32 voxels struck, one island left.
    part->TryCutVolume({-0.1f, 1.65f, 0.05f}, {1.6f, 1.65f, 0.05f}, {-0.1f, 1.65f, 3.15f}, {1.6f, 1.65f, 3.15f},
                       ++attack, false, nullptr, DamageSourceType::Sword, nullptr, false);
    state.PauseTiming();
    state.counters["struck"] = static_cast<double>(part->lastStruckPositions().size());
    part->UpdateMe();  // a cut duration of 0: the tick hides the struck voxels and empties the queue
    for (const CubrixPoint& p : part->lastStruckPositions()) part->currentFrame()->SetVoxelAtArrayPosition(p, whole[0]);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwordCutThrough32Cube)->Unit(benchmark::kMicrosecond);

void BM_IslandFillWhole32Frame(benchmark::State& state) {
  World world;
  MechBodyPart* part = MakePart(32, "Torso");
  VoxelIslandDetector detector;
  const std::vector<CubrixPoint> seed{CubrixPoint(-1, 0, 0)};
  for (auto _ : state) {
    detector.Setup(*part->currentFrame());
    detector.PopulateConnectedGroupsAround(seed, VoxelIslandDetector::Unlimited);
    benchmark::DoNotOptimize(detector.GetConnectedGroupCount());
  }
}
BENCHMARK(BM_IslandFillWhole32Frame)->Unit(benchmark::kMicrosecond);

void BM_CrackInto20Pieces(benchmark::State& state) {
  World world;
  AdaptivePerformanceManager::AllowGarbage = false;  // the voxel work only, no severed objects
  MechBodyPart* part = MakePart(32, "Torso");
  const std::vector<Voxel> whole = part->currentFrame()->Voxels;
  int attack = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    part->CrackVolumeAround(*part->currentFrame(), {16, 16, 16}, Vector3::zero(), {0, -1, 0}, ++attack, nullptr, 20,
                            nullptr, -1, DamageSourceType::Hammer);
    allocations += g_allocations.load() - before;
    state.PauseTiming();
    part->currentFrame()->Voxels = whole;
    part->currentFrame()->Occupancy();  // as the next re-mesh would: the crack keeps the bits current
    state.ResumeTiming();
  }
  // The first crack sizes the reused buffers; later ones should add next to nothing.
  state.counters["allocs_per_crack"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  AdaptivePerformanceManager::AllowGarbage = true;
}
BENCHMARK(BM_CrackInto20Pieces)->Unit(benchmark::kMicrosecond);

void BM_FireTickOfTenBurningParts(benchmark::State& state) {
  World world;
  FireSpreadDefinition fire;
  fire.StartSpreadProbability = 0.0f;  // burning, no new voxels catching
  fire.WaitBetweenSpreads = 1.0e6f;
  fire.WaitBeforeDestroy = 1.0e6f;
  fire.FireType = FireType::Weapon1;
  engine::GameObject::Create("Fires")->AddComponent<FireManager>()->FireSpreadDefinitions = {fire};
  const FireSpreadDefinition* d = FireManager::GetFireSpreadDefinition(FireType::Weapon1);
  std::vector<MechBodyPart*> parts;
  for (int i = 0; i < 10; ++i) {
    MechBodyPart* part = MakePart(16, "Limb");
    for (int x = 0; x < 16; ++x)
      for (int z = 0; z < 4; ++z) part->DestroyVoxelAfterWait({x, 8, z}, d);
    parts.push_back(part);
  }
  for (auto _ : state)
    for (MechBodyPart* part : parts) part->UpdateMe();
}
BENCHMARK(BM_FireTickOfTenBurningParts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
