/*
 * Keeps the clamped quality level and vertical sync in one shared state, and takes the shadow
 * distance from a table by level unless a distance of zero or more was set.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/render/Window.h"

namespace engine {

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> levels = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return levels;
}

void QualitySettings::SetQualityLevel(int index, bool) {
  s().level = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
  s().shadowDistance = -1;
}

void QualitySettings::SetVSyncCount(int count) {
  s().vSync = std::clamp(count, 0, 1);
  if (const Window* window = Window::current()) window->SetSwapInterval(s().vSync);
}

float QualitySettings::shadowDistance() {
  // Needs one entry per name in names(), since the level indexes it unchecked.
  static const float distances[] = {0, 0, 40, 80, 150, 150};
  return s().shadowDistance >= 0 ? s().shadowDistance : distances[s().level];
}

}  // namespace engine
