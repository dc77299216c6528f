#pragma once
// The animated voxel body at the root of a humanoid robot's visible model. It
// holds what the rest of the game reaches into the body for (the upper-body
// and legs animators, named bones and spawn points, weapon models, kick and
// foot-shatter probes), plays animations on request and tells its robot which
// one started, recolours the pattern voxels, hides the body while it is being
// built, prepares it for death and passes the animation events of its two
// halves on to the robot. It owns none of the robot's rules.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/melee/WeaponType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class AnimatorController;
class Light;
}  // namespace engine
class ArmorPiece;
class Character;
class ConstructionProps;
class FirstPersonMover;
class FourLeggedBalancer;
class HammerImpactMeleeArea;
class JetpackVFX;
class KickTriggerProbe;
class MechBodyPart;
class WeaponModel;

class CharacterModel : public engine::Behaviour {
 public:
  using Controller = std::shared_ptr<const engine::AnimatorController>;

  // ---- set on the model template

  engine::Ref<engine::Animator> UpperAnimator;
  engine::Ref<engine::Animator> LegsAnimator;
  engine::Ref<engine::Transform> HipsTransform;
  engine::Ref<engine::Transform> TorsoTransform;
  engine::Ref<engine::Transform> SpineTransform;
  // The central part, centre of explosions.
  engine::Ref<MechBodyPart> TorsoBodyPart;
  // Root of the legs model (its legs relay, and a balancer on four legs).
  engine::Ref<engine::Transform> LegsTransform;
  // Pushes loose objects; its collider is on for player-team robots while not riding.
  engine::Ref<engine::GameObject> FloorCollider;
  engine::Ref<engine::Transform> LowerLegRight;
  engine::Ref<engine::Transform> LowerLegLeft;
  // Flame breath, armour giving, shot-down arrows; the eye point for aiming.
  engine::Ref<engine::Transform> MouthSpawnPoint;
  engine::Ref<engine::Transform> ChestSpawnPoint;
  engine::Ref<engine::Transform> BombSpawnPoint;
  engine::Ref<engine::Transform> SummonAllySpawnPoint;
  engine::Ref<engine::Transform> RiderContainer;
  engine::Ref<engine::Transform> HeadTopAttachPoint;
  // The voxel colour of the pattern that the favourite colour replaces.
  engine::Color PatternColor{0.157f, 0.431f, 0.863f, 1.0f};
  // Replaced too unless (0, 0, 0, 0).
  engine::Color SecondPatternColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color DefaultPatternOverrideColor{0.157f, 0.431f, 0.863f, 1.0f};
  std::vector<engine::Color> MultiplayerColorsToOverride;
  bool MultiplayerColorPreservesLuminocity = false;
  engine::Ref<engine::Transform> CenterOfChestOverride;
  engine::Ref<engine::Light> SummonSpawnLight;
  engine::Ref<engine::Transform> ShockwaveSpawnPoint;
  int HeadLethalDamageOffsetFromNeck = 3;
  bool UsesMindSpaceBodyParts = false;
  std::vector<engine::Ref<WeaponModel>> WeaponModels;
  engine::Ref<engine::Transform> ArrowHolder;
  engine::Ref<::JetpackVFX> JetpackVFX;
  std::vector<engine::Ref<engine::GameObject>> DeactivateOnDeath;
  std::vector<engine::Ref<engine::GameObject>> DeactivateOnFlameBreath;
  engine::Ref<::ConstructionProps> ConstructionProps;

  // ---- binding and general

  void SetOwner(FirstPersonMover* owner);
  FirstPersonMover* GetOwner() const { return _owner.get(); }
  void SetObjectPusherActive(bool active);
  void AddCharacterImmuneToWeapons(Character* character);
  void RemoveCharacterImmuneToWeapons(Character* character);
  engine::Vector3 GetCenterOfChestPosition() const;
  void DestroyConstructionProps();
  std::vector<engine::Ref<ArmorPiece>> GetArmorTemplatesUsed() const;
  engine::Color GetFavouriteColor() const {
    return _hasSetPatternOverride ? _patternColorOverride : DefaultPatternOverrideColor;
  }

