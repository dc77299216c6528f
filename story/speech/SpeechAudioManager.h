#pragma once
// Plays all recorded speech of the game: named sequences of sentences, each
// sentence a speaker, a subtitle and a pause, read from the speech sheets of
// the current language, each playing its clip ("Audio/<sequence><index>", per
// spoken language with the English clip as fallback). One sequence plays at a
// time, others wait in a queue; a name can stand for numbered variants
// ("Intro-0", "Intro-1", ...) of which the least played is chosen, counted in
// the stored record "SequencePlayCounts". Every step is announced on the event
// bus (subtitles, speaker displays and scenes follow it) and each clip's
// loudness drives its speaker's faces. On the server of an online match the
// speech goes to the clients instead of playing here.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Singleton.h"
#include "core/audio/AudioClipDefinition.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "story/speech/ISpeechAnimator.h"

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

// The member's name as the sheets write it ("?" for a number that names none).
const char* SpeakerNameText(SpeakerNames speaker);
// The member of exactly that name (case-sensitive), or none.
std::optional<SpeakerNames> ParseSpeakerName(std::string_view name);

// One row of a sheet.
struct SpeechSentence {
  SpeakerNames SpeakerName = SpeakerNames::None;
  std::string SpeechText;
  float DelayBeforeNext = 0.0f;  // seconds after the clip before the next sentence
};

struct SpeechSequence {
  std::string SequenceName;  // as written in the sheet, variant number included
  std::vector<SpeechSentence> Sentences;

  const SpeechSentence* GetSentence(int index) const {
    return index < 0 || index >= static_cast<int>(Sentences.size()) ? nullptr : &Sentences[index];
  }
  const std::string* GetFirstSentenceText() const { return Sentences.empty() ? nullptr : &Sentences[0].SpeechText; }
  bool ContainsSpeaker(SpeakerNames speaker) const {
    for (const SpeechSentence& sentence : Sentences)
      if (sentence.SpeakerName == speaker) return true;
    return false;
  }
};

struct AudioMixerGroupOverride {
  std::string LanguageCode;
  std::shared_ptr<engine::AudioMixerGroup> MixerGroup;
};

// One speaker as the scene defines it: its voice, the source its clips play
// on, its output, its face and its subtitle colour.
struct SpeakerDefinition {
  SpeakerNames SpeakerName = SpeakerNames::None;
  std::string Voice;
  int WordsPerMinute = 0;
  engine::Ref<engine::AudioSource> AudioSource;
  std::shared_ptr<engine::AudioMixerGroup> MixerGroup;
  std::vector<AudioMixerGroupOverride> MixerGroupOverrides;
  engine::Ref<ISpeechAnimator> SpeechAnimator;
  engine::Color SubtitleColor{1.0f, 1.0f, 1.0f, 1.0f};

  const std::shared_ptr<engine::AudioMixerGroup>& GetMixerGroup(std::string_view languageCode) const {
    for (const AudioMixerGroupOverride& entry : MixerGroupOverrides)
      if (entry.LanguageCode == languageCode) return entry.MixerGroup;
    return MixerGroup;
  }
};

struct VoiceOverride {
  SpeakerNames SpecificSpeaker = SpeakerNames::None;
  std::string EnglishVoice;
  std::string TargetVoice;
  float RateMultiplier = 1.0f;
};

struct WordSubstitution {
  std::string Old;
  std::string New;
};

// A language with recordings of its own (a folder "Audio/<code>/").
struct SpokenLanguageOverrideDefinition {
  std::string LanguageCode;
  std::vector<VoiceOverride> VoiceOverrides;
  std::vector<WordSubstitution> WordSubstitutions;
  bool ShouldGenerateAudio = false;
};

class SpeechAudioManager : public Singleton<SpeechAudioManager> {
 public:
  // The prefix of the name announcer's clips ("Name_" + a human's name).
  static constexpr const char* NAME_PREFIX = "Name_";
  // Where the clips of "Audio/..." lie in the content folder.
  static constexpr const char* kClipFolder = "speech/";

