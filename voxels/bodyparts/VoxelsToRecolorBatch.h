#pragma once
// Colours to write into a part's voxels once their time comes: entry i
// recolours position i.
#include <vector>

#include "engine/math/Color.h"
#include "voxels/CubrixPoint.h"

struct VoxelsToRecolorBatch {
  std::vector<engine::Color> Colors;
  std::vector<Cubrix::CubrixPoint> ArrayPositions;
  float TimeToRecolor = 0.0f;

  void AddColorEntry(int x, int y, int z, const engine::Color& color) {
    ArrayPositions.emplace_back(x, y, z);
    Colors.push_back(color);
  }
};
