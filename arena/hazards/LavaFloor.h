#pragma once
// Lava and fire areas: they set robots' body parts on fire at once when the
// parts touch them and again every half second while they stay. Lava spares
// player-team robots standing in a no-catch-on-fire area, plays a plop at a
// robot's first dip and bubbles while a part starts to burn; a fire trigger
// (the flame of a fire trap) has its own fire kind and also lights arrows
// that fly through it.

#include <map>
#include <vector>

#include "arena/FireSpreadDefinition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class Character;
class MechBodyPart;
namespace engine {
class Collider;
}

// The parts touching a lava floor or fire trigger, each with the collider it
// entered with, re-lit on a half-second pass while any is inside.
class BodyPartsInsideFire {
 public:
  static constexpr float LavaCheckInterval = 0.5f;

  // The body part a chunk collider belongs to, or none.
  static MechBodyPart* FindBodyPart(engine::Collider& collider);
  // False when the part was already inside.
  bool Add(MechBodyPart* part, engine::Collider& collider);
  void Remove(engine::Collider& collider);
  bool Contains(const MechBodyPart* part) const;
  void Clear();
  std::size_t Count() const { return _parts.size(); }
  // The bottom centre of the part's recorded collider's bounds.
  bool CollisionPointOf(const MechBodyPart* part, engine::Vector3& point) const;
  // The half-second pass: due parts still there are handed to `light`,
  // gone or switched-off ones are dropped; the pass stops when none is left.
  template <class F>
  void Tick(float now, F&& light);
  // The pass itself, whenever it is due.
  template <class F>
  void Pass(F&& light);
  void StartPasses(float now);
  bool IsPassing() const { return _collidersInsideLavaUpdateIsActiveFlag; }

 private:
  std::vector<engine::Ref<MechBodyPart>> _parts;
  std::map<const MechBodyPart*, engine::Ref<engine::Collider>> _mechColliderDic;
  bool _collidersInsideLavaUpdateIsActiveFlag = false;
  float _timeOfNextPass = 0.0f;
};

class LavaFloor : public engine::Behaviour {
 public:
  static constexpr float LavaCheckInterval = BodyPartsInsideFire::LavaCheckInterval;
  static constexpr float DefaultSurfaceHeight = 0.3f;

  // Makes a solid lava box of `size` (its corner at the object) burn: the box
  // joins the level's layers, so robots stand on it, and a trigger of
  // `surfaceHeight` across its top face, named "LavaSurface", carries the
  // floor, so every part dipping in burns and a robot's look down finds it.
  static LavaFloor* AddSurface(engine::GameObject& lavaBox, const engine::Vector3& size, float surfaceHeight);

  // Sets one part on lava fire at the point (a part of a dead or ownerless
  // robot burns up whole).
  void SetBodyPartOnFire(const engine::Vector3& collisionPoint, MechBodyPart* bodyPart);
  std::size_t GetNumPartsInside() const { return _inside.Count(); }
  // One pass over the parts inside, as the half-second routine runs it.
  void RelightPartsInside();

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override { onEnter(other); }
  void OnTriggerExit(engine::Collider& other) override { _inside.Remove(other); }
  void Update() override;
  void OnDestroy() override { _inside.Clear(); }

 private:
  void onEnter(engine::Collider& other);
  void setInsidePartOnFire(MechBodyPart* part);

  std::map<const Character*, bool> _beenSetOnFireBefore;
  BodyPartsInsideFire _inside;
};

class SetFireOnTrigger : public engine::Behaviour {
 public:
  static constexpr float LavaCheckInterval = BodyPartsInsideFire::LavaCheckInterval;
  FireSpreadDefinition FireSpread;
  ::DamageSourceType DamageSourceType = ::DamageSourceType::FireTrap;

  std::size_t GetNumPartsInside() const { return _inside.Count(); }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Update() override;
  void OnDestroy() override { _inside.Clear(); }

 private:
  void setPartOnFire(MechBodyPart* part);

  BodyPartsInsideFire _inside;
};

// A volume that keeps player-team robots safe from lava.
class PlayerNoCatchOnFireArea : public engine::Behaviour {
 public:
  static inline std::vector<PlayerNoCatchOnFireArea*> Areas;
  static constexpr engine::Color GIZMO_COLOR{0.0f, 0.0f, 1.0f, 0.5f};

  // Whether some area's bounds hold the point.
  static bool AnyContains(const engine::Vector3& point);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Marks an object as floor; it has no behaviour.
class Floor : public engine::Behaviour {};
