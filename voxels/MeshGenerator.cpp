#include "voxels/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"
#include "voxels/FrameOccupancy.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Cubrix {

namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

// Per-thread scratch of the builders, grown to the largest chunk seen and
// reused by every later build on that thread.
struct Scratch {
  std::vector<std::uint8_t> occupied;  // chunk plus a one-voxel border
  std::vector<std::uint64_t> mask;     // one slice of greedy faces
};

Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

// Presence of voxels around one chunk, indexed by chunk coordinates -1..size.
struct Occupancy {
  const std::uint8_t* cells = nullptr;
  int sx = 0, sy = 0;  // padded extents on x and y

  bool At(int x, int y, int z) const {
    return cells[static_cast<std::size_t>((x + 1) + sx * ((y + 1) + sy * (z + 1)))] != 0;
  }
};

Occupancy FillOccupancy(Scratch& scratch, const VoxelSource& src, int ox, int oy, int oz, int xs, int ys, int zs) {
  const int px = xs + 2, py = ys + 2, pz = zs + 2;
  scratch.occupied.resize(static_cast<std::size_t>(px) * static_cast<std::size_t>(py) * static_cast<std::size_t>(pz));
  std::uint8_t* out = scratch.occupied.data();
  for (int z = -1; z <= zs; ++z) {
    const int fz = oz + z;
    for (int y = -1; y <= ys; ++y) {
      const int fy = oy + y;
      const bool rowInFrame = fz >= 0 && fz <= src.ub2 && fy >= 0 && fy <= src.ub1;
      for (int x = -1; x <= xs; ++x) {
        const int fx = ox + x;
        *out++ = (rowInFrame && fx >= 0 && fx <= src.ub0 && src.At(fx, fy, fz).Active()) ? 1 : 0;
      }
    }
  }
  return Occupancy{scratch.occupied.data(), px, py};
}

std::uint8_t ShadeChannel(std::uint8_t c, float k) { return Color32::ToByte((static_cast<float>(c) / 255.0f) * k); }

// Unit direction toward a side, and the two in-plane axes used for the
// self-shading corner offsets (A, B) with each corner's (da, db).
struct SideInfo {
  int dx, dy, dz;
  int axisA, axisB;  // 0 x, 1 y, 2 z
  int da[4], db[4];  // TopLeft, TopRight, BottomLeft, BottomRight
};

constexpr SideInfo kSides[6] = {
    {0, 0, -1, 0, 1, {-1, 1, -1, 1}, {-1, -1, 1, 1}},  // SOUTH
    {0, 0, 1, 0, 1, {-1, 1, -1, 1}, {-1, -1, 1, 1}},   // NORTH
    {1, 0, 0, 2, 1, {-1, -1, 1, 1}, {-1, 1, -1, 1}},   // EAST
    {-1, 0, 0, 2, 1, {-1, -1, 1, 1}, {-1, 1, -1, 1}},  // WEST
    {0, 1, 0, 0, 2, {-1, -1, 1, 1}, {-1, 1, -1, 1}},   // TOP
    {0, -1, 0, 0, 2, {-1, -1, 1, 1}, {-1, 1, -1, 1}},  // BOTTOM
};
constexpr int kCornerFlags[4] = {MeshGenerator::TopLeft, MeshGenerator::TopRight, MeshGenerator::BottomLeft,
                                 MeshGenerator::BottomRight};

// In-plane axes of a face, for the overlap growth.
constexpr int kPlaneAxes[6][2] = {{0, 1}, {0, 1}, {1, 2}, {1, 2}, {0, 2}, {0, 2}};

template <class Present>
int ShadeFlags(int side, int x, int y, int z, Present present) {
  const SideInfo& s = kSides[side];
  const int fx = x + s.dx, fy = y + s.dy, fz = z + s.dz;
  int flags = 0;
  for (int c = 0; c < 4; ++c) {
    int a[3] = {0, 0, 0};
    int b[3] = {0, 0, 0};
    a[s.axisA] = s.da[c];
    b[s.axisB] = s.db[c];
    if (present(fx + a[0], fy + a[1], fz + a[2]) || present(fx + a[0] + b[0], fy + a[1] + b[1], fz + a[2] + b[2]) ||
        present(fx + b[0], fy + b[1], fz + b[2])) {
      flags |= kCornerFlags[c];
    }
  }
  return flags;
}

struct Corner {
  int c[3];
};

// Appends quads: vertices bottomLeft, bottomRight, topLeft, topRight, their
// shaded colours, two triangles split along the less shaded diagonal, uvs.
// Shaded colours are cached, as a chunk holds few colours.
class QuadWriter {
 public:
  QuadWriter(MeshData& mesh, float voxelSize, float overlap, float selfShadeIntensity)
      : _m(mesh), _voxelSize(voxelSize), _overlap(overlap), _dark(1.0f - selfShadeIntensity) {}
  ~QuadWriter() { Finish(); }
  QuadWriter(const QuadWriter&) = delete;
  QuadWriter& operator=(const QuadWriter&) = delete;

  // Makes room for at least maxQuads more quads. The lists are written from
  // their start: what they held is overwritten, never cleared first, so that
  // lists reused from the last build are not filled twice.
  void Reserve(std::size_t maxQuads) {
    const std::size_t vertices = 4 * (_written + maxQuads), indexes = 6 * (_written + maxQuads);
    if (_m.vertices.size() < vertices) _m.vertices.resize(vertices);
    if (_m.colors.size() < vertices) _m.colors.resize(vertices);
    if (_m.uvs.size() < vertices) _m.uvs.resize(vertices);
    if (_m.indexes.size() < indexes) _m.indexes.resize(indexes);
    const std::size_t quads =
        std::min({_m.vertices.size() / 4, _m.colors.size() / 4, _m.uvs.size() / 4, _m.indexes.size() / 6});
    _vertex = _m.vertices.data() + 4 * _written;
    _color = _m.colors.data() + 4 * _written;
    _uv = _m.uvs.data() + 4 * _written;
    _index = _m.indexes.data() + 6 * _written;
    _base = static_cast<int>(4 * _written);
    _room = quads - _written;
  }
  // Trims the lists to what was written.
  void Finish() {
    _m.vertices.resize(4 * _written);
    _m.colors.resize(4 * _written);
    _m.uvs.resize(4 * _written);
    _m.indexes.resize(6 * _written);
    _m.uvsAreUnitQuads = true;
    _room = 0;
  }

  void Emit(const Corner& topLeft, const Corner& topRight, const Corner& bottomRight, const Corner& bottomLeft,
            int side, Color32 color, int shade, bool backFace) {
    if (_room == 0) Reserve(64);
    const Corner* order[4] = {&bottomLeft, &bottomRight, &topLeft, &topRight};
    if (_overlap > 0.0f) {
      int lo[3] = {0, 0, 0};
      bool grow[3] = {false, false, false};
      for (int k = 0; k < 2; ++k) {
        const int axis = kPlaneAxes[side][k];
        grow[axis] = true;
        lo[axis] =
            std::min(std::min(topLeft.c[axis], topRight.c[axis]), std::min(bottomRight.c[axis], bottomLeft.c[axis]));
      }
      for (int q = 0; q < 4; ++q) {
        float c[3];
        for (int axis = 0; axis < 3; ++axis) {
          const float offset = grow[axis] ? (order[q]->c[axis] == lo[axis] ? -_overlap : _overlap) : 0.0f;
          c[axis] = static_cast<float>(order[q]->c[axis]) * _voxelSize + offset;
        }
        _vertex[q] = Vector3(c[0], c[1], c[2]);
      }
    } else {
      for (int q = 0; q < 4; ++q) {
        _vertex[q] = Vector3(static_cast<float>(order[q]->c[0]) * _voxelSize + 0.0f,
                             static_cast<float>(order[q]->c[1]) * _voxelSize + 0.0f,
                             static_cast<float>(order[q]->c[2]) * _voxelSize + 0.0f);
      }
    }
    WriteShadingAndTriangles(color, shade, backFace);
  }

 private:
  inline __attribute__((always_inline)) void WriteShadingAndTriangles(Color32 color, int shade, bool backFace) {
    const Color32 light = Shaded(color, false);
    WriteShadingAndTriangles(light, shade != 0 ? Shaded(color, true) : light, shade, backFace);
  }

  inline __attribute__((always_inline)) void WriteShadingAndTriangles(Color32 light, Color32 dark, int shade,
                                                                      bool backFace) {
    const int v = _base;
    _color[0] = (shade & MeshGenerator::TopLeft) ? dark : light;
    _color[1] = (shade & MeshGenerator::BottomLeft) ? dark : light;
    _color[2] = (shade & MeshGenerator::TopRight) ? dark : light;
    _color[3] = (shade & MeshGenerator::BottomRight) ? dark : light;
    const int l = ((shade & MeshGenerator::TopLeft) ? 1 : 0) + ((shade & MeshGenerator::BottomRight) ? 1 : 0);
    const int r = ((shade & MeshGenerator::BottomLeft) ? 1 : 0) + ((shade & MeshGenerator::TopRight) ? 1 : 0);
    const int n = l + r;
    int* t = _index;
    if ((r > l && n > 2) || (r <= l && n == 1)) {
      if (backFace) {
        t[0] = v + 2, t[1] = v, t[2] = v + 1, t[3] = v + 1, t[4] = v + 3, t[5] = v + 2;
      } else {
        t[0] = v + 2, t[1] = v + 3, t[2] = v + 1, t[3] = v + 1, t[4] = v, t[5] = v + 2;
      }
    } else if (backFace) {
      t[0] = v + 3, t[1] = v + 2, t[2] = v, t[3] = v, t[4] = v + 1, t[5] = v + 3;
    } else {
      t[0] = v + 3, t[1] = v + 1, t[2] = v, t[3] = v, t[4] = v + 2, t[5] = v + 3;
    }
    _uv[0] = Vector2(0.0f, 0.0f);
    _uv[1] = Vector2(1.0f, 0.0f);
    _uv[2] = Vector2(0.0f, 1.0f);
    _uv[3] = Vector2(1.0f, 1.0f);
    _vertex += 4;
    _color += 4;
    _uv += 4;
    _index += 6;
    _base += 4;
    --_room;
    ++_written;
  }

