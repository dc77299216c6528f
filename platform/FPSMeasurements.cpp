/*
 * Turns raw profiler samples into averages: OnEnable starts both recorders, OnUpdate counts frames
 * and reports on every thirtieth, and OnDisable resets the recorders.
 */
#include "platform/FPSMeasurements.h"

FPSMeasurements::FPSMeasurements()
    : _mainThreadTimeRecorder(engine::ProfilerCategory::Internal, engine::ProfilerRecorder::MainThread,
                              MainThreadCapacity),
      _drawCallsRecorder(engine::ProfilerCategory::Render, engine::ProfilerRecorder::DrawCallsCount,
                         DrawCallsCapacity) {}

void FPSMeasurements::OnEnable() {
  _mainThreadTimeRecorder.Start();
  _drawCallsRecorder.Start();
  _initialized = true;
  MetricSamples.Clear();
}

void FPSMeasurements::OnDisable() {
  _mainThreadTimeRecorder.Reset();
  _drawCallsRecorder.Reset();
  _initialized = false;
}

// Restarts both recorders, and OnEnable also empties MetricSamples.
void FPSMeasurements::Clear() {
  OnDisable();
  OnEnable();
}

void FPSMeasurements::OnUpdate() {
  if (!_initialized) return;
  ++_frameCounter;
  if (_frameCounter < MainThreadCapacity) return;
  // Checked first because calling an empty std::function throws.
  if (OnFPSValueUpdated) OnFPSValueUpdated(GetMs(), GetFPS(), GetDrawCalls());
  _frameCounter = 0;
  MetricSamples.AddFrame(GetFPS());
}

double FPSMeasurements::GetAverage(const engine::ProfilerRecorder& recorder) {
  // Leaves out the newest sample: 30 samples are averaged over 29.
  const int n = recorder.Count() - 1;
  if (n < 1) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += static_cast<double>(recorder.GetSample(i));
  return sum / static_cast<double>(n);
}

// Nanoseconds to milliseconds: an average of 20,000,000 gives 20 ms, from which GetFPS makes 50.
double FPSMeasurements::GetMs() const { return GetAverage(_mainThreadTimeRecorder) * 1e-6; }

double FPSMeasurements::GetFPS() const { return 1000.0 / GetMs(); }

int FPSMeasurements::GetDrawCalls() const { return static_cast<int>(GetAverage(_drawCallsRecorder)); }
