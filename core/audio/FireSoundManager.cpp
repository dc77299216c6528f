/*
 * Limits three kinds of fire sound by time and number. Flame requests pass a minimum interval,
 * then make room in a queue of earlier flames, then start and join that queue. Lava bubbles run
 * through a small state machine that KeepBubbling advances each time it is called, so without
 * further calls a group simply stops. Sword swings have no limit of their own and share one
 * helper.
 */
#include "core/audio/FireSoundManager.h"

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace {

// Every call within one physics step reads the same time, so a second flame request in that step
// sees zero seconds passed and is refused.
float PhysicsStepTime() { return engine::Time::fixedTime(); }

}  // namespace

engine::Template FireSoundManager::MakeTemplate() {
  return engine::Template("FireSoundManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* sounds = root.AddComponent<FireSoundManager>();
    // Each field's current value is handed over as the fallback, so the defaults stay in one
    // place, the header.
    sounds->MaxIdleFlames = v.GetFloat("MaxIdleFlames", sounds->MaxIdleFlames);
    sounds->MinSecondsBetweenIdleFlameStarts =
        v.GetFloat("MinSecondsBetweenIdleFlameStarts", sounds->MinSecondsBetweenIdleFlameStarts);
    sounds->LavaBubbleVolume = v.GetFloat("LavaBubbleVolume", sounds->LavaBubbleVolume);
    sounds->LavaBubblePitchVariation = v.GetFloat("LavaBubblePitchVariation", sounds->LavaBubblePitchVariation);
    sounds->MinSecondsBetweenLavaBubbles =
        v.GetFloat("MinSecondsBetweenLavaBubbles", sounds->MinSecondsBetweenLavaBubbles);
    sounds->MinSecondsBetweenLavaBubbleGroups =
        v.GetFloat("MinSecondsBetweenLavaBubbleGroups", sounds->MinSecondsBetweenLavaBubbleGroups);
    sounds->MinBubblesInGroup = v.GetInt("MinBubblesInGroup", sounds->MinBubblesInGroup);
    sounds->MaxBubblesInGroup = v.GetInt("MaxBubblesInGroup", sounds->MaxBubblesInGroup);
    sounds->FireSwordPitchVariation = v.GetFloat("FireSwordPitchVariation", sounds->FireSwordPitchVariation);
  });
}

// A flame started as play 7 stops being ours when its object is reused for play 8; without the
// count, a fade meant for the old flame would silence the new sound.
bool FireSoundManager::IdleFlame::StillOurs() const {
  const WorldAudioSource* source = sound.get();
  return source != nullptr && source->IsInUse() && source->GetPlayCount() == play;
}

WorldAudioSource* FireSoundManager::RequestStartIdleFlame(engine::Transform* soundTransform) {
  const float now = PhysicsStepTime();
  if (now - _lastIdleFlameSoundTime < MinSecondsBetweenIdleFlameStarts) return nullptr;
  // Stamped before the outcome is known, so a start that fails also uses up the interval.
  _lastIdleFlameSoundTime = now;
  EnsureRoomForOneMoreFlame();
  return StartOneMoreIdleFlame(soundTransform);
}

void FireSoundManager::EnsureRoomForOneMoreFlame() {
  while (static_cast<float>(_idleFlameSounds.size()) > MaxIdleFlames) {
    // The oldest flame goes first. Entries leave the queue only here, so GetNumIdleFlames also
    // counts flames that have already ended.
    const IdleFlame oldest = _idleFlameSounds.front();
    _idleFlameSounds.pop_front();
    if (oldest.StillOurs()) oldest.sound->FadeOut(0.1f);
  }
}

WorldAudioSource* FireSoundManager::StartOneMoreIdleFlame(engine::Transform* soundTransform) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return nullptr;
  WorldAudioSource* sound =
      audio->PlayClipAtTransform(&library->FirePersonOnFireSounds, soundTransform, 0.0f, false, 0.5f, 1.0f);
  if (sound == nullptr) return nullptr;
  sound->SetRandomTime(0.0f, 1.0f);
  sound->VaryPitch(0.1f);
  // The play count must be read now, while the object still serves this flame.
  _idleFlameSounds.push_back(IdleFlame{sound, sound->GetPlayCount()});
  return sound;
}

void FireSoundManager::PlayFirstDipInLavaSound(const engine::Component& bodyPart) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  const engine::Vector3 position = bodyPart.transform()->position();
  audio->PlayClipAtPosition(&library->LavaEnemyPlop, position);
  audio->PlayClipAtPosition(&library->FireSwordImpactsSecondary, position);
}

// A _bubbleNum of 0 means the pause between groups; otherwise it is the number of bubbles so far.
// The group's end is drawn anew for each further bubble: with a minimum of 2, the second bubble
// always follows the first, and from then on a draw no higher than the count ends the group.
void FireSoundManager::KeepBubbling(const engine::Vector3& transformPosition) {
  const float since = PhysicsStepTime() - _lastLavaBubbleSoundTime;
  if (_bubbleNum == 0) {
    if (since > MinSecondsBetweenLavaBubbleGroups) {
      BubbleAtPosition(transformPosition);
      _bubbleNum = 1;
    }
    return;
  }
  if (since < MinSecondsBetweenLavaBubbles) return;
  const int groupEnd = engine::Random::Range(MinBubblesInGroup, MaxBubblesInGroup);
  if (_bubbleNum < groupEnd) {
    ++_bubbleNum;
    BubbleAtPosition(transformPosition);
  } else {
    // The time is not stamped here, so the pause before the next group runs from the last bubble.
    _bubbleNum = 0;
  }
}

void FireSoundManager::BubbleAtPosition(const engine::Vector3& transformPosition) {
  // Set before anything can fail, so a bubble that gets no sound still keeps the rhythm.
  _lastLavaBubbleSoundTime = PhysicsStepTime();
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  WorldAudioSource* sound = audio->PlayClipAtPosition(&library->LavaEnemyPlop, transformPosition);
  if (sound == nullptr) return;
  if (engine::AudioSource* source = sound->GetAudioSource()) source->SetPriority(1);
  sound->VaryPitch(LavaBubblePitchVariation);
  sound->SetVolume(LavaBubbleVolume);
}

void FireSoundManager::playSwing(engine::Transform* swordTransform, bool cleave) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr) return;
  WorldAudioSource* sound =
      audio->PlayClipAtTransform(cleave ? library->SwordSwingAirCleave : library->FireSwordSwing, swordTransform);
  if (sound != nullptr) sound->VaryPitch(FireSwordPitchVariation);
}

void FireSoundManager::PlayFireSwordSwing(engine::Transform* swordTransform) { playSwing(swordTransform, false); }

void FireSoundManager::PlayFireSwordSwingCleave(engine::Transform* swordTransform) { playSwing(swordTransform, true); }