  struct CacheEntry {
    std::uint32_t packed = 0;
    bool valid = false;
    Color32 shaded;
  };

  Color32 Shaded(Color32 c, bool darkened) {
    const auto packed = static_cast<std::uint32_t>(MeshGenerator::ColorToInt(c));
    CacheEntry& e = _cache[darkened ? 1 : 0][(packed ^ (packed >> 7) ^ (packed >> 15)) & 15u];
    if (!e.valid || e.packed != packed) {
      e = {packed, true, MeshGenerator::ShadeColor(c, darkened ? _dark : 1.0f)};
    }
    return e.shaded;
  }

  MeshData& _m;
  float _voxelSize, _overlap, _dark;
  CacheEntry _cache[2][16];
  Vector3* _vertex = nullptr;
  Color32* _color = nullptr;
  Vector2* _uv = nullptr;
  int* _index = nullptr;
  int _base = 0;
  std::size_t _room = 0;
  std::size_t _written = 0;
};

// The unit quad of one visible voxel face, corners as the culled builder
// places them.
// A merged w x h face in the plane across axis d, from cell (i, j) along the
// next two axes; k holds its colour in the low 32 bits and its corner shading
// above them.
inline __attribute__((always_inline)) void EmitMergedFace(QuadWriter& writer, int d, int plane, int i, int j, int w,
                                                          int h, int side, std::uint64_t k, bool backFace) {
  const int u = (d + 1) % 3, v = (d + 2) % 3;
  Corner bl{{0, 0, 0}};
  bl.c[d] = plane;
  bl.c[u] = i;
  bl.c[v] = j;
  Corner tl = bl, tr = bl, br = bl;
  tl.c[u] += w;
  tr.c[u] += w;
  tr.c[v] += h;
  br.c[v] += h;
  const Color32 color = MeshGenerator::IntToColor(static_cast<int>(static_cast<std::uint32_t>(k)));
  writer.Emit(tl, tr, br, bl, side, color, static_cast<int>((k >> 32) & 0xF), backFace);
}

void EmitCulledFace(QuadWriter& writer, int x, int y, int z, int side, Color32 color, int shade) {
  switch (side) {
    case MeshGenerator::SOUTH:
      writer.Emit({{x + 1, y, z}}, {{x + 1, y + 1, z}}, {{x, y + 1, z}}, {{x, y, z}}, side, color, shade, true);
      break;
    case MeshGenerator::NORTH:
      writer.Emit({{x + 1, y, z + 1}}, {{x + 1, y + 1, z + 1}}, {{x, y + 1, z + 1}}, {{x, y, z + 1}}, side, color,
                  shade, false);
      break;
    case MeshGenerator::EAST:
      writer.Emit({{x + 1, y + 1, z}}, {{x + 1, y + 1, z + 1}}, {{x + 1, y, z + 1}}, {{x + 1, y, z}}, side, color,
                  shade, false);
      break;
    case MeshGenerator::WEST:
      writer.Emit({{x, y + 1, z}}, {{x, y + 1, z + 1}}, {{x, y, z + 1}}, {{x, y, z}}, side, color, shade, true);
      break;
    case MeshGenerator::TOP:
      writer.Emit({{x, y + 1, z + 1}}, {{x + 1, y + 1, z + 1}}, {{x + 1, y + 1, z}}, {{x, y + 1, z}}, side, color,
                  shade, false);
      break;
    default:  // BOTTOM
      writer.Emit({{x, y, z + 1}}, {{x + 1, y, z + 1}}, {{x + 1, y, z}}, {{x, y, z}}, side, color, shade, true);
      break;
  }
}

void Publish(MeshData& lists, MeshData& result) { std::swap(lists, result); }

void CulledGeneric(MeshData& lists, float voxelSize, float overlapAmount, float selfShadeIntensity,
                   const VoxelSource& voxels, int xOffset, int yOffset, int zOffset, int xSize, int ySize, int zSize) {
  QuadWriter writer(lists, voxelSize, overlapAmount, selfShadeIntensity);
  Scratch& scratch = ThreadScratch();
  const Occupancy occ = FillOccupancy(scratch, voxels, xOffset, yOffset, zOffset, xSize, ySize, zSize);
  const auto present = [&](int px, int py, int pz) { return occ.At(px, py, pz); };
  const bool shading = selfShadeIntensity > 0.0f;
  for (int z = 0; z < zSize; ++z) {
    for (int y = 0; y < ySize; ++y) {
      for (int x = 0; x < xSize; ++x) {
        if (!occ.At(x, y, z)) continue;
        const Color32 color = voxels.At(xOffset + x, yOffset + y, zOffset + z).Color;
        for (int side = 0; side < 6; ++side) {
          const SideInfo& s = kSides[side];
          if (occ.At(x + s.dx, y + s.dy, z + s.dz)) continue;
          const int shade = shading ? ShadeFlags(side, x, y, z, present) : 0;
          EmitCulledFace(writer, x, y, z, side, color, shade);
        }
      }
    }
  }
}

void GreedyGeneric(MeshData& lists, float voxelSize, float overlapAmount, float selfShadeIntensity,
                   const VoxelSource& voxels, int xOffset, int yOffset, int zOffset, int xSize, int ySize, int zSize) {
  QuadWriter writer(lists, voxelSize, overlapAmount, selfShadeIntensity);
  Scratch& scratch = ThreadScratch();
  const Occupancy occ = FillOccupancy(scratch, voxels, xOffset, yOffset, zOffset, xSize, ySize, zSize);
  const auto present = [&](int px, int py, int pz) { return occ.At(px, py, pz); };
  const bool shading = selfShadeIntensity > 0.0f;
  const int size[3] = {xSize, ySize, zSize};
  const std::size_t maxSlice = static_cast<std::size_t>(std::max({xSize * ySize, ySize * zSize, zSize * xSize}));
  scratch.mask.assign(maxSlice, 0);
  std::uint64_t* mask = scratch.mask.data();
  // An active face as one key: colour, corner shading and a presence bit;
  // 0 stands for no face.
  const auto key = [](const Color32 c, int shade) {
    return (std::uint64_t{1} << 40) | (static_cast<std::uint64_t>(shade) << 32) |
           static_cast<std::uint32_t>(MeshGenerator::ColorToInt(c));
  };

  for (int pass = 0; pass < 2; ++pass) {
    const bool backFace = pass == 0;
    for (int d = 0; d < 3; ++d) {
      const int u = (d + 1) % 3, v = (d + 2) % 3;
      const int side = d == 0   ? (backFace ? MeshGenerator::WEST : MeshGenerator::EAST)
                       : d == 1 ? (backFace ? MeshGenerator::BOTTOM : MeshGenerator::TOP)
                                : (backFace ? MeshGenerator::SOUTH : MeshGenerator::NORTH);
      const SideInfo& s = kSides[side];
      const int su = size[u], sv = size[v];
      for (int layer = 0; layer < size[d]; ++layer) {
        // Faces of the voxels of this layer toward `side`.
        int x[3] = {0, 0, 0};
        x[d] = layer;
        bool any = false;
        std::size_t n = 0;
        for (x[v] = 0; x[v] < sv; ++x[v]) {
          for (x[u] = 0; x[u] < su; ++x[u], ++n) {
            std::uint64_t k = 0;
            if (occ.At(x[0], x[1], x[2]) && !occ.At(x[0] + s.dx, x[1] + s.dy, x[2] + s.dz)) {
              const int shade = shading ? ShadeFlags(side, x[0], x[1], x[2], present) : 0;
              k = key(voxels.At(xOffset + x[0], yOffset + x[1], zOffset + x[2]).Color, shade);
              any = true;
            }
            mask[n] = k;
          }
        }
        if (!any) continue;
        const int plane = backFace ? layer : layer + 1;
        n = 0;
        for (int j = 0; j < sv; ++j) {
          for (int i = 0; i < su;) {
            const std::uint64_t k = mask[n];
            if (k == 0) {
              ++i;
              ++n;
              continue;
            }
            int w = 1;
            while (i + w < su && mask[n + static_cast<std::size_t>(w)] == k) ++w;
            int h = 1;
            for (; j + h < sv; ++h) {
              const std::uint64_t* row = mask + n + static_cast<std::size_t>(h * su);
              bool same = true;
              for (int q = 0; q < w; ++q) {
                if (row[q] != k) {
                  same = false;
                  break;
                }
              }
              if (!same) break;
            }
            EmitMergedFace(writer, d, plane, i, j, w, h, side, k, backFace);
            for (int l = 0; l < h; ++l) {
              std::fill_n(mask + n + static_cast<std::size_t>(l * su), w, std::uint64_t{0});
            }
            i += w;
            n += static_cast<std::size_t>(w);
          }
        }
      }
    }
  }
}

}  // namespace

