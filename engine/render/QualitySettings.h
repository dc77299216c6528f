#pragma once
// The engine's quality levels and vertical sync. Levels are named "Very Low"
// to "Ultra"; below "Medium" no shadow map is drawn, and the shadow distance
// grows with the level. The sync count is 0 (present at once) or 1 (wait for
// the display), applied to the window when one is open.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  static int GetQualityLevel() { return s().level; }
  // Out-of-range levels are clamped; the shadow distance goes back to the level's.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static int vSyncCount() { return s().vSync; }
  static void SetVSyncCount(int count);
  static bool shadows() { return s().level >= 2; }
  // Casters further than this from the camera leave the shadow map; set by
  // the level unless set here.
  static float shadowDistance();
  static void SetShadowDistance(float distance) { s().shadowDistance = distance; }

 private:
  struct State {
    int level = 3;
    int vSync = 1;
    float shadowDistance = -1;  // below zero: the level's distance
  };
  static State& s() {
    static State state;
    return state;
  }
};

}  // namespace engine
