#pragma once
// The emperor's floating head: its eyes widen and its jaw drops and tilts
// with the loudness of its sentences, from the pose it had when it first
// started speaking (recorded once; the head is made with its face closed).

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "story/speech/ISpeechAnimator.h"

class EmperorFloatingHeadSpeechAnimator : public ISpeechAnimator {
 public:
  engine::Ref<engine::Transform> Eye1;
  engine::Ref<engine::Transform> Eye2;
  float EyeScaleMultiplier = 0.5f;
  engine::Ref<engine::Transform> JawTransform;
  engine::Vector3 JawOpenOffset = engine::Vector3::zero();
  // Euler angles (degrees) of the fully open jaw.
  engine::Vector3 JawOpenRotation = engine::Vector3::zero();

  void SetIntensity(float intensity) override;

 protected:
  void Awake() override;
  void onStartedSpeaking() override;

 private:
  void captureStartPositions();

  engine::Vector3 _jawTransfromStartPosition = engine::Vector3::zero();
  float _eyeBaseScale = 0.0f;
  bool _hasCapturedStartPositions = false;
};
