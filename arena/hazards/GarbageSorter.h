#pragma once
// The garbage room's sorter: a rotating arm with a magnet. Garbage pieces of
// the chosen weapon or body-part kinds that pass its trigger are pulled up to
// the arm's grip one at a time, swung round to the drop direction and let go;
// the arm then swings back to rest (opposite the drop direction) for the next.

#include <vector>

#include "combat/melee/WeaponType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "voxels/MechBodyPartType.h"

namespace engine {
class Collider;
}

class GarbageSorter : public engine::Behaviour {
 public:
  std::vector<MechBodyPartType> SortBodyPartTypes;
  std::vector<WeaponType> SortWeaponTypes;
  engine::Ref<engine::Transform> SortingArm;
  engine::Ref<engine::Transform> SortingArmGripTarget;
  engine::Ref<engine::ParticleSystem> MagnetParticleSystem;
  engine::Ref<engine::Light> SortingLight;
  float GarbageMoveSpeed = 2.0f;
  float TargetDropRotationY = 0.0f;
  float RotationSpeed = 90.0f;

  // A collider that passed the trigger: taken (now or after the queue) when
  // it is a piece of a kind this sorter sorts.
  void OnSomethingEnteredTrigger(engine::Collider& other);

  engine::Transform* GetCurrentGarbage() const { return _currentGarbageToMove.get(); }
  std::size_t GetQueuedCount() const { return _garbageWaitingTobeMoved.size(); }
  float GetTargetRotationY() const { return _targetRotationY; }
  float GetRestRotationY() const { return TargetDropRotationY + 180.0f; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void startMovingGarbage(engine::Transform* piece);
  void onAllGarbageDestroyed();
  void setLightVisible(bool visible);

  engine::Ref<engine::Transform> _currentGarbageToMove;
  std::vector<engine::Ref<engine::Transform>> _garbageWaitingTobeMoved;
  bool _movingGarbage = false;
  float _targetRotationY = 180.0f;
  bool _listening = false;
};

// A trigger that offers what enters it to its sorters, in order.
class GarbageSorterTrigger : public engine::Behaviour {
 public:
  std::vector<engine::Ref<GarbageSorter>> SortersToNotify;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    for (const engine::Ref<GarbageSorter>& sorter : SortersToNotify)
      if (sorter) sorter->OnSomethingEnteredTrigger(other);
  }
};
