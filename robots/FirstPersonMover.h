#pragma once
// The humanoid robot: a Character that turns keys into move commands. What the
// body parts ask of it so far: the impact sound of its current weapon when a
// received hit is replayed, and the part kinds marked damaged (restored saved
// damage marks them again at spawn).
#include <set>

#include "robots/Character.h"
#include "voxels/MechBodyPartType.h"

class FirstPersonMover : public Character {
 public:
  // Plays the current weapon's impact sound for the attack at the body part.
  virtual void TryPlayImpactSoundForCurrentWeapon(int /*attackID*/, BaseBodyPart* /*soundOrigin*/) {}

  // Its weapon struck armour (the blow's direction given): the recoil comes
  // with the robot's melee code.
  virtual void OnWeaponCollidedWithArmor(const engine::Vector3& /*impactDirection*/) {}

  // Marks the part kind damaged (its weapon consequences come with the robot).
  virtual void SetBodyPartDamaged(MechBodyPartType bodyPartType) { _damagedBodyParts.insert(bodyPartType); }
  bool IsBodyPartDamaged(MechBodyPartType bodyPartType) const { return _damagedBodyParts.count(bodyPartType) != 0; }

 private:
  std::set<MechBodyPartType> _damagedBodyParts;
};
