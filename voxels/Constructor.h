#pragma once
// Grows a voxel object into view from the constructor's position outward: on
// start the volume's voxels are put aside and the volume shown empty; while
// the constructor's object is active, every step the reach grows by one voxel
// and the voxels within it come back.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "voxels/Voxel.h"

namespace Cubrix {

class Volume;

class Constructor : public engine::Behaviour {
 public:
  engine::Ref<Volume> CubrixVolume;
  float StepDelay = 0.1f;
  float StartRadius = 0.0f;
  float StopRadius = 0.0f;
  float radius = 0.0f;
  float currentTime = 0.0f;
  std::vector<Voxel> originalVoxels;

  // One growth step.
  void Construct();
  // One frame of growth of `deltaTime` seconds.
  void Advance(float deltaTime);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Cubrix