Color32 MeshGenerator::ShadeColor(Color32 c, float k) {
  return Color32(ShadeChannel(c.r, k), ShadeChannel(c.g, k), ShadeChannel(c.b, k), c.a);
}

bool MeshGenerator::IsVoxelAt(int x, int y, int z, const Voxel* voxels, int ub0, int ub1, int ub2) {
  if (x < 0 || y < 0 || z < 0 || x > ub0 || y > ub1 || z > ub2) return false;
  return voxels[static_cast<std::size_t>(x + (ub0 + 1) * (y + (ub1 + 1) * z))].Active();
}

MeshGenerator::VoxelFace MeshGenerator::GetVoxelFace(int x, int y, int z, int side, const VoxelSource& voxels,
                                                     int xOffset, int yOffset, int zOffset, float selfShadeIntensity) {
  const int fx = xOffset + x, fy = yOffset + y, fz = zOffset + z;
  const Voxel& voxel = voxels.At(fx, fy, fz);
  VoxelFace face{ColorToInt(voxel.Color), 0, false, side};
  if (!voxel.Active()) return face;
  const auto present = [&](int px, int py, int pz) {
    return voxels.InFrame(px, py, pz) && voxels.At(px, py, pz).Active();
  };
  if (selfShadeIntensity > 0.0f) face.VertShade = ShadeFlags(side, fx, fy, fz, present);
  const SideInfo& s = kSides[side];
  face.Active = !present(fx + s.dx, fy + s.dy, fz + s.dz);
  return face;
}

namespace {

// The fast builders keep the presence of the chunk's voxels (and of the ones
// around it) as one bit row along x per (y, z): faces of a whole row come out
// of a few bit operations, and the greedy walk jumps from face to face.
constexpr int kMaxBitChunk = 62;

struct BitRows {
  const std::uint64_t* rows = nullptr;
  int py = 0;  // padded y extent

  std::uint64_t Row(int y, int z) const { return rows[(y + 1) + py * (z + 1)]; }
  bool At(int x, int y, int z) const { return ((Row(y, z) >> (x + 1)) & 1u) != 0; }
};

// Bit i set for each Active voxel i of v[0 .. count), count <= 64. Eight
// voxels (48 bytes) at a time where the vector unit is there: the bytes equal
// to 1 as a 48-bit mask, of which every sixth bit is a voxel's state.
std::uint64_t ActiveBits(const Voxel* v, int count) {
  std::uint64_t bits = 0;
  int i = 0;
#if defined(__SSE2__)
  const __m128i active = _mm_set1_epi8(static_cast<char>(VoxelState::Active));
  for (; i + 8 <= count; i += 8) {
    const auto* p = reinterpret_cast<const __m128i*>(v + i);
    const auto ones = [&](int k) {
      return static_cast<std::uint64_t>(
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(p + k), active))));
    };
    std::uint64_t m = (ones(0) | ones(1) << 16 | ones(2) << 32) & 0x041041041041ull;  // bits 6k
    m = (m | m >> 5) & 0x003003003003ull;                                             // bits 12k, 12k + 1
    m = (m | m >> 10) & 0x00000f00000full;                                            // bits 24k .. 24k + 3
    m = (m | m >> 20) & 0xffull;
    bits |= m << i;
  }
#endif
  for (; i < count; ++i) bits |= static_cast<std::uint64_t>(v[i].Active()) << i;
  return bits;
}

// The low `count` bits set (count at most 64).
inline std::uint64_t LowBits(int count) { return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1; }

BitRows FillBitRows(std::vector<std::uint64_t>& rows, const VoxelSource& src, int ox, int oy, int oz, int xs, int ys,
                    int zs) {
  const int py = ys + 2, pz = zs + 2;
  rows.assign(static_cast<std::size_t>(py) * static_cast<std::size_t>(pz), 0);
  if (src.occupancy != nullptr) {
    // The frame's own presence rows, cut to the chunk and its border.
    const std::uint64_t keep = LowBits(xs + 2);
    for (int z = -1; z <= zs; ++z) {
      const int fz = oz + z;
      if (fz < 0 || fz > src.ub2) continue;
      for (int y = -1; y <= ys; ++y) {
        const int fy = oy + y;
        if (fy < 0 || fy > src.ub1) continue;
        rows[static_cast<std::size_t>((y + 1) + py * (z + 1))] = src.occupancy->PresentAlongX(fy, fz, ox - 1) & keep;
      }
    }
    return BitRows{rows.data(), py};
  }
  const int x0 = std::max(-1, -ox), x1 = std::min(xs, src.ub0 - ox);
  for (int z = -1; z <= zs; ++z) {
    const int fz = oz + z;
    if (fz < 0 || fz > src.ub2) continue;
    for (int y = -1; y <= ys; ++y) {
      const int fy = oy + y;
      if (fy < 0 || fy > src.ub1) continue;
      const std::uint64_t bits = x0 <= x1 ? ActiveBits(&src.At(ox + x0, fy, fz), x1 - x0 + 1) << (x0 + 1) : 0;
      rows[static_cast<std::size_t>((y + 1) + py * (z + 1))] = bits;
    }
  }
  return BitRows{rows.data(), py};
}

struct BitScratch {
  std::vector<std::uint64_t> occupancy;
};

BitScratch& ThreadBitScratch() {
  thread_local BitScratch scratch;
  return scratch;
}

int LowestBit(std::uint64_t bits) { return __builtin_ctzll(bits); }

// The culled builder on bit rows. Each row of the chunk along x is handled in
// two passes: the first numbers its voxels' faces (a voxel's faces follow one
// another in side order, voxels in x order) and finds each voxel's shaded
// colours; the second writes the faces side by side, each into its numbered
// slot, with the side's vertex layout, shading and triangle split fixed at
// compile time.

using Lanes = std::uint32_t __attribute__((vector_size(16)));
using IndexLanes = std::int32_t __attribute__((vector_size(16)));
using IndexPair = std::int32_t __attribute__((vector_size(8)));

static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Vector2) == 2 * sizeof(float) &&
                  sizeof(Color32) == sizeof(std::uint32_t),
              "mesh lists are written as packed floats and bytes");

// Corner offsets of a unit face in vertex order (bottomLeft, bottomRight,
// topLeft, topRight), per side.
constexpr int kUnitCorner[6][4][3] = {
    {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}},  // SOUTH
    {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}},  // NORTH
    {{1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}},  // EAST
    {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}},  // WEST
    {{0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1}},  // TOP
    {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}},  // BOTTOM
};
constexpr int kNormalAxis[6] = {2, 2, 0, 0, 1, 1};
constexpr bool IsBackFace(int side) {
  return side == MeshGenerator::SOUTH || side == MeshGenerator::WEST || side == MeshGenerator::BOTTOM;
}

// What a face's corner flags decide: which of its four vertex colours are the
// dark one, and its two triangles (as offsets from its first vertex) split
// along the less shaded diagonal, for front and back faces.
struct FaceShapes {
  Lanes darkLanes[16];
  IndexLanes firstFour[2][16];
  IndexPair lastTwo[2][16];

  FaceShapes() {
    for (int shade = 0; shade < 16; ++shade) {
      const auto lane = [shade](int flag) { return (shade & flag) != 0 ? ~std::uint32_t{0} : std::uint32_t{0}; };
      darkLanes[shade] = Lanes{lane(MeshGenerator::TopLeft), lane(MeshGenerator::BottomLeft),
                               lane(MeshGenerator::TopRight), lane(MeshGenerator::BottomRight)};
      const auto flagged = [shade](int flag) { return (shade & flag) != 0 ? 1 : 0; };
      const int l = flagged(MeshGenerator::TopLeft) + flagged(MeshGenerator::BottomRight);
      const int r = flagged(MeshGenerator::BottomLeft) + flagged(MeshGenerator::TopRight);
      const int n = l + r;
      const bool alongRight = (r > l && n > 2) || (r <= l && n == 1);
      static constexpr std::int32_t kSplits[2][2][6] = {
          {{3, 1, 0, 0, 2, 3}, {2, 3, 1, 1, 0, 2}},  // front face
          {{3, 2, 0, 0, 1, 3}, {2, 0, 1, 1, 3, 2}},  // back face
      };
      for (int back = 0; back < 2; ++back) {
        const std::int32_t* t = kSplits[back][alongRight ? 1 : 0];
        firstFour[back][shade] = IndexLanes{t[0], t[1], t[2], t[3]};
        lastTwo[back][shade] = IndexPair{t[4], t[5]};
      }
    }
  }
};

const FaceShapes kFaceShapes;

// The vertex floats of unit faces, split by axis: for each side and voxel
// coordinate on one axis, the three 4-float blocks of a face's 12 vertex
// floats with only the floats of that axis filled (the others 0), so that a
// face's vertices are the bitwise or of its x, y and z parts. Built for one
// voxel size, overlap and chunk size, and kept while they stay the same.
class FaceVertexParts {
 public:
  struct Part {
    Lanes block[3];
  };

