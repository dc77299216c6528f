#pragma once
// Plays the story's speech sequences. So far only what the enemies' speech
// needs: sequences by name, each its first sentence's clip (and that
// speaker's mixer group), played at a target through the audio manager, and
// whether a story speech is current; and the stored play counts, which a
// settings migration clears.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

  // Languages whose speech has recordings of their own; every other language
  // hears the default language's recordings.
  static inline std::set<std::string, std::less<>> SpokenLanguageOverrides;
  static bool HasSpokenLanguageOverride(std::string_view languageCode) {
    return SpokenLanguageOverrides.count(languageCode) != 0;
  }
  // The speech sheets follow the interface language; this manager holds no
  // per-language sheet yet, so there is nothing to reload.
  void RefreshCommentDictionaryToMatchCurrentLanguage() {}

  // Cuts the sequence being spoken short.
  void StopCurrentSequence() { _isAnyoneSpeaking = false; }

  // Replaces the stored play counts ("SequencePlayCounts") by an empty map and
  // saves it; runs before the manager's own start-up too.
  static void ClearPlayCounts();

  static bool IsAnyoneSpeaking() {
    const SpeechAudioManager* manager = Instance();
    return manager != nullptr && manager->_isAnyoneSpeaking;
  }

  // While set, the next sentence of a sequence starts without its delay (set
  // by a level's ignore-pauses marker).
  static inline bool ignoreSpeechPauses = false;

  // Starts a sequence: its first sentence heard everywhere after the delay
  // (the sequencer with its queue and subtitles comes with the story code;
  // the request is remembered).
  void PlaySequence(const std::string& sequenceName, bool queueIfTalking, float delayBeforeStart, const void* sender) {
    RequestedSequences.push_back(sequenceName);
    (void)queueIfTalking;
    (void)sender;
    playFirstSentence(sequenceName, delayBeforeStart);
  }
  // Plays one clip of a sequence, outside the sequencer.
  void PlayOneOffAudioClip(const std::string& sequenceName, float delay) {
    RequestedSequences.push_back(sequenceName);
    playFirstSentence(sequenceName, delay);
  }
  std::vector<std::string> RequestedSequences;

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

 private:
  void playFirstSentence(std::string_view sequenceName, float delay) {
    const auto found = Sequences.find(sequenceName);
    AudioManager* audio = AudioManager::Instance();
    if (found == Sequences.end() || audio == nullptr || !found->second.Clip) return;
    audio->PlayClipGlobal(found->second, delay);
  }
};
