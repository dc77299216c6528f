#pragma once
// The developer tools' frame-time measurer: while enabled it records the
// main thread's frame time (the last 30 frames) and, every 30 frames, adds
// their average to its samples. GetMs is that average in milliseconds and
// GetFPS the frame rate it makes.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Time.h"

class FPSMeasurements {
 public:
  static constexpr std::size_t kFrameTimeCapacity = 30;

  void Enable() {
    _enabled = true;
    _count = 0;
    _next = 0;
    _framesSinceReport = 0;
    _samples.clear();
  }
  void Disable() { _enabled = false; }
  void Clear() {
    Disable();
    Enable();
  }
  bool IsEnabled() const { return _enabled; }

  void OnUpdate() {
    if (!_enabled) return;
    _frameTimes[_next] = static_cast<double>(engine::Time::unscaledDeltaTime()) * 1000.0;
    _next = (_next + 1) % kFrameTimeCapacity;
    if (_count < kFrameTimeCapacity) ++_count;
    if (++_framesSinceReport >= kFrameTimeCapacity) {
      _framesSinceReport = 0;
      _samples.push_back(GetMs());
    }
  }

  double GetMs() const {
    if (_count == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < _count; ++i) sum += _frameTimes[i];
    return sum / static_cast<double>(_count);
  }
  double GetFPS() const {
    const double ms = GetMs();
    return ms > 0.0 ? 1000.0 / ms : 0.0;
  }
  // The 30-frame averages recorded since the measurer was enabled.
  const std::vector<double>& GetSamples() const { return _samples; }

 private:
  bool _enabled = false;
  std::array<double, kFrameTimeCapacity> _frameTimes{};
  std::size_t _count = 0;
  std::size_t _next = 0;
  std::size_t _framesSinceReport = 0;
  std::vector<double> _samples;
};
