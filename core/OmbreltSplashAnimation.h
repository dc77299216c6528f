#pragma once
// The maker's animated logo on the splash scene: plays its three sounds at
// their moments and, at its end, starts the game unless the save-data panel
// was opened; a match server skips it. Starting waits, frame by frame, for
// the data repository.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class OmbreltSplashAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> WhooshAudio;
  engine::Ref<engine::AudioSource> BarkAudio;
  engine::Ref<engine::AudioSource> ZapAudio;
  // The animation's length in seconds; the sounds come at a quarter, half
  // and three quarters of it.
  float AnimationLength = 2.5f;

  void PlayWhooshSound() { play(WhooshAudio); }
  void PlayBarkSound() { play(BarkAudio); }
  void PlayZapSound() { play(ZapAudio); }
  void GoToNextSceneIfNotPaused();
  bool HasEnded() const { return _step >= 4; }

 protected:
  void Update() override;

 private:
  static void play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* audio = source.get()) audio->Play();
  }
  engine::Routine StartGame();

  float _elapsed = 0.0f;
  int _step = 0;
};
