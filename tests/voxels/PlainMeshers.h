/*
 * Turns a box of voxels from a larger frame into vertices, colours, uvs and indexes. Culled and
 * Greedy ask GetVoxelFace for one face record at a time and hand visible ones to Quad, which
 * appends four corners and two triangles; Marching samples the voxels itself and writes loose
 * triangles. The builders take the frame's inclusive bounds (ub0, ub1, ub2), the box's origin in
 * the frame (ox, oy, oz) and its size (xs, ys, zs). Mesh positions are relative to that origin.
 * Nothing is kept between calls, and the loop order fixes the order of the output.
 */
#pragma once
// Plain, step-by-step versions of the three chunk mesh builders, written for
// clarity and not speed: every face is looked up in the frame array on its own,
// the greedy mask holds whole face records. The fast builders must produce
// exactly their output.

#include <vector>

#include "voxels/MeshData.h"
#include "voxels/MeshGenerator.h"
#include "voxels/Voxel.h"

namespace plain {

using Cubrix::MeshData;
using Cubrix::MeshGenerator;
using Cubrix::Voxel;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using Face = MeshGenerator::VoxelFace;

// Read-only view of a flat array in which x runs fastest, then y, then z. The bounds are the last
// valid indices, so with ub0 = ub1 = 3, voxel (1, 2, 3) sits at 1 + 4 * (2 + 4 * 3) = 57. The
// vector is held by reference and must outlive the view.
struct Frame {
  const std::vector<Voxel>& voxels;
  int ub0, ub1, ub2;

  // Positions outside the frame count as empty, so faces on its rim stay visible and neighbour
  // lookups need no checks of their own.
  bool IsVoxelAt(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x > ub0 || y > ub1 || z > ub2) return false;
    return voxels[static_cast<size_t>(x + (ub0 + 1) * (y + (ub1 + 1) * z))].Active();
  }
  // There is no range check here, unlike in IsVoxelAt: the caller must pass a position inside the
  // frame.
  const Voxel& At(int x, int y, int z) const {
    return voxels[static_cast<size_t>(x + (ub0 + 1) * (y + (ub1 + 1) * z))];
  }
};

// Builds the record for one side of the voxel at box position (x, y, z). Neighbours are looked up
// in the whole frame, so a voxel just outside the box hides or shades a face like one inside it.
// An empty voxel yields its colour, no shade and Active false.
inline Face GetVoxelFace(const Frame& f, int x, int y, int z, int side, int ox, int oy, int oz, float shadeIntensity) {
  const int X = ox + x, Y = oy + y, Z = oz + z;
  const Voxel& v = f.At(X, Y, Z);
  Face face{MeshGenerator::ColorToInt(v.Color), 0, false, side};
  if (!v.Active()) return face;
  // Layer in front of the face.
  int fx = X, fy = Y, fz = Z;
  switch (side) {
    case MeshGenerator::SOUTH: fz = Z - 1; break;
    case MeshGenerator::NORTH: fz = Z + 1; break;
    case MeshGenerator::EAST: fx = X + 1; break;
    case MeshGenerator::WEST: fx = X - 1; break;
    case MeshGenerator::TOP: fy = Y + 1; break;
    default: fy = Y - 1; break;
  }
  if (shadeIntensity > 0) {
    // present(A + da, B + db) in layer F, with the in-plane axes of the side.
    auto at = [&](int da, int db) {
      if (side == MeshGenerator::SOUTH || side == MeshGenerator::NORTH) return f.IsVoxelAt(fx + da, fy + db, fz);
      if (side == MeshGenerator::EAST || side == MeshGenerator::WEST) return f.IsVoxelAt(fx, fy + db, fz + da);
      return f.IsVoxelAt(fx + da, fy, fz + db);
    };
    // A corner is shaded when at least one of the three front-layer cells around it, besides the
    // one straight ahead, is filled: two along the axes and one diagonal.
    auto corner = [&](int da, int db) { return at(da, 0) || at(da, db) || at(0, db); };
    int shade = 0;
    // The branches differ because Quad's corner order does: its second vertex steps along the
    // second axis (y) on SOUTH and NORTH, but along the first axis on the other sides. With the
    // wrong branch, shade would move between two opposite corners.
    if (side == MeshGenerator::SOUTH || side == MeshGenerator::NORTH) {
      if (corner(-1, -1)) shade |= MeshGenerator::TopLeft;
      if (corner(+1, -1)) shade |= MeshGenerator::TopRight;
      if (corner(-1, +1)) shade |= MeshGenerator::BottomLeft;
      if (corner(+1, +1)) shade |= MeshGenerator::BottomRight;
    } else {
      if (corner(-1, -1)) shade |= MeshGenerator::TopLeft;
      if (corner(-1, +1)) shade |= MeshGenerator::TopRight;
      if (corner(+1, -1)) shade |= MeshGenerator::BottomLeft;
      if (corner(+1, +1)) shade |= MeshGenerator::BottomRight;
    }
    face.VertShade = shade;
  }
  // Colour and shade are already set, so a covered face still carries them in its record.
  face.Active = !f.IsVoxelAt(fx, fy, fz);
  return face;
}

