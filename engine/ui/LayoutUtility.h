#pragma once
// Reads the layout sizes of a rect from the layout elements on its object:
// for each property the value of the highest-priority element that has one;
// preferred sizes are at least the minimum.

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
  // Whether the object opts out of its parent's layout group.
  static bool IgnoresLayout(const RectTransform& rect);
};

// Runs the layout pass under a root rect (the canvas update calls it).
class LayoutRebuilder {
 public:
  static void Rebuild(RectTransform& root);
  // Marks layout for the next canvas update; with `now`, lays out `root` at once.
  static void ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root); }
};

}  // namespace engine
