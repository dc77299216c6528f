// Re-meshing after a hit: one 16^3 chunk of a limb-like shape (a rounded
// 16 x 16 x 12 solid with a few cuts) with each builder, and a full re-mesh of
// a 32^3 volume (8 chunks). Then the greedy builder on one chunk of each of
// the shapes a fight produces and a few hard ones, built from a fixed seed: a
// damaged limb, a solid block, a banded sphere and half-filled noise.
// Counters report the triangles each build emits.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "voxels/FrameOccupancy.h"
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

// One chunk covering a whole frame of (xs, ys, zs) voxels.
struct Shape {
  int xs, ys, zs;
  std::vector<Voxel> voxels;
  Shape(int x, int y, int z) : xs(x), ys(y), zs(z), voxels(static_cast<size_t>(x) * y * z) {}
  Voxel& At(int x, int y, int z) { return voxels[static_cast<size_t>(x + xs * (y + ys * z))]; }
};

const engine::Color32 kBands[4] = {engine::Color32(182, 187, 198, 255), engine::Color32(40, 110, 220, 255),
                                   engine::Color32(220, 60, 40, 255), engine::Color32(30, 30, 36, 255)};

// A 16 x 24 x 12 limb (rounded box in two colours) with 25 spherical bites
// out of it, as a fight leaves a forearm.
Shape DamagedLimb() {
  Shape s(16, 24, 12);
  const std::vector<Voxel> whole = Limb(24, 16, 24, 12);
  for (int z = 0; z < s.zs; ++z)
    for (int y = 0; y < s.ys; ++y)
      for (int x = 0; x < s.xs; ++x) s.At(x, y, z) = whole[static_cast<size_t>(x + 24 * (y + 24 * z))];
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> ux(0.0f, 16.0f), uy(0.0f, 24.0f), uz(0.0f, 12.0f), ur(1.0f, 2.5f);
  for (int cut = 0; cut < 25; ++cut) {
    const float cx = ux(rng), cy = uy(rng), cz = uz(rng), r = ur(rng);
    for (int z = 0; z < s.zs; ++z)
      for (int y = 0; y < s.ys; ++y)
        for (int x = 0; x < s.xs; ++x) {
          const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, dz = z + 0.5f - cz;
          if (dx * dx + dy * dy + dz * dz <= r * r) s.At(x, y, z).State = VoxelState::Hidden;
        }
  }
  return s;
}

Shape Solid(int n) {
  Shape s(n, n, n);
  for (Voxel& v : s.voxels) v = Voxel(VoxelState::Active, 128, kBands[0]);
  return s;
}

// A ball of radius 28 centred in a 62^3 frame, in four horizontal bands.
Shape BandedSphere() {
  Shape s(62, 62, 62);
  for (int z = 0; z < 62; ++z)
    for (int y = 0; y < 62; ++y)
      for (int x = 0; x < 62; ++x) {
        const float dx = x + 0.5f - 31.0f, dy = y + 0.5f - 31.0f, dz = z + 0.5f - 31.0f;
        if (dx * dx + dy * dy + dz * dz <= 28.0f * 28.0f)
          s.At(x, y, z) = Voxel(VoxelState::Active, 128, kBands[(y * 4) / 62]);
      }
  return s;
}

// Every voxel present with probability one half, in one of four colours.
Shape Noise(int n) {
  Shape s(n, n, n);
  std::mt19937 rng(7);
  for (Voxel& v : s.voxels)
    if (rng() & 1u) v = Voxel(VoxelState::Active, 128, kBands[(rng() >> 1) & 3u]);
  return s;
}

// Built from a frame's presence bits, as a frame's own re-mesh does (the
// frame keeps them as its voxels change).
template <Shape (*Make)(), int Mode>
void BM_MeshShape(benchmark::State& state) {
  const Shape shape = Make();
  Cubrix::FrameOccupancy occupancy;
  occupancy.Rebuild(shape.voxels.data(), shape.xs, shape.ys, shape.zs);
  VoxelSource source = VoxelSource::Frame(shape.voxels.data(), shape.xs - 1, shape.ys - 1, shape.zs - 1);
  source.occupancy = &occupancy;
  MeshData lists, result;
  for (auto _ : state) {
    if constexpr (Mode == 0)
      MeshGenerator::GenerateGreedy(lists, result, 0.1f, 0.0f, 0.2f, source, 0, 0, 0, shape.xs, shape.ys, shape.zs);
    else
      MeshGenerator::GenerateCulled(lists, result, 0.1f, 0.0f, 0.2f, source, 0, 0, 0, shape.xs, shape.ys, shape.zs);
    benchmark::DoNotOptimize(result.vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(result.TriangleCount());
}
Shape LimbChunk() {
  Shape s(16, 16, 16);
  s.voxels = Limb(16, 16, 16, 12);
  return s;
}
Shape Solid32() { return Solid(32); }
Shape Noise32() { return Noise(32); }
BENCHMARK(BM_MeshShape<DamagedLimb, 0>)->Name("Greedy/damaged limb 16x24x12, 25 cuts");
BENCHMARK(BM_MeshShape<LimbChunk, 0>)->Name("Greedy/shape limb chunk 16^3");
BENCHMARK(BM_MeshShape<Solid32, 0>)->Name("Greedy/solid 32^3");
BENCHMARK(BM_MeshShape<BandedSphere, 0>)->Name("Greedy/sphere r28 in 62^3, 4 bands")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshShape<Noise32, 0>)->Name("Greedy/noise 50% 32^3, 4 colours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshShape<LimbChunk, 1>)->Name("Culled/shape limb chunk 16^3");

}  // namespace

BENCHMARK_MAIN();
