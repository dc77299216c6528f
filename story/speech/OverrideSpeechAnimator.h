#pragma once
// A scene's own face for a speaker: on start it becomes the face the speech
// manager moves for that speaker's sentences (until the cutscene objects are
// hidden, which forgets every such face).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "story/speech/ISpeechAnimator.h"
#include "story/speech/SpeechAudioManager.h"

class OverrideSpeechAnimator : public engine::Behaviour {
 public:
  SpeakerNames Speaker = SpeakerNames::None;
  engine::Ref<ISpeechAnimator> SpeechAnimator;

 protected:
  void Start() override;
};
