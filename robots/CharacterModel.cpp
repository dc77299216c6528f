/*
 * Drives a robot's visible body: separate animators for the upper body and the legs, plus weapon
 * models, kick probes, colours, hiding and effects. SetOwner has to run first, because weapons,
 * probes and callbacks all use the owner it stores. Playback methods start a clip and then tell
 * the owner, and the animation-event hooks report to the same owner. In manual mode an animator is
 * switched off and bone rotations are written through a cache of bones by name. Optional lists
 * double as state: while one exists, parts are hidden or hand jets are on.
 */
#include "robots/CharacterModel.h"

#include <cmath>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/FourLeggedBalancer.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/HammerImpactMeleeArea.h"
#include "combat/melee/WeaponManager.h"
#include "combat/melee/WeaponModel.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/TransformUtils.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "flow/GameModeManager.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/FirstPersonMover.h"
#include "robots/KickTriggerProbe.h"
#include "robots/MechLegsAnimator.h"
#include "story/cutscenes/ConstructionProps.h"
#include "story/cutscenes/CutSceneManager.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/ArmorOverride.h"
#include "voxels/bodyparts/ArmorPiece.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"
#include "voxels/bodyparts/OverrideBodyPartMaterials.h"
#include "voxels/bodyparts/ReplaceVoxelColor.h"

using engine::Animator;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

// Gives -1 when there is no animation manager. Callers treat any length that isn't above zero as
// unknown.
float Duration(const Animator& animator, std::string_view name) {
  const CharacterAnimationManager* animations = CharacterAnimationManager::Instance();
  return animations != nullptr ? animations->GetAnimationDuration(animator.runtimeAnimatorController(), name) : -1.0f;
}

bool IsCombatController(const engine::AnimatorController* controller) {
  const WeaponManager* weapons = WeaponManager::Instance();
  return weapons != nullptr && weapons->IsCombatAnimationController(controller);
}

// Colours closer than this in every channel count as one.
bool IsClear(const Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 9.9999994e-11f; }

}  // namespace

// ---- binding and general

void CharacterModel::SetOwner(FirstPersonMover* owner) {
  _owner = owner;
  if (Transform* legs = LegsTransform.get()) {
    // Legs with a balancer set the fleet overseer flag and legs without one clear it. With no legs
    // bound, both fields keep their values.
    _legBalancer = legs->gameObject()->GetComponent<FourLeggedBalancer>();
    _hasFleetOverseerLegs = static_cast<bool>(_legBalancer);
  }
  for (const Ref<WeaponModel>& weapon : WeaponModels)
    if (weapon) weapon->SetOwner(owner);
  if (engine::Light* light = SummonSpawnLight.get()) light->SetEnabled(false);
  // Starts an empty bone cache, which also forgets names that were looked up earlier and not
  // found.
  _bodypartAnimationTransforms.emplace();
  // Idle cycles of robots side by side run out of step.
  if (Animator* upper = UpperAnimator.get()) upper->SetFloat("CycleOffset", engine::Random::Range(0.0f, 1.0f));
}

void CharacterModel::SetObjectPusherActive(bool active) {
  // Only the collider is switched; the object that carries it stays active.
  if (GameObject* pusher = FloorCollider.get())
    if (engine::Collider* collider = pusher->GetComponent<engine::Collider>()) collider->SetEnabled(active);
}

void CharacterModel::AddCharacterImmuneToWeapons(Character* character) {
  for (const Ref<WeaponModel>& weapon : WeaponModels)
    if (weapon) weapon->AddImmuneCharacter(character);
}

void CharacterModel::RemoveCharacterImmuneToWeapons(Character* character) {
  for (const Ref<WeaponModel>& weapon : WeaponModels)
    if (weapon) weapon->RemoveImmuneCharacter(character);
}

Vector3 CharacterModel::GetCenterOfChestPosition() const {
  // Takes the first transform that is set: the override, the torso, the spine, and finally the
  // model's own. The result lies 0.2 above it, so a torso at height 1.5 gives 1.7.
  const Transform* chest = CenterOfChestOverride ? CenterOfChestOverride.get()
                           : TorsoTransform      ? TorsoTransform.get()
                           : SpineTransform      ? SpineTransform.get()
                                                 : transform();
  return chest->position() + Vector3(0.0f, 0.2f, 0.0f);
}

