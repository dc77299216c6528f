#pragma once
// A picture on the interface that lights up while its speaker talks: its
// colour goes from the silent colour to the speaking colour with the loudness.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "story/speech/ISpeechAnimator.h"

class ImageColorSpeechAnimator : public ISpeechAnimator {
 public:
  engine::Ref<engine::Image> TargetImage;
  engine::Color SilentColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color SpeakingColor{1.0f, 1.0f, 1.0f, 1.0f};

  void SetIntensity(float intensity) override;
};
