#pragma once
// A developer view of sword cuts. What is here so far: the switch and the
// lines registered while it is on (kept for the drawing, which comes with the
// online tools); nothing is kept while it is off.
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

class SwordCutVisualizationManager {
 public:
  static inline bool isEnabled = false;

  static void RegisterSwordCut(const engine::Vector3& start, const engine::Vector3& end) {
    if (isEnabled) _lines.emplace_back(start, end);
  }
  static const std::vector<std::pair<engine::Vector3, engine::Vector3>>& GetRegisteredCuts() { return _lines; }
  static void Clear() { _lines.clear(); }

 private:
  static inline std::vector<std::pair<engine::Vector3, engine::Vector3>> _lines;
};
