#include "voxels/MeshGenerator.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"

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

std::uint8_t ShadeChannel(std::uint8_t c, float k) {
  return Color32::ToByte((static_cast<float>(c) / 255.0f) * k);
}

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

// Appends one quad: vertices bottomLeft, bottomRight, topLeft, topRight, their
// shaded colours, two triangles split along the less shaded diagonal, uvs.
void EmitQuad(MeshData& m, const Corner& topLeft, const Corner& topRight, const Corner& bottomRight,
              const Corner& bottomLeft, int side, float voxelSize, float overlap, Color32 color, int shade,
              bool backFace, float selfShadeIntensity) {
  const int base = static_cast<int>(m.vertices.size());
  const Corner* order[4] = {&bottomLeft, &bottomRight, &topLeft, &topRight};
  int lo[3] = {0, 0, 0};
  bool grow[3] = {false, false, false};
  if (overlap > 0.0f) {
    for (int k = 0; k < 2; ++k) {
      const int axis = kPlaneAxes[side][k];
      grow[axis] = true;
      lo[axis] = std::min(std::min(topLeft.c[axis], topRight.c[axis]), std::min(bottomRight.c[axis], bottomLeft.c[axis]));
    }
  }
  for (const Corner* corner : order) {
    float p[3];
    for (int axis = 0; axis < 3; ++axis) {
      const float offset = grow[axis] ? (corner->c[axis] == lo[axis] ? -overlap : overlap) : 0.0f;
      p[axis] = static_cast<float>(corner->c[axis]) * voxelSize + offset;
    }
    m.vertices.emplace_back(p[0], p[1], p[2]);
  }
  const float dark = 1.0f - selfShadeIntensity;
  const int vertexFlags[4] = {MeshGenerator::TopLeft, MeshGenerator::BottomLeft, MeshGenerator::TopRight,
                              MeshGenerator::BottomRight};
  for (int flag : vertexFlags) {
    m.colors.push_back((shade & flag) != 0 ? MeshGenerator::ShadeColor(color, dark) : MeshGenerator::ShadeColor(color, 1.0f));
  }
  const int l = ((shade & MeshGenerator::TopLeft) ? 1 : 0) + ((shade & MeshGenerator::BottomRight) ? 1 : 0);
  const int r = ((shade & MeshGenerator::BottomLeft) ? 1 : 0) + ((shade & MeshGenerator::TopRight) ? 1 : 0);
  const int n = l + r;
  const int v = base;
  const bool alongMiddle = (r > l && n > 2) || (r <= l && n == 1);
  int tri[6];
  if (alongMiddle) {
    if (backFace) {
      const int t[6] = {v + 2, v, v + 1, v + 1, v + 3, v + 2};
      std::copy(t, t + 6, tri);
    } else {
      const int t[6] = {v + 2, v + 3, v + 1, v + 1, v, v + 2};
      std::copy(t, t + 6, tri);
    }
  } else if (backFace) {
    const int t[6] = {v + 3, v + 2, v, v, v + 1, v + 3};
    std::copy(t, t + 6, tri);
  } else {
    const int t[6] = {v + 3, v + 1, v, v, v + 2, v + 3};
    std::copy(t, t + 6, tri);
  }
  m.indexes.insert(m.indexes.end(), tri, tri + 6);
  m.uvs.emplace_back(0.0f, 0.0f);
  m.uvs.emplace_back(1.0f, 0.0f);
  m.uvs.emplace_back(0.0f, 1.0f);
  m.uvs.emplace_back(1.0f, 1.0f);
}

void Publish(MeshData& lists, MeshData& result) { std::swap(lists, result); }

}  // namespace

Color32 MeshGenerator::ShadeColor(Color32 c, float k) {
  return Color32(ShadeChannel(c.r, k), ShadeChannel(c.g, k), ShadeChannel(c.b, k), c.a);
}

bool MeshGenerator::IsVoxelAt(int x, int y, int z, const Voxel* voxels, int ub0, int ub1, int ub2) {
  if (x < 0 || y < 0 || z < 0 || x > ub0 || y > ub1 || z > ub2) return false;
  return voxels[static_cast<std::size_t>(x + (ub0 + 1) * (y + (ub1 + 1) * z))].Active();
}