void CharacterModel::DestroyConstructionProps() {
  // The leading :: names the type, because the member of the same name hides it inside the class.
  if (::ConstructionProps* props = ConstructionProps.get()) engine::Destroy(props->gameObject());
}

std::vector<Ref<ArmorPiece>> CharacterModel::GetArmorTemplatesUsed() const {
  // An override component decides alone, even when its list is empty. The shared templates are
  // used only without one.
  if (const ArmorOverride* armorOverride = GetComponent<ArmorOverride>()) return armorOverride->ArmorPieces;
  if (const ArmorManager* armor = ArmorManager::Instance()) return armor->ArmorTemplates;
  return {};
}

// ---- playback

void CharacterModel::notifyOwnerOfPlayUpper(const std::string& name) const {
  // A dead or detached owner is not told, so clips played on a wreck have no effect on its owner.
  if (FirstPersonMover* owner = _owner.get(); owner != nullptr && owner->IsAttachedAndAlive())
    owner->OnPlayUpperAnimationCalled(name);
}

void CharacterModel::notifyOwnerOfPlayLegs(const std::string& name) const {
  if (FirstPersonMover* owner = _owner.get(); owner != nullptr && owner->IsAttachedAndAlive())
    owner->OnPlayLegsAnimationCalled(name);
}

void CharacterModel::PlayUpper(const std::string& name, float normalizedTime) {
  if (Animator* animator = UpperAnimator.get()) {
    animator->Play(name, 0, normalizedTime);
    // Sets the speed back to 1, because renderFrame leaves the animator stopped at 0 and the new
    // clip would otherwise stand still.
    animator->SetSpeed(1.0f);
  }
  // Sent even when there is no animator, so the owner's logic doesn't depend on the model being
  // able to show the clip.
  notifyOwnerOfPlayUpper(name);
}

void CharacterModel::PlayLegs(const std::string& name, float normalizedTime) {
  if (Animator* animator = LegsAnimator.get()) {
    animator->Play(name, 0, normalizedTime);
    animator->SetSpeed(1.0f);
  }
  notifyOwnerOfPlayLegs(name);
}

void CharacterModel::CrossFadeUpper(const std::string& name, float fadeDurationSeconds) {
  if (Animator* animator = UpperAnimator.get()) {
    // The fade is given in seconds, not as a share of the clip's length, so it takes equally long
    // for short and long clips.
    animator->CrossFadeInFixedTime(name, fadeDurationSeconds, 0);
    animator->SetSpeed(1.0f);
  }
  notifyOwnerOfPlayUpper(name);
}

void CharacterModel::CrossFadeLegs(const std::string& name, float fadeDurationSeconds) {
  if (Animator* animator = LegsAnimator.get()) {
    animator->CrossFadeInFixedTime(name, fadeDurationSeconds, 0);
    animator->SetSpeed(1.0f);
  }
  notifyOwnerOfPlayLegs(name);
}

void CharacterModel::playWithTimeSkipped(Animator* animator, const std::string& name, float secondsToSkip,
                                         bool logErrorForMissingTimeInfo, bool isUpper) {
  // With no animator nothing is played and, unlike in PlayUpper and PlayLegs, the owner isn't told
  // either.
  if (animator == nullptr) return;
  const float duration = Duration(*animator, name);
  float normalizedTime = 0.0f;
  if (duration <= 0.0f) {
    // A warning, not an error: an error log pauses the game, and the clip
    // still plays from its start.
    if (logErrorForMissingTimeInfo && IsCombatController(animator->runtimeAnimatorController()))
      engine::Debug::LogWarning("{}{}",
                                isUpper ? "PlayUpperWithTimeSkipped, no duration known for "
                                        : "PlayLegsWithTimeSkipped, no duration known for ",
                                name);
  } else {
    // Play wants a fraction of the clip, not seconds: skipping 0.5 seconds of a 2 second clip
    // starts it at 0.25.
    normalizedTime = secondsToSkip / duration;
  }
  animator->Play(name, 0, normalizedTime);
  animator->SetSpeed(1.0f);
  if (isUpper)
    notifyOwnerOfPlayUpper(name);
  else
    notifyOwnerOfPlayLegs(name);
}

