/*
 * Blends all four colour channels by the clamped intensity; with the default colours 0.5 gives a
 * grey of 0.75, and values above 1 stay at the speaking colour.
 */
#include "story/speech/ImageColorSpeechAnimator.h"

#include <algorithm>

void ImageColorSpeechAnimator::SetIntensity(float intensity) {
  engine::Image* image = TargetImage.get();
  if (image == nullptr) return;
  const float a = std::clamp(intensity, 0.0f, 1.0f);
  image->SetColor(engine::Color(
      SilentColor.r + (SpeakingColor.r - SilentColor.r) * a, SilentColor.g + (SpeakingColor.g - SilentColor.g) * a,
      SilentColor.b + (SpeakingColor.b - SilentColor.b) * a, SilentColor.a + (SpeakingColor.a - SilentColor.a) * a));
}
