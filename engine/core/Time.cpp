/*
 * Checks new values for the static game clock before storing them, and turns steady-clock ticks
 * into seconds counted from the construction of the time source.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/Log.h"

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
  // The negated comparison also refuses NaN, for which every ordered comparison is false.
  if (!(seconds > 0.0f)) {
    Debug::LogWarning("Time: fixed delta time must be positive, got {}", seconds);
    return;
  }
  _fixedDeltaTime = static_cast<double>(seconds);
}

void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f)) {
    Debug::LogWarning("Time: time scale must be zero or positive, got {}", scale);
    return;
  }
  _timeScale = static_cast<double>(scale);
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) return;
  _maximumDeltaTime = static_cast<double>(seconds);
}

void Time::Reset() {
  _time = _deltaTime = _unscaledTime = _unscaledDeltaTime = _realtime = _fixedTime = _levelLoadTime = 0;
  _fixedDeltaTime = 1.0 / 60.0;
  _timeScale = 1;
  _maximumDeltaTime = 1.0 / 3.0;
  _frameCount = 0;
  _captureFramerate = 0;
  _inFixedStep = false;
}

SteadyTimeSource::SteadyTimeSource() : _start(std::chrono::steady_clock::now().time_since_epoch().count()) {}

double SteadyTimeSource::Now() {
  // Subtracting whole ticks before converting to double keeps short intervals exact, however large
  // the clock's own count has grown.
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() - _start;
  return std::chrono::duration<double>(std::chrono::steady_clock::duration(ticks)).count();
}

}  // namespace engine
