#pragma once
// The small placeable behaviours that give levels their mechanics: an elevator
// that carries the player's team once everyone is aboard, a block that
// shatters when a melee weapon hits it, an override of the gravity loose parts
// fall with, and a switch for a hazard's hit area. (Patrol way points and the
// playtest spawn point have headers of their own.)

#include <string>
#include <vector>

#include "arena/MovingPlatform.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"
#include "net/schema/events/GlobalEventListener.h"
#include "voxels/bodyparts/DamageSourceType.h"

class Character;
class MeleeImpactArea;
class MindSpaceBodyPart;

class LevelEditorElevator : public MovingPlatform {
 public:
  bool StartWithDoorsClosed = false;
  bool EndWithDoorsClosed = true;
  bool GoToEndIfStartSectionDisabled = false;
  std::string OpenDoorsTrigger;
  // Set on the template: how much the cabin's box grows when testing who is
  // inside, for leaving and for the doors.
  float BoundsCheckExpansion = 0.0f;
  float BoundsCheckExpansionLeave = 0.0f;

  void OpenDoors();
  void CloseDoors();
  bool AreDoorsOpen() const { return _areDoorsOpen; }
  float DoorTimer() const { return _timeToCheckIfWeCanCloseTheDoors; }

  void ActivateFromTrigger(const std::string& zoneID) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorElevator)

 protected:
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void onMovingStarted() override;
  void onArrivedAtEndPos() override;

 private:
  bool isInside(const Character& character, float expansion) const;
  void refreshAnimator();
  engine::Routine dispatchWhenFullyOpen();

  bool _areDoorsOpen = false;
  float _timeToCheckIfWeCanCloseTheDoors = -1.0f;
};

class LevelEditorDestructibleBlock : public GlobalEventListener,
                                     public IHasLevelEditorFields,
                                     public ICustomHideFields {
 public:
  float ExplosionForce = 1.0f;
  // Set on the template.
  std::vector<engine::Ref<MindSpaceBodyPart>> BodyParts;
  engine::Ref<engine::GameObject> ColliderCube;

  void DestroyBlockAndBounceWeapon(Character* attacker, const engine::Vector3& attackDirection);
  bool IsDestroyed() const { return _isBodyPartDestroyed; }
  bool ShouldHideField(const std::string& fieldName) override {
    return fieldName == "ExplosionForce" && BodyParts.size() == 1;
  }
  // The block of this unique index in the scene, if any.
  static LevelEditorDestructibleBlock* FindWithUniqueIndex(int uniqueIndex);
  // The server's word that a block was destroyed; anything else is dropped.
  void OnEvent(DestructibleBlockDestroyedEvent& evnt) override;

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorDestructibleBlock)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onBodyPartDamaged(int attackID, engine::Vector3 attackDirection, Character* damagingCharacter,
                         DamageSourceType damageSourceType);
  bool _isBodyPartDestroyed = false;
  bool _subscribed = false;
};

class SetGarbageGravity : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float GarbageGravityX = 0.0f;
  float GarbageGravityY = -1.0f;
  float GarbageGravityZ = 0.0f;
  bool OverrideGravity = false;
  VORNAK_LEVEL_EDITOR_FIELDS(SetGarbageGravity)

 protected:
  void OnEnable() override { _needsUpdate = true; }
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void onAnimatedValueChanged(const std::string&) { _needsUpdate = true; }
  static void restore();
  bool _needsUpdate = false;
};

class MeleeImpactAreaReference : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool DisableDamage = false;
  // Set on the template.
  engine::Ref<MeleeImpactArea> ImpactArea;
  // The enabled references.
  static std::vector<MeleeImpactAreaReference*>& meleeImpactAreaReferences();
  VORNAK_LEVEL_EDITOR_FIELDS(MeleeImpactAreaReference)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};
