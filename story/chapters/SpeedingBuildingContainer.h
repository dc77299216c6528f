#pragma once
// An endless strip of city buildings scrolling past along z, as seen from
// the garbage robot carrying the player over the city: buildings leave the
// strip at the end they move to and new ones from the pools fill the gaps at
// either end. The strip can coast to a stop, and the next building to come
// can be the hideout.

#include <vector>

#include "core/PooledTemplate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

// One building of the strip, with markers at its low-z and high-z edges.
class SpeedingBuilding : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> MinZTransform;
  engine::Ref<engine::Transform> MaxZTransform;

  float MinZ() const;
  float MaxZ() const;
};

class SpeedingBuildingContainer : public engine::Behaviour {
 public:
  // Units per second along z; its sign is the direction.
  float BuildingTravelSpeed = -40.0f;
  float PaddingBetweenBuildings = 4.0f;
  // The bounds of the visible strip.
  engine::Ref<engine::Transform> BuildingMinZ;
  engine::Ref<engine::Transform> BuildingMaxZ;
  float StopScrollingDuration = 3.0f;

  // Takes the building pools and fills the strip; nothing moves before it,
  // nor before StartScrolling.
  void Initialize(const std::vector<PooledTemplate*>& pools);
  void StartScrolling() { _timeToStopScrolling = -1.0f; }
  void StopScrolling();
  // The next building made is this one (made, not pooled).
  void OverrideNextSpawnWithHideoutBuilding(const engine::Template& hideoutTemplate);

  const std::vector<engine::Ref<SpeedingBuilding>>& GetBuildings() const { return _speedingBuildings; }

 protected:
  void Update() override;

 private:
  SpeedingBuilding* spawnBuilding();
  static void moveZ(SpeedingBuilding& building, float dz);

  std::vector<PooledTemplate*> _buildingTemplatePools;
  std::vector<engine::Ref<SpeedingBuilding>> _speedingBuildings;
  std::vector<engine::Ref<SpeedingBuilding>> _buildingsToRemove;
  engine::Template _hideoutOverrideTemplate;
  bool _hasHideoutOverride = false;
  bool _isInitialized = false;
  float _timeToStopScrolling = -1.0f;
};
