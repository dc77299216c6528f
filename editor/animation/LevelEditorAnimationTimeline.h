#pragma once
// The animation panel's timeline: maps between pixels and animation frames,
// zooms and scrolls, and writes the time ruler's labels. What is here is its
// measuring: the rows, markers and drag gestures it lays out come with the
// panel's screen.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class LevelEditorAnimation;

class LevelEditorAnimationTimeline : public engine::Behaviour {
 public:
  // Tuning set on the panel (positive; increments ascending; the narrowest
  // window below the widest).
  float PixelsPerSecond = 64.0f;
  float HeaderBGPixelsPerSecond = 64.0f;
  float HeaderBGPixelsPerFrame = 4.0f;
  float MinSecondsToZoomDownTo = 0.5f;
  float MaxAnimationDurationSeconds = 600.0f;
  float DefaultMinSecondsToDisplay = 5.0f;
  float DefaultZoomSecondsBuffer = 1.0f;
  float ZoomChangeFractionPerScrollDelta = 0.1f;
  float ScrollYPerMouseDelta = 0.1f;
  std::vector<float> HeaderSecondIncrements = {0.1f, 0.25f, 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 30.0f, 60.0f};
  float HeaderLabelMinDistance = 40.0f;
  // The width of the visible keyframe area, in pixels.
  float VisibleWidth = 640.0f;

  // Resets the zoom to its multiplier 1.
  void Initialize() { _pixelsPerSecondMultiplier = 1.0f; }

  float GetPixelsPerSecond() const { return PixelsPerSecond * _pixelsPerSecondMultiplier; }
  float GetHeaderBGPixelsPerSecond() const { return HeaderBGPixelsPerSecond * _pixelsPerSecondMultiplier; }
  float GetCurrentZoomWindowInSeconds() const { return VisibleWidth / GetPixelsPerSecond(); }
  // The x of a frame within the scrolled content.
  float GetAnchoredPositionX(int frame) const;
  // The frame under a point `x` pixels right of the content's left edge:
  // rounded halves to even, never below 0.
  int GetFrameForContentX(float x) const;

  // The window that fits the animation (the default one without).
  float getIdealZoomWindowInSecondsForCurrentAnimation(const LevelEditorAnimation* selected) const;
  float getMaxSecondsToZoomOutTo(const LevelEditorAnimation* selected) const;
  // Zooms so that the visible area shows that many seconds.
  void setZoomMultiplierToDisplaySeconds(float seconds);
  // The mouse wheel with Alt: the window grows or shrinks by the wheel,
  // bounded by the narrowest window and the longest animation.
  void ZoomByWheel(float wheelY);
  float GetHorizontalScrollStartSeconds() const { return _horizontalScrollStartSeconds; }
  void setHorizontalScrollLocation(float seconds) { _horizontalScrollStartSeconds = seconds; }

  // The ruler's label spacing: the first increment whose labels stand far
  // enough apart, else the last.
  float GetHeaderLabelSpacingSeconds() const;
  // The seconds of the labels on screen now (from three spacings before the
  // left edge to six after the window).
  std::vector<float> GetTimeHeaderSeconds() const;
  // "1h 2m 5.5s"; the empty text for 0.
  static std::string getTimeHeaderText(float seconds);

 private:
  float _pixelsPerSecondMultiplier = 1.0f;
  float _horizontalScrollStartSeconds = 0.0f;
};
