/*
 * Start clones the glow material, hands it to the volume and darkens it; SetIntensity then changes
 * only that clone.
 */
#include "story/speech/CubrixGlowSpeechAnimator.h"

void CubrixGlowSpeechAnimator::Start() {
  // Without a shared material a default-constructed one is used.
  _materialCopy = GlobalGlowMaterial ? GlobalGlowMaterial->Clone() : std::make_shared<engine::Material>();
  if (Cubrix::Volume* volume = SwapMaterialForVolume.get()) {
    volume->Material = _materialCopy;
    volume->RefreshMaterial();
  }
  SetIntensity(0.0f);
}

void CubrixGlowSpeechAnimator::SetIntensity(float intensity) {
  if (_materialCopy) _materialCopy->SetFloat("_GlowAmount", GlowMultiplier * intensity);
}
