#pragma once
// Lets a placed robot (an enemy spawner or a player animator beside it) say
// typed sentences in its synthesised voice when a level animation reaches a
// speech keyframe. In the editor its text value shows and records the
// speech keyframe of the current frame, and stepping onto one speaks it.

#include <string>

#include "engine/core/Behaviour.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "story/speech/RealtimeSpeechManager.h"

class ICharacterReference;

class PlayRealtimeSpeech : public engine::Behaviour, public ICustomHideFields, public IHasLevelEditorFields {
 public:
  std::string SpeechText;
  RealtimeVoiceSettings VoiceSettings;

  VORNAK_LEVEL_EDITOR_FIELDS(PlayRealtimeSpeech)

  // Speaks the text at the robot when it can speak.
  void Speak(const std::string& text);
  // Seconds the text takes in this voice.
  float GetSoundLength(const std::string& text) const;
  bool ShouldHideField(const std::string& fieldName) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool canSpeak() const;
  void onValueChanged(const std::string& fieldName);
  void onFrameShown();

  ICharacterReference* _characterReference = nullptr;
  bool _hasAddedEventListeners = false;
  bool _isUpdatingValuesFromPlayback = false;
};
