#pragma once
// Makes the robot of a placed object animatable: sits beside an enemy
// spawner or a player animator (the object's character reference). Its text
// values are the robot's upper-body and legs animations at the current frame
// (keyframed as robot-animation tracks), its switches are animatable (manual
// posing of each half, forced weapon damage, no weapon), and its methods are
// what method keyframes call on the robot.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"

class Character;
class FirstPersonMover;
class ICharacterReference;
class ObjectPlacedInLevel;

class PlayAnimationOnCharacter : public engine::Behaviour,
                                 public IDropdownOptions,
                                 public ICustomHideFields,
                                 public IHasLevelEditorFields {
 public:
  std::string UpperBodyAnimation;
  std::string LegsAnimation;
  bool ManualUpperAnimationOn = false;
  bool ManualLegsAnimationOn = false;
  bool ForceWeaponDamageOn = false;
  bool UnequipWeapons = false;

  VORNAK_LEVEL_EDITOR_FIELDS(PlayAnimationOnCharacter)

  // ---- called by method keyframes (never while the editor runs)
  void ReturnToIdle();
  void SetIsMoving();
  void UnsetIsMoving();
  void SetIsJumping();
  void UnsetIsJumping();
  void SetIsFalling();
  void UnsetIsFalling();
  void SetJetpackEnabled();
  void SetJetpackDisabled();
  void ActivateAI();
  void DisableAI();
  void UnequipWeapon();
  void TryEquipWeapon();
  void EquipSword();
  void EquipBow();
  void EquipHammer();
  void EquipSpear();
  void Explode();
  void ExplodeAllBodyParts();
  void EyeColorBlue();
  void EyeColorRed();
  void EyeColorRedNoFlash();
  void AddHandJets();
  void RemoveHandJets();
  void ApplyArmor();

  // ---- inspector buttons (while an animation is selected): key the pose
  void AddUpperBodyKeyframes();
  void AddLowerBodyKeyframes();

  // ---- playback
  void PlayUpperAnimation(const std::string& name);
  void PlayLegsAnimation(const std::string& name);
  void RenderUpperAnimationFrame(const std::string& name, float seconds);
  void RenderLowerAnimationFrame(const std::string& name, float seconds);
  void SetToIdleAnimationLevelEditorPreview();
  void SetChildRotationFromAnimation(bool isUpperBody, const std::string& childName,
                                     const engine::Quaternion& rotation);

  // The robot of the character reference, or none.
  FirstPersonMover* GetRobot() const;
  // Applies the switches to the robot (every frame, and once more when a
  // player animator lets the robot go).
  void ApplySwitches();

  DropdownOptionList GetDropdownOptions(const std::string& fieldName) override;
  bool ShouldShowDropdownOptions(const std::string& fieldName) override;
  bool HasDropDownForValue(const std::string&) override { return true; }
  bool ShouldHideField(const std::string& fieldName) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool canPlayAnimations() const;
  FirstPersonMover* aliveAttachedRobot() const;
  void addPoseKeyframes(bool upperBody);
  void onValueChanged(const std::string& fieldName);
  void onFrameShown();
  void onAboutToReleasePlayer(Character* robot);

  ICharacterReference* _characterReference = nullptr;
  bool _hasAddedEventListeners = false;
  bool _isUpdatingValuesFromPlayback = false;
  bool _weaponDamageLastForced = false;
  bool _weaponUnequippedByUs = false;
};
