/*
 * Steps an engine on a manual clock: each frame advances the clock, then runs the engine, sleeping
 * beforehand when paced.
 */
#include "engine/core/HeadlessRunner.h"

#include <chrono>
#include <thread>

namespace engine {

HeadlessRunner::HeadlessRunner(Engine& engine, double frameSeconds)
    : _engine(engine), _frameSeconds(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0) {
  _engine.SetTimeSource(&_clock);
  _paceStart = _wall.Now();
}

HeadlessRunner::~HeadlessRunner() {
  _engine.SetRealtimeSource(nullptr);
  _engine.SetTimeSource(nullptr);
}

void HeadlessRunner::SetRealtime(bool realtime) {
  _realtime = realtime;
  _engine.SetRealtimeSource(realtime ? &_wall : nullptr);
}

void HeadlessRunner::StepFrame(double seconds) {
  if (_realtime) {
    _paced += seconds;
    // The target is the start time plus every paced frame length so far, so a late frame shortens
    // later waits.
    const double wait = _paceStart + _paced - _wall.Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  _clock.Advance(seconds);
  _engine.RunFrame();
}

void HeadlessRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) StepFrame(_frameSeconds);
}

void HeadlessRunner::StepSeconds(double seconds) {
  // The nanosecond margin absorbs rounding in the summed frame times, which could otherwise cost
  // an extra frame.
  const double end = _clock.Now() + seconds - 1e-9;
  while (_clock.Now() < end) StepFrame(_frameSeconds);
}

}  // namespace engine
