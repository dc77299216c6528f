/*
 * Starts routines on one shared runner object, made on first use or once the previous one is gone,
 * and counts starts against finishing calls to decide when that object can be removed.
 */
#include "core/StaticRoutineRunner.h"

#include "engine/core/GameObject.h"

engine::RoutineHandle StaticRoutineRunner::StartStaticRoutine(engine::Routine routine) {
  ++_numRoutinesRunning;
  if (!_routineRunner) {
    _routineRunner = engine::GameObject::Create("StaticRoutineRunner")->AddComponent<StaticRoutineRunner>();
  }
  return _routineRunner->StartRoutine(std::move(routine));
}

void StaticRoutineRunner::StopStaticRoutine(engine::RoutineHandle routine) {
  if (StaticRoutineRunner* runner = _routineRunner.get()) runner->StopRoutine(routine);
}

void StaticRoutineRunner::CleanUpRunnerIfDone() {
  const int before = _numRoutinesRunning--;
  // The count from before the decrement is tested, so 1 means none remain.
  if (before == 1) {
    if (StaticRoutineRunner* runner = _routineRunner.get()) engine::DestroyImmediate(runner->gameObject());
  }
}
