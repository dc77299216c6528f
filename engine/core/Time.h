#pragma once
// The frame clock as game code reads it. The engine loop writes it once a frame
// (and once per fixed step); while a fixed step runs, deltaTime() and time()
// answer the fixed-step values.

#include <cstdint>

namespace engine {

class Engine;

class Time {
 public:
  // Scaled game time.
  static float time() { return static_cast<float>(_inFixedStep ? _fixedTime : _time); }
  static float deltaTime() { return static_cast<float>(_inFixedStep ? _fixedDeltaTime : _deltaTime); }
  // Unscaled time: advances even when timeScale is 0.
  static float unscaledTime() { return static_cast<float>(_unscaledTime); }
  static float unscaledDeltaTime() { return static_cast<float>(_unscaledDeltaTime); }
  // Seconds since the engine started, as the time source reports them.
  static float realtimeSinceStartup() { return static_cast<float>(_realtime); }
  static double realtimeSinceStartupAsDouble() { return _realtime; }
  static double timeAsDouble() { return _inFixedStep ? _fixedTime : _time; }

  static float fixedDeltaTime() { return static_cast<float>(_fixedDeltaTime); }
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime() { return static_cast<float>(_fixedTime); }
  static bool inFixedTimeStep() { return _inFixedStep; }

  // Game time since the active scene was last loaded (since start-up before any load).
  static float timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - _levelLoadTime); }

  // Frames begun since start-up (the first frame is 1).
  static int frameCount() { return _frameCount; }

  // 1 is real speed, 0 pauses game time, fixed steps and game-time waits.
  static float timeScale() { return static_cast<float>(_timeScale); }
  static void SetTimeScale(float scale);

  // The longest frame the game clock accepts; a longer frame counts as this.
  static float maximumDeltaTime() { return static_cast<float>(_maximumDeltaTime); }
  static void SetMaximumDeltaTime(float seconds);

  // Frames a second of game time when capturing footage: above 0, every
  // frame advances time by exactly 1 / captureFramerate (before the time
  // scale), however long it really took. 0 follows real time.
  static int captureFramerate() { return _captureFramerate; }
  static void SetCaptureFramerate(int framesPerSecond) {
    _captureFramerate = framesPerSecond < 0 ? 0 : framesPerSecond;
  }

 private:
  friend class Engine;
  static void Reset();

  static inline double _time = 0;
  static inline double _deltaTime = 0;
  static inline double _unscaledTime = 0;
  static inline double _unscaledDeltaTime = 0;
  static inline double _realtime = 0;
  static inline double _fixedTime = 0;
  static inline double _levelLoadTime = 0;
  static inline double _fixedDeltaTime = 1.0 / 60.0;
  static inline double _timeScale = 1;
  static inline double _maximumDeltaTime = 1.0 / 3.0;
  static inline int _frameCount = 0;
  static inline int _captureFramerate = 0;
  static inline bool _inFixedStep = false;
};

// Where real time comes from: the steady clock for play, a manual clock the
// headless runner and tests advance step by step.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // Seconds since an arbitrary start; never decreases.
  virtual double Now() = 0;
};

// Real time from the monotonic system clock.
class SteadyTimeSource final : public TimeSource {
 public:
  SteadyTimeSource();
  double Now() override;

 private:
  std::int64_t _start;
};

// Time that moves only when told to.
class ManualTimeSource final : public TimeSource {
 public:
  double Now() override { return _now; }
  void Advance(double seconds) {
    if (seconds > 0) _now += seconds;
  }

 private:
  double _now = 0;
};

}  // namespace engine
