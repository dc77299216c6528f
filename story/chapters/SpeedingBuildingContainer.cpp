/*
 * Keeps a row of buildings in order of rising z, moves it each frame and refills it at the ends.
 * Initialize fills the row between the two markers; Update then shifts the buildings, notes those
 * past the bound they move towards and makes a neighbour where an end building leaves a gap.
 * _timeToStopScrolling holds the state of motion: below zero the row runs at full speed, above
 * zero it is the game time at which the row stands still. Initialize sets it to the current time,
 * so the row waits for StartScrolling.
 */
#include "story/chapters/SpeedingBuildingContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

// Without a marker the building's own position stands in for the edge.
float SpeedingBuilding::MinZ() const { return MinZTransform ? MinZTransform->position().z : transform()->position().z; }

float SpeedingBuilding::MaxZ() const { return MaxZTransform ? MaxZTransform->position().z : transform()->position().z; }

void SpeedingBuildingContainer::moveZ(SpeedingBuilding& building, float dz) {
  engine::Transform* t = building.transform();
  t->SetPosition(t->position() + engine::Vector3(0.0f, 0.0f, dz));
}

// The pools are kept as plain pointers, so they have to outlive the container.
void SpeedingBuildingContainer::Initialize(const std::vector<PooledTemplate*>& pools) {
  _buildingTemplatePools.clear();
  for (PooledTemplate* pool : pools)
    if (pool != nullptr) {
      pool->AddPoolReference = true;
      _buildingTemplatePools.push_back(pool);
    }
  _speedingBuildings.clear();
  _buildingsToRemove.clear();
  if (BuildingMinZ) BuildingMinZ->gameObject()->SetActive(false);
  if (BuildingMaxZ) BuildingMaxZ->gameObject()->SetActive(false);
  _timeToStopScrolling = engine::Time::time();
  _isInitialized = true;
  if (!BuildingMinZ || !BuildingMaxZ) return;
  const float maxZ = BuildingMaxZ->position().z;
  float z = BuildingMinZ->position().z;
  while (z < maxZ) {
    SpeedingBuilding* building = spawnBuilding();
    if (building == nullptr) break;
    // Shifts the building so that its low edge, not its origin, lands on z. With a strip from 0 to
    // 60, buildings 20 deep and padding 4, the low edges fall at 0, 24 and 48; the next, 72, ends
    // the loop.
    moveZ(*building, z - building->MinZ());
    _speedingBuildings.emplace_back(building);
    const float next = building->MaxZ() + PaddingBetweenBuildings;
    if (next <= z) break;  // a building without depth would never fill the strip
    z = next;
  }
  // Room for the strip and the two made each frame at most.
  _speedingBuildings.reserve(_speedingBuildings.size() + 4);
  _buildingsToRemove.reserve(_speedingBuildings.capacity());
}

void SpeedingBuildingContainer::StopScrolling() { _timeToStopScrolling = engine::Time::time() + StopScrollingDuration; }

void SpeedingBuildingContainer::OverrideNextSpawnWithHideoutBuilding(const engine::Template& hideoutTemplate) {
  _hideoutOverrideTemplate = hideoutTemplate;
  _hasHideoutOverride = true;
}

// Gives null when nothing is made or when what is made has no SpeedingBuilding. The hideout
// override is used up by the first call, whether or not it yields an object.
SpeedingBuilding* SpeedingBuildingContainer::spawnBuilding() {
  engine::Transform* made = nullptr;
  if (_hasHideoutOverride) {
    _hasHideoutOverride = false;
    if (engine::GameObject* hideout = engine::Instantiate(_hideoutOverrideTemplate)) made = hideout->transform();
  } else if (!_buildingTemplatePools.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(_buildingTemplatePools.size()));
    made = _buildingTemplatePools[static_cast<std::size_t>(pick)]->InstantiateNewObject();
  }
  if (made == nullptr) return nullptr;
  made->SetParent(transform(), false);
  return made->gameObject()->GetComponent<SpeedingBuilding>();
}

void SpeedingBuildingContainer::Update() {
  if (!_isInitialized || _speedingBuildings.empty() || !BuildingMinZ || !BuildingMaxZ) return;
  const float now = engine::Time::time();
  if (_timeToStopScrolling > 0.0f && now > _timeToStopScrolling) return;
  // Falls in a straight line to 0: one second into a 3-second stop it is 2/3, so a speed of -40
  // becomes about -26.7 units per second.
  const float factor = _timeToStopScrolling > 0.0f && StopScrollingDuration > 0.0f
                           ? (_timeToStopScrolling - now) / StopScrollingDuration
                           : 1.0f;
  const float dz = factor * BuildingTravelSpeed * engine::Time::deltaTime();
  const float minZ = BuildingMinZ->position().z;
  const float maxZ = BuildingMaxZ->position().z;
  SpeedingBuilding* newFirst = nullptr;
  SpeedingBuilding* newLast = nullptr;
  // Buildings made in the loop are added only after it, so the indices of the first and last stay
  // right during the walk.
  const std::size_t count = _speedingBuildings.size();
  for (std::size_t i = 0; i < count; ++i) {
    SpeedingBuilding* building = _speedingBuildings[i].get();
    if (building == nullptr) continue;
    moveZ(*building, dz);
    if ((BuildingTravelSpeed < 0.0f && building->MaxZ() < minZ) ||
        (BuildingTravelSpeed > 0.0f && building->MinZ() > maxZ))
      _buildingsToRemove.emplace_back(building);
    if (i == 0 && minZ < building->MinZ()) {
      const float edge = building->MinZ();
      if ((newFirst = spawnBuilding()) != nullptr) moveZ(*newFirst, edge - PaddingBetweenBuildings - newFirst->MaxZ());
    } else if (i == count - 1 && i != 0 && maxZ > building->MaxZ()) {
      // Taken after this frame's move. If the last building ends at 58, the strip at 60 and the
      // padding is 4, the new one starts at 62.
      const float edge = building->MaxZ();
      if ((newLast = spawnBuilding()) != nullptr) moveZ(*newLast, edge + PaddingBetweenBuildings - newLast->MinZ());
    }
  }
  if (newFirst != nullptr)
    _speedingBuildings.insert(_speedingBuildings.begin(), engine::Ref<SpeedingBuilding>(newFirst));
  if (newLast != nullptr) _speedingBuildings.emplace_back(newLast);
  for (const engine::Ref<SpeedingBuilding>& gone : _buildingsToRemove) {
    SpeedingBuilding* building = gone.get();
    if (building == nullptr) continue;
    // The rest keep their order, on which the checks of the first and last building rely.
    _speedingBuildings.erase(std::remove(_speedingBuildings.begin(), _speedingBuildings.end(), gone),
                             _speedingBuildings.end());
    // The hideout, made rather than pooled, stays where it is.
    if (auto* pooled = building->GetComponent<PooledTemplateReference>()) pooled->DestroyOrReturnToPool();
  }
  _buildingsToRemove.clear();
}
