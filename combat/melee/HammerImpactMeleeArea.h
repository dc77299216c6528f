#pragma once
// A melee area whose damage is a crack: the struck part breaks around the
// voxel nearest the hammer's striking face into pieces thrown along the blow.
// Hammers also knock struck robots away, shake the camera, knock armoured
// robots down and break the armour of a neighbouring limb. Robots' hammers and
// the feet's shatter probes use it; level hazards and lasers build on it.
#include "combat/melee/MeleeImpactArea.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "voxels/MechBodyPartType.h"

class HammerImpactMeleeArea : public MeleeImpactArea {
 public:
  engine::Ref<engine::Transform> ImpactCenterPoint;
  int NumOfPieces = 3;
  float ImpactMultiplier = 3.0f;
  bool CreateEnvironmentImpactVFX = false;
  bool TiedToHammerUpgrade = false;
  bool DisableScreenShake = false;
  bool IsMindSpaceWeapon = false;

  // The struck robot flies 20 m/s along the blow's horizontal direction; a
  // blow with no horizontal part stops it.
  static void AddKnockBackVelocity(Character* character, const engine::Vector3& impactDirection);
  // The limb pairs whose armour a hammer blow breaks together (either order).
  static bool arePartTypesEligibleForBeingRemovedByHammerCascade(MechBodyPartType a, MechBodyPartType b);

  engine::Vector3 GetImpactDirection(BaseBodyPart* bodyPart) override;
  const AudioLibrary::Clips* GetPrimaryImpactSounds(BaseBodyPart* bodyPartHit) override;
  const AudioLibrary::Clips* GetSecondaryImpactSounds() override;
  // -1: a hammer held by a robot; level hazards answer their placed index.
  virtual int GetEnvironmentMeleeAreaID() const { return -1; }

 protected:
  void FixedUpdate() override;
  bool wouldAttackDamageBodyPart(BaseBodyPart* bodyPart, Character* attacker) override;
  bool tryDamageBodyPart(BaseBodyPart* bodyPart) override;
  void onStruckOpponent(Character* limbOwner) override;
  void onHitAnything() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onArmorDestroyedForCharacter(Character* bodyPartOwner, const engine::Vector3& impactDirection,
                                    BaseBodyPart* bodyPart) override;

  // The hammer's step: the pipeline, then the impact centre's motion.
  void hammerStep();
  engine::Vector3 impactCenter() const;
  // The owner's hammer upgrade value when the area is tied to it, else 1.
  float upgradeFactor() const;

  engine::Vector3 _lastImpactCenterPoint;
  engine::Vector3 _moveDirectionLastFrame;
  float _timeOfLastImpactVFX = -1000.0f;
  float _lastEnvironmentImpactTime = -1000.0f;
};