void CharacterModel::PlayUpperWithTimeSkipped(const std::string& name, float secondsToSkip,
                                              bool logErrorForMissingTimeInfo) {
  playWithTimeSkipped(UpperAnimator.get(), name, secondsToSkip, logErrorForMissingTimeInfo, true);
}

void CharacterModel::PlayLegsWithTimeSkipped(const std::string& name, float secondsToSkip,
                                             bool logErrorForMissingTimeInfo) {
  playWithTimeSkipped(LegsAnimator.get(), name, secondsToSkip, logErrorForMissingTimeInfo, false);
}

void CharacterModel::renderFrame(Animator* animator, const std::string& name, float time, bool isUpper) {
  if (animator == nullptr) return;
  const float duration = Duration(*animator, name);
  // Written as a negated test so that NaN is refused as well. With an unknown length the current
  // pose is simply left alone.
  if (!(duration > 0.0f)) return;
  // Past the end of the clip the body returns to its idle clip at normal speed. For a 2 second
  // clip, time 2.5 gives 1.25 and goes idle, while exactly 2 still shows the last frame.
  if (time / duration > 1.0f) {
    if (isUpper)
      PlayUpper("Idle_Sword", 0.0f);
    else
      PlayLegs("Idle", 0.0f);
    return;
  }
  playWithTimeSkipped(animator, name, time, false, isUpper);
  // Has to come after the play call, which sets the speed to 1. At 0 the animator holds this frame
  // until the next call picks another.
  animator->SetSpeed(0.0f);
}

void CharacterModel::RenderUpperAnimationFrame(const std::string& name, float timeSinceAnimationStart) {
  renderFrame(UpperAnimator.get(), name, timeSinceAnimationStart, true);
}

void CharacterModel::RenderLowerAnimationFrame(const std::string& name, float timeSinceAnimationStart) {
  renderFrame(LegsAnimator.get(), name, timeSinceAnimationStart, false);
}

void CharacterModel::SetUpperBool(std::string_view name, bool value) {
  if (Animator* animator = UpperAnimator.get()) animator->SetBool(name, value);
}

void CharacterModel::SetUpperFloat(std::string_view name, float value) {
  if (Animator* animator = UpperAnimator.get()) animator->SetFloat(name, value);
}

void CharacterModel::SetLegsBool(std::string_view name, bool value) {
  if (Animator* animator = LegsAnimator.get()) animator->SetBool(name, value);
}

void CharacterModel::SetLegsFloat(std::string_view name, float value) {
  if (Animator* animator = LegsAnimator.get()) animator->SetFloat(name, value);
}

bool CharacterModel::GetLegsBool(std::string_view name) const {
  const Animator* animator = LegsAnimator.get();
  return animator != nullptr && animator->GetBool(name);
}

void CharacterModel::SetAttackDirection(float value) {
  if (!UpperAnimator) return;
  // A running tween reads the target anew each frame, so changing it is enough. Starting a second
  // routine would have two of them writing the same parameter.
  if (_attackDirectionTweenRoutine) {
    _targetedAttackDirection = value;
    return;
  }
  // A value equal to the last target starts nothing.
  if (value != _targetedAttackDirection)
    _attackDirectionTweenRoutine = StartRoutine(AttackDirectionTweenRoutine(value));
}

engine::Routine CharacterModel::AttackDirectionTweenRoutine(float value) {
  _targetedAttackDirection = value;
  while (true) {
    Animator* animator = UpperAnimator.get();
    if (animator == nullptr) break;
    // The damped form of SetFloat moves only part of the way in one call, so it has to be repeated
    // every frame to reach the target. The loop goes on after arrival and ends only when the
    // animator is gone.
    animator->SetFloat("AttackDirection", _targetedAttackDirection, 0.1f, engine::Time::deltaTime());
    co_await engine::Wait::EndOfFrame();
  }
  // Clearing the handle lets SetAttackDirection start a new tween if an animator is bound again.
  _attackDirectionTweenRoutine = {};
}

void CharacterModel::SetUpperAnimator(const Controller& controller) {
  Animator* animator = UpperAnimator.get();
  if (animator == nullptr || _upperAnimatorSettingDisabled) return;
  // Setting the controller that is already in place does nothing, so callers may repeat the call
  // freely.
  if (animator->runtimeAnimatorController() == controller.get()) return;
  animator->SetRuntimeAnimatorController(controller);
  // Stores the clip lengths that the time-skipping and frame-rendering methods need for this
  // controller.
  if (CharacterAnimationManager* animations = CharacterAnimationManager::Instance())
    animations->CacheAnimationDurations(controller);
}

