#pragma once
// The ghost's face: both eyes grow with the loudness of its sentences.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "story/speech/ISpeechAnimator.h"

class GhostFaceAnimator : public ISpeechAnimator {
 public:
  engine::Ref<engine::Transform> Eye1;
  engine::Ref<engine::Transform> Eye2;
  float EyeScaleMultiplier = 0.5f;
  float EyeBaseScale = 1.0f;

  void SetIntensity(float intensity) override;
};