// Goes through the engine's float colour and back, so rounding to a byte is left to Color32. Red
// merely carries whichever channel is passed.
inline uint8_t Shade(uint8_t c, float k) {
  engine::Color col(c / 255.0f * k, 0, 0, 0);
  return Color32(col).r;
}

// Corners come in voxel units and are scaled here. bottomLeft must be the lowest corner on both
// in-plane axes, or the shade flags land on the wrong vertices; both callers keep to this.
inline void Quad(Vector3 topLeft, Vector3 topRight, Vector3 bottomRight, Vector3 bottomLeft, int dir, float voxelSize,
                 float overlap, const Face& face, bool backFace, float shadeIntensity, MeshData& m) {
  // Vertices 0 to 3 are bottomLeft, bottomRight, topLeft, topRight; the colours, uvs and triangles
  // below rely on this order.
  Vector3 corners[4] = {bottomLeft, bottomRight, topLeft, topRight};
  for (Vector3 c : corners) {
    Vector3 offset(0, 0, 0);
    // Overlap widens the quad within its plane, never along its normal. It is added after scaling,
    // so it is in mesh units: with voxelSize 0.1 and overlap 0.01, a side from 0 to 1 becomes
    // -0.01 to 0.11.
    if (overlap > 0) {
      bool onX = dir == MeshGenerator::SOUTH || dir == MeshGenerator::NORTH || dir == MeshGenerator::TOP ||
                 dir == MeshGenerator::BOTTOM;
      bool onY = dir != MeshGenerator::TOP && dir != MeshGenerator::BOTTOM;
      bool onZ = dir != MeshGenerator::SOUTH && dir != MeshGenerator::NORTH;
      float minX = std::min(std::min(topLeft.x, topRight.x), std::min(bottomRight.x, bottomLeft.x));
      float minY = std::min(std::min(topLeft.y, topRight.y), std::min(bottomRight.y, bottomLeft.y));
      float minZ = std::min(std::min(topLeft.z, topRight.z), std::min(bottomRight.z, bottomLeft.z));
      // The exact float comparison works because each minimum is a copy of one of these corners.
      if (onX) offset.x = c.x == minX ? -overlap : overlap;
      if (onY) offset.y = c.y == minY ? -overlap : overlap;
      if (onZ) offset.z = c.z == minZ ? -overlap : overlap;
    }
    m.vertices.push_back(Vector3(c.x * voxelSize + offset.x, c.y * voxelSize + offset.y, c.z * voxelSize + offset.z));
  }
  Color32 color = MeshGenerator::IntToColor(face.Color);
  auto shaded = [&](int flag) {
    float k = (face.VertShade & flag) ? 1.0f - shadeIntensity : 1.0f;
    return Color32(Shade(color.r, k), Shade(color.g, k), Shade(color.b, k), color.a);
  };
  // Flag names do not match corner names: vertex 0 (bottomLeft) takes TopLeft, vertex 1
  // BottomLeft, vertex 2 TopRight and vertex 3 BottomRight.
  m.colors.push_back(shaded(MeshGenerator::TopLeft));
  m.colors.push_back(shaded(MeshGenerator::BottomLeft));
  m.colors.push_back(shaded(MeshGenerator::TopRight));
  m.colors.push_back(shaded(MeshGenerator::BottomRight));
  int v = static_cast<int>(m.vertices.size()) - 4;
  auto flagged = [&](int flag) { return MeshGenerator::IsBitSet(face.VertShade, flag) ? 1 : 0; };
  // L counts the shaded ends of diagonal 0-3, R those of diagonal 1-2.
  int L = flagged(MeshGenerator::TopLeft) + flagged(MeshGenerator::BottomRight);
  int R = flagged(MeshGenerator::BottomLeft) + flagged(MeshGenerator::TopRight);
  int n = L + R;
  std::vector<int> tri;
  // With one or three shaded corners, the split leaves the odd corner alone in its triangle. If
  // only vertex 0 is shaded, L = 1 and R = 0, so the cut runs 1-2; if only vertex 0 is unshaded, L
  // = 1 and R = 2 give the same cut. Even counts use 0-3.
  if ((R > L && n > 2) || (R <= L && n == 1)) {
    // The backFace lists hold the same triangles as the front ones, wound the other way.
    tri = backFace ? std::vector<int>{v + 2, v, v + 1, v + 1, v + 3, v + 2}
                   : std::vector<int>{v + 2, v + 3, v + 1, v + 1, v, v + 2};
  } else {
    tri = backFace ? std::vector<int>{v + 3, v + 2, v, v, v + 1, v + 3}
                   : std::vector<int>{v + 3, v + 1, v, v, v + 2, v + 3};
  }
  m.indexes.insert(m.indexes.end(), tri.begin(), tri.end());
  m.uvs.push_back(Vector2(0, 0));
  m.uvs.push_back(Vector2(1, 0));
  m.uvs.push_back(Vector2(0, 1));
  m.uvs.push_back(Vector2(1, 1));
}

