#pragma once
// One struck or burning voxel waiting in its part's destruction queue: when
// it is hidden, when it makes its one spread attempt, with what chance, when
// it emits its next fire particle and which fire it burns with (none for
// voxels that only vanish).
#include "voxels/CubrixPoint.h"

struct FireSpreadDefinition;

struct VoxelBeingDestroyed {
  Cubrix::CubrixPoint VoxelPoint;
  float TimeToDestroy = 0.0f;
  float TimeToSpreadFire = 0.0f;
  float ProbabilityOfSpread = 0.0f;
  float TimeToEmitParticle = 0.0f;
  const ::FireSpreadDefinition* FireSpreadDefinition = nullptr;
};
