// What a humanoid robot shows and tells others: where the AI aims at it and
// where its eyes and name tag are, the camera rig's animations, the summon
// link, and (with the fighting moves) its emotes and stealth indicator.
#include <algorithm>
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
#include "modes/EmoteSelectionUI.h"
#include "net/schema/commands/FPMoveCommandInput.h"
#include "net/schema/events/ClientEmoteEvent.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

#include "core/PooledTemplate.h"
#include "story/speech/RealtimeSpeechManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"

using engine::Vector3;
using engine::net::Network;

// ---- aim points, eyes, name tag ---------------------------------------------------------

Vector3 FirstPersonMover::GetPositionForAIToAimAt(bool /*isRangedAttack*/) const {
  // Falls through from the most specific point to the least: mouth (emperors only), torso, chest
  // override, then the robot's own transform. Both transform fallbacks matter, because callers get
  // a position by value and cannot tell that the model or its points are missing.
  const CharacterModel* model = _characterModel.get();
  if (model == nullptr) return transform()->position();
  if ((CharacterType == EnemyType::EmperorCombat || CharacterType == EnemyType::EmperorNonCombat) &&
      model->MouthSpawnPoint)
    return model->MouthSpawnPoint->position();
  if (model->TorsoTransform) return model->TorsoTransform->position();
  if (model->CenterOfChestOverride) return model->CenterOfChestOverride->position();
  return transform()->position();
}

// The closest position is ignored here, so both overloads give the same point.
Vector3 FirstPersonMover::GetPositionForAIToAimAt(bool isRangedAttack, const Vector3& /*closestToPostion*/) const {
  return GetPositionForAIToAimAt(isRangedAttack);
}

Vector3 FirstPersonMover::GetPositionToRaycastFromEyes() const {
  const CharacterModel* model = _characterModel.get();
  // Unlike the aim point, the mouth is used here for every character type. Without one, the aim
  // point stands in, so the result can be the torso or even the root position.
  if (model != nullptr && model->MouthSpawnPoint) return model->MouthSpawnPoint->position();
  return GetPositionForAIToAimAt(true);
}

engine::Transform* FirstPersonMover::GetNameTagAttachOverride() const {
  const CharacterModel* model = _characterModel.get();
  // The model's head point wins over the robot's own override. The override is returned as it is,
  // so a caller must be ready for null.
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
  // Nothing is played while the camera holder is inactive in the hierarchy, so the request is
  // dropped rather than kept for later.
  if (cameraAnimator != nullptr && cameraAnimator->gameObject()->activeInHierarchy())
    cameraAnimator->Play(animationName, 0, 0.0f);
}

void FirstPersonMover::PlayVictoryAnimation(const std::string& animationName) {
  // Jetpack and attack are ended before the animation starts, and the camera and torso tilt is
  // levelled afterwards, so none of them carries on into the pose.
  SetJetpackEngaged(false);
  SetPlayerStartedAttack(false);
  if (CharacterModel* model = _characterModel.get()) {
    model->PlayUpper(animationName, 0.0f);
    // While riding another character only the upper body plays the animation; the legs are left in
    // their current state.
    if (!IsRidingOtherCharacter()) model->PlayLegs(animationName, 0.0f);
  }
  setVerticalTiltOfCameraAndTorso(0.0f);
  // Set even when there is no model, so the flag says that victory was requested, not that a pose
  // is visible.
  _isPlayingVictoryAnimation = true;
}

void FirstPersonMover::RestoreCameraAnimation() {
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) cameraAnimator->Play("Sword", 0, 0.0f);
}

void FirstPersonMover::SetCameraAnimatorEnabled(bool value) {
  Character::SetCameraAnimatorEnabled(value);
  // The weapon bools are refreshed only on enabling, and after the base class has handled the
  // switch.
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
  // A zero network ID means nobody is summoning this robot.
  if (moverState == nullptr || moverState->BeingSummonedBy().IsZero()) return;
  auto* summoner =
      dynamic_cast<FirstPersonMover*>(CharacterTracker::GetCharacterWithNetworkID(moverState->BeingSummonedBy()));
  // The link is set from the summoned side: this robot looks up its summoner and hands itself
  // over. The cast gives null both for an ID with no character and for a character of another
  // class, and a dead or detached summoner is skipped.
  if (summoner != nullptr && summoner->IsAttachedAndAlive()) summoner->SetCharacterBeingSummoned(this);
}

void FirstPersonMover::SetCharacterBeingSummoned(FirstPersonMover* summonedCharacter) {
  // Does nothing on a robot without the summon ability.
  if (SummonAllyAbility* summon = GetAbility<SummonAllyAbility>()) summon->SetCharacterBeingSummoned(summonedCharacter);
}

// ---- emotes --------------------------------------------------------------------------------

bool FirstPersonMover::IsEmoteBlocked() const {
  // Checked when an emote is picked or requested, but not by stopCurrentEmote, so a robot that is
  // falling or kicked over can still have its emote ended.
  return IsUsingSpecialAttackAbility() || _isUnbalanced || _isFalling || _isOnFloorFromKick ||
         GameModeManager::AreEmotesDisabled();
}

