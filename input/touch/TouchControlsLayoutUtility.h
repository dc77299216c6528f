#pragma once
// Helpers of the touch layout: keeping a placed control inside the screen's
// safe area, and reading a layout record that came from outside (the
// settings record, the cloud payload, a default layout resource) with the
// plain schema and a check of its values.

#include <memory>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}
class TouchControlsLayoutData;

class TouchControlsLayoutUtility {
 public:
  // Moves the control by the least that brings it inside the safe area (a
  // control larger than the area is centred on that axis). Nothing without a
  // rectangle parent or a canvas above.
  static void ClampToSafeArea(engine::RectTransform* element);
  // The shift on one axis that brings [boundsMin, boundsMax] inside [areaMin, areaMax].
  static float getShift(float boundsMin, float boundsMax, float areaMin, float areaMax);

  // The record in the JSON text, or none (with a warning naming the source)
  // when it cannot be read, its "Version" is not an integer or a position is
  // not a finite number within bounds.
  static std::shared_ptr<TouchControlsLayoutData> ReadLayout(std::string_view json, std::string_view source);
  // Whether a record held in memory (the settings' own) passes the same check.
  static bool IsUsable(const TouchControlsLayoutData* layout);
};
