#pragma once
// A belt that slides garbage along its forward direction every frame and
// tells robots standing on it its current velocity. A belt can run backwards
// until the round starts and stop once it is won; the garbage room's belts
// are sped up, slowed or stopped by the garbage system. Its move area is the
// trigger volume that holds what lies on it.

#include <cstdint>
#include <vector>

#include "core/util/ScrollMaterial.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "levels/objects/LevelEditorFields.h"
#include "voxels/bodyparts/GarbageTarget.h"

class ConveyorMoveArea : public engine::Behaviour {
 public:
  // Distance per second along the area's forward direction.
  float MoveSpeed = 1.0f;

  engine::Vector3 GetCurrentMoveSpeed() const;
  void SetSpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }
  float GetSpeedMultiplier() const { return _speedMultiplier; }
  bool IsCarrying(const GarbageTarget* garbage) const;
  std::size_t GetCarriedCount() const { return _listOfTargetsInsideTrigger.size(); }

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void onGarbageDestroyedOrDeactivated(GarbageTarget* garbage);
  // The garbage a collider belongs to, when the belt may carry it.
  GarbageTarget* carriedGarbageOf(engine::Collider& collider) const;

  float _speedMultiplier = 1.0f;
  std::vector<engine::Ref<GarbageTarget>> _listOfTargetsInsideTrigger;
  bool _hasAddedEventListeners = false;
};

class ConveyorBelt : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  // Above 0 it is the belt's speed multiplier, else 1 (editor limits 0 to 30).
  float DefaultSpeedMultiplier = -1.0f;
  engine::Ref<ConveyorMoveArea> MoveArea;
  std::vector<engine::Ref<ScrollMaterial>> ScrollMaterials;
  bool ReverseDirectionWhileCombatNotActive = false;
  bool StopWhenWonLevel = false;

  // The belt surface's velocity (its move area's).
  engine::Vector3 GetCurrentMoveSpeed() const;
  void SetSpeedMultiplier(float multiplier);
  void SetInitialSpeedMultiplier();

  VORNAK_LEVEL_EDITOR_FIELDS(ConveyorBelt)

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool _hasAddedListener = false;
};