// Emits a separate quad for each visible face, going through x fastest, then y, then z, with the
// sides in number order. The box must lie inside the frame, since its voxels are read unchecked.
inline MeshData Culled(const std::vector<Voxel>& voxels, int ub0, int ub1, int ub2, float voxelSize, float overlap,
                       float shade, int ox, int oy, int oz, int xs, int ys, int zs) {
  Frame f{voxels, ub0, ub1, ub2};
  MeshData m;
  for (int z = 0; z < zs; z++)
    for (int y = 0; y < ys; y++)
      for (int x = 0; x < xs; x++) {
        if (!f.At(ox + x, oy + y, oz + z).Active()) continue;
        for (int side = 0; side < 6; side++) {
          Face face = GetVoxelFace(f, x, y, z, side, ox, oy, oz, shade);
          if (!face.Active) continue;
          auto V = [](int a, int b, int c) { return Vector3(float(a), float(b), float(c)); };
          // SOUTH, WEST and the default side face the negative direction and pass backFace as
          // true. Each case lists its corners so that the last one is the lowest, as Quad needs.
          switch (side) {
            case MeshGenerator::SOUTH:
              Quad(V(x + 1, y, z), V(x + 1, y + 1, z), V(x, y + 1, z), V(x, y, z), side, voxelSize, overlap, face, true,
                   shade, m);
              break;
            case MeshGenerator::NORTH:
              Quad(V(x + 1, y, z + 1), V(x + 1, y + 1, z + 1), V(x, y + 1, z + 1), V(x, y, z + 1), side, voxelSize,
                   overlap, face, false, shade, m);
              break;
            case MeshGenerator::EAST:
              Quad(V(x + 1, y + 1, z), V(x + 1, y + 1, z + 1), V(x + 1, y, z + 1), V(x + 1, y, z), side, voxelSize,
                   overlap, face, false, shade, m);
              break;
            case MeshGenerator::WEST:
              Quad(V(x, y + 1, z), V(x, y + 1, z + 1), V(x, y, z + 1), V(x, y, z), side, voxelSize, overlap, face, true,
                   shade, m);
              break;
            case MeshGenerator::TOP:
              Quad(V(x, y + 1, z + 1), V(x + 1, y + 1, z + 1), V(x + 1, y + 1, z), V(x, y + 1, z), side, voxelSize,
                   overlap, face, false, shade, m);
              break;
            default:
              Quad(V(x, y, z + 1), V(x + 1, y, z + 1), V(x + 1, y, z), V(x, y, z), side, voxelSize, overlap, face, true,
                   shade, m);
              break;
          }
        }
      }
  return m;
}

