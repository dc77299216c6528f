#pragma once
// The three chunk mesh builders (greedy rectangles of equal faces, one quad per
// visible face, and marching cubes on a half-voxel lattice) with the face,
// self-shading and quad rules they share. Each builder reads the voxels of one
// chunk (and the voxels around it, across chunk borders but not beyond the
// frame), fills the chunk's work lists and hands them over as its result.
// The face builders take which voxels are present from the frame's presence
// bits when the source carries them, and work on 64-bit rows of faces.
// Thread safe: the builders' scratch space is per thread and reused.

#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "voxels/MeshData.h"
#include "voxels/Voxel.h"
#include "voxels/VoxelSource.h"

namespace Cubrix {

class MeshGenerator {
 public:
  // Face sides.
  static constexpr int SOUTH = 0;   // toward -z
  static constexpr int NORTH = 1;   // +z
  static constexpr int EAST = 2;    // +x
  static constexpr int WEST = 3;    // -x
  static constexpr int TOP = 4;     // +y
  static constexpr int BOTTOM = 5;  // -y

  // Occluded-corner flags of a face.
  enum Corners : int { TopLeft = 1, TopRight = 2, BottomRight = 4, BottomLeft = 8 };

  struct VoxelFace {
    int Color = 0;      // a << 24 | r << 16 | g << 8 | b
    int VertShade = 0;  // Corners flags
    bool Active = false;
    int Side = 0;

    static constexpr VoxelFace Invalid() { return {0, 0, false, -1}; }
    constexpr bool IsValid() const { return Side != -1; }
    // Side is not compared.
    constexpr bool Equals(const VoxelFace& o) const {
      return Active == o.Active && Color == o.Color && VertShade == o.VertShade;
    }
    friend constexpr bool operator==(const VoxelFace& a, const VoxelFace& b) { return a.Equals(b); }
  };

  static const int edgeTable[256];
  static const int triTable[256][16];

  static int ColorToInt(engine::Color32 c) {
    return static_cast<int>(static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
                            static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b));
  }
  static engine::Color32 IntToColor(int packed) {
    const auto u = static_cast<std::uint32_t>(packed);
    return engine::Color32(static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 8),
                           static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 24));
  }
  // True when every bit of pos is set in b.
  static constexpr bool IsBitSet(int b, int pos) { return (b & pos) == pos; }
  static constexpr engine::Color32 Set(engine::Color32, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                       std::uint8_t a) {
    return engine::Color32(r, g, b, a);
  }
  // The colour's r, g, b scaled by k (as 0..1 values, back to 8 bits); alpha kept.
  static engine::Color32 ShadeColor(engine::Color32 c, float k);

  // A present voxel at a frame coordinate: inside the frame and Active.
  static bool IsVoxelAt(int x, int y, int z, const Voxel* voxels, int ub0, int ub1, int ub2);

  // The face of the chunk voxel (x, y, z) toward `side` (Active when nothing is
  // in front of it), with its occluded corners when selfShadeIntensity > 0.
  static VoxelFace GetVoxelFace(int x, int y, int z, int side, const VoxelSource& voxels, int xOffset, int yOffset,
                                int zOffset, float selfShadeIntensity);

  static void GenerateGreedy(MeshData& lists, MeshData& result, float voxelSize, float overlapAmount,
                             float selfShadeIntensity, const VoxelSource& voxels, int xOffset, int yOffset, int zOffset,
                             int xSize, int ySize, int zSize);
  static void GenerateCulled(MeshData& lists, MeshData& result, float voxelSize, float overlapAmount,
                             float selfShadeIntensity, const VoxelSource& voxels, int xOffset, int yOffset, int zOffset,
                             int xSize, int ySize, int zSize);
  static void GenerateMarching(MeshData& lists, MeshData& result, float voxelSize, const VoxelSource& voxels,
                               int xOffset, int yOffset, int zOffset, int xSize, int ySize, int zSize);
};

}  // namespace Cubrix
