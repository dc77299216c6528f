#pragma once
// One kind of fire, as the designers set it: how likely it spreads, how fast
// the chance drops, how long burning voxels wait, and what it reports.
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/FireType.h"

struct FireSpreadDefinition {
  ::FireType FireType = ::FireType::None;
  ::DamageSourceType DamageSourceType = ::DamageSourceType::None;
  float StartSpreadProbability = 0.0f;
  float SpreadProbabilityDropOff = 0.0f;
  float MinSpreadProbability = 0.0f;
  float WaitBetweenSpreads = 0.0f;
  float WaitBeforeDestroy = -1.0f;  // 0 or less: the cut duration applies
  int ImpactVoxelCount = 1;
};