  // ---- animation playback (layer 0; a missing animator does nothing, but
  // the owner hears of every play)

  void PlayUpper(const std::string& name, float normalizedTime = 0.0f);
  void PlayLegs(const std::string& name, float normalizedTime = 0.0f);
  void CrossFadeUpper(const std::string& name, float fadeDurationSeconds);
  void CrossFadeLegs(const std::string& name, float fadeDurationSeconds);
  // Starts the state `secondsToSkip` in, by its cached clip length.
  void PlayUpperWithTimeSkipped(const std::string& name, float secondsToSkip, bool logErrorForMissingTimeInfo);
  void PlayLegsWithTimeSkipped(const std::string& name, float secondsToSkip, bool logErrorForMissingTimeInfo);
  // Poses the frame `timeSinceAnimationStart` into the clip, frozen; past the
  // end the half goes back to its idle.
  void RenderUpperAnimationFrame(const std::string& name, float timeSinceAnimationStart);
  void RenderLowerAnimationFrame(const std::string& name, float timeSinceAnimationStart);
  void SetUpperBool(std::string_view name, bool value);
  void SetUpperFloat(std::string_view name, float value);
  void SetLegsBool(std::string_view name, bool value);
  void SetLegsFloat(std::string_view name, float value);
  bool GetLegsBool(std::string_view name) const;
  void SetIsHeavyStrike(bool isHeavy) { SetUpperBool("IsHeavyAttack", isHeavy); }
  // Moves "AttackDirection" towards the value, damped over 0.1 s.
  void SetAttackDirection(float value);
  void SetUpperAnimator(const Controller& controller);
  void SetUpperAnimatorSettingDisabled(bool disabled) { _upperAnimatorSettingDisabled = disabled; }
  const engine::AnimatorController* GetUpperAnimationController() const;
  const engine::AnimatorController* GetLowerAnimationController() const;
  void PauseLower();
  void ResumeLower();
  void SetManualUpperAnimationEnabled(bool enabled);
  void SetManualLegsAnimationEnabled(bool enabled);
  bool IsManualUpperAnimationEnabled() const { return _isManualUpperAnimationEnabled; }
  bool IsManualLegsAnimationEnabled() const { return _isManualLegsAnimationEnabled; }
  void SetChildRotationFromAnimation(bool isUpperBody, const std::string& childName,
                                     const engine::Quaternion& rotation);
  bool HasChildBodyPart(const std::string& childName);
  engine::Quaternion GetChildRotationForBodypart(const std::string& childName) const;

  // ---- weapon models

  WeaponModel* GetWeaponModel(WeaponType weaponType) const;
  std::vector<WeaponModel*> ShowAllWeaponModelsForType(WeaponType weaponType);
  void SetAllWeaponModelsInactive();
  void DropAllWeaponModels();
  void DropSword();
  bool IsWeaponModelVisibleAndNotDropped(WeaponType weaponType) const;

  // ---- kick probes

  virtual void CreateKickProbes(float kickProbeScale);
  void SetRightLegKickProbeEnabled(bool enabled);
  void SetLeftLegKickProbeEnabled(bool enabled);
  void SetShieldKickProbeEnabled(bool enabled);
  // The states last given to the three setters.
  bool IsKickProbeActive() const {
    return _isLeftKickProbeActive || _isRightKickProbeActive || _isShieldKickProbeActive;
  }
  virtual void DisableAllKickProbes();
  virtual engine::Vector3 GetActiveKickProbePosition() const;
  KickTriggerProbe* GetRightKickProbe() const { return _kickProbeRight.get(); }
  KickTriggerProbe* GetLeftKickProbe() const { return _kickProbeLeft.get(); }
  KickTriggerProbe* GetShieldKickProbe() const { return _kickProbeShield.get(); }

