#pragma once
// A loose piece of garbage on the root object of what fell off a robot (a
// severed part, a voxel chunk, a dropped weapon) or on a robot's body: its
// stage in the garbage system, what the sorter sorts it as, when it became
// collectable, and the garbage robot carrying it. It joins the garbage
// manager's register while enabled and leaves it when disabled or destroyed.
#include <cstdint>

#include "combat/melee/WeaponType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "voxels/MechBodyPartType.h"

class Character;

enum class GarbageState : std::int32_t {
  NotGarbage = 0,
  ReadyToCollect = 1,
  InGarbageShute = 3,
  BeingSorted = 4,
  Sorted = 5,
  DestroyOnCollectStart = 6,
  DestroyWhenOutOfSight = 7,
};

class GarbageTarget : public engine::Behaviour {
 public:
  GarbageState State = GarbageState::NotGarbage;
  bool IsInterestingGarbage = false;
  WeaponType SortingWeaponType{};
  MechBodyPartType SortingBodyPartType{};

  // Collectable from now (also tells the manager to try its setting-driven removal 2 s later).
  void MarkReadyToCollect();
  void DestroyWhenOutOfSight() { State = GarbageState::DestroyWhenOutOfSight; }
  // Back to its pool, or destroyed, unless it is a robot body still needed.
  void DestroyInstance();
  float ReadyToCollectTime() const { return _timeOfBeingReadyToCollect; }

  void SetCarrier(Character* carrier);
  bool HasCarrier() const { return static_cast<bool>(_carrier); }
  Character* GetCarrier() const { return _carrier.get(); }
  // Pulls a carried piece towards the carrier's attach point.
  void MoveTowards(const engine::Vector3& point);
  void EnableColliders() { setCollidersEnabled(true); }
  void DisableCollodiers() { setCollidersEnabled(false); }
  bool HasBeenDestroyed() const { return _hasBeenDestroyed; }
  bool IsRegistered() const { return _hasBeenAddedToManager; }

  // -1 when a became ready earlier than b, 1 when later, 0 at the same time.
  static int CompareByReadyToCollectTime(const GarbageTarget& a, const GarbageTarget& b);

 protected:
  void Start() override { registerWithManager(); }
  void OnEnable() override { registerWithManager(); }
  void OnDisable() override;
  void OnDestroy() override;
  void announceGone();
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void registerWithManager();
  void unregister();
  void setCollidersEnabled(bool enabled);

  bool _hasCollidedWithCarrier = false;
  engine::Vector3 _localPositionLastFrame = engine::Vector3::zero();
  engine::Ref<Character> _carrier;
  bool _hasBeenAddedToManager = false;
  float _timeOfBeingReadyToCollect = -1.0f;
  bool _hasBeenDestroyed = false;
};
