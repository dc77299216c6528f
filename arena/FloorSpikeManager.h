#pragma once
// The level's floor spikes.
//
// What is here so far: the spike wave a hammer starts; the spikes rising along
// its line come with the hazards code, and until then the waves asked for are
// only counted.

#include "engine/math/Vector3.h"

class FloorSpikeManager {
 public:
  // Raises floor spikes in a line from `start` along `direction`.
  static void CreateSpikeWave(const engine::Vector3& /*start*/, const engine::Vector3& /*direction*/,
                              const engine::Vector3& /*rightDirection*/) {
    ++_wavesStarted;
  }
  static int GetWavesStarted() { return _wavesStarted; }

 private:
  static inline int _wavesStarted = 0;
};