  // The hammer impact areas under both lower legs (made from the enemy
  // factory's shatter-probe template on first use), switched on and off.
  void EnableFeetShatterProbes();
  void DisableFeetShatterProbes();
  const std::vector<engine::Ref<HammerImpactMeleeArea>>* GetFeetShatterProbes() const {
    return _feetShatterProbes ? &*_feetShatterProbes : nullptr;
  }

  // ---- colour

  void OverridePatternColor(const engine::Color& newColor, bool forceMultiplayerHSBReplacement);

  // ---- visibility and death

  void HideAllBodyPartsandArmor();
  void OnAttemptedToAddArmorPieces();
  void ShowAllHiddenBodyPartsAndArmor();
  bool IsModelTemporarilyHidden() const { return _temporarilyHiddenObjects.has_value(); }
  void SetFlameBreathDeactivationObjectsVisible(bool visible);
  void DisableItemsOnDeath();
  void MakeAllCollidersNonTriggers();
  virtual void OnCharacterDied() { _isCharacterDead = true; }

  // ---- legs

  void ReplaceLegs(const engine::Template& legsTemplate);
  bool HasFleetOverseerLegs() const { return _hasFleetOverseerLegs; }

  // ---- effects

  void AddHandJets();
  void RemoveHandJets();

  // ---- animation-event hooks (from the upper-body and legs relays)

  void OnSwordSwingStarted();
  void OnSwordCutFinished();
  void OnAirCleaveIntroFinished();
  void OnDualWieldingSwingStarted();
  void OnSecondaryWeaponSwingStarted();
  void OnClawCrawlingDragJumpImpulse();
  void OnHeavyAttackExtraDash();
  void OnFootAboutToBeDown(bool isRightFoot);
  void OnFootDown(bool isRightFoot);

 protected:
  // A fresh copy of the template under `parent`, inactive, bound to the owner
  // and scaled.
  KickTriggerProbe* createKickProbe(const engine::Template& probeTemplate, engine::Transform* parent,
                                    float kickProbeScale);

  engine::Ref<FirstPersonMover> _owner;
  engine::Ref<KickTriggerProbe> _kickProbeRight;
  engine::Ref<KickTriggerProbe> _kickProbeLeft;
  engine::Ref<KickTriggerProbe> _kickProbeShield;
  std::optional<std::vector<engine::Ref<HammerImpactMeleeArea>>> _feetShatterProbes;
  bool _upperAnimatorSettingDisabled = false;
  engine::Color _patternColorOverride;
  bool _hasSetPatternOverride = false;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> _temporarilyHiddenObjects;
  bool _isLeftKickProbeActive = false;
  bool _isRightKickProbeActive = false;
  bool _isShieldKickProbeActive = false;
  bool _hasFleetOverseerLegs = false;
  bool _isManualUpperAnimationEnabled = false;
  bool _isManualLegsAnimationEnabled = false;
  std::optional<std::unordered_map<std::string, engine::Ref<engine::Transform>>> _bodypartAnimationTransforms;
  engine::Ref<FourLeggedBalancer> _legBalancer;
  bool _isCharacterDead = false;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> _handJetTransforms;
  float _targetedAttackDirection = 0.0f;
  engine::RoutineHandle _attackDirectionTweenRoutine;

 private:
  void notifyOwnerOfPlayUpper(const std::string& name) const;
  void notifyOwnerOfPlayLegs(const std::string& name) const;
  void playWithTimeSkipped(engine::Animator* animator, const std::string& name, float secondsToSkip,
                           bool logErrorForMissingTimeInfo, bool isUpper);
  void renderFrame(engine::Animator* animator, const std::string& name, float time, bool isUpper);
  template <class T>
  void hideAll();
  // The bone cached under the name (searched below `searchRoot` on a miss).
  engine::Transform* cachedBone(const std::string& name, engine::Transform* searchRoot);
  engine::Routine AttackDirectionTweenRoutine(float value);
};
