#pragma once
// The recent frame rate of the adaptive performance manager: the engine's
// main-thread time over the last 30 frames and its draw calls over the last
// 15. The average leaves the newest sample out (it may be the frame still
// being timed); with fewer than two samples the frame time is 0 and the frame
// rate infinite. Every 30 frames the frame rate goes into MetricSamples.

#include <functional>

#include "core/PerformanceMetricSamples.h"
#include "engine/core/ProfilerRecorder.h"

class FPSMeasurements {
 public:
  static constexpr int MainThreadCapacity = 30;
  static constexpr int DrawCallsCapacity = 15;

  FPSMeasurements();

  PerformanceMetricSamples MetricSamples;
  // Frame time in ms, frame rate, draw calls: once per report (nothing listens here).
  std::function<void(double, double, int)> OnFPSValueUpdated;

  void OnEnable();
  void OnDisable();
  void Clear();
  void OnUpdate();

  double GetMs() const;
  double GetFPS() const;
  int GetDrawCalls() const;
  bool IsInitialized() const { return _initialized; }

  // The mean of a recorder's samples but the newest; 0 with fewer than two.
  static double GetAverage(const engine::ProfilerRecorder& recorder);

 private:
  engine::ProfilerRecorder _mainThreadTimeRecorder;
  engine::ProfilerRecorder _drawCallsRecorder;
  int _frameCounter = 0;
  bool _initialized = false;
};