const engine::AnimatorController* CharacterModel::GetUpperAnimationController() const {
  const Animator* animator = UpperAnimator.get();
  return animator != nullptr ? animator->runtimeAnimatorController() : nullptr;
}

const engine::AnimatorController* CharacterModel::GetLowerAnimationController() const {
  const Animator* animator = LegsAnimator.get();
  return animator != nullptr ? animator->runtimeAnimatorController() : nullptr;
}

void CharacterModel::PauseLower() {
  if (Animator* animator = LegsAnimator.get()) animator->SetEnabled(false);
}

void CharacterModel::ResumeLower() {
  if (Animator* animator = LegsAnimator.get()) animator->SetEnabled(true);
}

void CharacterModel::SetManualUpperAnimationEnabled(bool enabled) {
  Animator* animator = UpperAnimator.get();
  if (enabled == _isManualUpperAnimationEnabled || animator == nullptr) return;
  _isManualUpperAnimationEnabled = enabled;
  // The animator must be off in manual mode, or it would write its own pose over the rotations set
  // by SetChildRotationFromAnimation.
  animator->SetEnabled(!enabled);
}

void CharacterModel::SetManualLegsAnimationEnabled(bool enabled) {
  Animator* animator = LegsAnimator.get();
  if (enabled == _isManualLegsAnimationEnabled || animator == nullptr) return;
  _isManualLegsAnimationEnabled = enabled;
  animator->SetEnabled(!enabled);
  // Balancing legs also move bones, so they are switched along with the animator. Once the
  // character is dead the balancer is left alone, so leaving manual mode doesn't wake the legs of
  // a wreck.
  if (FourLeggedBalancer* balancer = _legBalancer.get(); balancer != nullptr && !_isCharacterDead)
    balancer->SetEnabledFromManualAnimation(!enabled);
}

Transform* CharacterModel::cachedBone(const std::string& name, Transform* searchRoot) {
  // The key is the name alone, not the search root. SetChildRotationFromAnimation searches below
  // an animator and HasChildBodyPart below the whole model, so whichever asks first settles the
  // bone for both.
  if (!_bodypartAnimationTransforms) _bodypartAnimationTransforms.emplace();
  auto found = _bodypartAnimationTransforms->find(name);
  if (found == _bodypartAnimationTransforms->end()) {
    // A miss is remembered too: the first lookup of a name decides its bone.
    Transform* bone = searchRoot != nullptr ? TransformUtils::FindChildRecursive(searchRoot, name) : nullptr;
    found = _bodypartAnimationTransforms->emplace(name, Ref<Transform>(bone)).first;
  }
  return found->second.get();
}

void CharacterModel::SetChildRotationFromAnimation(bool isUpperBody, const std::string& childName,
                                                   const engine::Quaternion& rotation) {
  // Rotations that arrive while this half of the body is not in manual mode are dropped, since its
  // animator is in charge then.
  if (!(isUpperBody ? _isManualUpperAnimationEnabled : _isManualLegsAnimationEnabled)) return;
  const Animator* animator = (isUpperBody ? UpperAnimator : LegsAnimator).get();
  if (Transform* bone = cachedBone(childName, animator != nullptr ? animator->transform() : nullptr))
    bone->SetLocalRotation(rotation);
}

// Also fills the cache, so a later GetChildRotationForBodypart can answer for this name.
bool CharacterModel::HasChildBodyPart(const std::string& childName) {
  return cachedBone(childName, transform()) != nullptr;
}

engine::Quaternion CharacterModel::GetChildRotationForBodypart(const std::string& childName) const {
  // Reads the cache but never searches. A name that no other method has looked up yet gives the
  // identity rotation, the same as a bone that doesn't exist.
  if (_bodypartAnimationTransforms) {
    const auto found = _bodypartAnimationTransforms->find(childName);
    if (found != _bodypartAnimationTransforms->end() && found->second) return found->second->localRotation();
  }
  return engine::Quaternion::identity();
}

// ---- weapon models

