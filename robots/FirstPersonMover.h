#pragma once
// The humanoid robot: a Character that turns its keys into one move command
// per network tick and executes it to move, turn, fight and react.
//
// What is here so far: the links and queries other parts of the robot and the
// registry ask (riding partners, fallen, being built), the hooks its model,
// kick probes, block areas and weapons call (empty until the controller's
// combat is built), its abilities and upgrades by kind, and two deferred
// pieces: the retry of a player robot that found no spawn point, and bringing
// the abilities in line with the replicated ability use at the end of a frame.
// The command tick, motion and combat come with the controller code.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combat/melee/WeaponType.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "robots/Character.h"
#include "voxels/MechBodyPartType.h"

namespace engine {
class Collider;
}

class Ability;
class BlockSwordEvent;
class FireArrowEvent;
class CharacterModel;
class UpgradeCollection;

class FirstPersonMover : public Character {
 public:
  // The robot riding this one, if any.
  engine::Ref<FirstPersonMover> characterRidingUs;
  // Pitch of environment impact sounds of its weapons.
  float WeaponEnvironmentImpactPitch = 1.0f;
  // Kick probes grow with the robot's horizontal scale.
  bool ScaleKickProbesWithCharacter = false;
  // Mag boots hold the robot to the ground (step effects on every foot).
  bool IsUsingMagBoots = false;

  // ---- asked by the enemy factory and the AI (least forms until the
  // controller's motion and model code replace them)

  // The model built for the robot when it is spawned.
  const engine::Template* CharacterModelTemplate = nullptr;
  // Falling with no ground below in sight (the ground probe comes with the motion code).
  bool IsFreeFallingWithNoGroundInSight() const { return false; }
  // Lifting out of and setting down onto the ground come with the motion code.
  void PushUpIfUnderGround() {}
  void PushDownIfAboveGround() {}
  // Builds the model from the template under the robot.
  void CreateCharacterModel(const engine::Template* characterModelTemplate) {
    if (characterModelTemplate != nullptr && characterModelTemplate->valid())
      engine::Instantiate(*characterModelTemplate, transform());
  }
  // The weapon in hand and the weapons carried (the loadout comes with the
  // controller's fighting code).
  WeaponType GetEquippedWeaponType() const { return _currentWeapon; }
  bool HasWeapon(WeaponType weaponType) const {
    return std::find(_equippedWeapons.begin(), _equippedWeapons.end(), weaponType) != _equippedWeapons.end();
  }
  // Switches to a carried weapon (or none); ignored for one not carried.
  void SetEquippedWeaponType(WeaponType weaponType, bool /*checkForWeaponAttackCooldown*/) {
    if (weaponType == WeaponType::None || HasWeapon(weaponType)) _currentWeapon = weaponType;
  }
  // The robot's states as its controller keeps them.
  bool IsKicking() const { return _isKicking; }
  virtual bool IsJumping() const { return _isJumping; }
  virtual bool IsSwingingMeleeWeapon(int /*serverFrame*/ = -1) const { return false; }
  bool HasLegDamage() const { return IsDamaged(MechBodyPartType::RightLeg) || IsDamaged(MechBodyPartType::LeftLeg); }
  // Abilities by upgrade kind (the ability kinds come with the abilities code).
  bool CurrentAbilityIs(UpgradeType /*upgradeType*/) const { return false; }
  bool IsUsingAbility(UpgradeType /*upgradeType*/) const { return false; }
  // Pitch of the look, and the torso's turn while riding (the model's turns
  // come with the controller's motion code).
  float GetTotalTilt() const { return 0.0f; }
  float GetTorsoRotationY() const { return 0.0f; }
  // The rider holds a sword or a hammer.
  bool HasMountedMeleeCharacter() const {
    const FirstPersonMover* rider = characterRidingUs.get();
    return rider != nullptr &&
           (rider->_currentWeapon == WeaponType::Sword || rider->_currentWeapon == WeaponType::Hammer);
  }
  // A jump with the velocity given, and a jump onto a point (the jump's
  // animation and the ballistic aim come with the motion code).
  void TriggerJump(const engine::Vector3& jumpVelocity) { SetVelocity(jumpVelocity); }
  virtual void TriggerJumpTargetPoint(const engine::Vector3& /*worldTargetPoint*/, float /*jumpAngleOverride*/) {}

  // The robot's replicated state; null when detached.
  IFirstPersonMoverState* GetState() const;
  CharacterModel* GetCharacterModel() const { return _characterModel.get(); }
  bool HasCharacterModel() const { return static_cast<bool>(_characterModel); }

  // ---- queries the registry, the model and the weapons ask

  bool IsRidingOtherCharacter() const { return static_cast<bool>(_characterWeAreRiding); }
  FirstPersonMover* GetCharacterWeAreRiding() const { return _characterWeAreRiding.get(); }
  bool HasCharacterRiding() const { return static_cast<bool>(characterRidingUs); }
  // Lying after a kick or falling (the falls come with the controller).
  virtual bool HasFallenDown() const { return false; }
  // Being built at a spawn point.
  virtual bool IsBeingConstructed() const;
  virtual bool HasUpgrade(UpgradeType /*upgradeType*/) const { return false; }