  void Prepare(float voxelSize, float overlap, int xs, int ys, int zs) {
    const int key[3] = {xs, ys, zs};
    if (_ready && voxelSize == _voxelSize && overlap == _overlap && std::equal(key, key + 3, _size) &&
        std::signbit(voxelSize) == std::signbit(_voxelSize)) {
      return;
    }
    _voxelSize = voxelSize;
    _overlap = overlap;
    std::copy(key, key + 3, _size);
    const bool grow = overlap > 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
      std::vector<Part>& parts = _parts[axis];
      parts.assign(static_cast<std::size_t>(6 * key[axis]), Part{});
      for (int side = 0; side < 6; ++side) {
        for (int i = 0; i < key[axis]; ++i) {
          std::uint32_t lanes[12] = {};
          for (int q = 0; q < 4; ++q) {
            const int up = kUnitCorner[side][q][axis];
            const float p = static_cast<float>(i + up) * voxelSize;
            // Across the face, the overlap moves the low edge down and the
            // high edge up; along its normal nothing moves.
            const float c = (axis != kNormalAxis[side] && grow) ? p + (up != 0 ? overlap : -overlap) : p + 0.0f;
            std::memcpy(&lanes[3 * q + axis], &c, sizeof c);
          }
          Part& part = parts[static_cast<std::size_t>(side * key[axis] + i)];
          for (int k = 0; k < 3; ++k) {
            part.block[k] = Lanes{lanes[4 * k], lanes[4 * k + 1], lanes[4 * k + 2], lanes[4 * k + 3]};
          }
        }
      }
    }
    _ready = true;
  }

  // The parts of `side` along `axis`, indexed by voxel coordinate.
  const Part* Of(int axis, int side) const {
    return _parts[axis].data() + static_cast<std::size_t>(side * _size[axis]);
  }

 private:
  bool _ready = false;
  float _voxelSize = 0.0f, _overlap = 0.0f;
  int _size[3] = {0, 0, 0};
  std::vector<Part> _parts[3];
};

FaceVertexParts& ThreadFaceVertexParts() {
  thread_local FaceVertexParts parts;
  return parts;
}

// A voxel colour's four vertex colours for each of the 16 corner shadings,
// made once per colour: the last colour asked for is checked first, then a
// small table. What Of returns stays valid until the next NewRow, so that a
// row's voxels can all hold theirs while the row is written, however many
// colours share a place in the table.
class ShadedColors {
 public:
  struct Shades {
    Lanes byFlags[16];
  };

  explicit ShadedColors(float dark) : _dark(dark), _pool(ThreadPool()) { Forget(); }

  // Called before a row's voxels (at most 64) are looked up.
  void NewRow() {
    if (_used + 64 > kPoolSize) Forget();
  }

  const Shades& Of(const Color32& color) {
    std::uint32_t packed;
    std::memcpy(&packed, &color, sizeof packed);
    return OfBytes(packed);
  }
  // The same for a colour's four bytes (r, g, b, a in memory order) read as one word.
  const Shades& OfBytes(std::uint32_t packed) {
    if (_last == nullptr || packed != _last->packed) {
      Entry*& place = _table[(packed * 0x9E3779B1u) >> 28];
      if (place == nullptr || place->packed != packed) {
        place = &_pool[_used++];
        Color32 color;
        std::memcpy(static_cast<void*>(&color), &packed, sizeof color);
        Make(*place, color, packed);
      }
      _last = place;
    }
    return _last->shades;
  }

 private:
  static constexpr std::size_t kPoolSize = 128;

  struct Entry {
    std::uint32_t packed = 0;
    Shades shades;
  };

  static Entry* ThreadPool() {
    thread_local Entry pool[kPoolSize];
    return pool;
  }

  void Forget() {
    _used = 0;
    _last = nullptr;
    std::fill(std::begin(_table), std::end(_table), nullptr);
  }

  void Make(Entry& e, const Color32& color, std::uint32_t packed) const {
    const Color32 light = MeshGenerator::ShadeColor(color, 1.0f), dark = MeshGenerator::ShadeColor(color, _dark);
    std::uint32_t l, d;
    std::memcpy(&l, &light, sizeof l);
    std::memcpy(&d, &dark, sizeof d);
    const Lanes light4{l, l, l, l}, dark4{d, d, d, d};
    for (int flags = 0; flags < 16; ++flags) {
      const Lanes mask = kFaceShapes.darkLanes[flags];
      e.shades.byFlags[flags] = (dark4 & mask) | (light4 & ~mask);
    }
    e.packed = packed;
  }

  float _dark;
  Entry* _pool;
  std::size_t _used = 0;
  const Entry* _last = nullptr;
  Entry* _table[16];
};

// Bit row r moved so that bit b of the result is bit b + d of r.
template <int d>
constexpr std::uint64_t Along(std::uint64_t r) {
  if constexpr (d < 0)
    return r << 1;
  else if constexpr (d > 0)
    return r >> 1;
  else
    return r;
}

// For every face of a row toward Side, whether each corner of it is occluded:
// one bit row per corner flag (TopLeft, TopRight, BottomRight, BottomLeft).
// `at` points at the row's own presence bits, `py` rows apart on z.
template <int Side>
inline __attribute__((always_inline)) void CornerRows(const std::uint64_t* at, std::ptrdiff_t py,
                                                      std::uint64_t (&corner)[4]) {
  if constexpr (Side == MeshGenerator::SOUTH || Side == MeshGenerator::NORTH) {
    // In the layer in front: corner (da, db) on x and y.
    const std::uint64_t* f = at + (Side == MeshGenerator::SOUTH ? -py : py);
    const std::uint64_t mid = f[0], below = f[-1], above = f[1];
    corner[0] = Along<-1>(mid | below) | below;  // (-1, -1)
    corner[1] = Along<1>(mid | below) | below;   // (+1, -1)
    corner[2] = Along<1>(mid | above) | above;   // (+1, +1)
    corner[3] = Along<-1>(mid | above) | above;  // (-1, +1)
  } else if constexpr (Side == MeshGenerator::TOP || Side == MeshGenerator::BOTTOM) {
    // In the layer in front: corner (da, db) on x and z.
    const std::uint64_t* f = at + (Side == MeshGenerator::BOTTOM ? -1 : 1);
    const std::uint64_t mid = f[0], back = f[-py], front = f[py];
    corner[0] = Along<-1>(mid | back) | back;    // (-1, -1)
    corner[1] = Along<-1>(mid | front) | front;  // (-1, +1)
    corner[2] = Along<1>(mid | front) | front;   // (+1, +1)
    corner[3] = Along<1>(mid | back) | back;     // (+1, -1)
  } else {
    // The column in front, one step along x: corner (da, db) on z and y.
    constexpr int dx = Side == MeshGenerator::EAST ? 1 : -1;
    const std::uint64_t below = at[-1], above = at[1], back = at[-py], front = at[py];
    corner[0] = Along<dx>(back | at[-py - 1] | below);  // (-1, -1)
    corner[1] = Along<dx>(back | at[-py + 1] | above);  // (-1, +1)
    corner[2] = Along<dx>(front | at[py + 1] | above);  // (+1, +1)
    corner[3] = Along<dx>(front | at[py - 1] | below);  // (+1, -1)
  }
}

// Bit b of each of a few bit rows, as bits 0, 1, 2 (and 3).
[[maybe_unused]] inline unsigned BitAt(std::uint64_t row, int b) { return static_cast<unsigned>((row >> b) & 1u); }
#if defined(__SSE2__)
// Bit b of two rows as bits 0 and 1: moved to the top of each lane, then the lanes' top bits.
inline unsigned TopBits(const std::uint64_t* rows, __m128i count) {
  const __m128i moved = _mm_sll_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows)), count);
  return static_cast<unsigned>(_mm_movemask_pd(_mm_castsi128_pd(moved)));
}
#endif
inline unsigned BitsAt(const std::uint64_t (&rows)[4], int b) {
#if defined(__SSE2__)
  const __m128i count = _mm_cvtsi32_si128(63 - b);
  return TopBits(rows, count) | (TopBits(rows + 2, count) << 2);
#else
  return BitAt(rows[0], b) + 2 * BitAt(rows[1], b) + 4 * BitAt(rows[2], b) + 8 * BitAt(rows[3], b);
#endif
}

// Where the faces of one build go: the lists, grown to hold them, written from
// their start and trimmed to what was written at the end.
class FaceLists {
 public:
  explicit FaceLists(MeshData& mesh) : _m(mesh), _uvReady(mesh.uvsAreUnitQuads ? mesh.uvs.size() / 4 : 0) {}
  ~FaceLists() {
    _m.vertices.resize(4 * _written);
    _m.colors.resize(4 * _written);
    _m.uvs.resize(4 * _written);
    _m.indexes.resize(6 * _written);
    _m.uvsAreUnitQuads = true;
  }
  FaceLists(const FaceLists&) = delete;
  FaceLists& operator=(const FaceLists&) = delete;