  std::vector<SpeakerDefinition> SpeakerDefinitions;
  std::vector<SpokenLanguageOverrideDefinition> SpokenLanguageOverrides;
  // Sheets without the language suffix: "<path>-<language id>" is read.
  std::vector<std::string> PathsUnderResources;
  float TimeToWaitBetweenQueuedSequences = 0.5f;
  std::vector<WordSubstitution> SpokenWordSubstitutions;
  // Clips by resource path, each loaded once.
  std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> LoadedClips;

  using FinishedCallback = engine::Delegate<void()>;

  void Initialize();
  void RefreshCommentDictionaryToMatchCurrentLanguage();
  // Reads every sheet of that language id; a sentence row before any sequence
  // name logs "currentSequence is null! <path>" and stops the reading there.
  std::map<std::string, SpeechSequence, std::less<>> ReadSpreadsheetsFromDisk(const std::string& languageID) const;
  // Adds one sheet's rows to `sequences`, continuing `current` (the sequence
  // the last row added to); false on a sentence row with no sequence.
  static bool ReadSpreadsheet(std::string_view text, std::string_view path,
                              std::map<std::string, SpeechSequence, std::less<>>& sequences, SpeechSequence*& current,
                              SpeechSequence& discarded);

  // Adds one sheet's rows to the sequences of the current language (a level
  // editor's or a test's own lines); the first sequence of a name stays.
  void AddSheet(std::string_view text, std::string_view path);

  void PlaySequence(const std::string& sequenceName, bool queueIfTalking, float delayBeforeStart,
                    engine::GameObject* sender);
  void PlaySequenceFromAnimation(const std::string& sequenceID, int sentenceIndex, bool endAfterSentenceFinished);
  void StopCurrentSequence();
  void ClearQueuedSequences() { _queuedSequenceNames.clear(); }

  void PlayOneOffAudioClip(const std::string& sequenceName, float delay);
  void PlayOneOffAudioClip(const std::string& audioClipName, SpeakerNames speaker, float delay,
                           const FinishedCallback& finishedCallback, float callbackOffset);
  void PlayOneOffAudioClip(const std::shared_ptr<const engine::AudioClip>& clip, SpeakerNames speaker, float delay,
                           const FinishedCallback& finishedCallback, float callbackOffset);
  // Null when the sequence is unknown, has no clip or the sound budget refuses.
  WorldAudioSource* PlayClipAtTransform(std::string_view sequenceName, engine::Transform* targetTransform,
                                        float delay = 0.0f, float maxDistanceMultiplier = 1.0f,
                                        ISpeechAnimator* speechAnimator = nullptr);

  static bool IsAnyoneSpeaking() {
    const SpeechAudioManager* manager = Instance();
    return manager != nullptr && manager->_currentSequence != nullptr;
  }
  bool IsSpeaking(SpeakerNames speaker) const {
    return _currentSequence != nullptr && _currentSequence->ContainsSpeaker(speaker);
  }
  bool IsAnyoneElseSpeaking(SpeakerNames exceptThisOne) const {
    return _currentSequence != nullptr && !_currentSequence->ContainsSpeaker(exceptThisOne);
  }
  const SpeechSentence* GetCurrentSentence() const {
    return _currentSequence == nullptr ? nullptr : _currentSequence->GetSentence(_nextSentenceIndex);
  }
  const SpeechSequence* GetCurrentSequence() const { return _currentSequence.get(); }
  const SpeechSequence* GetSequence(std::string_view sequenceName) const;
  bool HasSpeechWithNameVariant(std::string_view name) const { return GetSequence(name) != nullptr; }
  bool HasUnheardSpeechWithNameVariant(std::string_view name) const;
  int GetMinListenCountOfSequence(std::string_view name) const;
  static std::string GetSpeechKey(std::string_view name);
  bool HasSpeakerFor(const std::string& sequenceID, int sentenceIndex);
  float GetPlayTimeOfSentence(const std::string& sequenceID, int sentenceIndex);
  float GetTimeRemainingOfCurrentSentence() const;
  float GetTimeSinceLastSequenceStartServer() const;
  int GetPlayCount(std::string_view sequenceName) const;

  // The first definition of the speaker; a warning "No voice defined for: <name>"
  // and none when the scene has none.
  SpeakerDefinition* GetSpeakerDefinition(SpeakerNames speaker);
  engine::Color GetSubtitleColorForSpeaker(SpeakerNames speaker);