WeaponModel* CharacterModel::GetWeaponModel(WeaponType weaponType) const {
  // Returns the first model of the type. A model may carry several of one type, which is why
  // ShowAllWeaponModelsForType goes through the whole list.
  for (const Ref<WeaponModel>& weapon : WeaponModels)
    if (weapon && weapon->WeaponType == weaponType) return weapon.get();
  return nullptr;
}

std::vector<WeaponModel*> CharacterModel::ShowAllWeaponModelsForType(WeaponType weaponType) {
  std::vector<WeaponModel*> shown;
  for (const Ref<WeaponModel>& weapon : WeaponModels) {
    if (!weapon || weapon->WeaponType != weaponType) continue;
    weapon->gameObject()->SetActive(true);
    shown.push_back(weapon.get());
  }
  return shown;
}

void CharacterModel::SetAllWeaponModelsInactive() {
  for (const Ref<WeaponModel>& weapon : WeaponModels)
    if (weapon) weapon->gameObject()->SetActive(false);
}

void CharacterModel::DropAllWeaponModels() {
  // Only models that are showing are dropped; weapons the robot carries out of sight stay where
  // they are.
  for (const Ref<WeaponModel>& weapon : WeaponModels)
    if (weapon && weapon->gameObject()->activeSelf()) weapon->DropWeapon();
}

void CharacterModel::DropSword() {
  if (WeaponModel* sword = GetWeaponModel(WeaponType::Sword)) sword->DropWeapon();
}

bool CharacterModel::IsWeaponModelVisibleAndNotDropped(WeaponType weaponType) const {
  const WeaponModel* weapon = GetWeaponModel(weaponType);
  return weapon != nullptr && weapon->gameObject()->activeSelf() && !weapon->IsWeaponDropped();
}

// ---- kick probes

KickTriggerProbe* CharacterModel::createKickProbe(const engine::Template& probeTemplate, Transform* parent,
                                                  float kickProbeScale) {
  if (parent == nullptr || !probeTemplate.valid()) return nullptr;
  GameObject* made = engine::Instantiate(probeTemplate, parent);
  if (made == nullptr) return nullptr;
  KickTriggerProbe* probe = made->GetComponent<KickTriggerProbe>();
  // The probe learns its owner before it is switched off, so it is ready when one of the enable
  // methods turns it on.
  if (probe != nullptr) probe->Initialize(_owner.get());
  made->SetActive(false);
  // Multiplies the template's own scale and doesn't replace it: a template at 0.5 with a factor of
  // 2 ends at 1.
  made->transform()->SetLocalScale(made->transform()->localScale() * kickProbeScale);
  return probe;
}

void CharacterModel::CreateKickProbes(float kickProbeScale) {
  _kickProbeRight = createKickProbe(EnemyFactory::KickTriggerProbeTemplate, LowerLegRight.get(), kickProbeScale);
  _kickProbeLeft = createKickProbe(EnemyFactory::KickTriggerProbeTemplate, LowerLegLeft.get(), kickProbeScale);
  // The shield probe hangs on the shield model, so a robot without one gets only the leg probes.
  if (WeaponModel* shield = GetWeaponModel(WeaponType::Shield))
    _kickProbeShield =
        createKickProbe(EnemyFactory::ShieldKickTriggerProbeTemplate, shield->transform(), kickProbeScale);
}

void CharacterModel::SetRightLegKickProbeEnabled(bool enabled) {
  // The active flag changes together with the probe. Without a probe the call does nothing, and
  // the flag can't claim one that doesn't exist.
  if (KickTriggerProbe* probe = _kickProbeRight.get()) {
    probe->gameObject()->SetActive(enabled);
    _isRightKickProbeActive = enabled;
  }
}

void CharacterModel::SetLeftLegKickProbeEnabled(bool enabled) {
  if (KickTriggerProbe* probe = _kickProbeLeft.get()) {
    probe->gameObject()->SetActive(enabled);
    _isLeftKickProbeActive = enabled;
  }
}

void CharacterModel::SetShieldKickProbeEnabled(bool enabled) {
  if (KickTriggerProbe* probe = _kickProbeShield.get()) {
    probe->gameObject()->SetActive(enabled);
    _isShieldKickProbeActive = enabled;
  }
}

void CharacterModel::DisableAllKickProbes() {
  SetRightLegKickProbeEnabled(false);
  SetLeftLegKickProbeEnabled(false);
  SetShieldKickProbeEnabled(false);
}

