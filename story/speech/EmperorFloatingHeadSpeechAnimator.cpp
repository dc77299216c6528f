/*
 * Poses the eyes and jaw from a recorded rest pose rather than from where they are now, so
 * repeated intensities do not add up.
 */
#include "story/speech/EmperorFloatingHeadSpeechAnimator.h"

void EmperorFloatingHeadSpeechAnimator::Awake() {
  // Recorded on creation too, so that the speech manager's first intensity
  // (0, before any sentence) leaves the face as it was made.
  captureStartPositions();
  // Left false so that the first sentence records the pose again, before its first intensity moves
  // the face.
  _hasCapturedStartPositions = false;
}

void EmperorFloatingHeadSpeechAnimator::captureStartPositions() {
  if (const engine::Transform* jaw = JawTransform.get()) _jawTransfromStartPosition = jaw->localPosition();
  // The x scale of Eye1 serves for both eyes and all axes.
  if (const engine::Transform* eye = Eye1.get()) _eyeBaseScale = eye->localScale().x;
}

void EmperorFloatingHeadSpeechAnimator::onStartedSpeaking() {
  if (_hasCapturedStartPositions) return;
  captureStartPositions();
  _hasCapturedStartPositions = true;
}

void EmperorFloatingHeadSpeechAnimator::SetIntensity(float intensity) {
  const float scale = _eyeBaseScale * (1.0f + EyeScaleMultiplier * intensity);
  for (engine::Transform* eye : {Eye1.get(), Eye2.get()})
    if (eye != nullptr) eye->SetLocalScale(engine::Vector3(scale, scale, scale));
  if (engine::Transform* jaw = JawTransform.get()) {
    jaw->SetLocalPosition(_jawTransfromStartPosition + JawOpenOffset * intensity);
    jaw->SetLocalEulerAngles(JawOpenRotation * intensity);
  }
}