  // Makes room for `more` faces after the ones written.
  void Reserve(std::size_t more) {
    const std::size_t quads = _written + more;
    if (quads <= _room) return;
    const std::size_t grown = std::max(quads, _room + _room / 2);
    if (_m.vertices.size() < 4 * grown) _m.vertices.resize(4 * grown);
    if (_m.colors.size() < 4 * grown) _m.colors.resize(4 * grown);
    if (_m.uvs.size() < 4 * grown) _m.uvs.resize(4 * grown);
    if (_m.indexes.size() < 6 * grown) _m.indexes.resize(6 * grown);
    _room = std::min({_m.vertices.size() / 4, _m.colors.size() / 4, _m.uvs.size() / 4, _m.indexes.size() / 6});
    _vertex = reinterpret_cast<std::uint8_t*>(_m.vertices.data());
    _color = reinterpret_cast<std::uint8_t*>(_m.colors.data());
    _uv = reinterpret_cast<std::uint8_t*>(_m.uvs.data());
    _index = _m.indexes.data();
  }
  // The faces written so far and `faces` more: their uvs are the unit ones,
  // written only where the lists did not hold them from an earlier build.
  void Commit(std::size_t faces) {
    constexpr std::uint32_t kOne = 0x3f800000u;  // 1.0f
    const Lanes uv0{0, 0, kOne, 0}, uv1{0, kOne, kOne, kOne};
    for (std::size_t slot = std::max(_written, _uvReady); slot < _written + faces; ++slot) {
      std::memcpy(_uv + 32 * slot, &uv0, sizeof uv0);
      std::memcpy(_uv + 32 * slot + 16, &uv1, sizeof uv1);
    }
    _written += faces;
  }
  std::size_t Written() const { return _written; }

  // Face number `slot` toward Side: its four vertices (the or of the face's
  // x part and its row's y and z parts), their colours for its corner flags
  // and two triangles (the uvs come with Commit).
  template <int Side>
  inline __attribute__((always_inline)) void Write(std::size_t slot, const FaceVertexParts::Part& xPart,
                                                   const FaceVertexParts::Part& rowPart,
                                                   const ShadedColors::Shades& colors, unsigned shade) const {
    const Lanes v0 = xPart.block[0] | rowPart.block[0], v1 = xPart.block[1] | rowPart.block[1],
                v2 = xPart.block[2] | rowPart.block[2];
    std::uint8_t* vertex = _vertex + 48 * slot;
    std::memcpy(vertex, &v0, sizeof v0);
    std::memcpy(vertex + 16, &v1, sizeof v1);
    std::memcpy(vertex + 32, &v2, sizeof v2);
    std::memcpy(_color + 16 * slot, &colors.byFlags[shade], sizeof(Lanes));
    constexpr int back = IsBackFace(Side) ? 1 : 0;
    const auto first = static_cast<std::int32_t>(4 * slot);
    const IndexLanes four = kFaceShapes.firstFour[back][shade] + first;
    const IndexPair two = kFaceShapes.lastTwo[back][shade] + first;
    std::memcpy(_index + 6 * slot, &four, sizeof four);
    std::memcpy(_index + 6 * slot + 4, &two, sizeof two);
  }

 private:
  MeshData& _m;
  std::size_t _written = 0, _room = 0;
  std::size_t _uvReady;  // faces whose uvs the lists held before this build
  std::uint8_t* _vertex = nullptr;
  std::uint8_t* _color = nullptr;
  std::uint8_t* _uv = nullptr;
  int* _index = nullptr;
};

// The state one row's faces are written from.
struct CulledRow {
  const std::uint64_t* at;                   // the row's presence bits
  std::ptrdiff_t py;                         // rows between layers
  const FaceVertexParts::Part* parts[3][6];  // per axis and side, by voxel coordinate
  int y, z;
  bool shading;
  std::size_t slot[64];                    // per bit: the slot of the voxel's next face
  const ShadedColors::Shades* colors[64];  // per bit: the voxel's shaded colours
};

// One row's faces toward Side, each written into the next slot of its voxel.
template <int Side>
inline __attribute__((always_inline)) void WriteRowSide(const FaceLists& out, std::uint64_t faces, CulledRow& row) {
  if (faces == 0) return;
  std::uint64_t corner[4] = {0, 0, 0, 0};
  if (row.shading) CornerRows<Side>(row.at, row.py, corner);
  const FaceVertexParts::Part& yPart = row.parts[1][Side][row.y];
  const FaceVertexParts::Part& zPart = row.parts[2][Side][row.z];
  const FaceVertexParts::Part rowPart{
      {yPart.block[0] | zPart.block[0], yPart.block[1] | zPart.block[1], yPart.block[2] | zPart.block[2]}};
  const FaceVertexParts::Part* xParts = row.parts[0][Side] - 1;  // indexed by bit
  do {
    const int b = LowestBit(faces);
    faces &= faces - 1;
    out.Write<Side>(row.slot[b]++, xParts[b], rowPart, *row.colors[b], BitsAt(corner, b));
  } while (faces != 0);
}

void CulledRows(MeshData& lists, float selfShadeIntensity, const VoxelSource& voxels, const BitRows& occ,
                const FaceVertexParts& parts, int ox, int oy, int oz, int xs, int ys, int zs) {
  ShadedColors shaded(1.0f - selfShadeIntensity);
  FaceLists out(lists);
  const std::uint64_t interior = ((std::uint64_t{1} << xs) - 1) << 1;
  CulledRow row{};
  row.py = occ.py;
  row.shading = selfShadeIntensity > 0.0f;
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 6; ++side) row.parts[axis][side] = parts.Of(axis, side);
  for (int z = 0; z < zs; ++z) {
    for (int y = 0; y < ys; ++y) {
      const std::uint64_t* at = &occ.rows[(y + 1) + occ.py * (z + 1)];
      const std::uint64_t here = at[0];
      const std::uint64_t r = here & interior;
      if (r == 0) continue;
      const std::uint64_t south = r & ~at[-row.py], north = r & ~at[row.py];
      const std::uint64_t east = r & ~(here >> 1), west = r & ~(here << 1);
      const std::uint64_t top = r & ~at[1], bottom = r & ~at[-1];
      std::uint64_t any = south | north | east | west | top | bottom;
      if (any == 0) continue;
      // Each voxel's face count (0..6) as three bit rows: two full adders of
      // three sides each, then their carries summed.
      const std::uint64_t s1 = south ^ north ^ east, c1 = (south & north) | (east & (south ^ north));
      const std::uint64_t s2 = west ^ top ^ bottom, c2 = (west & top) | (bottom & (west ^ top));
      const std::uint64_t c3 = s1 & s2;
      const std::uint64_t count[4] = {s1 ^ s2, c1 ^ c2 ^ c3, (c1 & c2) | (c3 & (c1 ^ c2)), 0};
      const Voxel* voxelRow = &voxels.At(ox, oy + y, oz + z) - 1;  // indexed by bit
      const std::size_t first = out.Written();
      std::size_t next = first;
      shaded.NewRow();
      do {
        const int b = LowestBit(any);
        any &= any - 1;
        row.slot[b] = next;
        next += BitsAt(count, b);
        row.colors[b] = &shaded.Of(voxelRow[b].Color);
      } while (any != 0);
      out.Reserve(next - first);
      row.at = at;
      row.y = y;
      row.z = z;
      WriteRowSide<MeshGenerator::SOUTH>(out, south, row);
      WriteRowSide<MeshGenerator::NORTH>(out, north, row);
      WriteRowSide<MeshGenerator::EAST>(out, east, row);
      WriteRowSide<MeshGenerator::WEST>(out, west, row);
      WriteRowSide<MeshGenerator::TOP>(out, top, row);
      WriteRowSide<MeshGenerator::BOTTOM>(out, bottom, row);
      out.Commit(next - first);
    }
  }
}

void CulledBits(MeshData& lists, float voxelSize, float overlapAmount, float selfShadeIntensity,
                const VoxelSource& voxels, int ox, int oy, int oz, int xs, int ys, int zs) {
  BitScratch& scratch = ThreadBitScratch();
  const BitRows occ = FillBitRows(scratch.occupancy, voxels, ox, oy, oz, xs, ys, zs);
  FaceVertexParts& parts = ThreadFaceVertexParts();
  parts.Prepare(voxelSize, overlapAmount, xs, ys, zs);
  CulledRows(lists, selfShadeIntensity, voxels, occ, parts, ox, oy, oz, xs, ys, zs);
}

// The greedy builder on bit rows. For each side, the layers across its axis d
// are walked as rows along u, one per v, as in the plain builder's mask; a
// row's faces, the four corner-occlusion flags of every face and whether a
// face matches its neighbour along u all come from a few operations on the
// presence rows of the layer and of the layer in front of it. The presence of
// the chunk (with its one-voxel border) is held along each of the three axes:
// the x rows as read, the y and z rows by transposing them.

// Transposes a square bit matrix: bit c of row r moves to bit r of row c.
template <class Word, int N>
inline void TransposeBits(Word (&a)[N]) {
  Word m = (Word{1} << (N / 2)) - 1;
  for (int j = N / 2; j != 0; j >>= 1, m ^= m << j) {
    for (int k = 0; k < N; k = ((k | j) + 1) & ~j) {
      const Word t = ((a[k] >> j) ^ a[k | j]) & m;
      a[k] ^= t << j;
      a[k | j] ^= t;
    }
  }
}

// Presence of the chunk and its border along every axis, bit 0 standing for
// coordinate -1: x rows by (y, z), y rows by (x, z), z rows by (x, y).
struct AxisRows {
  std::vector<std::uint64_t> x, y, z;
  int px = 0, py = 0, pz = 0;  // padded extents

