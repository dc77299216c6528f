#pragma once
// The developer tools' performance test: its own frame-rate sample record with
// frame collection on, fed from the adaptive-performance manager's recent frame
// rate while a test runs.

#include "core/PerformanceMetricSamples.h"

class PerformanceTest {
 public:
  PerformanceTest() { Samples.collectFrames = true; }

  PerformanceMetricSamples Samples;
  bool IsRunning = false;

  // One frame of a running test, at the manager's recent frame rate.
  void AddFrame(double recentFrameRate) {
    if (IsRunning) Samples.AddFrame(recentFrameRate);
  }
};
