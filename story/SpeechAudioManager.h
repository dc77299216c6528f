#pragma once
// Plays the story's speech sequences. So far only what the enemies' speech
// and the robots' emote voices need: sequences by name, each its first
// sentence's clip (and that speaker's mixer group) and its subtitle lines,
// played at a target through the audio manager, and
// whether a story speech is current; and the stored play counts, which a
// settings migration clears.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/audio/AudioClipDefinition.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "story/ISpeechAnimator.h"

// The speakers of the speech sheets, stored and compared as their numbers.
enum class SpeakerNames : std::int32_t {
  Commentatron = 0,
  AnalysisBot = 1,
  VictoryAnnouncer = 2,
  HelpVoice = 3,
  GarbageRobot = 4,
  Emperor = 5,
  Ghost = 6,
  NameAnnouncer = 7,
  VolumeRobot = 8,
  Cheering1Bit = 9,
  Cheering100Bit = 10,
  Cheering1000Bit = 11,
  Cheering5000Bit = 12,
  Cheering10000Bit = 13,
  AudienceEmotes = 14,
  FleetOverseer = 15,
  WarCubes = 16,
  FleetAnalysisBot1 = 17,
  FleetAnalysisBot2 = 18,
  FleetAnalysisBot3 = 19,
  FleetAnalysisBot4 = 20,
  FleetCaptain = 21,
  PlayerEmote1 = 22,
  PlayerEmote2 = 23,
  PlayerEmote3 = 24,
  PlayerEmote4 = 25,
  PlayerEmote5 = 26,
  PlayerEmote6 = 27,
  PlayerEmote7 = 28,
  PlayerEmote8 = 29,
  RealtimeSubstitution = 30,
  None = 31,
  CaptainSniper = 32,
  CaptainGatling = 33,
  CaptainRam = 34,
  BattleCruiserAI = 35,
  FleetAdmiral = 36,
  CaptainMissile = 37,
};

// One speaker as the scene defines it. What is here so far: who it is and
// the model whose face moves while it speaks (an ISpeechAnimator behaviour).
struct SpeakerDefinition {
  SpeakerNames SpeakerName = SpeakerNames::None;
  engine::Ref<engine::Behaviour> SpeechAnimator;
};

// One line of a speech sequence: what the subtitle shows.
struct SpeechSentence {
  std::string Text;
};
// A speech sequence's lines in the current language.
struct SpeechSequence {
  std::vector<SpeechSentence> Sentences;
};

class SpeechAudioManager : public Singleton<SpeechAudioManager> {
 public:
  // The robots' emote voices: rows "sequence<TAB>clip file<TAB>subtitle"
  // (clip files under the table's folder).
  static constexpr const char* kEmoteSpeechPath = "audio/EmoteSpeech.tsv";
  std::vector<SpeakerDefinition> SpeakerDefinitions;

  // The speaker's definition; an error and none when the scene has none.
  SpeakerDefinition* GetSpeakerDefinition(SpeakerNames speaker) {
    for (SpeakerDefinition& definition : SpeakerDefinitions)
      if (definition.SpeakerName == speaker) return &definition;
    engine::Debug::LogError("SpeechAudioManager: no speaker definition for speaker {}", static_cast<int>(speaker));
    return nullptr;
  }

  // Sequence name -> the clip of its first sentence in the current language.
  std::map<std::string, AudioClipDefinition, std::less<>> Sequences;
  // Sequence name -> its sentences, for subtitles.
  std::map<std::string, SpeechSequence, std::less<>> SequenceSentences;

  // The sequence with its sentences, or none.
  const SpeechSequence* GetSequence(std::string_view sequenceName) const {
    const auto found = SequenceSentences.find(sequenceName);
    return found == SequenceSentences.end() ? nullptr : &found->second;
  }
  // Adds the rows of a speech table (see kEmoteSpeechPath); a bad row is
  // reported with its line and skipped. Returns the rows added.
  int LoadSpeechTable(std::string_view text, std::string_view source);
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

  // Null when the sequence is unknown or the sound budget refuses; the request is remembered.
  WorldAudioSource* PlayClipAtTransform(std::string_view sequenceName, engine::Transform* targetTransform,
                                        float delay = 0.0f, float maxDistanceMultiplier = 1.0f,
                                        ISpeechAnimator* speechAnimator = nullptr) {
    RequestedSequences.emplace_back(sequenceName);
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
