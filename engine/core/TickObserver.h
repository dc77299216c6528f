#pragma once
// A profiler's hook into the frame loop: the observer sees every behaviour
// call of every engine (FixedUpdate, Update, LateUpdate) from the main thread.
// The engine runs without one unless told.

namespace engine {

class Behaviour;

class TickObserver {
 public:
  virtual ~TickObserver() = default;
  virtual void BeforeTick(const Behaviour& behaviour) = 0;
  // The behaviour may be gone by now (a call can destroy its own object).
  virtual void AfterTick() = 0;
};

// Not owned; null stops watching.
void SetTickObserver(TickObserver* observer);

}  // namespace engine
