// Cost of one frame that submits a field of voxel chunk meshes (each with its
// own mesh and the shared voxel material) to the null renderer: registry walk,
// culling, draw list, sorting and the device call.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

std::shared_ptr<Mesh> ChunkMesh(int seed) {
  // A slab of 16 x 16 top faces, the surface of a chunk.
  std::vector<Vector3> vertices;
  std::vector<Color32> colors;
  std::vector<int> triangles;
  for (int z = 0; z < 16; ++z)
    for (int x = 0; x < 16; ++x) {
      const int base = static_cast<int>(vertices.size());
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      for (const Vector3& v :
           {Vector3(fx, 1, fz), Vector3(fx, 1, fz + 1), Vector3(fx + 1, 1, fz + 1), Vector3(fx + 1, 1, fz)}) {
        vertices.push_back(v);
        colors.push_back(Color32(static_cast<std::uint8_t>(seed * 37), 120, 90, 255));
      }
      for (const int k : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + k);
    }
  auto mesh = std::make_shared<Mesh>("chunk");
  mesh->SetVertices(vertices);
  mesh->SetColors32(colors);
  mesh->SetTriangles(triangles);
  mesh->RecalculateNormals();
  return mesh;
}

void BM_SubmitChunkMeshesToNullRenderer(benchmark::State& state) {
  const int chunks = static_cast<int>(state.range(0));
  Engine engine;
  auto renderer = RenderModule::CreateHeadless(1920, 1080);
  engine.RegisterModule(*renderer, 100);
  auto material = std::make_shared<Material>("Lit");
  // 5,000 chunks on a 100 x 50 grid around the camera; about half are in view.
  for (int i = 0; i < chunks; ++i) {
    GameObject* chunk = GameObject::Create("Chunk");
    chunk->transform()->SetPosition(
        Vector3(static_cast<float>(i % 100) * 16 - 800, 0, static_cast<float>(i / 100) * 16 - 400));
    chunk->AddComponent<MeshFilter>()->SetSharedMesh(ChunkMesh(i));
    chunk->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  }
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
  Light* light = sun->AddComponent<Light>();
  light->SetType(LightType::Directional);
  light->SetShadows(LightShadows::Soft);
  GameObject* eye = GameObject::Create("Camera");
  eye->transform()->SetPosition(Vector3(0, 60, -100));
  eye->transform()->LookAt(Vector3::zero());
  Camera* camera = eye->AddComponent<Camera>();
  camera->SetFarClipPlane(2000);
  renderer->RenderFrame();  // first uploads

  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) renderer->RenderFrame();
  state.counters["allocations/frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["drawn"] = static_cast<double>(renderer->lastFrame().drawItems);
  state.counters["chunks"] = chunks;
  engine.Shutdown();
  engine.UnregisterModule(*renderer);
}
BENCHMARK(BM_SubmitChunkMeshesToNullRenderer)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
