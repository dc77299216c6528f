#pragma once
// The ship model a battle cruiser puts on: its mounted weapons, its primary
// and backup shields, the swivelling engines, the launch point of its repair
// robot and the dash effect. It decides which weapons a key press fires and
// what that costs: the weapon fired longest ago comes first; a press fires
// every ready weapon of the key that fires in volleys, or only the first of
// those that fire alone, so those alternate.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "story/space/BattleCruiserWeaponType.h"

class BattleCruiserController;
class BattleCruiserMountedWeapon;
class BattleCruiserShields;
class CharacterModelRepairer;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BattleCruiserCharacterModel : public engine::Behaviour {
 public:
  std::vector<engine::Ref<BattleCruiserMountedWeapon>> Weapons;
  engine::Ref<BattleCruiserShields> Shield;
  engine::Ref<BattleCruiserShields> BackupShield;
  engine::Ref<engine::Transform> EngineTopTransform;
  engine::Ref<engine::Transform> EngineBottomTransform;
  engine::Ref<engine::Transform> RepairRobotSpawnPosition;
  engine::Ref<engine::GameObject> DashVFX;
  std::vector<engine::Ref<engine::GameObject>> DisableOnDeath;

  void Initialize(BattleCruiserController* owner);
  // The primary shield while it has power, else the backup while it has, else none.
  BattleCruiserShields* GetShields() const;
  float GetEnergyCostToActivateInactiveWeapons(bool primary);
  void FireAllWeapons(bool primary, bool keyHeld);
  bool IsFiringAnyWeapon(bool primary) const;
  bool IsAnyWeaponReadyToFire(bool primary) const;
  void OnOwnerDied();
  void SetWeaponsAttackKeyHeld(bool primaryHeld, bool secondaryHeld);
  void SetDashVFXVisible(bool visible);
  CharacterModelRepairer* GetRepairer() const;
  const std::vector<BattleCruiserWeaponType>& GetWeaponsAlreadyFired() const { return _weaponsAlreadyFired; }

 private:
  void sortWeapons();

  std::vector<BattleCruiserWeaponType> _weaponsAlreadyFired;
  // The firing order, rebuilt in place for each pass.
  std::vector<BattleCruiserMountedWeapon*> _sortedWeapons;
};
