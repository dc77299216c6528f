// Costs of the physics layer: a ray into a scene of 2,000 static colliders,
// one character-controller move over uneven ground, rebuilding the mesh
// collider of a 16x16x16 voxel chunk, and a frame of a few hundred bodies
// stepping with 1,000 rays cast. Heap allocations are counted (the global
// allocator is replaced here) to show what a steady frame asks of the heap.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// A fresh engine with a manual clock for one benchmark.
struct Scene {
  Scene() { engine.SetTimeSource(&clock); }
  void Frame() {
    clock.Advance(1.0 / 60.0);
    engine.RunFrame();
  }
  ManualTimeSource clock;
  Engine engine;
};

BoxCollider* Box(const Vector3& position, const Vector3& size) {
  GameObject* object = GameObject::Create("Box");
  object->transform()->SetPosition(position);
  auto* box = object->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

// 2,000 boxes scattered over a 200 m square, two layers high.
void StaticField() {
  for (int i = 0; i < 2000; ++i) {
    const float x = static_cast<float>(i % 45) * 4.5f - 100.0f;
    const float z = static_cast<float>((i / 45) % 45) * 4.5f - 100.0f;
    const float y = i < 2025 / 2 ? 0.5f : 3.0f;
    Box({x, y, z}, {1.5f, 1.0f, 1.5f});
  }
}

void BM_RaycastIntoStaticScene(benchmark::State& state) {
  Scene scene;
  StaticField();
  scene.Frame();
  int hits = 0;
  int i = 0;
  RaycastHit hit;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    const float x = static_cast<float>(i % 97) * 2.0f - 97.0f;
    const float z = static_cast<float>(i % 89) * 2.0f - 89.0f;
    ++i;
    const Vector3 direction = Vector3{0.3f, -0.2f, 1.0f}.normalized();
    if (Physics::Raycast({x, 1.0f, z}, direction, hit, 30.0f)) ++hits;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(std::max(i, 1));
  state.counters["allocs_per_ray"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(std::max(i, 1));
}
BENCHMARK(BM_RaycastIntoStaticScene);

void BM_CharacterControllerMoveOnUnevenGround(benchmark::State& state) {
  Scene scene;
  // Ground of boxes of varied heights, steps well under the step offset.
  for (int x = -20; x <= 20; ++x) {
    for (int z = -20; z <= 20; ++z) {
      const float h = 0.05f * static_cast<float>((x * 7 + z * 13) % 4);
      Box({static_cast<float>(x), h - 0.5f, static_cast<float>(z)}, {1, 1, 1});
    }
  }
  GameObject* robot = GameObject::Create("Robot");
  robot->transform()->SetPosition({0, 1.5f, 0});
  auto* controller = robot->AddComponent<CharacterController>();
  scene.Frame();
  for (int i = 0; i < 10; ++i) controller->Move({0, -0.2f, 0});
  int frame = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    // Walk in a circle at 5 m/s with gravity.
    const float angle = static_cast<float>(frame++) * 0.02f;
    const Vector3 walk{std::cos(angle) * 5.0f / 60.0f, -0.1f, std::sin(angle) * 5.0f / 60.0f};
    benchmark::DoNotOptimize(controller->Move(walk));
  }
  state.counters["grounded"] = controller->isGrounded() ? 1 : 0;
  state.counters["allocs_per_move"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(std::max(frame, 1));
}
BENCHMARK(BM_CharacterControllerMoveOnUnevenGround);

// The surface of a voxel chunk: a height field of 16x16 columns whose
// exposed top and side faces become quads.
PhysicsMeshData ChunkSurface() {
  PhysicsMeshData mesh;
  Random::InitState(7);
  int heights[16][16];
  for (auto& row : heights) {
    for (int& h : row) h = Random::Range(4, 12);
  }
  const auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  for (int x = 0; x < 16; ++x) {
    for (int z = 0; z < 16; ++z) {
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      const float top = static_cast<float>(heights[x][z]);
      quad({fx, top, fz}, {fx, top, fz + 1}, {fx + 1, top, fz + 1}, {fx + 1, top, fz});
      if (x + 1 < 16 && heights[x + 1][z] < heights[x][z]) {
        const float low = static_cast<float>(heights[x + 1][z]);
        quad({fx + 1, low, fz}, {fx + 1, top, fz}, {fx + 1, top, fz + 1}, {fx + 1, low, fz + 1});
      }
    }
  }
  return mesh;
}

void BM_VoxelChunkMeshColliderRebuild(benchmark::State& state) {
  Scene scene;
  GameObject* chunk = GameObject::Create("Chunk");
  auto* collider = chunk->AddComponent<MeshCollider>();
  const PhysicsMeshData surface = ChunkSurface();
  for (auto _ : state) {
    collider->SetMesh(surface);
  }
  state.counters["triangles"] = static_cast<double>(surface.indices.size() / 3);
}
BENCHMARK(BM_VoxelChunkMeshColliderRebuild);

void BM_FrameOfBodiesAndRays(benchmark::State& state) {
  Scene scene;
  Box({0, -0.5f, 0}, {200, 1, 200});
  StaticField();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 300; ++i) {
    GameObject* object = GameObject::Create("Part");
    object->transform()->SetPosition(
        {static_cast<float>(i % 20) * 3.0f - 30.0f, 6.0f + static_cast<float>(i / 20), static_cast<float>(i % 7)});
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(0.4f);
    bodies.push_back(object->AddComponent<Rigidbody>());
  }
  RaycastHit hit;
  int frame = 0;
  for (int i = 0; i < 120; ++i) scene.Frame();  // past the first contacts
  const long long before = g_allocations.load();
  for (auto _ : state) {
    scene.Frame();
    // Keep some bodies awake, as fights do.
    bodies[static_cast<std::size_t>(frame % 300)]->AddForce({0, 30, 0}, ForceMode::Impulse);
    for (int r = 0; r < 1000; ++r) {
      const float x = static_cast<float>((r * 37 + frame) % 200) - 100.0f;
      benchmark::DoNotOptimize(Physics::Raycast({x, 20.0f, static_cast<float>(r % 50)}, Vector3::down(), hit, 40.0f));
    }
    ++frame;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(std::max(frame, 1));
}
BENCHMARK(BM_FrameOfBodiesAndRays)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
