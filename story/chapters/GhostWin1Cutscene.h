#pragma once
// The ghost's victory after the first human's escape: the ghost speaks with
// its subtitles on the victory panel, then the panel offers to carry on with
// a new human, to leave to the main menu or to send feedback.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class GhostWin1Cutscene : public engine::Behaviour {
 public:
  // States "Cutscene", "ShowUI".
  engine::Ref<engine::Animator> Animator;
  float DelayBeforeSpeech = 1.0f;

  void StartCutscene();

 protected:
  void OnDestroy() override;

 private:
  void onSpeechFinished();
  void play(const char* state);

  bool _isWaitingForSpeech = false;
};