void CharacterModel::EnableFeetShatterProbes() {
  // The probes are made on the first call and reused afterwards. The list exists even if the
  // template was missing at that time, so later calls don't try again.
  if (!_feetShatterProbes) {
    _feetShatterProbes.emplace();
    const EnemyFactory* factory = EnemyFactory::Instance();
    if (factory != nullptr && factory->ShatterFootProbeTemplate.valid()) {
      for (Transform* leg : {LowerLegLeft.get(), LowerLegRight.get()}) {
        if (leg == nullptr) continue;
        GameObject* probe = engine::Instantiate(factory->ShatterFootProbeTemplate, leg);
        if (auto* area = probe != nullptr ? probe->GetComponent<HammerImpactMeleeArea>() : nullptr) {
          area->SetOwner(_owner.get());
          _feetShatterProbes->emplace_back(area);
        }
      }
    }
  }
  for (const Ref<HammerImpactMeleeArea>& probe : *_feetShatterProbes) {
    if (!probe) continue;
    probe->gameObject()->SetActive(true);
    probe->SetDamageActive(true);
  }
}

void CharacterModel::DisableFeetShatterProbes() {
  if (!_feetShatterProbes) return;
  for (const Ref<HammerImpactMeleeArea>& probe : *_feetShatterProbes) {
    if (!probe) continue;
    // Damage goes off before the object does, the reverse of the order used when enabling.
    probe->SetDamageActive(false);
    probe->gameObject()->SetActive(false);
  }
}

Vector3 CharacterModel::GetActiveKickProbePosition() const {
  // The first active probe wins, in the order right leg, left leg, shield. Only when none is
  // active are the weapons' own kick probes considered, and then only on a weapon that is dealing
  // damage.
  for (const Ref<KickTriggerProbe>* probe : {&_kickProbeRight, &_kickProbeLeft, &_kickProbeShield})
    if (*probe && (*probe)->gameObject()->activeSelf()) return (*probe)->transform()->position();
  for (const Ref<WeaponModel>& weapon : WeaponModels)
    if (weapon && weapon->IsWeaponDamageActive() && weapon->KickProbe)
      return weapon->KickProbe->transform()->position();
  // A warning, not an error: an error log pauses the game.
  engine::Debug::LogWarning("GetActiveKickProbePosition called but no probe active!!!");
  return Vector3::zero();
}

// ---- colour

void CharacterModel::OverridePatternColor(const Color& newColor, bool forceMultiplayerHSBReplacement) {
  _patternColorOverride = newColor;
  _hasSetPatternOverride = true;
  const std::vector<Cubrix::Volume*> volumes = GetComponentsInChildren<Cubrix::Volume>();
  const bool multiplayer = forceMultiplayerHSBReplacement || GameModeManager::UsesMultiplayerColorsToOverride();
  for (Cubrix::Volume* volume : volumes) {
    if (multiplayer) {
      // In this mode the listed colours are replaced one by one; otherwise only the model's own
      // one or two pattern colours are.
      for (const Color& color : MultiplayerColorsToOverride) {
        Color target = newColor;
        if (MultiplayerColorPreservesLuminocity) {
          float h = 0.0f, s = 0.0f, v = 0.0f, newHue = 0.0f, ignored = 0.0f;
          Color::RGBToHSV(color, h, s, v);
          Color::RGBToHSV(newColor, newHue, ignored, ignored);
          // Takes the hue of the new colour but the saturation and brightness of the old one, so
          // shading survives. Dark red (0.5, 0, 0) recoloured with blue (0, 0, 1) becomes dark
          // blue (0, 0, 0.5).
          target = Color::HSVToRGB(newHue, s, v);
          // Hue, saturation and value carry no alpha, so it is copied from the colour being
          // replaced.
          target.a = color.a;
        }
        ReplaceVoxelColor::ReplaceColors(*volume, color, target, false);
      }
    } else {
      ReplaceVoxelColor::ReplaceColors(*volume, PatternColor, newColor, false);
      // A second colour that is zero in all four channels counts as not set. Opaque black has an
      // alpha of 1 and is replaced normally.
      if (!IsClear(SecondPatternColor)) ReplaceVoxelColor::ReplaceColors(*volume, SecondPatternColor, newColor, false);
    }
  }
  if (multiplayer)
    if (ReplaceVoxelColorsInChildren* recolourer = GetComponent<ReplaceVoxelColorsInChildren>())
      recolourer->HueShiftTargetColorsTo(newColor);
}