// The greedy mesher as written: a mask of whole face records, back faces then
// front faces, slices from -1 to size - 1 on every axis.
inline MeshData Greedy(const std::vector<Voxel>& voxels, int ub0, int ub1, int ub2, float voxelSize, float overlap,
                       float shade, int ox, int oy, int oz, int xs, int ys, int zs) {
  Frame f{voxels, ub0, ub1, ub2};
  MeshData m;
  int size[3] = {xs, ys, zs};
  // One slice uses at most xs * ys * zs cells, so this single buffer serves every axis.
  std::vector<Face> mask(static_cast<size_t>(2 * xs * ys * zs), Face{0, 0, false, 0});
  for (int pass = 0; pass < 2; pass++) {
    bool backFace = pass == 0;
    for (int d = 0; d < 3; d++) {
      // Slices are stacked along d and spanned by u and v, taken cyclically: for d = 1 (y), u is z
      // and v is x.
      int u = (d + 1) % 3, v = (d + 2) % 3;
      int x[3] = {0, 0, 0};
      int q[3] = {0, 0, 0};
      q[d] = 1;
      int side;
      if (d == 0)
        side = backFace ? MeshGenerator::WEST : MeshGenerator::EAST;
      else if (d == 1)
        side = backFace ? MeshGenerator::BOTTOM : MeshGenerator::TOP;
      else
        side = backFace ? MeshGenerator::SOUTH : MeshGenerator::NORTH;
      for (x[d] = -1; x[d] < size[d];) {
        int n = 0;
        for (x[v] = 0; x[v] < size[v]; x[v]++) {
          for (x[u] = 0; x[u] < size[u]; x[u]++) {
            // The slice is the plane between layers x[d] and x[d] + 1. At either end one layer
            // lies outside the box and gives an invalid record instead of a lookup.
            Face face = x[d] >= 0 ? GetVoxelFace(f, x[0], x[1], x[2], side, ox, oy, oz, shade) : Face::Invalid();
            Face face1 = x[d] < size[d] - 1
                             ? GetVoxelFace(f, x[0] + q[0], x[1] + q[1], x[2] + q[2], side, ox, oy, oz, shade)
                             : Face::Invalid();
            Face chosen;
            // Equal records on both sides clear the cell. Otherwise the back pass takes the
            // farther voxel and the front pass the nearer one, whose side lies on this plane.
            if (face.IsValid() && face1.IsValid() && face.Equals(face1))
              chosen = Face::Invalid();
            else
              chosen = backFace ? face1 : face;
            if (chosen.IsValid() || (face.IsValid() && face1.IsValid())) mask[static_cast<size_t>(n)] = chosen;
            n++;
          }
        }
        // Advances the loop and also moves x[d] onto the plane to draw: the front face of layer 0
        // is found at x[d] = 0 and drawn at 1, its back face found at -1 and drawn at 0.
        x[d]++;
        n = 0;
        for (int j = 0; j < size[v]; j++) {
          for (int i = 0; i < size[u];) {
            Face cell = mask[static_cast<size_t>(n)];
            if (!cell.IsValid()) {
              i++;
              n++;
              continue;
            }
            int w = 1;
            // The bound is tested first, or a run could continue into the next row of the mask.
            while (i + w < size[u] && mask[static_cast<size_t>(n + w)].IsValid() &&
                   mask[static_cast<size_t>(n + w)].Equals(cell))
              w++;
            int h = 1;
            bool done = false;
            // A row joins only if all w cells match: a run of 3 above a row with 2 matches keeps h
            // = 1.
            for (; j + h < size[v]; h++) {
              for (int k = 0; k < w; k++) {
                Face o = mask[static_cast<size_t>(n + k + h * size[u])];
                if (!o.IsValid() || !o.Equals(cell)) {
                  done = true;
                  break;
                }
              }
              if (done) break;
            }
            // Covered faces and empty voxels also form rectangles. They are cleared below like the
            // rest but draw nothing.
            if (cell.Active) {
              x[u] = i;
              x[v] = j;
              int du[3] = {0, 0, 0}, dv[3] = {0, 0, 0};
              du[u] = w;
              dv[v] = h;
              Vector3 bl{float(x[0]), float(x[1]), float(x[2])};
              Vector3 tl(float(x[0] + du[0]), float(x[1] + du[1]), float(x[2] + du[2]));
              Vector3 tr(float(x[0] + du[0] + dv[0]), float(x[1] + du[1] + dv[1]), float(x[2] + du[2] + dv[2]));
              Vector3 br(float(x[0] + dv[0]), float(x[1] + dv[1]), float(x[2] + dv[2]));
              Quad(tl, tr, br, bl, side, voxelSize, overlap, cell, backFace, shade, m);
            }
            // Clearing the rectangle keeps later cells from drawing it again and leaves the mask
            // invalid for the next slice.
            for (int l = 0; l < h; l++)
              for (int k = 0; k < w; k++) mask[static_cast<size_t>(n + k + l * size[u])] = Face::Invalid();
            i += w;
            n += w;
          }
        }
      }
    }
  }
  return m;
}