  // Fills the y and z rows from the frame's own presence rows.
  void CutFrom(const FrameOccupancy& occupancy, const VoxelSource& src, int ox, int oy, int oz) {
    y.assign(static_cast<std::size_t>(px) * static_cast<std::size_t>(pz), 0);
    z.assign(static_cast<std::size_t>(px) * static_cast<std::size_t>(py), 0);
    const std::uint64_t keepY = LowBits(py), keepZ = LowBits(pz);
    for (int cx = 0; cx < px; ++cx) {
      const int fx = ox - 1 + cx;
      if (fx < 0 || fx > src.ub0) continue;
      for (int cz = 0; cz < pz; ++cz) {
        const int fz = oz - 1 + cz;
        if (fz >= 0 && fz <= src.ub2)
          y[static_cast<std::size_t>(cx + px * cz)] = occupancy.PresentAlongY(fx, fz, oy - 1) & keepY;
      }
      for (int cy = 0; cy < py; ++cy) {
        const int fy = oy - 1 + cy;
        if (fy >= 0 && fy <= src.ub1)
          z[static_cast<std::size_t>(cx + px * cy)] = occupancy.PresentAlongZ(fx, fy, oz - 1) & keepZ;
      }
    }
  }

  // Fills the y and z rows from the x rows (already in `x`).
  template <class Word, int N>
  void TransposeFrom() {
    Word m[N];
    y.assign(static_cast<std::size_t>(px) * static_cast<std::size_t>(pz), 0);
    z.assign(static_cast<std::size_t>(px) * static_cast<std::size_t>(py), 0);
    for (int k = 0; k < pz; ++k) {  // each z: rows y of bits x -> rows x of bits y
      std::fill(std::begin(m), std::end(m), Word{0});
      for (int r = 0; r < py; ++r) m[r] = static_cast<Word>(x[static_cast<std::size_t>(r + py * k)]);
      TransposeBits(m);
      for (int c = 0; c < px; ++c) y[static_cast<std::size_t>(c + px * k)] = m[c];
    }
    for (int k = 0; k < py; ++k) {  // each y: rows z of bits x -> rows x of bits z
      std::fill(std::begin(m), std::end(m), Word{0});
      for (int r = 0; r < pz; ++r) m[r] = static_cast<Word>(x[static_cast<std::size_t>(k + py * r)]);
      TransposeBits(m);
      for (int c = 0; c < px; ++c) z[static_cast<std::size_t>(c + px * k)] = m[c];
    }
  }
};

// What the greedy walk of one layer keeps per row: the faces still to cover,
// which faces equal the one before them on u (colour and corner flags) and
// the four corner-flag rows; colours are read from the voxels as needed.
struct GreedyLayer {
  std::uint64_t cells[64];
  std::uint64_t same[64];
  // Faces whose face in the next row could merge with them: present there,
  // with the same corner flags (the colours and the rest of a merge are
  // tested when one is tried). Faces only leave the rows as they are merged,
  // so a face outside it never grows upwards.
  std::uint64_t down[64];
  std::uint64_t corner[64][4];  // TopLeft, TopRight, BottomRight, BottomLeft

  // The corner flags of face i from a row's four flag rows.
  static unsigned ShadeOf(const std::uint64_t* c, int i) {
#if defined(__SSE2__)
    // Bit i of each flag row moved to the top of its lane, then the lanes' top bits.
    const __m128i count = _mm_cvtsi32_si128(63 - i);
    const __m128i low = _mm_sll_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c)), count);
    const __m128i high = _mm_sll_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 2)), count);
    return static_cast<unsigned>(_mm_movemask_pd(_mm_castsi128_pd(low)) |
                                 (_mm_movemask_pd(_mm_castsi128_pd(high)) << 2));
#else
    return static_cast<unsigned>(((c[0] >> i) & 1u) | (((c[1] >> i) & 1u) << 1) | (((c[2] >> i) & 1u) << 2) |
                                 (((c[3] >> i) & 1u) << 3));
#endif
  }
  // Whether face i of row r has the corner flags of face i of row j.
  bool SameShade(int r, int j, int i) const {
    const std::uint64_t* a = corner[r];
    const std::uint64_t* b = corner[j];
    return (((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) >> i & 1u) == 0;
  }
};

struct GreedyScratch {
  AxisRows rows;
  GreedyLayer layer;
};

GreedyScratch& ThreadGreedyScratch() {
  thread_local GreedyScratch scratch;
  return scratch;
}

// The voxel coordinate of each vertex position of a merged face: a table per
// axis of c * voxelSize, and of it moved down or up by the overlap, as the
// plain builder computes them.
struct GreedyCoords {
  float base[3][66], low[3][66], high[3][66];

  void Prepare(float voxelSize, float overlap, const int (&size)[3]) {
    const bool grow = overlap > 0.0f;
    for (int axis = 0; axis < 3; ++axis)
      for (int c = 0; c <= size[axis]; ++c) {
        const float p = static_cast<float>(c) * voxelSize;
        base[axis][c] = p + 0.0f;
        low[axis][c] = grow ? p + -overlap : p + 0.0f;
        high[axis][c] = grow ? p + overlap : p + 0.0f;
      }
  }
};

// The lists of one greedy build, written from their start and trimmed to
// what was written at the end; the unit uvs are written as faces are
// committed, only where the lists do not hold them already. Faces are written
// at a cursor of raw places in the lists, which the lists move on when they
// have to grow: lists reused from earlier builds of about the same size never
// do.
class GreedyLists {
 public:
  struct Cursor {
    float* vertex;
    std::uint8_t* color;
    int* index;
    std::size_t slot;  // the next face's number
    std::size_t room;  // faces the lists hold
  };

  explicit GreedyLists(MeshData& mesh) : _m(mesh), _uvReady(mesh.uvsAreUnitQuads ? mesh.uvs.size() / 4 : 0) {}
  ~GreedyLists() {
    _m.vertices.resize(4 * _written);
    _m.colors.resize(4 * _written);
    _m.uvs.resize(4 * _written);
    _m.indexes.resize(6 * _written);
    _m.uvsAreUnitQuads = true;
  }
  GreedyLists(const GreedyLists&) = delete;
  GreedyLists& operator=(const GreedyLists&) = delete;

  Cursor Start() { return At(_written); }
  void Commit(const Cursor& cursor) {
    constexpr std::uint32_t kOne = 0x3f800000u;  // 1.0f
    const Lanes uv0{0, 0, kOne, 0}, uv1{0, kOne, kOne, kOne};
    auto* uv = reinterpret_cast<std::uint8_t*>(_m.uvs.data());
    for (std::size_t slot = std::max(_written, _uvReady); slot < cursor.slot; ++slot) {
      std::memcpy(uv + 32 * slot, &uv0, sizeof uv0);
      std::memcpy(uv + 32 * slot + 16, &uv1, sizeof uv1);
    }
    _written = cursor.slot;
  }
  // The lists full at the cursor: what it wrote committed, the lists grown,
  // and the cursor moved on to the new places.
  __attribute__((noinline)) Cursor Grow(const Cursor& cursor) {
    Commit(cursor);
    const std::size_t grown = std::max<std::size_t>(_written + 64, _written + _written / 2);
    if (_m.vertices.size() < 4 * grown) _m.vertices.resize(4 * grown);
    if (_m.colors.size() < 4 * grown) _m.colors.resize(4 * grown);
    if (_m.uvs.size() < 4 * grown) _m.uvs.resize(4 * grown);
    if (_m.indexes.size() < 6 * grown) _m.indexes.resize(6 * grown);
    return At(_written);
  }

 private:
  Cursor At(std::size_t slot) {
    const std::size_t room =
        std::min({_m.vertices.size() / 4, _m.colors.size() / 4, _m.uvs.size() / 4, _m.indexes.size() / 6});
    return Cursor{reinterpret_cast<float*>(_m.vertices.data()), reinterpret_cast<std::uint8_t*>(_m.colors.data()),
                  _m.indexes.data(), slot, room};
  }

  MeshData& _m;
  std::size_t _written = 0;
  std::size_t _uvReady;  // faces whose uvs the lists held before this build
};

using FloatLanes = float __attribute__((vector_size(16)));

// Source lane of vertex float f (0..11) of a merged face: the face's corners
// bottomLeft (u0, v0), bottomRight (u0, v1), topLeft (u1, v0), topRight (u1,
// v1) and its plane p, from the lanes {u0, u1, v0, v1} and {p, p, p, p}.
template <int d, int u, int v>
constexpr int VertexLane(int f) {
  const int corner = f / 3, axis = f % 3;
  if (axis == d) return 4;
  if (axis == u) return corner >= 2 ? 1 : 0;
  return (corner == 1 || corner == 3) ? 3 : 2;
}

// One face at the cursor: its vertices bottomLeft, bottomRight, topLeft,
// topRight, the colours for its corner flags and its two triangles.
template <int d, int u, int v>
inline __attribute__((always_inline)) void WriteGreedyFace(GreedyLists::Cursor& at, float u0, float u1, float v0,
                                                           float v1, float p, const Lanes& colors, unsigned shade,
                                                           int back) {
  const std::size_t slot = at.slot++;  // below at.room
  const FloatLanes corners{u0, u1, v0, v1}, plane{p, p, p, p};
#define VORNAK_LANE(f) VertexLane<d, u, v>(f)
  const FloatLanes b0 =
      __builtin_shufflevector(corners, plane, VORNAK_LANE(0), VORNAK_LANE(1), VORNAK_LANE(2), VORNAK_LANE(3));
  const FloatLanes b1 =
      __builtin_shufflevector(corners, plane, VORNAK_LANE(4), VORNAK_LANE(5), VORNAK_LANE(6), VORNAK_LANE(7));
  const FloatLanes b2 =
      __builtin_shufflevector(corners, plane, VORNAK_LANE(8), VORNAK_LANE(9), VORNAK_LANE(10), VORNAK_LANE(11));
#undef VORNAK_LANE
  float* vertex = at.vertex + 12 * slot;
  std::memcpy(vertex, &b0, sizeof b0);
  std::memcpy(vertex + 4, &b1, sizeof b1);
  std::memcpy(vertex + 8, &b2, sizeof b2);
  std::memcpy(at.color + 16 * slot, &colors, sizeof colors);
  const auto first = static_cast<std::int32_t>(4 * slot);
  const IndexLanes four = kFaceShapes.firstFour[back][shade] + first;
  const IndexPair two = kFaceShapes.lastTwo[back][shade] + first;
  std::memcpy(at.index + 6 * slot, &four, sizeof four);
  std::memcpy(at.index + 6 * slot + 4, &two, sizeof two);
}

