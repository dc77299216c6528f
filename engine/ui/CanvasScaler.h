#pragma once
// Sets the scale factor of the root canvas it sits on: a constant number of
// screen pixels per unit, or a scale that follows the screen size against a
// reference resolution, matching width, height or a blend of both (in log
// space, so a screen twice as wide and half as high scales by 1 at 0.5).

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

class CanvasScaler final : public UIBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return _mode; }
  void SetUiScaleMode(ScaleMode mode) { _mode = mode; }
  float scaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float factor) { _scaleFactor = factor; }
  Vector2 referenceResolution() const { return _reference; }
  void SetReferenceResolution(Vector2 resolution) { _reference = resolution; }
  ScreenMatchMode screenMatchMode() const { return _match; }
  void SetScreenMatchMode(ScreenMatchMode mode) { _match = mode; }
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float value) { _matchWidthOrHeight = value; }
  float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

  // The scale factor for a screen (or camera view) of this size.
  float ScaleFor(Vector2 screenSize) const;
  // Writes the factor into the canvas (called by the canvas update).
  void Handle(Canvas& canvas, Vector2 screenSize) const;

 private:
  ScaleMode _mode = ScaleMode::ConstantPixelSize;
  float _scaleFactor = 1;
  Vector2 _reference{800, 600};
  ScreenMatchMode _match = ScreenMatchMode::MatchWidthOrHeight;
  float _matchWidthOrHeight = 0;
  float _referencePixelsPerUnit = 100;
};

}  // namespace engine