// ---- visibility and death

template <class T>
void CharacterModel::hideAll() {
  for (T* component : GetComponentsInChildren<T>()) {
    GameObject* object = component->gameObject();
    // Only objects switched off here are recorded. Something that was already inactive for another
    // reason must not appear when the body is shown again.
    if (!object->activeSelf()) continue;
    object->SetActive(false);
    _temporarilyHiddenObjects->emplace_back(object);
  }
}

void CharacterModel::HideAllBodyPartsandArmor() {
  // A second call while hidden keeps the existing list, so objects recorded by the first call can
  // still be restored.
  if (!_temporarilyHiddenObjects) _temporarilyHiddenObjects.emplace();
  hideAll<ArmorPiece>();
  hideAll<MechBodyPart>();
}

void CharacterModel::OnAttemptedToAddArmorPieces() {
  // Armour put on while the body is hidden would be visible on its own, so it is hidden and
  // recorded too. The list exists only while the body is hidden.
  if (_temporarilyHiddenObjects) hideAll<ArmorPiece>();
}

void CharacterModel::ShowAllHiddenBodyPartsAndArmor() {
  if (!_temporarilyHiddenObjects) return;
  for (const Ref<GameObject>& object : *_temporarilyHiddenObjects)
    if (object) object->SetActive(true);
  // Removing the list ends the hidden state, after which newly added armour stays visible.
  _temporarilyHiddenObjects.reset();
  if (ReplaceVoxelColorsInChildren* recolourer = GetComponent<ReplaceVoxelColorsInChildren>())
    recolourer->ReplaceColors();
  if (OverrideBodyPartMaterials* materials = GetComponent<OverrideBodyPartMaterials>()) materials->SwapMaterials();
}

void CharacterModel::SetFlameBreathDeactivationObjectsVisible(bool visible) {
  for (const Ref<GameObject>& object : DeactivateOnFlameBreath)
    if (object) object->SetActive(visible);
}

void CharacterModel::DisableItemsOnDeath() {
  if (engine::Light* light = SummonSpawnLight.get()) light->SetEnabled(false);
  for (const Ref<GameObject>& object : DeactivateOnDeath)
    if (object) object->SetActive(false);
  RemoveHandJets();
}

void CharacterModel::MakeAllCollidersNonTriggers() {
  // Mind-space bodies know how to turn solid themselves, so the voxel volumes are handled only for
  // the other kind.
  if (UsesMindSpaceBodyParts) {
    for (MindSpaceBodyPart* part : GetComponentsInChildren<MindSpaceBodyPart>()) part->MakeBodyPartSolidOnDeath();
    return;
  }
  // The wreck collides as solid convex pieces.
  for (Cubrix::Volume* volume : GetComponentsInChildren<Cubrix::Volume>()) {
    volume->CollisionTrigger = false;
    volume->ChangeCollisionMode(Cubrix::CollisionMode::MeshColliderConvex);
  }
}

// ---- legs

void CharacterModel::ReplaceLegs(const engine::Template& legsTemplate) {
  _hasFleetOverseerLegs = true;
  Transform* oldLegs = LegsTransform.get();
  // The new legs go under the parent of the old ones and so take their place in the hierarchy.
  // Without old legs they hang directly on the model.
  GameObject* made = engine::Instantiate(legsTemplate, oldLegs != nullptr ? oldLegs->parent() : transform());
  if (made == nullptr) return;
  MechLegsAnimator* newRelay = made->GetComponent<MechLegsAnimator>();
  const MechLegsAnimator* oldRelay =
      oldLegs != nullptr ? oldLegs->gameObject()->GetComponent<MechLegsAnimator>() : nullptr;
  // The new legs take over the OwnerModel that the old ones had. This must happen while the old
  // legs can still be reached through LegsTransform.
  if (newRelay != nullptr && oldRelay != nullptr) newRelay->OwnerModel = oldRelay->OwnerModel;
  if (FourLeggedBalancer* balancer = made->GetComponent<FourLeggedBalancer>())
    balancer->CharacterModelTransform = transform();
  // The old legs are switched off but not destroyed.
  if (oldLegs != nullptr) oldLegs->gameObject()->SetActive(false);
  made->SetActive(true);
  LegsTransform = made->transform();
  // From here on the leg playback methods drive the new animator. If the template has none, they
  // find no animator and play nothing.
  LegsAnimator = made->GetComponent<Animator>();
}

