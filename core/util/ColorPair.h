#pragma once
// One row of a colour replacement list: voxels or pixels of the Old colour
// take the New one.

#include "engine/math/Color32.h"

struct ColorPair {
  engine::Color32 Old;
  engine::Color32 New;
};
