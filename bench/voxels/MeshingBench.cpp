// Re-meshing after a hit: one 16^3 chunk of a limb-like shape (a rounded
// 16 x 16 x 12 solid with a few cuts) with each builder, and a full re-mesh of
// a 32^3 volume (8 chunks). Counters report the triangles each build emits.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "voxels/MeshData.h"
#include "voxels/MeshGenerator.h"
#include "voxels/Voxel.h"
#include "voxels/VoxelSource.h"

namespace {

using Cubrix::MeshData;
using Cubrix::MeshGenerator;
using Cubrix::Voxel;
using Cubrix::VoxelSource;
using Cubrix::VoxelState;

// A rounded solid of (w, h, d) voxels in an (n x n x n) frame, painted in two
// colours, with three blade cuts through it.
std::vector<Voxel> Limb(int n, int w, int h, int d) {
  std::vector<Voxel> voxels(static_cast<size_t>(n * n * n));
  const float r = 3.0f;
  for (int z = 0; z < n; ++z)
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float p[3] = {x + 0.5f, y + 0.5f, z + 0.5f};
        const float size[3] = {float(w), float(h), float(d)};
        float d2 = 0;
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
          if (p[i] > size[i]) inside = false;
          const float lo = r, hi = size[i] - r;
          const float e = p[i] < lo ? lo - p[i] : (p[i] > hi ? p[i] - hi : 0.0f);
          d2 += e * e;
        }
        if (!inside || d2 > r * r) continue;
        // Cuts: thin slanted slabs removed.
        const bool cut = (std::fabs((p[0] + p[1] * 0.5f) - 10.0f) < 0.8f && p[2] > 4) ||
                         (std::fabs(p[1] - 3.0f * p[2] * 0.3f - 5.0f) < 0.6f && p[0] < 9) ||
                         (std::fabs(p[2] - 7.0f) < 0.5f && p[1] > 11);
        if (cut) continue;
        const engine::Color32 c = y > 10 ? engine::Color32(40, 110, 220, 255) : engine::Color32(182, 187, 198, 255);
        voxels[static_cast<size_t>(x + n * (y + n * z))] = Voxel(VoxelState::Active, 128, c);
      }
  return voxels;
}

template <int Mode>
void BM_MeshLimbChunk(benchmark::State& state) {
  const std::vector<Voxel> voxels = Limb(16, 16, 16, 12);
  const VoxelSource source = VoxelSource::Frame(voxels.data(), 15, 15, 15);
  MeshData lists, result;
  for (auto _ : state) {
    if constexpr (Mode == 0) {
      MeshGenerator::GenerateGreedy(lists, result, 0.1f, 0.0f, 0.2f, source, 0, 0, 0, 16, 16, 16);
    } else if constexpr (Mode == 1) {
      MeshGenerator::GenerateCulled(lists, result, 0.1f, 0.0f, 0.2f, source, 0, 0, 0, 16, 16, 16);
    } else {
      MeshGenerator::GenerateMarching(lists, result, 0.1f, source, 0, 0, 0, 16, 16, 16);
    }
    benchmark::DoNotOptimize(result.vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(result.TriangleCount());
}
BENCHMARK(BM_MeshLimbChunk<0>)->Name("Greedy/limb chunk 16^3");
BENCHMARK(BM_MeshLimbChunk<1>)->Name("Culled/limb chunk 16^3");
BENCHMARK(BM_MeshLimbChunk<2>)->Name("Marching/limb chunk 16^3");

template <int Mode>
void BM_RemeshVolume(benchmark::State& state) {
  const std::vector<Voxel> voxels = Limb(32, 30, 28, 24);
  const VoxelSource source = VoxelSource::Frame(voxels.data(), 31, 31, 31);
  MeshData lists[8], result[8];
  for (auto _ : state) {
    int triangles = 0;
    for (int c = 0; c < 8; ++c) {
      const int ox = (c & 1) * 16, oy = (c >> 1 & 1) * 16, oz = (c >> 2) * 16;
      if constexpr (Mode == 0) {
        MeshGenerator::GenerateGreedy(lists[c], result[c], 0.1f, 0.0f, 0.2f, source, ox, oy, oz, 16, 16, 16);
      } else {
        MeshGenerator::GenerateCulled(lists[c], result[c], 0.1f, 0.0f, 0.2f, source, ox, oy, oz, 16, 16, 16);
      }
      triangles += result[c].TriangleCount();
    }
    state.counters["triangles"] = triangles;
  }
}
BENCHMARK(BM_RemeshVolume<0>)->Name("Greedy/volume 32^3 (8 chunks)");
BENCHMARK(BM_RemeshVolume<1>)->Name("Culled/volume 32^3 (8 chunks)");

}  // namespace

BENCHMARK_MAIN();
