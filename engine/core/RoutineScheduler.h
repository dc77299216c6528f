#pragma once
// Runs started routines at the points of the frame they wait for. Each
// started routine has one task record (pooled, as are coroutine frames), so a
// frame in which routines only wait allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Object;

namespace detail {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` for `owner` (it ends when the owner dies) and runs it
  // until its first wait. An empty handle when it finished at once.
  RoutineHandle Start(Routine routine, const Object& owner);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Object& owner);
  void StopAll();

  // The resume points of the frame loop.
  void ResumeAfterFixedStep();
  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();
  // Drops finished tasks from the list (between frames).
  void Compact();

  std::size_t activeCount() const;
  bool IsRunning(RoutineHandle handle) const;

  // The serial of the resume point running now (waits started at it resume
  // at a later one).
  std::uint64_t serial() const { return _serial; }

 private:
  template <class Ready>
  void ResumeWhere(Ready&& ready);
  void Resume(RoutineTask& task);
  void Finish(RoutineTask& task);
  RoutineTask* Find(RoutineHandle handle) const;

  std::vector<RoutineTask*> _active;
  std::vector<std::unique_ptr<RoutineTask>> _pool;
  std::vector<RoutineTask*> _free;
  std::uint64_t _nextId = 1;
  std::uint64_t _serial = 1;
  int _iterating = 0;
  bool _holes = false;
};

}  // namespace detail
}  // namespace engine