// Runs marching cubes on a grid of half-voxel cells, so each voxel is sampled twice along each
// axis. Corners on the far rim of the box read the voxels beyond it.
inline MeshData Marching(const std::vector<Voxel>& voxels, int ub0, int ub1, int ub2, float voxelSize, int ox, int oy,
                         int oz, int xs, int ys, int zs) {
  Frame f{voxels, ub0, ub1, ub2};
  MeshData m;
  auto sampleAt = [&](int sx, int sy, int sz) {
    int X = ox + sx / 2, Y = oy + sy / 2, Z = oz + sz / 2;
    if (X < 0 || Y < 0 || Z < 0 || X > ub0 || Y > ub1 || Z > ub2) return false;
    // Layer 0 of the frame counts as empty on each axis, as does everything past the upper bounds.
    // No cell lies below 0 to close a surface there.
    if (X == 0 || Y == 0 || Z == 0) return false;
    return f.At(X, Y, Z).Active();
  };
  for (int subz = 0; subz < 2 * zs; subz++)
    for (int suby = 0; suby < 2 * ys; suby++)
      for (int subx = 0; subx < 2 * xs; subx++) {
        // This corner order sets the bits of index and must agree with edgeTable, triTable and the
        // edge list E.
        Vector3 p[8] = {Vector3(subx, suby, subz + 1),     Vector3(subx + 1, suby, subz + 1),
                        Vector3(subx + 1, suby, subz),     Vector3(subx, suby, subz),
                        Vector3(subx, suby + 1, subz + 1), Vector3(subx + 1, suby + 1, subz + 1),
                        Vector3(subx + 1, suby + 1, subz), Vector3(subx, suby + 1, subz)};
        bool val[8];
        int index = 0;
        for (int i = 0; i < 8; i++) {
          val[i] = sampleAt(int(p[i].x), int(p[i].y), int(p[i].z));
          if (val[i]) index |= 1 << i;
        }
        if (index == 0 || index == 255) continue;
        static const int E[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        Vector3 vert[12];
        // A crossed edge has one filled end and one empty end. The vertex goes to the empty end,
        // not to a point between: filled corner 3 and empty corner 4 give 4.
        for (int e = 0; e < 12; e++)
          if (MeshGenerator::edgeTable[index] & (1 << e)) vert[e] = val[E[e][0]] ? p[E[e][1]] : p[E[e][0]];
        int X = std::max(0, subx / 2) + ox, Y = std::max(0, suby / 2) + oy, Z = std::max(0, subz / 2) + oz;
        // Nearest voxels come first, and the first active one gives the colour. Layer 0 is not
        // excluded here, so a voxel that sampleAt ignores can still lend its colour.
        int probe[8][3] = {{X, Y, Z},         {X + 1, Y, Z},     {X, Y + 1, Z},     {X, Y, Z + 1},
                           {X + 1, Y + 1, Z}, {X + 1, Y, Z + 1}, {X, Y + 1, Z + 1}, {X + 1, Y + 1, Z + 1}};
        // Red is only a starting value: a nonzero index means that a sampled corner is active, and
        // its voxel is among the probes.
        Color32 color(255, 0, 0, 255);
        for (auto& pr : probe) {
          if (pr[0] > ub0 || pr[1] > ub1 || pr[2] > ub2) continue;
          if (f.At(pr[0], pr[1], pr[2]).Active()) {
            color = f.At(pr[0], pr[1], pr[2]).Color;
            break;
          }
        }
        for (int t = 0; MeshGenerator::triTable[index][t] != -1; t += 3) {
          int n = static_cast<int>(m.vertices.size());
          for (int k = 0; k < 3; k++) {
            // Half the voxel size turns half-voxel cells into mesh units. Triangles share no
            // vertices.
            m.vertices.push_back(vert[MeshGenerator::triTable[index][t + k]] * (voxelSize * 0.5f));
            m.uvs.push_back(Vector2(0, 0));
            m.colors.push_back(color);
          }
          // Indexes run backwards, which reverses the winding given by triTable.
          m.indexes.push_back(n + 2);
          m.indexes.push_back(n + 1);
          m.indexes.push_back(n);
        }
      }
  return m;
}

}  // namespace plain
