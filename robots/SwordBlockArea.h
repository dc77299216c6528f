#pragma once
// The parrying part of a sword or shield: a trigger on the weapon that decides
// what happens when the weapon meets something other than a robot's body.
//
// What is here so far: its settings, its owner (the robot holding the blade)
// and the question melee areas ask about its weapon; blocks, hammer-on-shield
// knock-downs and environment bounces come with the robot code, and until then
// no contact is handled as a block.
#include "combat/melee/SwordHitArea.h"
#include "combat/melee/WeaponType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/MechBodyPart.h"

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

  FirstPersonMover* GetOwner() const { return SwordHitArea ? SwordHitArea->Owner() : nullptr; }
  // The owner exists and holds that kind of weapon now.
  bool IsWeaponType(WeaponType weaponType) const {
    const FirstPersonMover* owner = GetOwner();
    return owner != nullptr && owner->GetEquippedWeaponType() == weaponType;
  }
  // Whether the contact of the melee area was handled as a block.
  virtual bool TryProcessBlockCollision(MeleeImpactArea* /*other*/, const engine::Vector3& /*impactDirection*/) {
    return false;
  }

 protected:
  void Awake() override {
    if (MechBodyPart* shield = ShieldingBodyPart.get()) shield->SetSwordBlockArea(this);
  }
};
