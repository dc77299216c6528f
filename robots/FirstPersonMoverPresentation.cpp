// What a humanoid robot shows and tells others: where the AI aims at it and
// where its eyes and name tag are, the camera rig's animations, the summon
// link, and (with the fighting moves) its emotes and stealth indicator.
#include "combat/abilities/SummonAllyAbility.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

// ---- aim points, eyes, name tag ---------------------------------------------------------

Vector3 FirstPersonMover::GetPositionForAIToAimAt(bool /*isRangedAttack*/) const {
  const CharacterModel* model = _characterModel.get();
  if (model == nullptr) return transform()->position();
  if ((CharacterType == EnemyType::EmperorCombat || CharacterType == EnemyType::EmperorNonCombat) &&
      model->MouthSpawnPoint)
    return model->MouthSpawnPoint->position();
  if (model->TorsoTransform) return model->TorsoTransform->position();
  if (model->CenterOfChestOverride) return model->CenterOfChestOverride->position();
  return transform()->position();
}

Vector3 FirstPersonMover::GetPositionForAIToAimAt(bool isRangedAttack, const Vector3& /*closestToPostion*/) const {
  return GetPositionForAIToAimAt(isRangedAttack);
}

Vector3 FirstPersonMover::GetPositionToRaycastFromEyes() const {
  const CharacterModel* model = _characterModel.get();
  if (model != nullptr && model->MouthSpawnPoint) return model->MouthSpawnPoint->position();
  return GetPositionForAIToAimAt(true);
}

engine::Transform* FirstPersonMover::GetNameTagAttachOverride() const {
  const CharacterModel* model = _characterModel.get();
  if (model != nullptr && model->HeadTopAttachPoint) return model->HeadTopAttachPoint.get();
  return NameTagAttachOverride.get();
}

Vector3 FirstPersonMover::GetCenterOfChestPosition() const {
  const CharacterModel* model = _characterModel.get();
  return model != nullptr ? model->GetCenterOfChestPosition() : transform()->position();
}

// ---- the camera rig -----------------------------------------------------------------------

void FirstPersonMover::PlayCameraAnimation(const std::string& animationName) {
  engine::Animator* cameraAnimator = GetCameraHolderAnimator();
  if (cameraAnimator != nullptr && cameraAnimator->gameObject()->activeInHierarchy())
    cameraAnimator->Play(animationName, 0, 0.0f);
}

void FirstPersonMover::RestoreCameraAnimation() {
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) cameraAnimator->Play("Sword", 0, 0.0f);
}

void FirstPersonMover::SetCameraAnimatorEnabled(bool value) {
  Character::SetCameraAnimatorEnabled(value);
  if (value) refreshCameraWeaponBools();
}

void FirstPersonMover::PlayCloneActivationAnimation() {
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) cameraAnimator->Play("ActivateClone", 0, 0.0f);
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && AudioLibrary::Instance() != nullptr)
    audio->PlayClipGlobal(AudioLibrary::Instance()->ActivateClone);
}

// ---- the summon link -----------------------------------------------------------------------

void FirstPersonMover::refreshBeingSummonedByLink() {
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr || moverState->BeingSummonedBy().IsZero()) return;
  auto* summoner =
      dynamic_cast<FirstPersonMover*>(CharacterTracker::GetCharacterWithNetworkID(moverState->BeingSummonedBy()));
  if (summoner != nullptr && summoner->IsAttachedAndAlive()) summoner->SetCharacterBeingSummoned(this);
}

void FirstPersonMover::SetCharacterBeingSummoned(FirstPersonMover* summonedCharacter) {
  if (SummonAllyAbility* summon = GetAbility<SummonAllyAbility>()) summon->SetCharacterBeingSummoned(summonedCharacter);
}

// Emotes and the stealth indicator come with the fighting moves.
void FirstPersonMover::tryShowEmoteMenu(IFPMoveCommandInput& /*moveCommand*/) {}
void FirstPersonMover::stopCurrentEmote() {}
void FirstPersonMover::onActiveEmoteIndexChanged() {}

void FirstPersonMover::RestoreUpperAnimationToIdle() {
  if (CharacterModel* model = _characterModel.get()) model->PlayUpper("Idle_Sword", 0.0f);
}

void FirstPersonMover::CrossfadeUpperAnimationToIdle() {
  if (CharacterModel* model = _characterModel.get()) model->CrossFadeUpper("Idle_Sword", 0.5f);
}

void FirstPersonMover::RestoreLowerAnimationToIdle() {
  if (CharacterModel* model = _characterModel.get()) model->PlayLegs("Idle", 0.0f);
}
