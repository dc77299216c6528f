#pragma once
// The level editor's camera. What is here so far: the point it was last
// asked to focus on; the camera itself comes with the level editor.

#include <optional>

#include "engine/math/Vector3.h"

class LevelEditorCameraManager {
 public:
  static void FocusOnPosition(const engine::Vector3& position) { _lastFocusPosition = position; }
  static std::optional<engine::Vector3> LastFocusPosition() { return _lastFocusPosition; }
  static void ClearLastFocus() { _lastFocusPosition.reset(); }

 private:
  static inline std::optional<engine::Vector3> _lastFocusPosition;
};