// The held emote key opens the wheel; letting go (or becoming busy) closes
// it, playing the pick only while the robot may emote.
void FirstPersonMover::tryShowEmoteMenu(IFPMoveCommandInput& moveCommand) {
  const GameUIRoot* ui = GameUIRoot::Instance();
  EmoteSelectionUI* selection = ui != nullptr ? ui->EmoteSelectionUI.get() : nullptr;
  if (selection == nullptr) return;
  // Read once, so opening and closing agree within a call. With the key still held but the robot
  // blocked, control reaches the second branch, which closes an open wheel and passes false so
  // that the pick is discarded.
  const bool blocked = IsEmoteBlocked();
  if (moveCommand.IsEmoteKeyHeld() && !blocked)
    selection->OnLocalEmoteKeyHeld(moveCommand);
  else if (selection->IsActive())
    selection->OnLocalEmoteKeyUp(!blocked);
}

void FirstPersonMover::isOwnerBlocked(const std::string& ownerPlayfabId, const std::function<void()>& isBlocked,
                                      const std::function<void()>& isNotBlocked) {
  // Exactly one of the two callbacks runs, and it runs before this method returns.
  // onActiveEmoteIndexChanged depends on that, since its callback writes to a local variable.
  if (!GameModeManager::IsMultiplayer()) {
    isNotBlocked();
    return;
  }
  // In multiplayer an empty or whitespace-only ID counts as blocked, because such an owner cannot
  // be matched against the list.
  if (ownerPlayfabId.find_first_not_of(" \t\r\n") == std::string::npos) {
    isBlocked();
    return;
  }
  const BlockListData* blocks = MultiplayerLoginManager::GetBlockList();
  // A missing list blocks nobody, the opposite of the choice made for a missing ID.
  if (blocks == nullptr) {
    engine::Debug::Log("Block list is null.");
    isNotBlocked();
    return;
  }
  const bool blocked = std::any_of(blocks->blockList.begin(), blocks->blockList.end(),
                                   [&](const BlockListEntry& entry) { return entry.PlayfabId == ownerPlayfabId; });
  if (blocked)
    isBlocked();
  else
    isNotBlocked();
}

void FirstPersonMover::SetActiveEmoteIndex(int emoteIndex) {
  // Tested on whichever side makes the call, so a blocked client sends no request at all.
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
  // -1 is the index written for "no emote". Clients return above and leave the shared state alone.
  if (IFirstPersonMoverState* moverState = GetState()) moverState->SetActiveEmoteIndex(-1);
}

const EmoteDefinition* FirstPersonMover::GetEmotePlaying() const {
  const IFirstPersonMoverState* moverState = GetState();
  const EmoteManager* emotes = EmoteManager::Instance();
  if (IsDetached() || moverState == nullptr || emotes == nullptr) return nullptr;
  // Answers from the networked index, not from the local animation flags, so it can name an emote
  // that is not shown here because its owner is blocked.
  return emotes->GetEmote(moverState->ActiveEmoteIndex());
}

void FirstPersonMover::onActiveEmoteIndexChanged() {
  CharacterModel* model = _characterModel.get();
  const IFirstPersonMoverState* moverState = GetState();
  if (!IsAttachedAndAlive() || model == nullptr || moverState == nullptr) return;
  // The emote of a robot whose owner the local player blocked is not shown.
  const std::string ownerID = GetPlayFabID();
  bool blocked = false;
  isOwnerBlocked(
      ownerID, [&] { blocked = true; }, [] {});
  if (blocked) {
    engine::Debug::Log("User {} is blocked by the local user", ownerID.empty() ? std::string("[null]") : ownerID);
    return;
  }
  // 1.
  disableWeaponDamageAndKickProbes();
  // 2.
  const EmoteManager* emotes = EmoteManager::Instance();
  // A missing manager and an index without an emote both give null, and both are handled below as
  // the end of the emote.
  const EmoteDefinition* emote = emotes != nullptr ? emotes->GetEmote(moverState->ActiveEmoteIndex()) : nullptr;
  // 3.
  if (emote == nullptr) {
    _shouldInterruptEmoteOnMove = false;
    // Only the halves that an emote is using are faded to idle, so another animation that has
    // taken over the legs or torso is not disturbed. Each flag drops before its fade, so the
    // OnPlay...AnimationCalled handlers find nothing to stop.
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
    // Going from an emote with legs to an upper-body one starts no new legs state, so the old one
    // has to be faded out here or it would carry on under the new emote.
    _isPlayingLegsEmoteAnimation = false;
    model->CrossFadeLegs("Idle", 0.5f);
  }
  _isPlayingLegsEmoteAnimation = _isPlayingUpperEmoteAnimation = false;
  _shouldInterruptEmoteOnMove = emote->StopOnMove;
  // The animation state is named after the emote: an EmoteID of "Wave" needs a state "Emote_Wave",
  // on the legs too if HasLegsAnimation is set.
  const std::string state = "Emote_" + emote->EmoteID;
  model->PlayUpper(state);
  // Raised only after PlayUpper; set earlier, it would let OnPlayUpperAnimationCalled take the
  // emote's own start for an interruption. The legs flag follows the same order.
  _isPlayingUpperEmoteAnimation = true;
  if (emote->HasLegsAnimation) {
    model->PlayLegs(state);
    _isPlayingLegsEmoteAnimation = true;
  }
  // 5. Speaks unless the emotes come in a quick run.
  const float now = engine::Time::time();
  // Two short gaps in a row silence the voice. With emotes at 5.0, 10.0, 10.4 and 10.8 seconds,
  // the one at 10.4 still speaks because the gap before it was 5.0, while the one at 10.8 has gaps
  // of 0.4 and 0.4 and stays silent. Silent emotes are timed as well, so a run lasts until a gap
  // exceeds one second.
  if (now - _lastEmoteTime > 1.0f || _lastEmoteTime - _secondToLastEmoteTime > 1.0f) playEmoteVoice(*emote);
  // 6.
  _secondToLastEmoteTime = _lastEmoteTime;
  // Both times move on only after the voice check, which needs the two previous emotes, and the
  // older one is saved before this overwrites it.
  _lastEmoteTime = now;
  // 7.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<FirstPersonMover*>(GlobalEvents::CharacterPlayedEmote, this);
}

