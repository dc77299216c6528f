/*
 * Sweeps waves over a grid that Start builds once, with Update alternating between waiting for the
 * next wave and stepping a row index across the grid. Each step hands one row to spikeRow, which
 * rolls the chance for every point and asks the FloorSpikeManager for the spikes. Area bounds are
 * read only while the grid is built, so moving an area later does not change where spikes rise.
 */
#include "arena/hazards/FloorSpikePlane.h"

#include <cmath>

#include "arena/FloorSpikeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"

using engine::Vector3;

namespace {

bool boundsOf(const engine::Component& component, engine::Bounds& out) {
  const auto* collider = component.GetComponent<engine::Collider>();
  if (collider == nullptr) return false;
  out = collider->bounds();
  return true;
}

}  // namespace

void FloorSpikePlane::Start() {
  _timeToTriggerNextWave = engine::Time::time() + TimeBetweenWaves;
  buildGrid();
}

void FloorSpikePlane::buildGrid() {
  _spikePositions.clear();
  engine::Bounds plane;
  // Without a collider or with an offset of zero or less the grid stays empty, which also keeps
  // the divisions below away from zero.
  if (!boundsOf(*this, plane) || SpikePosOffsetX <= 0.0f || SpikePosOffsetZ <= 0.0f) return;
  std::vector<engine::Bounds> areas;
  for (const engine::Ref<FloorSpikeArea>& area : SpikeAreas) {
    engine::Bounds bounds;
    if (const FloorSpikeArea* marked = area.get(); marked != nullptr && boundsOf(*marked, bounds))
      areas.push_back(bounds);
  }
  const Vector3 low = plane.min();
  const Vector3 high = plane.max();
  // A plane 20 wide with an offset of 2 gives (20 - 4) / 2 = 8 columns, the first one offset in
  // from the low edge.
  const int columns =
      static_cast<int>(std::nearbyint((high.x - SpikePosOffsetX - (low.x + SpikePosOffsetX)) / SpikePosOffsetX));
  const int perColumn =
      static_cast<int>(std::nearbyint((high.z - SpikePosOffsetZ - (low.z + SpikePosOffsetZ)) / SpikePosOffsetZ));
  for (int i = 0; i < columns; ++i) {
    // The row is added even if no area covers any of its points, so the row index keeps matching
    // the position along x and the sweep crosses gaps at an even pace.
    std::vector<Vector3>& row = _spikePositions.emplace_back();
    for (int j = 0; j < perColumn; ++j) {
      // Points lie at height 0, so an area counts only if its bounds include that height.
      const Vector3 point(low.x + SpikePosOffsetX * static_cast<float>(i + 1), 0.0f,
                          low.z + SpikePosOffsetZ * static_cast<float>(j + 1));
      for (const engine::Bounds& area : areas) {
        if (area.Contains(point)) {
          row.push_back(point);
          // One covering area is enough; going on would add the point again where areas overlap
          // and roll its chance twice.
          break;
        }
      }
    }
  }
  _rowIndexIncreasePerSecond =
      TimeToTraverseArena > 0.0f ? static_cast<float>(std::max(columns, 0)) / TimeToTraverseArena : 0.0f;
}

void FloorSpikePlane::spikeRow(int row) {
  FloorSpikeManager* spikes = FloorSpikeManager::Instance();
  if (spikes == nullptr) return;
  for (const Vector3& point : _spikePositions[static_cast<std::size_t>(row)])
    if (engine::Random::Range(0.0f, 1.0f) < ChanceForSpike) spikes->CreateFloorSpikeAt(point, Vector3::forward());
}

void FloorSpikePlane::Update() {
  const float now = engine::Time::time();
  if (!_isWaveActive) {
    if (now < _timeToTriggerNextWave) return;
    _isWaveActive = true;
    _rowIndex = 0;
    _rowsCarried = 0.0f;
    // The first row fires with the wave's start.
    if (!_spikePositions.empty()) spikeRow(0);
  }
  // Fractions of a row carry over, so a slow sweep still advances.
  _rowsCarried += _rowIndexIncreasePerSecond * engine::Time::deltaTime();
  // At 4 rows per second and 0.1 s frames the carry reads 0.4, 0.8, 1.2: the third frame fires a
  // row and keeps 0.2. A long frame fires several rows, and the loop stops as soon as the wave
  // ends.
  while (_rowsCarried >= 1.0f && _isWaveActive) {
    _rowsCarried -= 1.0f;
    ++_rowIndex;
    if (_rowIndex < static_cast<int>(_spikePositions.size())) {
      spikeRow(_rowIndex);
    } else {
      _isWaveActive = false;
      _timeToTriggerNextWave = now + TimeBetweenWaves;
    }
  }
  if (_isWaveActive && _spikePositions.empty()) {
    // No grid: nothing to sweep, the wave is over at once.
    _isWaveActive = false;
    _timeToTriggerNextWave = now + TimeBetweenWaves;
  }
}
