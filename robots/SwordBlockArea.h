#pragma once
// The parrying part of a sword or shield: a trigger on the weapon that decides
// what happens when the weapon meets something other than a robot's body.
// A blade meeting it is a block (both robots react, and a networked server
// tells every client); a hammer meeting a block area that stops hammers
// bounces and fells the area's robot; the blade itself bouncing off the level
// plays its impact at most every 0.3 s.
#include "combat/melee/SwordHitArea.h"
#include "combat/melee/WeaponType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/MechBodyPart.h"

class BlockSwordEvent;
class HammerHitShieldEvent;
class MeleeImpactArea;

class SwordBlockArea : public engine::Behaviour {
 public:
  // A shield's own body part (which records this area as its block area).
  engine::Ref<MechBodyPart> ShieldingBodyPart;
  // The blade of the same weapon; its owner holds the weapon.
  engine::Ref<::SwordHitArea> SwordHitArea;
  bool BlockHammers = false;
  bool DestroyProjectilesOnImpact = false;
  bool BounceWeaponOnEnvironmentImpact = true;
  bool IsMindSpaceWeapon = false;

  // The robot holding the weapon: the blade's owner, else the shield part's robot.
  FirstPersonMover* GetOwner() const;
  // The owner exists and holds that kind of weapon now.
  bool IsWeaponType(WeaponType weaponType) const {
    const FirstPersonMover* owner = GetOwner();
    return owner != nullptr && owner->GetEquippedWeaponType() == weaponType;
  }
  // Whether the contact of the melee area was handled (as a block, a hammer
  // stopped, or an arrow turned away).
  virtual bool TryProcessBlockCollision(MeleeImpactArea* other, const engine::Vector3& impactDirection);

  // The replays of a networked server's news on every peer: a sword block
  // between two robots, and a hammer stopped by a block area.
  static void ProcessBlockSwordEvent(BlockSwordEvent& blockEvent);
  static void ProcessHammerHitShieldEvent(HammerHitShieldEvent& hammerEvent);

  static constexpr float kEnvironmentImpactInterval = 0.3f;

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool processHammer(MeleeImpactArea& hammer, const engine::Vector3& impactDirection);
  bool processBlade(MeleeImpactArea& blade);
  void playEnvironmentImpact();

  float _lastEnvironmentImpactTime = -1000.0f;
};
