#pragma once
// Robots saying sentences that exist only as text (a level's animated object
// makes a robot speak, an emote shows its line): a free controller from a
// growing pool follows the robot and plays the sentence's recorded clip when
// the language has its own recordings and the sheets know the sentence
// ("Realtime_<sentence without punctuation>"), or speaks it with the
// synthesiser; a floating label shows the subtitle over the robot's name-tag
// anchor while it talks.

#include <memory>
#include <string>
#include <vector>

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class Character;

// How a talking object's synthesised voice sounds.
struct RealtimeVoiceSettings {
  int Frequency = 220;  // Hz, the base pitch
  bool Whispering = false;
  int MSPerSpeechFrame = 10;  // longer frames speak slower
  int Flutter = 10;
  float FlutterSpeed = 1.0f;
  std::shared_ptr<engine::AudioMixerGroup> MixerGroup;  // none: the manager's default
  std::shared_ptr<engine::AudioMixerGroup> PrerecordedMixerGroup;
};

// The floating subtitle over a talking robot.
class RealtimeSubtitleLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Label;
};

// One voice of the pool: speaks for one robot at a time.
class RealtimeSpeechController : public engine::Behaviour {
 public:
  engine::Ref<engine::SpeechSynthesizer> Speech;

  void Speak(const std::string& sentence, Character* targetCharacter, const RealtimeVoiceSettings& voiceSettings);
  // Seconds of the synthesised sentence, -1 when nothing came out.
  float GetSpeechLength(const std::string& speechText, const RealtimeVoiceSettings& voiceSettings);
  bool IsSpeaking() const { return _isSpeaking; }
  Character* GetTargetCharacter() const { return _targetCharacter.get(); }
  engine::Transform* GetSubtitleTransform() const { return _subtitleTransform.get(); }

  // "Hello, world!" keys "Realtime_Hello world".
  static std::string GetSentenceKey(const std::string& sentence);
  // The sentence without its "!", "?", "." and ",".
  static std::string stripSentenceOfSpecialCharacters(std::string sentence);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void onAudioPlayCompleted();
  void prepareSource(const RealtimeVoiceSettings& voiceSettings, float volume);

  engine::Ref<Character> _targetCharacter;
  bool _isSpeaking = false;
  engine::Ref<engine::Transform> _subtitleTransform;
  engine::Ref<engine::AudioSource> _audioSource;
  bool _isWaitingForPrerecordedAudioToFinish = false;
};

class RealtimeSpeechManager : public Singleton<RealtimeSpeechManager> {
 public:
  engine::Template controllerTemplate;
  PooledTemplate SubtitleTemplatePool;
  std::shared_ptr<engine::AudioMixerGroup> DefaultMixerGroup;

  RealtimeSpeechManager();

  void PlayRealtimeSentenceAtTransform(const std::string& sentence, Character* targetCharacter,
                                       const RealtimeVoiceSettings& voiceSettings);
  float GetRealtimeSpeechLength(const std::string& speechText, const RealtimeVoiceSettings& voiceSettings);
  // A label from the pool over the robot, showing the sentence.
  engine::Transform* CreateSubtitleLabel(Character* targetCharacter, const std::string& sentence);
  // The labels shown now.
  std::vector<RealtimeSubtitleLabel*> GetShownLabels() const;
  const std::vector<engine::Ref<RealtimeSpeechController>>& GetInstantiatedControllers() const {
    return _instantiatedControllers;
  }

  // Our own templates: a controller with its source and synthesiser, and a
  // pooled label that follows a world transform.
  static engine::Template MakeControllerTemplate();
  static engine::Template MakeSubtitleLabelTemplate();

 private:
  RealtimeSpeechController* getOrInstantiateController();
  RealtimeSpeechController* instantiateController();

  std::vector<engine::Ref<RealtimeSpeechController>> _instantiatedControllers;
  engine::Ref<RealtimeSpeechController> _speechLengthMeasuringController;
};
