/*
 * Puts a robot under the control of a level animation, and in the editor turns inspector edits
 * into keyframes of the selected animation. Control comes in three ways: named clips played or
 * rendered at a given time, switch fields that ApplySwitches pushes to the robot every frame, and
 * one-shot methods called by method keyframes. The robot is looked up anew through the character
 * reference on each use, so a missing robot makes a call do nothing. In the editor, data runs both
 * ways between the clip name fields and the keyframes, and a shared flag keeps playback from being
 * taken for a user edit. Start picks its event listeners by mode, editor or game.
 */
#include "editor/animation/PlayAnimationOnCharacter.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "ai/controllers/AIController.h"
#include "ai/controllers/AISwordsmanController.h"
#include "combat/melee/WeaponType.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/UpgradeType.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "robots/ICharacterReference.h"
#include "voxels/bodyparts/ArmorManager.h"

// The four switches are marked as animated, while the two clip names are plain because their
// keyframes are written by onValueChanged. The field names registered here are also compared as
// strings in onValueChanged, GetDropdownOptions and ShouldHideField and passed as strings in
// onFrameShown, so a renamed field has to be changed there too.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    PlayAnimationOnCharacter, void,
    ({VORNAK_FIELD(PlayAnimationOnCharacter, UpperBodyAnimation, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(PlayAnimationOnCharacter, LegsAnimation, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(PlayAnimationOnCharacter, ManualUpperAnimationOn, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(PlayAnimationOnCharacter, ManualLegsAnimationOn, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(PlayAnimationOnCharacter, ForceWeaponDamageOn, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(PlayAnimationOnCharacter, UnequipWeapons, IncludeInLevelEditor::Plain().Animated())}),
    ({VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, ReturnToIdle, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, SetIsMoving, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, UnsetIsMoving, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, SetIsJumping, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, UnsetIsJumping, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, SetIsFalling, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, UnsetIsFalling, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, SetJetpackEnabled, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, SetJetpackDisabled, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, ActivateAI, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, DisableAI, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, UnequipWeapon, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, TryEquipWeapon, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, EquipSword, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, EquipBow, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, EquipHammer, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, EquipSpear, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, Explode, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, ExplodeAllBodyParts, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, EyeColorBlue, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, EyeColorRed, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, EyeColorRedNoFlash, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, AddHandJets, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, RemoveHandJets, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(PlayAnimationOnCharacter, ApplyArmor, CallFromAnimation{}),
      VORNAK_INSPECTOR_METHOD(PlayAnimationOnCharacter, AddUpperBodyKeyframes, IncludeInLevelEditor::Plain()),
      VORNAK_INSPECTOR_METHOD(PlayAnimationOnCharacter, AddLowerBodyKeyframes, IncludeInLevelEditor::Plain())}))

namespace {

bool inEditor() { return GameFlowManager::IsInEditorMode(); }

// Without an event manager the event is dropped, so callers need no check of their own.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// The blend time is read on each call, with 0.25 seconds standing in when there is no animation
// manager.
float crossfadeSeconds() {
  const CharacterAnimationManager* animations = CharacterAnimationManager::Instance();
  return animations != nullptr ? animations->CrossfadeDurationFromAnimation : 0.25f;
}

// Euler degrees each in [0, 360).
engine::Vector3 wrappedEuler(const engine::Vector3& euler) {
  // fmod keeps the sign of its input, so negative results are moved up by one turn: 725 gives 5,
  // and -90 gives 270.
  const auto wrap = [](float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle such as -0.000001 rounds to exactly 360 when 360 is added in float,
    // which would break the half-open range, so it becomes 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
  };
  return {wrap(euler.x), wrap(euler.y), wrap(euler.z)};
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void PlayAnimationOnCharacter::Awake() { _characterReference = gameObject()->GetComponent<ICharacterReference>(); }

// The editor follows value edits, the shown frame and the selection; the game follows only the
// release of the player by an animator. Both branches share one flag, which keeps the global
// listeners from being added twice.
void PlayAnimationOnCharacter::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (inEditor()) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
      placed->AddValueChangedListener(
          ObjectPlacedInLevel::FieldNameCallback::Bind(this, &PlayAnimationOnCharacter::onValueChanged));
    if (events != nullptr && !_hasAddedEventListeners) {
      events->AddEventListener(GlobalEvents::LevelEditorAnimationCurrentFrameChanged,
                               GlobalEventManager::Callback::Bind(this, &PlayAnimationOnCharacter::onFrameShown));
      events->AddEventListener(GlobalEvents::LevelEditorSelectionChanged,
                               GlobalEventManager::Callback::Bind(this, &PlayAnimationOnCharacter::onFrameShown));
      _hasAddedEventListeners = true;
    }
  } else if (events != nullptr && !_hasAddedEventListeners) {
    events->AddEventListener(
        GlobalEvents::PlayerAnimatorAboutToReleasePlayer,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &PlayAnimationOnCharacter::onAboutToReleasePlayer));
    _hasAddedEventListeners = true;
  }
}

// The flag does not say which branch of Start ran, so the listeners of both are removed. A global
// listener added in Start needs its matching removal here, with the same event, object and method.
void PlayAnimationOnCharacter::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasAddedEventListeners) return;
  events->RemoveEventListener(GlobalEvents::LevelEditorAnimationCurrentFrameChanged,
                              GlobalEventManager::Callback::Bind(this, &PlayAnimationOnCharacter::onFrameShown));
  events->RemoveEventListener(GlobalEvents::LevelEditorSelectionChanged,
                              GlobalEventManager::Callback::Bind(this, &PlayAnimationOnCharacter::onFrameShown));
  events->RemoveEventListener(
      GlobalEvents::PlayerAnimatorAboutToReleasePlayer,
      GlobalEventManager::TypedCallback<Character*>::Bind(this, &PlayAnimationOnCharacter::onAboutToReleasePlayer));
  _hasAddedEventListeners = false;
}

// Runs every frame, so a switch changed by an animation or in the inspector takes effect without a
// call from whoever changed it.
void PlayAnimationOnCharacter::LateUpdate() { ApplySwitches(); }

// The event carries whichever character is being released, so others are ignored. For our robot
// the switches are applied at once instead of at the next LateUpdate, so the release sees their
// current values.
void PlayAnimationOnCharacter::onAboutToReleasePlayer(Character* robot) {
  if (robot != nullptr && robot == static_cast<Character*>(GetRobot())) ApplySwitches();
}

// Null when the object has no character reference or the reference has no robot at the moment. The
// result is not cached, so every caller has to be ready for null.
FirstPersonMover* PlayAnimationOnCharacter::GetRobot() const {
  return _characterReference != nullptr ? _characterReference->GetFirstPersonMover() : nullptr;
}

// The stricter gate, used by the idle, movement, jumping, falling and AI keyframes. The weapon,
// explosion, eye colour and jet keyframes go through GetRobot instead and do not ask whether the
// robot is alive and attached.
FirstPersonMover* PlayAnimationOnCharacter::aliveAttachedRobot() const {
  FirstPersonMover* robot = GetRobot();
  return robot != nullptr && robot->IsAttachedAndAlive() ? robot : nullptr;
}

// A detached robot can be animated in the editor but not in the game. A true result also means
// that GetRobot() is not null, which the play and render methods rely on when they dereference it
// unchecked.
bool PlayAnimationOnCharacter::canPlayAnimations() const {
  const FirstPersonMover* robot = GetRobot();
  return robot != nullptr && robot->IsAlive() && (!robot->IsDetached() || inEditor());
}

// The manual animation switches are pushed on every call, while weapon damage and unequipping
// depend on what the previous call did. The two remembered flags hold that history, so this must
// stay the one place that updates them.
void PlayAnimationOnCharacter::ApplySwitches() {
  FirstPersonMover* robot = GetRobot();
  if (robot == nullptr) return;
  if (CharacterModel* model = robot->GetCharacterModel()) {
    model->SetManualUpperAnimationEnabled(ManualUpperAnimationOn);
    model->SetManualLegsAnimationEnabled(ManualLegsAnimationOn);
  }
  // Forced damage is switched off exactly once after it was on.
  if (ForceWeaponDamageOn || _weaponDamageLastForced)
    robot->SetMeleeWeaponDamageForcedActiveFromAnimation(ForceWeaponDamageOn);
  // Kept for the next call. Switch values of on, on, off, off over four calls send true, true,
  // false and then nothing, so while the switch stays off this component does not interfere with
  // damage set elsewhere.
  _weaponDamageLastForced = ForceWeaponDamageOn;
  // Checked on every call while the switch is on, so a weapon equipped in the meantime is taken
  // away again. The flag is set only if there was a weapon to remove; a robot that was unarmed
  // throughout is not handed one when the switch goes off.
  if (UnequipWeapons) {
    if (robot->GetEquippedWeaponType() != WeaponType::None) {
      robot->SetEquippedWeaponType(WeaponType::None, false);
      _weaponUnequippedByUs = true;
    }
  } else if (_weaponUnequippedByUs) {
    // Cleared first, so switching off leads to a single attempt to rearm, whether or not it
    // succeeds. The removed weapon type is not remembered; TryEquipWeapon chooses one by its own
    // order.
    _weaponUnequippedByUs = false;
    TryEquipWeapon();
  }
}

// ---------------------------------------------------------------- editor

void PlayAnimationOnCharacter::onFrameShown() {
  // With no animation selected there is nothing to read, and the two name fields keep their
  // values.
  if (!LevelEditorAnimationManager::HasSelectedAnimation()) return;
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  if (placed == nullptr) return;
  // While this is set, onValueChanged ignores what it is told. Otherwise just moving the playhead
  // could write the displayed name back as a new keyframe and start a crossfade.
  _isUpdatingValuesFromPlayback = true;
  placed->SetCustomInspectorStringValue("PlayAnimationOnCharacter", "UpperBodyAnimation",
                                        LevelEditorAnimationManager::GetStringValueForSelectedAnimation(
                                            placed, AnimatedPropertyType::PlayUpperAnimation));
  placed->SetCustomInspectorStringValue(
      "PlayAnimationOnCharacter", "LegsAnimation",
      LevelEditorAnimationManager::GetStringValueForSelectedAnimation(placed, AnimatedPropertyType::PlayLegsAnimation));
  // Sent before the flag is cleared, so value changes that listeners cause while handling the
  // event are not taken for user edits either.
  dispatch(GlobalEvents::LevelEditorAnimationPreviewInspectorValuesChanged);
  _isUpdatingValuesFromPlayback = false;
}

// A user's choice of clip is first stored as a keyframe of the matching property type and then
// played as a preview. Changes to other fields pass through without effect.
void PlayAnimationOnCharacter::onValueChanged(const std::string& fieldName) {
  if (_isUpdatingValuesFromPlayback) return;
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  // An empty name, the first entry of the dropdown, neither writes nor removes a keyframe and
  // leaves the running clip alone.
  if (fieldName == "UpperBodyAnimation" && !UpperBodyAnimation.empty()) {
    LevelEditorAnimationManager::AddOrUpdateStringKeyframe(placed, UpperBodyAnimation,
                                                           AnimatedPropertyType::PlayUpperAnimation);
    PlayUpperAnimation(UpperBodyAnimation);
  } else if (fieldName == "LegsAnimation" && !LegsAnimation.empty()) {
    LevelEditorAnimationManager::AddOrUpdateStringKeyframe(placed, LegsAnimation,
                                                           AnimatedPropertyType::PlayLegsAnimation);
    PlayLegsAnimation(LegsAnimation);
  }
}

// Records the robot's present pose as one rotation keyframe per body part of the chosen half.
// Everything it needs is checked before the loop, so a missing model, manager, placed object or
// selection writes no keyframes at all.
void PlayAnimationOnCharacter::addPoseKeyframes(bool upperBody) {
  FirstPersonMover* robot = GetRobot();
  CharacterModel* model = robot != nullptr ? robot->GetCharacterModel() : nullptr;
  const CharacterAnimationManager* animations = CharacterAnimationManager::Instance();
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  if (model == nullptr || animations == nullptr || placed == nullptr ||
      !LevelEditorAnimationManager::HasSelectedAnimation())
    return;
  for (const std::string& part : upperBody ? animations->UpperBodyPartNames : animations->LegsBodyPartNames) {
    // The name lists are shared by all models, so a part that this model lacks is skipped and the
    // rest are still recorded.
    if (!model->HasChildBodyPart(part)) continue;
    // Wrapping gives each rotation one form whatever its sign or number of turns: -30 and 690 are
    // both stored as 330.
    const engine::Vector3 euler = wrappedEuler(model->GetChildRotationForBodypart(part).eulerAngles());
    LevelEditorAnimationManager::AddOrUpdateChildRotationKeyFrame(placed, part, euler.x, euler.y, euler.z, upperBody);
  }
}

void PlayAnimationOnCharacter::AddUpperBodyKeyframes() { addPoseKeyframes(true); }
void PlayAnimationOnCharacter::AddLowerBodyKeyframes() { addPoseKeyframes(false); }

// A known field without an animation manager yields just the blank entry, while an unknown field
// throws in either case. A new dropdown field therefore needs its own branch here.
DropdownOptionList PlayAnimationOnCharacter::GetDropdownOptions(const std::string& fieldName) {
  const CharacterAnimationManager* animations = CharacterAnimationManager::Instance();
  const std::vector<std::string>* names = nullptr;
  static const std::vector<std::string> kNone;
  if (fieldName == "UpperBodyAnimation")
    names = animations != nullptr ? &animations->UpperAnimationNames : &kNone;
  else if (fieldName == "LegsAnimation")
    names = animations != nullptr ? &animations->LegsAnimationNames : &kNone;
  else
    throw std::invalid_argument("Unknown fieldName: " + fieldName);
  DropdownOptionList options;
  // The blank entry comes first and stands for no clip; onValueChanged takes no action when it is
  // picked.
  options.push_back(std::make_shared<DropdownStringOptionData>("", ""));
  for (const std::string& name : *names) options.push_back(std::make_shared<DropdownStringOptionData>(name, name));
  return options;
}

// The answer is the same for every field: a clip choice is stored as a keyframe, which needs a
// selected animation to go into.
bool PlayAnimationOnCharacter::ShouldShowDropdownOptions(const std::string&) {
  return LevelEditorAnimationManager::HasSelectedAnimation();
}

// Only the two manual animation switches are ever hidden, and only while no animation is selected;
// the other fields stay visible.
bool PlayAnimationOnCharacter::ShouldHideField(const std::string& fieldName) {
  return (fieldName == "ManualUpperAnimationOn" || fieldName == "ManualLegsAnimationOn") &&
         !LevelEditorAnimationManager::HasSelectedAnimation();
}

// ---------------------------------------------------------------- playback

void PlayAnimationOnCharacter::PlayUpperAnimation(const std::string& name) {
  // Unlike RenderUpperAnimationFrame, this does not look at the manual switch before asking the
  // model for the crossfade.
  if (!canPlayAnimations()) return;
  if (CharacterModel* model = GetRobot()->GetCharacterModel()) model->CrossFadeUpper(name, crossfadeSeconds());
}

void PlayAnimationOnCharacter::PlayLegsAnimation(const std::string& name) {
  if (!canPlayAnimations()) return;
  if (CharacterModel* model = GetRobot()->GetCharacterModel()) model->CrossFadeLegs(name, crossfadeSeconds());
}

void PlayAnimationOnCharacter::RenderUpperAnimationFrame(const std::string& name, float seconds) {
  // With the manual switch on, this half of the body is posed by child rotations, and a rendered
  // clip frame would overwrite them. The legs have their own switch, so one half can be manual
  // while the other plays a clip.
  if (!canPlayAnimations() || ManualUpperAnimationOn) return;
  if (CharacterModel* model = GetRobot()->GetCharacterModel()) model->RenderUpperAnimationFrame(name, seconds);
}

void PlayAnimationOnCharacter::RenderLowerAnimationFrame(const std::string& name, float seconds) {
  if (!canPlayAnimations() || ManualLegsAnimationOn) return;
  if (CharacterModel* model = GetRobot()->GetCharacterModel()) model->RenderLowerAnimationFrame(name, seconds);
}

// Each half goes back to idle unless its manual switch is on, so a hand-made pose survives the
// reset. Neither life nor attachment is required here.
void PlayAnimationOnCharacter::SetToIdleAnimationLevelEditorPreview() {
  FirstPersonMover* robot = GetRobot();
  if (robot == nullptr) return;
  if (!ManualUpperAnimationOn) robot->RestoreUpperAnimationToIdle();
  if (!ManualLegsAnimationOn) robot->RestoreLowerAnimationToIdle();
}

// Passes the rotation on whatever the manual switches and the robot's state are; only a missing
// robot or model stops it.
void PlayAnimationOnCharacter::SetChildRotationFromAnimation(bool isUpperBody, const std::string& childName,
                                                             const engine::Quaternion& rotation) {
  FirstPersonMover* robot = GetRobot();
  if (CharacterModel* model = robot != nullptr ? robot->GetCharacterModel() : nullptr)
    model->SetChildRotationFromAnimation(isUpperBody, childName, rotation);
}

// ---------------------------------------------------------------- method keyframes

void PlayAnimationOnCharacter::ReturnToIdle() {
  // Affects the upper body alone; the legs keep what they are playing.
  if (FirstPersonMover* robot = aliveAttachedRobot()) robot->CrossfadeUpperAnimationToIdle();
}
void PlayAnimationOnCharacter::SetIsMoving() {
  if (FirstPersonMover* robot = aliveAttachedRobot()) robot->SetIsMovingBools(true);
}
void PlayAnimationOnCharacter::UnsetIsMoving() {
  if (FirstPersonMover* robot = aliveAttachedRobot()) robot->SetIsMovingBools(false);
}
void PlayAnimationOnCharacter::SetIsJumping() {
  if (FirstPersonMover* robot = aliveAttachedRobot()) robot->SetIsJumpingBools(true);
}
void PlayAnimationOnCharacter::UnsetIsJumping() {
  if (FirstPersonMover* robot = aliveAttachedRobot()) robot->SetIsJumpingBools(false);
}
// Falling starts through SendFalling with fixed arguments, not through the setter that
// UnsetIsFalling uses to end it, so the two are not mirror images.
void PlayAnimationOnCharacter::SetIsFalling() {
  if (FirstPersonMover* robot = aliveAttachedRobot())
    robot->SendFalling(engine::Vector3::zero(), 0.0f, 1.0f, 0.5f, nullptr);
}
void PlayAnimationOnCharacter::UnsetIsFalling() {
  if (FirstPersonMover* robot = aliveAttachedRobot()) robot->SetFallingBools(false);
}
// Switching on requires the jetpack upgrade, but switching off does not, so a robot without the
// upgrade can still have its jetpack disengaged.
void PlayAnimationOnCharacter::SetJetpackEnabled() {
  FirstPersonMover* robot = GetRobot();
  if (robot != nullptr && robot->HasUpgrade(UpgradeType::Jetpack)) robot->SetJetpackEngaged(true);
}
void PlayAnimationOnCharacter::SetJetpackDisabled() {
  if (FirstPersonMover* robot = GetRobot()) robot->SetJetpackEngaged(false);
}

// For the main player this means giving back input and announcing it, and the method ends there
// without waking a rider. For other robots the AI controllers of both the robot and its rider are
// woken.
void PlayAnimationOnCharacter::ActivateAI() {
  FirstPersonMover* robot = aliveAttachedRobot();
  if (robot == nullptr) return;
  if (robot->IsMainPlayer()) {
    robot->EnableMainPlayerInput(true);
    dispatch(GlobalEvents::PlayerInputEnabledFromAnimation);
    return;
  }
  // Accepts a null mover and one without an AI controller, so the rider can be passed in
  // unchecked.
  const auto wake = [](FirstPersonMover* mover) {
    if (AIController* ai = mover != nullptr ? mover->GetComponent<AIController>() : nullptr) {
      ai->SetEnabled(true);
      // Enabling alone would leave the controller still marked as waiting for a trigger, so that
      // mark is cleared as well.
      ai->SetWaitingOnTrigger(false);
    }
  };
  wake(robot);
  wake(robot->GetCharacterRidingUs());
}

// Not the full reverse of ActivateAI: the main player is left alone, so input enabled there is not
// taken away here. A rider is stopped together with its mount.
void PlayAnimationOnCharacter::DisableAI() {
  FirstPersonMover* robot = aliveAttachedRobot();
  if (robot == nullptr || robot->IsMainPlayer()) return;
  robot->DisableAI();
  if (FirstPersonMover* rider = robot->GetCharacterRidingUs()) rider->DisableAI();
}

// A one-time removal that leaves _weaponUnequippedByUs as it was, so it does not by itself make
// ApplySwitches rearm the robot later.
void PlayAnimationOnCharacter::UnequipWeapon() {
  if (FirstPersonMover* robot = GetRobot()) robot->SetEquippedWeaponType(WeaponType::None, false);
}

// Asks first for the weapon set on a swordsman AI, then goes through the fallbacks in order until
// the robot holds something. Without that AI, a robot that is already armed keeps its weapon,
// because the loop returns on its first check.
void PlayAnimationOnCharacter::TryEquipWeapon() {
  FirstPersonMover* robot = GetRobot();
  if (robot == nullptr) return;
  if (const auto* swordsman = robot->GetComponent<AISwordsmanController>())
    robot->SetEquippedWeaponType(swordsman->EquippedWeapon, true);
  static constexpr std::array<WeaponType, 9> kFallbacks = {
      WeaponType::Sword,     WeaponType::Bow,        WeaponType::Hammer,    WeaponType::Spear,   WeaponType::Grenade,
      WeaponType::DualSword, WeaponType::DualHammer, WeaponType::ClawRight, WeaponType::ClawLeft};
  for (const WeaponType weapon : kFallbacks) {
    // Success is judged by what the robot holds, not by the call's result. If sword and bow leave
    // it unarmed and the hammer is accepted, the check before the spear ends the loop. If every
    // entry is refused, the robot stays unarmed.
    if (robot->GetEquippedWeaponType() != WeaponType::None) return;
    robot->SetEquippedWeaponType(weapon, true);
  }
}

// This and the next three methods ask for one particular weapon and, unlike TryEquipWeapon, try no
// other if the robot does not take it.
void PlayAnimationOnCharacter::EquipSword() {
  if (FirstPersonMover* robot = GetRobot()) robot->SetEquippedWeaponType(WeaponType::Sword, true);
}
void PlayAnimationOnCharacter::EquipBow() {
  if (FirstPersonMover* robot = GetRobot()) robot->SetEquippedWeaponType(WeaponType::Bow, true);
}
void PlayAnimationOnCharacter::EquipHammer() {
  if (FirstPersonMover* robot = GetRobot()) robot->SetEquippedWeaponType(WeaponType::Hammer, true);
}
void PlayAnimationOnCharacter::EquipSpear() {
  if (FirstPersonMover* robot = GetRobot()) robot->SetEquippedWeaponType(WeaponType::Spear, true);
}
void PlayAnimationOnCharacter::Explode() {
  if (FirstPersonMover* robot = GetRobot()) robot->ExplodeCharacter();
}
void PlayAnimationOnCharacter::ExplodeAllBodyParts() {
  if (FirstPersonMover* robot = GetRobot()) robot->ExplodeAllBodyParts();
}
void PlayAnimationOnCharacter::EyeColorBlue() {
  if (FirstPersonMover* robot = GetRobot()) robot->ReplaceEyeColorWithPlayerColor(true);
}
void PlayAnimationOnCharacter::EyeColorRed() {
  if (FirstPersonMover* robot = GetRobot()) robot->ReplaceEyeColorWithEnemyColor(true);
}
// Differs from EyeColorRed only in the argument, which is false here.
void PlayAnimationOnCharacter::EyeColorRedNoFlash() {
  if (FirstPersonMover* robot = GetRobot()) robot->ReplaceEyeColorWithEnemyColor(false);
}
void PlayAnimationOnCharacter::AddHandJets() {
  FirstPersonMover* robot = GetRobot();
  // The conditional turns a missing robot into a null model, so one test covers both cases.
  if (CharacterModel* model = robot != nullptr ? robot->GetCharacterModel() : nullptr) model->AddHandJets();
}
void PlayAnimationOnCharacter::RemoveHandJets() {
  FirstPersonMover* robot = GetRobot();
  if (CharacterModel* model = robot != nullptr ? robot->GetCharacterModel() : nullptr) model->RemoveHandJets();
}
// Armor goes only to a living robot that has its character model, and only while an armor manager
// exists; otherwise the keyframe passes without effect and is not tried again later.
void PlayAnimationOnCharacter::ApplyArmor() {
  FirstPersonMover* robot = GetRobot();
  ArmorManager* armor = ArmorManager::Instance();
  if (robot != nullptr && robot->IsAlive() && robot->HasCharacterModel() && armor != nullptr)
    armor->ApplyArmorTo(robot, true);
}
