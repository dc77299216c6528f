#pragma once
// Shows its object (a portrait, a lamp, a screen) while one speaker talks and
// hides it a little after; during a cutscene it stays hidden. Inert in the
// level editor.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "story/speech/SpeechAudioManager.h"

class ShowWhenSpeakerActive : public engine::Behaviour {
 public:
  SpeakerNames ShowForSpeaker = SpeakerNames::None;
  float DelayBeforeHiding = 1.0f;  // seconds of game time

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool shouldShowThis() const;
  void refreshVisibility();
  void onSequenceStarted(engine::GameObject* sender);
  engine::Routine hideAfterDelay();

  bool _hasAddedListeners = false;
};
