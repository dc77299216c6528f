#pragma once
// The pooled floor spikes and the spike wave of a hammer slam: a line of
// spikes that runs along the ground from the impact point, following the
// ground's height, skipping pits and stopping at walls. The wave is made on
// the peer that starts it; spikes keep time by the network server's clock.

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class FloorSpike;

class FloorSpikeManager : public Singleton<FloorSpikeManager> {
 public:
  std::int32_t MaxSpikesPerWave = 8;
  float WaitBetweenSpikes = 0.08f;
  MinMaxRange DistanceBetweenSpikes{1.0f, 1.5f};
  MinMaxRange WaveHorizontalOffset{-0.3f, 0.3f};
  PooledTemplate FloorSpikePool;

  // A spike from the pool at the position facing the direction, stabbing now.
  FloorSpike* CreateFloorSpikeAt(const engine::Vector3& position, const engine::Vector3& forwardDirection);
  // Starts a wave on the scene's manager (nothing without one): from `start`
  // along `direction`, spread sideways along `rightDirection`.
  static void CreateSpikeWave(const engine::Vector3& start, const engine::Vector3& direction,
                              const engine::Vector3& rightDirection);
  // How many waves were started (the hammer's tests count them).
  static int GetWavesStarted() { return _wavesStarted; }

  // The game's manager: its wave tuning from data/templates/Hazards/FloorSpikeManager.json
  // and the pool of the spike SpikeTemplate() builds.
  static engine::Template MakeTemplate();
  // One pooled spike, tuned by data/templates/Hazards/FloorSpike.json: its
  // heights, times, fire and model, and a blade as wide and tall as the spike.
  static const engine::Template& SpikeTemplate();

 private:
  engine::Routine createSpikesInLineFrom(engine::Vector3 start, engine::Vector3 direction,
                                         engine::Vector3 rightDirection);

  static inline int _wavesStarted = 0;
};
