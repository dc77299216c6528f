#pragma once
// Plays the story's speech sequences. So far only what the enemies' speech
// needs: sequences by name, each its first sentence's clip (and that
// speaker's mixer group), played at a target through the audio manager, and
// whether a story speech is current.

#include <map>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/audio/AudioClipDefinition.h"
#include "core/audio/AudioManager.h"
#include "engine/core/Transform.h"
#include "story/ISpeechAnimator.h"

class SpeechAudioManager : public Singleton<SpeechAudioManager> {
 public:
  // Sequence name -> the clip of its first sentence in the current language.
  std::map<std::string, AudioClipDefinition, std::less<>> Sequences;
  bool _isAnyoneSpeaking = false;

  static bool IsAnyoneSpeaking() {
    const SpeechAudioManager* manager = Instance();
    return manager != nullptr && manager->_isAnyoneSpeaking;
  }

  // Null when the sequence is unknown or the sound budget refuses.
  WorldAudioSource* PlayClipAtTransform(std::string_view sequenceName, engine::Transform* targetTransform,
                                        float delay = 0.0f, float maxDistanceMultiplier = 1.0f,
                                        ISpeechAnimator* speechAnimator = nullptr) {
    const auto found = Sequences.find(sequenceName);
    AudioManager* audio = AudioManager::Instance();
    if (found == Sequences.end() || audio == nullptr || !found->second.Clip) return nullptr;
    if (speechAnimator != nullptr && speechAnimator->IsActiveInScene()) {
      speechAnimator->StartSpeaking(found->second.Clip->length());
    }
    return audio->PlayClipAtTransform(found->second, targetTransform, delay, false, maxDistanceMultiplier, 1.0f);
  }
};
