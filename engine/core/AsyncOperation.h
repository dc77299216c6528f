#pragma once
// Work that finishes over several frames (a scene load, a web request): its
// progress from 0 to 1, whether it is done, and a callback when it is. A
// routine can `co_await` it.

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return _done; }
  float progress() const { return _progress; }

  // Called once when the operation is done; at once when it already is.
  void OnCompleted(Delegate<void(AsyncOperation&)> callback) {
    if (_done) {
      callback(*this);
    } else {
      _completed.AddListener(std::move(callback));
    }
  }

  // For the producer.
  void SetProgress(float progress) {
    if (!_done) _progress = progress < 0 ? 0 : (progress > 1 ? 1 : progress);
  }
  void Complete() {
    if (_done) return;
    _done = true;
    _progress = 1;
    _completed.Invoke(*this);
    _completed.RemoveAllListeners();
  }

  struct Awaiter {
    const AsyncOperation& operation;
    bool await_ready() const noexcept { return operation.isDone(); }
    void await_suspend(Routine::Handle self) const noexcept {
      detail::RoutineTask* task = self.promise().task;
      detail::SuspendTask(task, detail::WaitKind::Async, 0);
      if (task != nullptr) task->operation = &operation;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const noexcept { return Awaiter{*this}; }

 private:
  bool _done = false;
  float _progress = 0;
  Event<AsyncOperation&> _completed;
};

}  // namespace engine
