#pragma once
// Runs routines on a hidden object of its own, so that a routine keeps running
// when the object that started it is disabled or destroyed. The runner's
// object is an ordinary scene object: a scene load destroys it with every
// routine on it, and the next start makes a new one.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class StaticRoutineRunner : public engine::Behaviour {
 public:
  static engine::RoutineHandle StartStaticRoutine(engine::Routine routine);
  static void StopStaticRoutine(engine::RoutineHandle routine);
  // Called by a routine as its last step when the runner may go away.
  static void CleanUpRunnerIfDone();

  static StaticRoutineRunner* runner() { return _routineRunner.get(); }
  static int runningCount() { return _numRoutinesRunning; }

 private:
  static inline engine::Ref<StaticRoutineRunner> _routineRunner;
  static inline int _numRoutinesRunning = 0;
};
