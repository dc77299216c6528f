#include "editor/animation/LevelEditorAnimationTimeline.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"

namespace {

int framesPerSecond() { return LevelEditorAnimationManager::CurrentSamplesPerSecond(); }

// The shortest decimal form that reads back as the same float.
std::string shortest(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

float LevelEditorAnimationTimeline::GetAnchoredPositionX(int frame) const {
  return static_cast<float>(frame) / static_cast<float>(framesPerSecond()) * GetPixelsPerSecond();
}

int LevelEditorAnimationTimeline::GetFrameForContentX(float x) const {
  const double frames = static_cast<double>(x) / static_cast<double>(GetPixelsPerSecond()) * framesPerSecond();
  return std::max(static_cast<int>(std::nearbyint(frames)), 0);
}

float LevelEditorAnimationTimeline::getIdealZoomWindowInSecondsForCurrentAnimation(
    const LevelEditorAnimation* selected) const {
  if (selected == nullptr) return DefaultMinSecondsToDisplay;
  const float fitted =
      DefaultZoomSecondsBuffer + static_cast<float>(selected->GetMaxFrame()) / static_cast<float>(framesPerSecond());
  return std::max(DefaultMinSecondsToDisplay, fitted);
}

float LevelEditorAnimationTimeline::getMaxSecondsToZoomOutTo(const LevelEditorAnimation* selected) const {
  return std::min(5.0f * getIdealZoomWindowInSecondsForCurrentAnimation(selected), MaxAnimationDurationSeconds);
}

void LevelEditorAnimationTimeline::setZoomMultiplierToDisplaySeconds(float seconds) {
  _pixelsPerSecondMultiplier = VisibleWidth / (PixelsPerSecond * seconds);
}

void LevelEditorAnimationTimeline::ZoomByWheel(float wheelY) {
  const float window = GetCurrentZoomWindowInSeconds() * (1.0f + wheelY * ZoomChangeFractionPerScrollDelta);
  setZoomMultiplierToDisplaySeconds(std::clamp(window, MinSecondsToZoomDownTo, MaxAnimationDurationSeconds));
}

float LevelEditorAnimationTimeline::GetHeaderLabelSpacingSeconds() const {
  for (const float increment : HeaderSecondIncrements)
    if (increment * GetPixelsPerSecond() > HeaderLabelMinDistance) return increment;
  return HeaderSecondIncrements.empty() ? 1.0f : HeaderSecondIncrements.back();
}

std::vector<float> LevelEditorAnimationTimeline::GetTimeHeaderSeconds() const {
  const float spacing = GetHeaderLabelSpacingSeconds();
  const int first = static_cast<int>(std::floor(_horizontalScrollStartSeconds / spacing - 3.0f));
  const int count = static_cast<int>(std::ceil(GetCurrentZoomWindowInSeconds() / spacing + 6.0f));
  std::vector<float> seconds;
  seconds.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int k = first; k < first + count; ++k) seconds.push_back(spacing * static_cast<float>(k));
  return seconds;
}

std::string LevelEditorAnimationTimeline::getTimeHeaderText(float seconds) {
  int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const float rest = seconds - 60.0f * static_cast<float>(minutes);
  const int hours = static_cast<int>(std::floor(static_cast<float>(minutes) / 60.0f));
  minutes -= 60 * hours;
  std::string text;
  const auto part = [&text](const std::string& piece) { text += (text.empty() ? "" : " ") + piece; };
  if (hours >= 1) part(std::to_string(hours) + "h");
  if (minutes > 0) part(std::to_string(minutes) + "m");
  if (rest > 0.0f) part(shortest(rest) + "s");
  return text;
}
