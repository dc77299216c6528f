#pragma once
// Frame-rate samples of a run: how many fell below 60, 28 and 10 frames per
// second, the lowest and highest, and (when collecting) every sample, from
// which the average and the lowest 1 % and 0.1 % averages are read.

#include <deque>

class PerformanceMetricSamples {
 public:
  int FramesBelow60FPS = 0;
  int FramesBelow28FPS = 0;
  int FramesBelow10FPS = 0;
  double Min = 9999;
  double Max = 0;
  bool collectFrames = false;
  std::deque<double> frameTimes;

  void AddFrame(double currentFrameRate);
  void Clear();
  // Fails (std::domain_error) on an empty queue: there is no average of nothing.
  double GetAvgFps() const;
  double Get1PercentLowFps() const { return GetPercentLowFps(0.01); }
  double Get0Point1PercentLowFps() const { return GetPercentLowFps(0.001); }

 private:
  double GetPercentLowFps(double fraction) const;
};
