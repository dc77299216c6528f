#pragma once
// A face that moves while its speaker talks. The speech manager hands each
// played clip's loudness curve (one value per tenth of a second) to
// PlayMouthAnimation, which steps SetIntensity through it on a routine of this
// object; what intensity means (a jaw, glowing eyes, a colour) is the face's.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ISpeechAnimator : public engine::Behaviour {
 public:
  // A sentence of `speechLength` seconds starts.
  virtual void PlaySpeechAnimation(float speechLength) { (void)speechLength; }
  // Mouth opening or loudness, 0 (closed) to 1 (fully open).
  virtual void SetIntensity(float intensity) { (void)intensity; }

  // Speaking starts, then `speechAnimator` gets min(2 v, 1) for each value v
  // with `waitBetweenPulses` game seconds between them, then 0, then speaking
  // ends. Overlapping calls run side by side, each ending its own speaking.
  void PlayMouthAnimation(float speechLength, std::vector<float> audioAverages, ISpeechAnimator* speechAnimator,
                          float waitBetweenPulses);

  bool IsActiveInScene() const { return gameObject() != nullptr && gameObject()->activeInHierarchy(); }

 protected:
  virtual void onStartedSpeaking() {}
  virtual void onStoppedSpeaking() {}

 private:
  engine::Routine mouthRoutine(std::vector<float> audioAverages, engine::Ref<ISpeechAnimator> speechAnimator,
                               float waitBetweenPulses);
};