// ---- effects

void CharacterModel::AddHandJets() {
  // An existing list means the jets are already on, so a second call doesn't stack another pair.
  if (_handJetTransforms) return;
  _handJetTransforms.emplace();
  for (const char* handName : {"HandR", "HandL"}) {
    Transform* hand = TransformUtils::FindChildRecursive(transform(), handName);
    // A hand that can't be found is skipped, and the other one still gets its jet.
    if (hand == nullptr || !CutSceneManager::HandJetTemplate.valid()) continue;
    if (GameObject* jet = engine::Instantiate(CutSceneManager::HandJetTemplate, hand))
      _handJetTransforms->emplace_back(jet);
  }
}

void CharacterModel::RemoveHandJets() {
  if (!_handJetTransforms) return;
  for (const Ref<GameObject>& jet : *_handJetTransforms)
    if (jet) engine::Destroy(jet.get());
  // Dropping the list allows AddHandJets to make new ones later.
  _handJetTransforms.reset();
}

// ---- animation-event hooks

void CharacterModel::OnSwordSwingStarted() {
  if (FirstPersonMover* owner = _owner.get()) owner->OnSwordSwingStarted();
}
void CharacterModel::OnSwordCutFinished() {
  if (FirstPersonMover* owner = _owner.get()) owner->OnSwordCutFinished();
}
void CharacterModel::OnAirCleaveIntroFinished() {
  if (FirstPersonMover* owner = _owner.get()) owner->OnAirCleaveIntroFinished();
}
void CharacterModel::OnDualWieldingSwingStarted() {
  if (FirstPersonMover* owner = _owner.get()) owner->OnDualWieldingSwingStarted();
}
void CharacterModel::OnSecondaryWeaponSwingStarted() {
  if (FirstPersonMover* owner = _owner.get()) owner->OnSecondaryWeaponSwingStarted();
}
void CharacterModel::OnClawCrawlingDragJumpImpulse() {
  if (FirstPersonMover* owner = _owner.get()) owner->OnClawCrawlingDragJumpImpulse();
}
void CharacterModel::OnHeavyAttackExtraDash() {
  if (FirstPersonMover* owner = _owner.get()) owner->OnHeavyAttackExtraDash();
  // The legs play the dash even when no owner is bound.
  PlayLegs("Dash", 0.0f);
}

void CharacterModel::OnFootAboutToBeDown(bool isRightFoot) {
  const FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsUsingMagBoots) return;
  Transform* bone = (isRightFoot ? LowerLegRight : LowerLegLeft).get();
  if (bone == nullptr) return;
  // The first child of the lower leg gives the foot's position; a leg without children uses its
  // own.
  if (bone->childCount() > 0) bone = bone->GetChild(0);
  const Vector3 at = bone->position();
  if (AttackManager* attacks = AttackManager::Instance()) {
    // The effect sits under the foot but at the height of the robot's root. A foot at (2, 0.3, 5)
    // on a robot at height 0 puts it at (2, 0, 5).
    if (Transform* effect = attacks->CreateMagBootVFX(Vector3(at.x, owner->transform()->position().y, at.z))) {
      effect->SetParent(bone, true);
      // Set after the parent, because the angles are relative to the bone. The tilt around x is
      // kept and the other two angles are cleared.
      effect->SetLocalEulerAngles(Vector3(effect->localEulerAngles().x, 0.0f, 0.0f));
    }
  }
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(library->MagBootsStep, at);
}

void CharacterModel::OnFootDown(bool /*isRightFoot*/) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  const FirstPersonMover* owner = _owner.get();
  // The main player's steps are heard every time. Other robots' steps, and those of a model
  // without an owner, play only if the audio manager has room for low-priority sounds.
  if ((owner != nullptr && owner->IsMainPlayer()) || audio->ShouldPlayLowPrioritySound())
    audio->PlayClipAtPosition(&library->FootstepRobot, transform()->position());
}
