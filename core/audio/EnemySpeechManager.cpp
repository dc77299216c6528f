/*
 * Judges whether an enemy may speak from a shared count, which EnemySpeaker raises when a line
 * starts and lowers from the sound's done callback.
 */
#include "core/audio/EnemySpeechManager.h"

#include "engine/core/Time.h"
#include "story/speech/SpeechAudioManager.h"

bool EnemySpeechManager::IsGoodTimeToSpeak() const {
  return _speakerCount == 0 && !SpeechAudioManager::IsAnyoneSpeaking();
}

void EnemySpeechManager::OnSpeechStarted() {
  ++_speakerCount;
  _lastSpeechTime = engine::Time::time();
}

void EnemySpeechManager::OnSpeechEnded() { --_speakerCount; }

float EnemySpeechManager::GetTimeSinceLastSpeech() const { return engine::Time::time() - _lastSpeechTime; }