// A voxel colour's four vertex colours for each corner shading, cached by
// colour in a small table that keeps what it made until another colour
// takes its place: a chunk holds few colours.
class GreedyShades {
 public:
  // Each place starts with a key whose colour belongs to another place, so
  // that no colour finds an empty place filled.
  explicit GreedyShades(float dark) : _dark(dark) {
    for (unsigned place = 0; place < kPlaces; ++place) {
      std::uint32_t stranger = 0;
      while (PlaceOf(stranger) == place) ++stranger;
      _keys[place] = stranger;
    }
  }
  float dark() const { return _dark; }

  // The four vertex colours of a face of this colour with these corner
  // flags. Straight to the table: whether a face has the colour of the one
  // before is close to random in a busy chunk, and a mispredicted test costs
  // more than the look-up.
  const Lanes& Of(std::uint32_t packed, unsigned flags) {
    const unsigned place = PlaceOf(packed);
    if (_keys[place] != packed) Fill(place, packed);
    return _lanes[place][flags];
  }

 private:
  static constexpr unsigned kPlaces = 64;
  static unsigned PlaceOf(std::uint32_t packed) { return (packed * 0x9E3779B1u) >> 26; }
  // Out of the faces' loop, which takes the table nearly always.
  __attribute__((noinline)) void Fill(unsigned place, std::uint32_t packed) {
    Color32 color;
    std::memcpy(static_cast<void*>(&color), &packed, sizeof color);
    const Color32 light = MeshGenerator::ShadeColor(color, 1.0f), shaded = MeshGenerator::ShadeColor(color, _dark);
    std::uint32_t l, d;
    std::memcpy(&l, static_cast<const void*>(&light), sizeof l);
    std::memcpy(&d, static_cast<const void*>(&shaded), sizeof d);
    const Lanes light4{l, l, l, l}, dark4{d, d, d, d};
    for (int flags = 0; flags < 16; ++flags) {
      const Lanes mask = kFaceShapes.darkLanes[flags];
      _lanes[place][flags] = (dark4 & mask) | (light4 & ~mask);
    }
    _keys[place] = packed;
  }
  float _dark;
  std::uint32_t _keys[kPlaces];
  Lanes _lanes[kPlaces][16];
};

// The thread's cache, kept across builds of the same shading strength.
GreedyShades& ThreadGreedyShades(float dark) {
  thread_local GreedyShades shades(dark);
  if (!(shades.dark() == dark)) shades = GreedyShades(dark);
  return shades;
}

// The greedy faces toward Side, layer by layer across its axis.
template <int Side>
void GreedySide(GreedyLists& out, GreedyLayer& L, const AxisRows& rows, const VoxelSource& voxels, GreedyShades& shades,
                const GreedyCoords& coords, int ox, int oy, int oz, const int (&size)[3], bool shading) {
  constexpr int d = (Side == MeshGenerator::WEST || Side == MeshGenerator::EAST)    ? 0
                    : (Side == MeshGenerator::BOTTOM || Side == MeshGenerator::TOP) ? 1
                                                                                    : 2;
  constexpr int u = (d + 1) % 3, v = (d + 2) % 3;
  constexpr bool back = IsBackFace(Side);
  constexpr int dir = back ? -1 : 1;
  // The side's in-plane axes (A, B) are (u, v) for south and north, (v, u) otherwise.
  constexpr bool swapped = d != 2;
  const int layers = size[d], su = size[u], sv = size[v];
  // Rows along u, one per (layer, v), padded: index (v + 1) * rowStep + (layer + 1) * layerStep.
  const std::uint64_t* presence;
  std::ptrdiff_t rowStep, layerStep;
  if constexpr (d == 2) {  // x rows by (y, z)
    presence = rows.x.data();
    rowStep = 1;
    layerStep = rows.py;
  } else if constexpr (d == 0) {  // y rows by (x, z): layer x, v = z
    presence = rows.y.data();
    rowStep = rows.px;
    layerStep = 1;
  } else {  // z rows by (x, y): layer y, v = x
    presence = rows.z.data();
    rowStep = 1;
    layerStep = rows.px;
  }
  const auto row = [&](int layer, int j) { return presence[(j + 1) * rowStep + (layer + 1) * layerStep]; };
  const std::uint64_t interior = (su >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << su) - 1);
  // Steps between voxels of the source along each axis.
  const std::ptrdiff_t step[3] = {1, voxels.strideX, static_cast<std::ptrdiff_t>(voxels.strideX) * voxels.strideY};
  const Voxel* origin = &voxels.At(ox, oy, oz);
  const float* onD = coords.base[d];

  // A face's colour (its four bytes as one word), read where the voxel is.
  const auto colorAt = [&](const Voxel* rowVoxels, int i) {
    std::uint32_t color;
    std::memcpy(&color, static_cast<const void*>(&rowVoxels[step[u] * i].Color), sizeof color);
    return color;
  };

  for (int layer = 0; layer < layers; ++layer) {
    const int front = layer + dir;
    const Voxel* layerVoxels = origin + step[d] * layer;
    bool any = false;
    for (int j = 0; j < sv; ++j) {
      const std::uint64_t faces = ((row(layer, j) & ~row(front, j)) >> 1) & interior;
      L.cells[j] = faces;
      if (faces == 0) {
        L.same[j] = 0;
        continue;
      }
      any = true;
      // Corner (da, db) on the side's axes: present at (A + da, B), (A + da, B + db) or (A, B + db).
      std::uint64_t* c = L.corner[j];
      if (shading) {
        const std::uint64_t rm = row(front, j - 1), r0 = row(front, j), rp = row(front, j + 1);
        if constexpr (!swapped) {
          c[0] = ((r0 << 1) | (rm << 1) | rm) >> 1;  // TopLeft (-1, -1)
          c[1] = ((r0 >> 1) | (rm >> 1) | rm) >> 1;  // TopRight (+1, -1)
          c[2] = ((r0 >> 1) | (rp >> 1) | rp) >> 1;  // BottomRight (+1, +1)
          c[3] = ((r0 << 1) | (rp << 1) | rp) >> 1;  // BottomLeft (-1, +1)
        } else {
          c[0] = (rm | (rm << 1) | (r0 << 1)) >> 1;  // TopLeft (-1, -1)
          c[1] = (rm | (rm >> 1) | (r0 >> 1)) >> 1;  // TopRight (-1, +1)
          c[2] = (rp | (rp >> 1) | (r0 >> 1)) >> 1;  // BottomRight (+1, +1)
          c[3] = (rp | (rp << 1) | (r0 << 1)) >> 1;  // BottomLeft (+1, -1)
        }
      } else {
        c[0] = c[1] = c[2] = c[3] = 0;
      }
      // Which faces equal the one before them on u. Without a branch: in a
      // busy row whether two colours match is close to random.
      const Voxel* base = layerVoxels + step[v] * j;
      std::uint64_t same = faces & (faces << 1) &
                           ~((c[0] ^ (c[0] << 1)) | (c[1] ^ (c[1] << 1)) | (c[2] ^ (c[2] << 1)) | (c[3] ^ (c[3] << 1)));
      for (std::uint64_t check = same; check != 0; check &= check - 1) {
        const int i = LowestBit(check);
        same &= ~(static_cast<std::uint64_t>(colorAt(base, i) != colorAt(base, i - 1)) << i);
      }
      L.same[j] = same;
    }
    if (!any) continue;
    for (int j = 0; j + 1 < sv; ++j) {
      const std::uint64_t* a = L.corner[j];
      const std::uint64_t* b = L.corner[j + 1];
      L.down[j] = L.cells[j] & L.cells[j + 1] & ~((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3]));
    }
    L.down[sv - 1] = 0;
    const float p = onD[back ? layer : layer + 1];
    GreedyLists::Cursor at = out.Start();
    for (int j = 0; j < sv; ++j) {
      // A face that equals the one before it, which is in the row, joins
      // that one's rectangle: the rest start one, and each rectangle ends
      // where the next face does not join it. Faces only leave later rows
      // as they are merged, so the row's starts and ends pair up in order
      // and each comes from its own short chain of bit operations.
      const std::uint64_t cells = L.cells[j];
      if (cells == 0) continue;
      const std::uint64_t joins = cells & L.same[j] & (cells << 1);
      std::uint64_t starts = cells & ~joins, ends = cells & ~(joins >> 1);
      const std::uint64_t down = L.down[j];
      const Voxel* rowVoxels = layerVoxels + step[v] * j;
      const std::uint64_t* corners = L.corner[j];
      const float v0 = coords.low[v][j];
      do {
        const int i = LowestBit(starts);
        const int w = 1 + LowestBit(ends) - i;  // at most the 62 faces of a row
        starts &= starts - 1;
        ends &= ends - 1;
        const std::uint32_t color = colorAt(rowVoxels, i);
        // Only a face that can merge with the next row's is grown: then the
        // tests are joined without short cuts into one branch; the rows past
        // the last one lie inside the layer's tables, and their colour is
        // read from the last row's voxels, inside the frame.
        int h = 1;
        if ((down >> i) & 1u) {
          const std::uint64_t span = ((std::uint64_t{1} << w) - 1) << i;
          const std::uint64_t inner = span & ~(std::uint64_t{1} << i);
          for (;; ++h) {
            const bool sameColor = colorAt(rowVoxels + step[v] * std::min(h, sv - 1 - j), i) == color;
            if (!((j + h < sv) & ((L.cells[j + h] & span) == span) & ((L.same[j + h] & inner) == inner) & sameColor &
                  L.SameShade(j + h, j, i)))
              break;
          }
          for (int l = 1; l < h; ++l) L.cells[j + l] &= ~span;
        }
        if (at.slot == at.room) at = out.Grow(at);
        const unsigned shade = GreedyLayer::ShadeOf(corners, i);
        WriteGreedyFace<d, u, v>(at, coords.low[u][i], coords.high[u][i + w], v0, coords.high[v][j + h], p,
                                 shades.Of(color, shade), shade, back ? 1 : 0);
      } while (starts != 0);
    }
    out.Commit(at);
  }
}