  // The first ability of kind T; null before the robot has its ability list
  // or when none is a T.
  template <class T>
  T* GetAbility() const {
    if (!_abilities) return nullptr;
    for (const engine::Ref<Ability>& ability : *_abilities)
      if (T* match = dynamic_cast<T*>(ability.get())) return match;
    return nullptr;
  }
  // The robot's upgrade-collection entry of that type, as T (null when not owned).
  template <class T, class Collection = UpgradeCollection>
  T* GetUpgrade(UpgradeType upgradeType) const {
    const Collection* upgrades = GetComponent<Collection>();
    return upgrades != nullptr ? upgrades->template GetUpgrade<T>(upgradeType) : nullptr;
  }
  Ability* GetCurrentAbility() const { return _currentAbility.get(); }

  // Marks the part kind damaged (its weapon consequences come with the
  // controller); restored saved damage calls it at spawn.
  virtual void SetBodyPartDamaged(MechBodyPartType bodyPartType) { _damagedBodyParts[bodyPartType] = true; }

  // ---- hooks of the model's animation events

  virtual void OnSwordSwingStarted() {}
  virtual void OnSwordCutFinished() {}
  virtual void OnAirCleaveIntroFinished() {}
  virtual void OnDualWieldingSwingStarted() {}
  virtual void OnSecondaryWeaponSwingStarted() {}
  virtual void OnClawCrawlingDragJumpImpulse() {}
  virtual void OnHeavyAttackExtraDash() {}
  // An animation was started on the upper body or the legs (ends an emote there).
  virtual void OnPlayUpperAnimationCalled(const std::string& /*animationName*/) {}
  virtual void OnPlayLegsAnimationCalled(const std::string& /*animationName*/) {}

  // ---- hooks of the kick probes, block areas and weapons

  virtual void OnKickProbeCollidedWith(engine::Collider* /*collider*/, bool /*sendFlyingRelativeProbePos*/,
                                       bool /*disableKickingGarbage*/) {}
  virtual void OnSwordHitSword(FirstPersonMover* /*opponent*/, BlockSwordEvent* /*blockEvent*/,
                               bool /*localIsPlayer1*/) {}
  virtual void ProcessBlockEvent(BlockSwordEvent& /*blockEvent*/, bool /*isPlayer1*/) {}
  virtual void OnWeaponCollidedWithEnvironment() {}
  virtual void OnWeaponCollidedWithSwordBlockArea() {}
  // Its weapon struck armour (the blow's direction given).
  virtual void OnWeaponCollidedWithArmor(const engine::Vector3& /*impactDirection*/) {}
  virtual void OnStruckOpponent(Character* /*opponent*/, int /*attackID*/) {}
  virtual void TrackAttackIDDeflected(int /*attackID*/) {}
  virtual void TrackAttackIDLanded(int /*attackID*/) {}
  virtual bool AlreadyRecentlyHitLastByProjectile(int /*attackID*/) const { return false; }
  virtual void PlayBlockProjectileAnimation() {}
  // Plays the current weapon's impact sound for the attack at the body part.
  virtual void TryPlayImpactSoundForCurrentWeapon(int /*attackID*/, BaseBodyPart* /*soundOrigin*/) {}

  // ---- what the upgrade station and the upgrades ask (the states are kept
  // here; their motion, animation and camera effects come with the controller)

  // An arm, a leg or the shield is damaged.
  bool HasLimbDamage() const {
    for (const MechBodyPartType part :
         {MechBodyPartType::LeftArm, MechBodyPartType::RightArm, MechBodyPartType::LeftLeg, MechBodyPartType::RightLeg,
          MechBodyPartType::Shield})
      if (IsDamaged(part)) return true;
    return false;
  }
  virtual void StartRiding(FirstPersonMover* mount) { _characterWeAreRiding = mount; }
  virtual void StopRiding() { _characterWeAreRiding = nullptr; }
  // The robot rebuilds its loadout from its upgrades on the next frame.
  virtual void SetUpgradesNeedsRefreshing() { _upgradesNeedRefreshing = true; }
  bool UpgradesNeedRefreshing() const { return _upgradesNeedRefreshing; }
  virtual void RefreshSizeUpgrades() {}
  virtual void PauseRotationSmoothing() { _isRotationSmoothingPaused = true; }
  virtual void ResumeRotationSmoothing() { _isRotationSmoothingPaused = false; }
  bool IsRotationSmoothingPaused() const { return _isRotationSmoothingPaused; }
  virtual void SetJetpackEngaged(bool engaged) { _isJetpackEngaged = engaged; }
  virtual bool IsJetpackEngaged() const { return _isJetpackEngaged; }
  virtual void SetPlayerStartedAttack(bool started) { _playerStartedAttack = started; }
  virtual bool IsArrowNocked() const { return false; }
  virtual void CancelArrowDrawn() {}
  // The grabbed animations, immune to damage; the stop reverses it.
  virtual void PlayGrabbedForUpgradeAnimation() {
    _isPlayingGrabbedForUpgradeAnimation = true;
    MakeImmuneToDamage();
  }
  virtual void StopGrabbedForUpgradeAnimation() {
    _isPlayingGrabbedForUpgradeAnimation = false;
    MakeNotImmuneToDamage();
  }
  bool IsPlayingGrabbedForUpgradeAnimation() const { return _isPlayingGrabbedForUpgradeAnimation; }
  void SetMovementSimulationDisabled(bool disabled) override { _isMovementSimulationDisabled = disabled; }
  bool IsMovementSimulationDisabled() const { return _isMovementSimulationDisabled; }
  // Plays "SpinKickForward" and knocks the robot back a short way.
  virtual void RollbackAsIfKicked() {}
  virtual void PlayCameraAnimation(const std::string& /*stateName*/) {}
  void PlayGrabbedForUpgradeCameraAnimation() { PlayCameraAnimation("GrabbedForUpgrade"); }
  virtual void RestoreCameraAnimation() {}

