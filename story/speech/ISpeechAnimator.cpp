/*
 * Runs one sentence: marks speaking as started, plays the speech animation and then feeds the
 * loudness curve to a face from a routine that outlives the call.
 */
#include "story/speech/ISpeechAnimator.h"

#include <algorithm>
#include <utility>

void ISpeechAnimator::PlayMouthAnimation(float speechLength, std::vector<float> audioAverages,
                                         ISpeechAnimator* speechAnimator, float waitBetweenPulses) {
  onStartedSpeaking();
  PlaySpeechAnimation(speechLength);
  StartRoutine(mouthRoutine(std::move(audioAverages), engine::Ref<ISpeechAnimator>(speechAnimator), waitBetweenPulses));
}

engine::Routine ISpeechAnimator::mouthRoutine(std::vector<float> audioAverages,
                                              engine::Ref<ISpeechAnimator> speechAnimator, float waitBetweenPulses) {
  for (const float value : audioAverages) {
    // The face is looked up anew after each wait, as it may be gone or disabled by then; 0.3
    // becomes 0.6, and 0.7 is capped at 1.
    if (ISpeechAnimator* face = speechAnimator.get(); face != nullptr && face->enabled())
      face->SetIntensity(std::min(2.0f * value, 1.0f));
    co_await engine::Wait::Seconds(waitBetweenPulses);
  }
  if (ISpeechAnimator* face = speechAnimator.get(); face != nullptr && face->enabled()) face->SetIntensity(0.0f);
  onStoppedSpeaking();
}
