/*
 * Works out a scale factor from the screen size and stores it in the canvas, which reads it right
 * after Handle returns during root setup.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
  if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor;
  // Keeps zero sizes out of the divisions and logarithms below.
  if (_reference.x <= 0 || _reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  switch (_match) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // For 1600x600 against 800x600 the logs are 1 and 0; a match of 0.5 blends them to 0.5, a
      // scale of about 1.41.
      const float logWidth = std::log2(screen.x / _reference.x);
      const float logHeight = std::log2(screen.y / _reference.y);
      const float blend = logWidth + (logHeight - logWidth) * Mathf::Clamp01(_matchWidthOrHeight);
      return std::pow(2.0f, blend);
    }
    case ScreenMatchMode::Expand: return std::min(screen.x / _reference.x, screen.y / _reference.y);
    case ScreenMatchMode::Shrink: return std::max(screen.x / _reference.x, screen.y / _reference.y);
  }
  return 1;
}

void CanvasScaler::Handle(Canvas& canvas, Vector2 screenSize) const {
  canvas.SetScaleFactor(ScaleFor(screenSize));
  canvas.SetReferencePixelsPerUnit(_referencePixelsPerUnit);
}

}  // namespace engine
