#pragma once
// An asteroid of the space combat: a pushable rock with one voxel body. Any
// damage to the body marks it damaged for good, removes its target marker
// and tells the bus "AsteroidDamaged" (the level's asteroid trigger counts
// them). While marked it is a target the missiles may home on; a missile hit
// cracks the body where the missile struck, unless the level made it
// indestructible for now.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class BattleCruiserMissile;
class Character;
class FollowWorldTransform;
class MechBodyPart;
enum class DamageSourceType : int;

namespace engine {
class Rigidbody;
}

class Asteroid : public engine::Behaviour {
 public:
  engine::Ref<MechBodyPart> Body;
  const engine::Template* LocationUIMarkerTemplate = nullptr;
  engine::Vector3 LocationMarkerWorldOffset = engine::Vector3(0.0f, 2.0f, 0.0f);

  void TryCreateLocationMarker();
  void DestroyLocationMarker();
  void SetCanTakeDamage(bool canTakeDamage);
  bool CanTakeDamage() const;
  bool HasTakenDamage() const { return _hasTakenDamage; }
  bool HasLocationMarker() const { return static_cast<bool>(_locationMarker); }
  void OnHitByMissile(BattleCruiserMissile* missile);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void onBodyDamaged(int attackID, engine::Vector3 direction, Character* origin, DamageSourceType source);

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<FollowWorldTransform> _locationMarker;
  bool _hasTakenDamage = false;
  bool _listensToBody = false;
};