void GreedyBits(MeshData& lists, float voxelSize, float overlapAmount, float selfShadeIntensity,
                const VoxelSource& voxels, int ox, int oy, int oz, int xs, int ys, int zs) {
  GreedyScratch& scratch = ThreadGreedyScratch();
  AxisRows& rows = scratch.rows;
  FillBitRows(rows.x, voxels, ox, oy, oz, xs, ys, zs);
  rows.px = xs + 2;
  rows.py = ys + 2;
  rows.pz = zs + 2;
  if (voxels.occupancy != nullptr)
    rows.CutFrom(*voxels.occupancy, voxels, ox, oy, oz);
  else if (rows.px <= 32 && rows.py <= 32 && rows.pz <= 32)
    rows.TransposeFrom<std::uint32_t, 32>();
  else
    rows.TransposeFrom<std::uint64_t, 64>();
  const int size[3] = {xs, ys, zs};
  GreedyCoords coords;
  coords.Prepare(voxelSize, overlapAmount, size);
  GreedyShades& shades = ThreadGreedyShades(1.0f - selfShadeIntensity);
  const bool shading = selfShadeIntensity > 0.0f;
  GreedyLists out(lists);
  GreedyLayer& L = scratch.layer;
  // Back faces first, then front faces; x, y, z layers in each.
  GreedySide<MeshGenerator::WEST>(out, L, rows, voxels, shades, coords, ox, oy, oz, size, shading);
  GreedySide<MeshGenerator::BOTTOM>(out, L, rows, voxels, shades, coords, ox, oy, oz, size, shading);
  GreedySide<MeshGenerator::SOUTH>(out, L, rows, voxels, shades, coords, ox, oy, oz, size, shading);
  GreedySide<MeshGenerator::EAST>(out, L, rows, voxels, shades, coords, ox, oy, oz, size, shading);
  GreedySide<MeshGenerator::TOP>(out, L, rows, voxels, shades, coords, ox, oy, oz, size, shading);
  GreedySide<MeshGenerator::NORTH>(out, L, rows, voxels, shades, coords, ox, oy, oz, size, shading);
}

bool FitsBitRows(int xs, int ys, int zs) { return xs <= kMaxBitChunk && ys <= kMaxBitChunk && zs <= kMaxBitChunk; }

using FaceBuilder = void (*)(MeshData&, float, float, float, const VoxelSource&, int, int, int, int, int, int);

// Runs the bit-row builder, or the generic one for chunks wider than a bit row.
void BuildFaces(FaceBuilder bits, FaceBuilder generic, MeshData& lists, MeshData& result, float voxelSize,
                float overlapAmount, float selfShadeIntensity, const VoxelSource& voxels, int xOffset, int yOffset,
                int zOffset, int xSize, int ySize, int zSize) {
  if (xSize <= 0 || ySize <= 0 || zSize <= 0) {
    lists.Clear();
  } else {
    (FitsBitRows(xSize, ySize, zSize) ? bits : generic)(lists, voxelSize, overlapAmount, selfShadeIntensity, voxels,
                                                        xOffset, yOffset, zOffset, xSize, ySize, zSize);
  }
  Publish(lists, result);
}

}  // namespace

void MeshGenerator::GenerateCulled(MeshData& lists, MeshData& result, float voxelSize, float overlapAmount,
                                   float selfShadeIntensity, const VoxelSource& voxels, int xOffset, int yOffset,
                                   int zOffset, int xSize, int ySize, int zSize) {
  BuildFaces(&CulledBits, &CulledGeneric, lists, result, voxelSize, overlapAmount, selfShadeIntensity, voxels, xOffset,
             yOffset, zOffset, xSize, ySize, zSize);
}

void MeshGenerator::GenerateGreedy(MeshData& lists, MeshData& result, float voxelSize, float overlapAmount,
                                   float selfShadeIntensity, const VoxelSource& voxels, int xOffset, int yOffset,
                                   int zOffset, int xSize, int ySize, int zSize) {
  BuildFaces(&GreedyBits, &GreedyGeneric, lists, result, voxelSize, overlapAmount, selfShadeIntensity, voxels, xOffset,
             yOffset, zOffset, xSize, ySize, zSize);
}

void MeshGenerator::GenerateMarching(MeshData& lists, MeshData& result, float voxelSize, const VoxelSource& voxels,
                                     int xOffset, int yOffset, int zOffset, int xSize, int ySize, int zSize) {
  lists.Clear();
  lists.uvsAreUnitQuads = false;
  Scratch& scratch = ThreadScratch();
  // Samples per voxel of chunk coordinates 0..size: the first layer of the
  // frame on every axis counts as empty.
  const int px = xSize + 1, py = ySize + 1, pz = zSize + 1;
  scratch.occupied.resize(static_cast<std::size_t>(px) * static_cast<std::size_t>(py) * static_cast<std::size_t>(pz));
  std::uint8_t* samples = scratch.occupied.data();
  for (int z = 0; z < pz; ++z) {
    for (int y = 0; y < py; ++y) {
      for (int x = 0; x < px; ++x) {
        const int fx = xOffset + x, fy = yOffset + y, fz = zOffset + z;
        const bool on = fx > 0 && fy > 0 && fz > 0 && voxels.InFrame(fx, fy, fz) && voxels.At(fx, fy, fz).Active();
        samples[static_cast<std::size_t>(x + px * (y + py * z))] = on ? 1 : 0;
      }
    }
  }
  const auto sample = [&](int sx, int sy, int sz) {
    return samples[static_cast<std::size_t>((sx >> 1) + px * ((sy >> 1) + py * (sz >> 1)))] != 0;
  };
  static constexpr int kCorner[8][3] = {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0},
                                        {0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}};
  static constexpr int kEdge[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                       {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  static constexpr int kColorProbe[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                            {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  const float half = voxelSize * 0.5f;
  for (int subz = 0; subz < 2 * zSize; ++subz) {
    for (int suby = 0; suby < 2 * ySize; ++suby) {
      for (int subx = 0; subx < 2 * xSize; ++subx) {
        // A cube of even lattice coordinates lies inside one voxel.
        if (((subx | suby | subz) & 1) == 0) continue;
        bool value[8];
        int index = 0;
        for (int c = 0; c < 8; ++c) {
          value[c] = sample(subx + kCorner[c][0], suby + kCorner[c][1], subz + kCorner[c][2]);
          if (value[c]) index |= 1 << c;
        }
        if (index == 0 || index == 255) continue;
        Vector3 edgeVertex[12];
        const int edges = edgeTable[index];
        for (int e = 0; e < 12; ++e) {
          if ((edges & (1 << e)) == 0) continue;
          const int a = kEdge[e][0], b = kEdge[e][1];
          const int* p = value[a] ? kCorner[b] : kCorner[a];
          edgeVertex[e] = Vector3(static_cast<float>(subx + p[0]), static_cast<float>(suby + p[1]),
                                  static_cast<float>(subz + p[2]));
        }
        Color32 color(255, 0, 0, 255);
        const int bx = xOffset + (subx >> 1), by = yOffset + (suby >> 1), bz = zOffset + (subz >> 1);
        for (const auto& probe : kColorProbe) {
          const int cx = bx + probe[0], cy = by + probe[1], cz = bz + probe[2];
          if (!voxels.InFrame(cx, cy, cz)) continue;
          const Voxel& voxel = voxels.At(cx, cy, cz);
          if (voxel.Active()) {
            color = voxel.Color;
            break;
          }
        }
        for (int t = 0; triTable[index][t] != -1; t += 3) {
          const int n = static_cast<int>(lists.vertices.size());
          for (int k = 0; k < 3; ++k) {
            lists.vertices.push_back(edgeVertex[triTable[index][t + k]] * half);
            lists.uvs.emplace_back(0.0f, 0.0f);
            lists.colors.push_back(color);
          }
          lists.indexes.push_back(n + 2);
          lists.indexes.push_back(n + 1);
          lists.indexes.push_back(n);
        }
      }
    }
  }
  Publish(lists, result);
}

}  // namespace Cubrix
