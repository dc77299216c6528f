#pragma once
// A mouth animation that a speech drives for the length of its clip.

class ISpeechAnimator {
 public:
  virtual ~ISpeechAnimator() = default;
  virtual bool IsActiveInScene() const = 0;
  virtual void StartSpeaking(float seconds) = 0;
};
