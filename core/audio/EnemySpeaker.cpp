/*
 * Runs one enemy's speaking cycle: Update waits for the drawn time, asks whether others are silent
 * and starts the idle line, and the sound's done callback then frees the speaker and draws the
 * next wait. _isSpeaking blocks a second line until that callback. PlaySpeech itself skips the
 * good-time test, so a direct request can overlap other speakers.
 */
#include "core/audio/EnemySpeaker.h"

#include "core/audio/EnemySpeechManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "story/speech/SpeechAudioManager.h"

void EnemySpeaker::Start() {
  _character = GetComponent<Character>();
  drawNextIdleTime();
}

void EnemySpeaker::drawNextIdleTime() {
  _nextTimeToSpeakIdle = engine::Time::time() + WaitBetweenIdleSpeak.GetRandomValue();
}

void EnemySpeaker::Update() {
  if (_isSpeaking || engine::Time::time() <= _nextTimeToSpeakIdle) return;
  if (isGoodTimeToSpeak()) {
    PlaySpeech(IdleSpeechName);
  } else {
    // A refusal costs a whole new wait instead of a retry on the next frame: refused at time 20
    // with a range of 5 to 10, the speaker tries again after 25 to 30.
    drawNextIdleTime();
  }
}

bool EnemySpeaker::isGoodTimeToSpeak() const {
  const EnemySpeechManager* manager = EnemySpeechManager::Instance();
  if (manager == nullptr) return false;
  // Zero or a negative value, such as the default -1, turns this check off.
  if (MinTimeSinceLastGlobalSpeech > 0.0f && manager->GetTimeSinceLastSpeech() < MinTimeSinceLastGlobalSpeech) {
    return false;
  }
  return !WaitForOtherSpeakersToFinish || manager->IsGoodTimeToSpeak();
}

void EnemySpeaker::PlaySpeechIfGoodTime(const std::string& speechName) {
  if (!_isSpeaking && isGoodTimeToSpeak()) PlaySpeech(speechName);
}

void EnemySpeaker::PlaySpeech(const std::string& speechName) {
  if (_isSpeaking) return;
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  EnemySpeechManager* manager = EnemySpeechManager::Instance();
  WorldAudioSource* sound =
      speech != nullptr && manager != nullptr
          ? speech->PlayClipAtTransform(speechName, transform(), 0.0f, MaxDistanceMultiplier, SpeechAnimatorOverride)
          : nullptr;
  if (sound == nullptr) {
    // Nothing will call back: stay idle and wait for the next chance.
    drawNextIdleTime();
    return;
  }
  if (Character* character = _character.get()) character->SetIsSpeaking(true);
  _isSpeaking = true;
  // Bound to the manager, so the count goes down even when this robot is
  // destroyed before its line ends.
  const engine::Ref<EnemySpeaker> speaker(this);
  sound->SetDoneCallback(WorldAudioSource::DoneCallback::Bind(manager, [manager, speaker] {
    manager->OnSpeechEnded();
    if (EnemySpeaker* self = speaker.get()) self->onSpeechDone();
  }));
  // Reached only when a sound has started, so every raise of the count has a callback set to lower
  // it.
  manager->OnSpeechStarted();
}

void EnemySpeaker::onSpeechDone() {
  if (Character* character = _character.get()) character->SetIsSpeaking(false);
  _isSpeaking = false;
  drawNextIdleTime();
}
