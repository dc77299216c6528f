/*
 * Takes one frame rate per call and keeps running counts and extremes, plus the raw samples when
 * collecting; the averages come from those samples alone, so collecting must be switched on
 * beforehand.
 */
#include "core/PerformanceMetricSamples.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <vector>

// The limits nest: a rate of 9 raises all three counters, 27 raises two.
void PerformanceMetricSamples::AddFrame(double currentFrameRate) {
  if (currentFrameRate < 60) ++FramesBelow60FPS;
  if (currentFrameRate < 28) ++FramesBelow28FPS;
  if (currentFrameRate < 10) ++FramesBelow10FPS;
  Max = std::max(Max, currentFrameRate);
  Min = std::min(Min, currentFrameRate);
  if (collectFrames) frameTimes.push_back(currentFrameRate);
}

void PerformanceMetricSamples::Clear() {
  FramesBelow60FPS = 0;
  FramesBelow28FPS = 0;
  FramesBelow10FPS = 0;
  Min = 9999;
  Max = 0;
  frameTimes.clear();
}

double PerformanceMetricSamples::GetAvgFps() const {
  if (frameTimes.empty()) throw std::domain_error("no frame-rate samples to average");
  return std::accumulate(frameTimes.begin(), frameTimes.end(), 0.0) / static_cast<double>(frameTimes.size());
}

// Averages the lowest share of a sorted copy, rounded up and at least one sample: 250 samples at
// 0.01 give 2.5, so three are averaged.
double PerformanceMetricSamples::GetPercentLowFps(double fraction) const {
  if (frameTimes.empty()) return 0;
  std::vector<double> sorted(frameTimes.begin(), frameTimes.end());
  std::sort(sorted.begin(), sorted.end());
  const auto count =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size()))));
  return std::accumulate(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count), 0.0) /
         static_cast<double>(count);
}
