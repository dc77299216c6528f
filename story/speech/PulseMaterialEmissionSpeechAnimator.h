#pragma once
// A lit object that pulses while its speaker talks: the first time it speaks
// its renderer gets a material of its own whose emission colour is the
// baseline; intensities scale that colour within IntensityGlowRange, and the
// end of each sentence puts it back exactly.

#include <memory>

#include "core/util/MinMaxRange.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "story/speech/ISpeechAnimator.h"

class PulseMaterialEmissionSpeechAnimator : public ISpeechAnimator {
 public:
  engine::Ref<engine::Renderer> TargetRenderer;
  MinMaxRange IntensityGlowRange{1.0f, 3.0f};

  void SetIntensity(float intensity) override;

 protected:
  void onStartedSpeaking() override;
  void onStoppedSpeaking() override;

 private:
  std::shared_ptr<engine::Material> _materialCopy;
  engine::Color _baselineEmissionColor{0.0f, 0.0f, 0.0f, 0.0f};
};
