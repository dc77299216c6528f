#pragma once
// Drives an engine without a window: whole frames of a fixed length, as fast
// as the machine allows, or paced to real time. The headless executable and
// the test fixture both step the engine through it.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

class HeadlessRunner {
 public:
  explicit HeadlessRunner(Engine& engine, double frameSeconds = 1.0 / 60.0);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  double frameSeconds() const { return _frameSeconds; }
  void SetFrameSeconds(double seconds) {
    if (seconds > 0) _frameSeconds = seconds;
  }
  // Paced: each frame waits until its slot of real time has come, and realtimeSinceStartup is the wall clock's,
  // also when the frames fall behind it on a loaded machine.
  void SetRealtime(bool realtime);

  // Runs `frames` frames of frameSeconds each.
  void Step(int frames = 1);
  // Runs frames until at least `seconds` of engine time have passed.
  void StepSeconds(double seconds);
  // One frame of any length (a slow frame).
  void StepFrame(double seconds);

  ManualTimeSource& clock() { return _clock; }

 private:
  Engine& _engine;
  ManualTimeSource _clock;
  SteadyTimeSource _wall;
  double _frameSeconds;
  double _paceStart = 0;
  double _paced = 0;
  bool _realtime = false;
};

}  // namespace engine
