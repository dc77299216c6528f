#pragma once
// A level fixture that sweeps waves of random spikes across the marked floor:
// a grid of points (one row per column along x, ordered by z) kept where a
// spike area covers them, swept row by row over TimeToTraverseArena, each
// point spiking by chance.

#include <vector>

#include "arena/hazards/FloorSpike.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class FloorSpikePlane : public engine::Behaviour {
 public:
  std::vector<engine::Ref<FloorSpikeArea>> SpikeAreas;
  float SpikePosOffsetX = 2.0f;
  float SpikePosOffsetZ = 2.0f;
  float TimeBetweenWaves = 5.0f;
  float ChanceForSpike = 0.5f;
  float TimeToTraverseArena = 2.0f;

  const std::vector<std::vector<engine::Vector3>>& GetSpikePositions() const { return _spikePositions; }
  bool IsWaveActive() const { return _isWaveActive; }
  int GetRowIndex() const { return _rowIndex; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void buildGrid();
  void spikeRow(int row);

  float _timeToTriggerNextWave = 0.0f;
  bool _isWaveActive = false;
  std::int32_t _rowIndex = 0;
  float _rowIndexIncreasePerSecond = 0.0f;
  // Rows owed to the sweep that did not make a whole row yet.
  float _rowsCarried = 0.0f;
  std::vector<std::vector<engine::Vector3>> _spikePositions;
};
