#pragma once
// One weapon mounted on a battle cruiser's model, on one voxel body part of
// the ship: hitting that part disables the weapon until the repair robot has
// rebuilt it. The base holds the firing rules (which key, cooldown, energy,
// alone or in a volley), the damage and repair of the mount, and the aiming
// mark of the player's weapons; the laser, the projectile weapons and the
// missile launcher fire.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "story/space/BattleCruiserWeaponType.h"
#include "voxels/bodyparts/MechBodyPartID.h"

class BattleCruiserCharacterModel;
class BattleCruiserController;
class Character;
class MechBodyPart;
class SpaceLaserReticule;
enum class DamageSourceType : int;

class BattleCruiserMountedWeapon : public engine::Behaviour {
 public:
  BattleCruiserWeaponType WeaponType = BattleCruiserWeaponType::None;
  BattleCruiserWeaponType DisableIfHasWeapon = BattleCruiserWeaponType::None;
  engine::Ref<MechBodyPart> BodyPart;
  const engine::Template* ReticuleTemplate = nullptr;
  float ActivationCooldown = 0.0f;
  bool FireOnKeyHeld = false;
  bool ConsumeEnergyForActivation = true;
  float MinEnergyToActivate = 0.0f;
  float EnergyDrainPerSecond = 0.0f;
  bool FireWithSecondaryAttack = false;
  bool FireIndividually = false;
  int DefaultFireTimeSortOrder = 0;

  virtual void Initialize(BattleCruiserController* owner);
  virtual void SetDamaged();
  virtual bool CanFireWeapon() const;
  bool CanAffordEnergyCost() const;
  void FireWeapon(const std::vector<BattleCruiserWeaponType>& alreadyFired);
  bool IsFiringWeapon() const { return _isFiringWeapon; }
  bool IsDamagedOrDisabled() const;
  bool IsDamaged() const { return _isDamaged; }
  void SetAttackKeyHeld(bool held) { _isAttackKeyHeld = held; }
  void SetSecondaryAttackKeyHeld(bool held) { _isSecondaryAttackKeyHeld = held; }
  BattleCruiserController* GetOwner() const { return _owner.get(); }
  bool MatchesAttackKey(bool primary) const { return FireWithSecondaryAttack != primary; }
  // The weapon fired longest ago first; equal times by DefaultFireTimeSortOrder.
  static int CompareByFireTimeAscending(const BattleCruiserMountedWeapon* a, const BattleCruiserMountedWeapon* b);
  bool IsOwnerAimAssistOn() const;
  engine::Vector3 GetCharacterModelForwardDirection() const;
  float GetLastFireTime() const { return _lastFireTime; }
  SpaceLaserReticule* GetReticule() const { return _reticule.get(); }
  // Turns the weapon to what the reticule covers, or back to its rest aim.
  void updateForwardDirectionFromReticuleTarget();

 protected:
  void OnDestroy() override;
  virtual void onFireWeaponStarted(const std::vector<BattleCruiserWeaponType>& alreadyFired);
  bool isKeyHeld() const { return FireWithSecondaryAttack ? _isSecondaryAttackKeyHeld : _isAttackKeyHeld; }
  void removeEventListeners();

  engine::Ref<BattleCruiserController> _owner;
  engine::Ref<BattleCruiserCharacterModel> _ownerCharacterModel;
  bool _isDamaged = false;
  engine::Ref<SpaceLaserReticule> _reticule;
  engine::Vector3 _originalForwardLocalEuler = engine::Vector3::zero();
  float _lastFireTime = 0.0f;
  bool _isFiringWeapon = false;
  bool _isAttackKeyHeld = false;
  bool _isSecondaryAttackKeyHeld = false;

 private:
  void initializeWithNewBodyPart(MechBodyPart* part);
  void tryCreateReticule();
  void destroyReticule();
  void onBodyPartDamaged(int attackID, engine::Vector3 direction, Character* origin, DamageSourceType source);
  void onBodyPartDisconnected();
  void onBodyPartFullyRepaired(MechBodyPart* part);
  void onCutsceneEntered() { destroyReticule(); }
  void onCutsceneExited() { tryCreateReticule(); }
  void onPlayerInputEnabled();
  void unsubscribeFromBodyPart();

  bool _hasAddedBodyPartEventListeners = false;
  bool _hasAddedEventListeners = false;
  bool _listensToRepairs = false;
  engine::Ref<MechBodyPart> _subscribedPart;
  MechBodyPartID _originalBodyPartID;
};