MeshGenerator::VoxelFace MeshGenerator::GetVoxelFace(int x, int y, int z, int side, const VoxelSource& voxels,
                                                     int xOffset, int yOffset, int zOffset,
                                                     float selfShadeIntensity) {
  const int fx = xOffset + x, fy = yOffset + y, fz = zOffset + z;
  const Voxel& voxel = voxels.At(fx, fy, fz);
  VoxelFace face{ColorToInt(voxel.Color), 0, false, side};
  if (!voxel.Active()) return face;
  const auto present = [&](int px, int py, int pz) { return voxels.InFrame(px, py, pz) && voxels.At(px, py, pz).Active(); };
  if (selfShadeIntensity > 0.0f) face.VertShade = ShadeFlags(side, fx, fy, fz, present);
  const SideInfo& s = kSides[side];
  face.Active = !present(fx + s.dx, fy + s.dy, fz + s.dz);
  return face;
}

void MeshGenerator::GenerateCulled(MeshData& lists, MeshData& result, float voxelSize, float overlapAmount,
                                   float selfShadeIntensity, const VoxelSource& voxels, int xOffset, int yOffset,
                                   int zOffset, int xSize, int ySize, int zSize) {
  lists.Clear();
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
          switch (side) {
            case SOUTH:
              EmitQuad(lists, {{x + 1, y, z}}, {{x + 1, y + 1, z}}, {{x, y + 1, z}}, {{x, y, z}}, side, voxelSize,
                       overlapAmount, color, shade, true, selfShadeIntensity);
              break;
            case NORTH:
              EmitQuad(lists, {{x + 1, y, z + 1}}, {{x + 1, y + 1, z + 1}}, {{x, y + 1, z + 1}}, {{x, y, z + 1}}, side,
                       voxelSize, overlapAmount, color, shade, false, selfShadeIntensity);
              break;
            case EAST:
              EmitQuad(lists, {{x + 1, y + 1, z}}, {{x + 1, y + 1, z + 1}}, {{x + 1, y, z + 1}}, {{x + 1, y, z}}, side,
                       voxelSize, overlapAmount, color, shade, false, selfShadeIntensity);
              break;
            case WEST:
              EmitQuad(lists, {{x, y + 1, z}}, {{x, y + 1, z + 1}}, {{x, y, z + 1}}, {{x, y, z}}, side, voxelSize,
                       overlapAmount, color, shade, true, selfShadeIntensity);
              break;
            case TOP:
              EmitQuad(lists, {{x, y + 1, z + 1}}, {{x + 1, y + 1, z + 1}}, {{x + 1, y + 1, z}}, {{x, y + 1, z}}, side,
                       voxelSize, overlapAmount, color, shade, false, selfShadeIntensity);
              break;
            default:  // BOTTOM
              EmitQuad(lists, {{x, y, z + 1}}, {{x + 1, y, z + 1}}, {{x + 1, y, z}}, {{x, y, z}}, side, voxelSize,
                       overlapAmount, color, shade, true, selfShadeIntensity);
              break;
          }
        }
      }
    }
  }
  Publish(lists, result);
}

void MeshGenerator::GenerateGreedy(MeshData& lists, MeshData& result, float voxelSize, float overlapAmount,
                                   float selfShadeIntensity, const VoxelSource& voxels, int xOffset, int yOffset,
                                   int zOffset, int xSize, int ySize, int zSize) {
  lists.Clear();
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
           static_cast<std::uint32_t>(ColorToInt(c));
  };

  for (int pass = 0; pass < 2; ++pass) {
    const bool backFace = pass == 0;
    for (int d = 0; d < 3; ++d) {
      const int u = (d + 1) % 3, v = (d + 2) % 3;
      const int side = d == 0 ? (backFace ? WEST : EAST) : d == 1 ? (backFace ? BOTTOM : TOP) : (backFace ? SOUTH : NORTH);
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
            Corner bl{{0, 0, 0}};
            bl.c[d] = plane;
            bl.c[u] = i;
            bl.c[v] = j;
            Corner tl = bl, tr = bl, br = bl;
            tl.c[u] += w;
            tr.c[u] += w;
            tr.c[v] += h;
            br.c[v] += h;
            const Color32 color = IntToColor(static_cast<int>(static_cast<std::uint32_t>(k)));
            EmitQuad(lists, tl, tr, br, bl, side, voxelSize, overlapAmount, color, static_cast<int>((k >> 32) & 0xF),
                     backFace, selfShadeIntensity);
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
  Publish(lists, result);
}

void MeshGenerator::GenerateMarching(MeshData& lists, MeshData& result, float voxelSize, const VoxelSource& voxels,
                                     int xOffset, int yOffset, int zOffset, int xSize, int ySize, int zSize) {
  lists.Clear();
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
