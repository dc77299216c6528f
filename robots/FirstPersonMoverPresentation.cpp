// What a humanoid robot shows and tells others: where the AI aims at it and
// where its eyes and name tag are, the camera rig's animations, the summon
// link, and (with the fighting moves) its emotes and stealth indicator.
#include <string>

#include "combat/abilities/SummonAllyAbility.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "modes/EmoteManager.h"
#include "net/schema/events/ClientEmoteEvent.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/SpeechAudioManager.h"
#include "ui/settings/SettingsManager.h"

using engine::Vector3;
using engine::net::Network;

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

// ---- emotes --------------------------------------------------------------------------------

bool FirstPersonMover::IsEmoteBlocked() const {
  return IsUsingSpecialAttackAbility() || _isUnbalanced || _isFalling || _isOnFloorFromKick;
}

// The wheel itself is the emote screen's; the robot only picks emotes through SetActiveEmoteIndex.
void FirstPersonMover::tryShowEmoteMenu(IFPMoveCommandInput& /*moveCommand*/) {}

void FirstPersonMover::SetActiveEmoteIndex(int emoteIndex) {
  if (IsEmoteBlocked() || IsDetached()) return;
  if (Network::IsServer()) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetActiveEmoteIndex(emoteIndex);
    return;
  }
  // A client asks; the server sets the index on the sender's robot.
  if (auto* request = ClientEmoteEvent::Create(engine::net::GlobalTargets::OnlyServer)) {
    request->SetEmoteIndex(emoteIndex);
    request->Send();
  }
}

void FirstPersonMover::stopCurrentEmote() {
  if (!Network::IsServer()) return;
  if (IFirstPersonMoverState* moverState = GetState()) moverState->SetActiveEmoteIndex(-1);
}

const EmoteDefinition* FirstPersonMover::GetEmotePlaying() const {
  const IFirstPersonMoverState* moverState = GetState();
  const EmoteManager* emotes = EmoteManager::Instance();
  if (IsDetached() || moverState == nullptr || emotes == nullptr) return nullptr;
  return emotes->GetEmote(moverState->ActiveEmoteIndex());
}

void FirstPersonMover::onActiveEmoteIndexChanged() {
  CharacterModel* model = _characterModel.get();
  const IFirstPersonMoverState* moverState = GetState();
  if (!IsAttachedAndAlive() || model == nullptr || moverState == nullptr) return;
  // In a multiplayer mode a robot whose owner has no backend id shows no emote.
  const std::string ownerID = GetPlayFabID();
  if (GameModeManager::IsMultiplayer() && ownerID.empty()) {
    engine::Debug::Log("User [null] is blocked by the local user");
    return;
  }
  // 1.
  disableWeaponDamageAndKickProbes();
  // 2.
  const EmoteManager* emotes = EmoteManager::Instance();
  const EmoteDefinition* emote = emotes != nullptr ? emotes->GetEmote(moverState->ActiveEmoteIndex()) : nullptr;
  // 3.
  if (emote == nullptr) {
    _shouldInterruptEmoteOnMove = false;
    if (_isPlayingLegsEmoteAnimation) {
      _isPlayingLegsEmoteAnimation = false;
      model->CrossFadeLegs("Idle", 0.5f);
    }
    if (_isPlayingUpperEmoteAnimation) {
      _isPlayingUpperEmoteAnimation = false;
      CrossfadeUpperAnimationToIdle();
    }
    return;
  }
  // 4. The flags are cleared before the new states start, so starting them does not end the new emote.
  if (_isPlayingLegsEmoteAnimation && !emote->HasLegsAnimation) {
    _isPlayingLegsEmoteAnimation = false;
    model->CrossFadeLegs("Idle", 0.5f);
  }
  _isPlayingLegsEmoteAnimation = _isPlayingUpperEmoteAnimation = false;
  _shouldInterruptEmoteOnMove = emote->StopOnMove;
  const std::string state = "Emote_" + emote->EmoteID;
  model->PlayUpper(state);
  _isPlayingUpperEmoteAnimation = true;
  if (emote->HasLegsAnimation) {
    model->PlayLegs(state);
    _isPlayingLegsEmoteAnimation = true;
  }
  // 5. Speaks unless the emotes come in a quick run.
  const float now = engine::Time::time();
  if (now - _lastEmoteTime > 1.0f || _lastEmoteTime - _secondToLastEmoteTime > 1.0f) playEmoteVoice(*emote);
  // 6.
  _secondToLastEmoteTime = _lastEmoteTime;
  _lastEmoteTime = now;
  // 7.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<FirstPersonMover*>(GlobalEvents::CharacterPlayedEmote, this);
}

void FirstPersonMover::playEmoteVoice(const EmoteDefinition& emote) {
  int voiceID = 1;
  float pitchAdjustment = 0.0f;
  if (HasLocalControl())
    if (const SettingsManager* settings = SettingsManager::Instance()) {
      voiceID = settings->GetEmoteVoiceID();
      pitchAdjustment = settings->GetEmotePitchAdjustment();
    }
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr) return;
  const std::string sequence = "PlayerEmote_Voice" + std::to_string(voiceID) + "_" + emote.EmoteID;
  if (WorldAudioSource* sound = speech->PlayClipAtTransform(sequence, transform()))
    sound->SetPitchOffset(pitchAdjustment);
}

void FirstPersonMover::OnPlayUpperAnimationCalled(const std::string& /*animationName*/) {
  if (!_isPlayingUpperEmoteAnimation) return;
  _isPlayingUpperEmoteAnimation = false;
  stopCurrentEmote();
}

void FirstPersonMover::OnPlayLegsAnimationCalled(const std::string& /*animationName*/) {
  if (!_isPlayingLegsEmoteAnimation) return;
  _isPlayingLegsEmoteAnimation = false;
  stopCurrentEmote();
}

void FirstPersonMover::RestoreUpperAnimationToIdle() {
  if (CharacterModel* model = _characterModel.get()) model->PlayUpper("Idle_Sword", 0.0f);
}

void FirstPersonMover::CrossfadeUpperAnimationToIdle() {
  if (CharacterModel* model = _characterModel.get()) model->CrossFadeUpper("Idle_Sword", 0.5f);
}

void FirstPersonMover::RestoreLowerAnimationToIdle() {
  if (CharacterModel* model = _characterModel.get()) model->PlayLegs("Idle", 0.0f);
}