  void SetSpeechAnimator(SpeakerNames speaker, ISpeechAnimator* animator);
  void ClearSpeechAnimatorOverrides() { _speechAnimatorOverrides.clear(); }

  // Replaces the stored play counts by an empty map and saves it; runs before
  // the manager's own start-up too.
  static void ClearPlayCounts();
  void SetIgnoreSpeechPauses(bool ignore) { _ignoreSpeechPauses = ignore; }

  bool HasSpokenLanguageOverride(std::string_view languageCode) const;
  // The language code's own override: the static form the text tables ask
  // (false without a manager).
  static bool HasSpokenLanguageOverrideFor(std::string_view languageCode) {
    const SpeechAudioManager* manager = Instance();
    return manager != nullptr && manager->HasSpokenLanguageOverride(languageCode);
  }
  std::string GetVoiceOverride(const std::string& speakerVoice, SpeakerNames speaker,
                               std::string_view languageCode) const;
  float GetRateMultiplier(const std::string& speakerVoice, SpeakerNames speaker, std::string_view languageCode) const;
  std::string ReplaceSpokenWords(std::string speechText, std::string_view languageCode) const;

  // The loudness of `clip`: the mean absolute sample value of each window of
  // `seconds`, channels interleaved.
  static std::vector<float> getAudioSampleDataAverages(const engine::AudioClip& clip, float seconds);
  // A clip resource name that cannot leave the clip folder: letters, digits,
  // "_" and "-".
  static bool IsSafeClipName(std::string_view name);
  // The sentence's clip in that language (English when it has no recordings
  // or lacks the clip); none when neither exists. `usedEnglish` tells which.
  std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& sequenceName, int sentenceIndex,
                                                        const std::string& languageCode, bool* usedEnglish = nullptr);

 protected:
  void Update() override;

 private:
  void startSequencePlaying(const std::string& id, int sentenceIndex, float delay, bool endAfterSentenceFinished,
                            bool autoplay, engine::GameObject* sender);
  void finishSequence();
  engine::Routine playSentenceClip(int sentenceIndex, std::string languageCode);
  void animateSpeechAnimators(SpeakerNames speaker, const engine::AudioClip& clip);
  std::vector<ISpeechAnimator*> getSpeechAnimators(SpeakerNames speaker);
  std::shared_ptr<const engine::AudioClip> loadClip(const std::string& resourcePath);
  void incrementSequencePlayCount(const std::string& name);
  void savePlayCounts();
  void setCommentatorsLookAtPlayer(const SpeechSequence* sequence);
  const VoiceOverride* findVoiceOverride(const std::string& voice, SpeakerNames speaker,
                                         std::string_view languageCode) const;
  static bool isNetworkedServer();
  std::string currentLanguageCode() const;
  void dispatch(const char* eventName);

  std::map<std::string, SpeechSequence, std::less<>> _speechSequences;
  // A copy: a language change replaces the table while this plays on.
  std::shared_ptr<const SpeechSequence> _currentSequence;
  engine::Ref<engine::AudioSource> _currentAudioSource;
  int _nextSentenceIndex = 0;
  float _timeToWaitBeforeNext = 0.0f;
  std::map<std::string, int, std::less<>> _sequencePlayCounts;
  std::vector<std::string> _queuedSequenceNames;
  std::map<SpeakerNames, std::vector<engine::Ref<ISpeechAnimator>>> _speechAnimatorOverrides;
  float _lastSequenceStartTimeServer = 0.0f;
  bool _loadingClipFromResources = false;
  // Clip paths with no file behind them: a line without a recording is not looked for again.
  std::unordered_set<std::string> _missingClips;
  // The clip path GetAudioClip builds, kept so that building it allocates nothing.
  std::string _clipPath;
  bool _ignoreSpeechPauses = false;
  bool _autoPlayAllSentences = false;
  bool _shouldPlayNextSentence = false;
  bool _endAfterSentenceFinished = false;
  engine::RoutineHandle _clipRoutine;

 public:
  // Test access to the state above.
  bool IsLoadingClip() const { return _loadingClipFromResources; }
  const std::vector<std::string>& GetQueuedSequenceNames() const { return _queuedSequenceNames; }
  bool GetIgnoreSpeechPauses() const { return _ignoreSpeechPauses; }
};