  // ---- what weapons and abilities ask of the controller (its motion and
  // combat fill these in; until then they answer from the fields below or do
  // nothing)

  bool HasBowEquiped() const { return _currentWeapon == WeaponType::Bow; }
  virtual bool IsSwingingMeleeWeaponHorizontally() const { return false; }
  // The robot slides along the horizontal part of the velocity until the
  // distance is used up.
  virtual void KnockBackCharacter(const engine::Vector3& /*velocity*/, float /*distance*/) {}
  // Where blasts and arrows aim at the robot's chest (its model's chest
  // point once the model is built).
  virtual engine::Vector3 GetCenterOfChestPosition() const { return transform()->position(); }
  // The bow and the grenade throw.
  virtual void CreateArrowAndDrawBow(int /*arrowID*/) {}
  virtual bool IsAimingBow() const { return false; }
  virtual void ProcessFireArrowEvent(const FireArrowEvent& /*fireArrowEvent*/) {}
  virtual bool IsAimingGrenade() const { return false; }
  virtual float GetTorsoRotationX() const { return 0.0f; }
  // The throw: along (4 x forward + up) at 30 - 25 x min(torso tilt / 30, 1),
  // or 80 when the tilt is below -60 degrees.
  engine::Vector3 GetGrenadeLaunchVelocity() const {
    const float tilt = GetTorsoRotationX() / 30.0f;
    const engine::Vector3 direction = (transform()->forward() * 4.0f + transform()->up()).normalized();
    const float speed = tilt < -2.0f ? 80.0f : 30.0f - 25.0f * (tilt < 1.0f ? tilt : 1.0f);
    return direction * speed;
  }

  virtual bool IsOnGround() const { return _isOnGround; }
  // Turning speed of the aim, and the vertical aim an ability steers to (0: none).
  float CursorRotationSpeedHorizontal = 120.0f;
  void SetVerticalAngleTarget(float target) { _cameraVerticalAngleTarget = target; }
  void ClearVerticalAngleTarget() { _cameraVerticalAngleTarget = 0.0f; }
  float GetVerticalAngleTarget() const { return _cameraVerticalAngleTarget; }
  // The camera holder's pitch.
  float GetVerticalCameraTilt() const {
    const engine::Transform* holder = GetCameraHolder();
    return holder != nullptr ? holder->localEulerAngles().x : 0.0f;
  }
  // Presentation the controller plays: a remote copy's torso tilt applied again, weapons hidden while an ability runs,
  // the upper body and legs back to idle.
  virtual void ForceTorsoTiltXRefresh() {}
  virtual void TemporarilyHideWeaponModels() {}
  virtual void ShowTemporarilyHiddenWeaponModels() {}
  virtual void CrossfadeUpperAnimationToIdle() {}
  virtual void RestoreLowerAnimationToIdle() {}
  // TriggerJumpTargetPoint (above): a non-positive angle means BigTargetJumpAngle.
  float BigTargetJumpAngle = 45.0f;

  void Attached() override;

 protected:
  // Online: one more try, 1 s on, to build a player robot that found no spawn point.
  engine::Routine trySpawningPlayerWhoCouldNotFindSpawnPoint();
  // Client: the replicated ability use changed; the abilities follow it at the end of the frame.
  void onIsUsingCurrentAbilityChanged();
  engine::Routine waitAndUpdateUsingAbility();

  WeaponType _currentWeapon = WeaponType::None;
  std::vector<WeaponType> _equippedWeapons;
  bool _isKicking = false;
  bool _isJumping = false;
  std::optional<std::vector<engine::Ref<Ability>>> _abilities;
  engine::Ref<Ability> _currentAbility;
  engine::Ref<CharacterModel> _characterModel;
  engine::Ref<FirstPersonMover> _characterWeAreRiding;
  bool _upgradesNeedRefreshing = false;
  bool _isRotationSmoothingPaused = false;
  bool _isJetpackEngaged = false;
  bool _playerStartedAttack = false;
  bool _isPlayingGrabbedForUpgradeAnimation = false;
  bool _isMovementSimulationDisabled = false;
  float _cameraVerticalAngleTarget = 0.0f;
  bool _isOnGround = true;
};