void FirstPersonMover::playEmoteVoice(const EmoteDefinition& emote) {
  // Voice 1 at unchanged pitch remains when the settings or the player's record are missing. A
  // record with a voice ID below 1 is passed over whole, its pitch included.
  int voiceID = 1;
  float pitchAdjustment = 0.0f;
  if (HasLocalControl()) {
    if (const SettingsManager* settings = SettingsManager::Instance()) {
      voiceID = settings->GetEmoteVoiceID();
      pitchAdjustment = settings->GetEmotePitchAdjustment();
    }
  } else if (const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(GetPlayFabID());
             record != nullptr && record->NetworkState().entity() != nullptr && record->EmoteVoiceID() >= 1) {
    // Another player's robot speaks with the voice that player chose.
    voiceID = record->EmoteVoiceID();
    pitchAdjustment = record->EmoteVoicePitchAdjustment();
  }
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr) return;
  // Voice and emote together pick the sequence: voice 2 with EmoteID "Wave" gives
  // "PlayerEmote_Voice2_Wave".
  const std::string sequenceName = "PlayerEmote_Voice" + std::to_string(voiceID) + "_" + emote.EmoteID;
  WorldAudioSource* sound = speech->PlayClipAtTransform(sequenceName, transform());
  // No sound means no subtitle either.
  if (sound == nullptr) return;
  sound->SetPitchOffset(pitchAdjustment);
  const SpeechSequence* sequence = speech->GetSequence(sequenceName);
  RealtimeSpeechManager* subtitles = RealtimeSpeechManager::Instance();
  // Only the first sentence is shown and timed.
  if (sequence == nullptr || sequence->Sentences.empty() || subtitles == nullptr) return;
  if (engine::Transform* label = subtitles->CreateSubtitleLabel(this, sequence->Sentences.front().SpeechText))
    if (auto* countdown = label->gameObject()->GetComponent<DestroyPooledAfterWait>()) {
      // The label goes back to its pool when the line is over.
      const float length = speech->GetPlayTimeOfSentence(sequence->SequenceName, 0);
      // A negative length is raised to zero before the countdown starts.
      countdown->StartCountdown(length > 0.0f ? length : 0.0f);
    }
}

void FirstPersonMover::OnPlayUpperAnimationCalled(const std::string& /*animationName*/) {
  // Any upper animation ends a running emote, whatever its name. The legs flag is left set, so
  // that the no-emote branch of onActiveEmoteIndexChanged can still fade the legs to idle.
  if (!_isPlayingUpperEmoteAnimation) return;
  _isPlayingUpperEmoteAnimation = false;
  stopCurrentEmote();
}

void FirstPersonMover::OnPlayLegsAnimationCalled(const std::string& /*animationName*/) {
  // During an upper-body emote this flag is false, so new legs animations do not end it.
  if (!_isPlayingLegsEmoteAnimation) return;
  _isPlayingLegsEmoteAnimation = false;
  stopCurrentEmote();
}

void FirstPersonMover::RestoreUpperAnimationToIdle() {
  // Switches at once, where CrossfadeUpperAnimationToIdle blends over 0.5. The upper body idles in
  // "Idle_Sword", the legs in "Idle".
  if (CharacterModel* model = _characterModel.get()) model->PlayUpper("Idle_Sword", 0.0f);
}

void FirstPersonMover::CrossfadeUpperAnimationToIdle() {
  if (CharacterModel* model = _characterModel.get()) model->CrossFadeUpper("Idle_Sword", 0.5f);
}

void FirstPersonMover::RestoreLowerAnimationToIdle() {
  if (CharacterModel* model = _characterModel.get()) model->PlayLegs("Idle", 0.0f);
}
