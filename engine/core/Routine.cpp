/*
 * Runs started coroutines from one list of task records and resumes each at the point of the frame
 * its wait names. Suspending writes the wait into the record through SuspendTask; ResumeWhere
 * later walks the list, tests whether each wait is over and resumes the innermost coroutine.
 * Finish destroys a started routine's frame and leaves a null hole in the list, which Compact
 * erases once no walk or resume is under way.
 */
#include "engine/core/Routine.h"

#include <array>
#include <exception>
#include <new>

#include "engine/Log.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {

// Frames are kept in free lists by size class (multiples of 64 bytes up to
// 4 KiB); larger frames go to the global heap.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClassCount = 64;

struct FreeFrame {
  FreeFrame* next;
};

std::array<FreeFrame*, kClassCount>& FreeLists() {
  static std::array<FreeFrame*, kClassCount> lists{};
  return lists;
}

// Rounds up: 100 bytes is class 2 (128 bytes) and 4032 is class 63, the largest pooled; 4033 gives
// class 64 and goes to the heap.
std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClassCount) return ::operator new(size);
  FreeFrame*& head = FreeLists()[sizeClass];
  if (head != nullptr) {
    FreeFrame* frame = head;
    head = frame->next;
    return frame;
  }
  // Takes the whole class size, not `size`, because any later frame of the class may be given this
  // block.
  return ::operator new(sizeClass* kClassBytes);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClassCount) {
    ::operator delete(frame);
    return;
  }
  auto* node = static_cast<FreeFrame*>(frame);
  node->next = FreeLists()[sizeClass];
  FreeLists()[sizeClass] = node;
}

void SuspendTask(RoutineTask* task, WaitKind kind, double value) {
  if (task == nullptr) return;
  task->wait = kind;
  task->frame = Time::frameCount();
  task->serial = Engine::Current().routines().serial();
  // Drops what the last wait left. A predicate's context points to an awaiter inside the coroutine
  // frame, which is gone after that wait; the predicate awaiter sets both fields after this call.
  task->predicate = nullptr;
  task->predicateContext = nullptr;
  task->operation = nullptr;
  switch (kind) {
    case WaitKind::Seconds: task->until = Time::timeAsDouble() + value; break;
    case WaitKind::RealSeconds: task->until = Time::realtimeSinceStartupAsDouble() + value; break;
    default: task->until = 0; break;
  }
}

void LogRoutineException() {
  try {
    // Rethrows the exception being handled, so this may only be called from inside a handler; with
    // none, the program terminates.
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::string_view("unknown exception in a routine"));
  }
}

bool OperationDone(const AsyncOperation& operation) { return operation.isDone(); }

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const Object& owner) {
  if (!routine.valid()) return {};
  RoutineTask* task = nullptr;
  if (!_free.empty()) {
    task = _free.back();
    _free.pop_back();
  } else {
    _pool.push_back(std::make_unique<RoutineTask>());
    task = _pool.back().get();
  }
  *task = RoutineTask{};
  task->id = _nextId++;
  Routine::Handle handle = routine.Release();
  handle.promise().task = task;
  task->top = handle;
  task->current = handle;
  task->owner = &owner;
  task->ownerSlot = owner.slot();
  task->ownerGeneration = owner.generation();
  // Listed before the first resume, since Finish looks for the entry here when the routine ends at
  // once.
  _active.push_back(task);
  const RoutineHandle result{task->id};
  Resume(*task);
  return task->top ? result : RoutineHandle{};
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.wait = WaitKind::None;
  task.running = true;
  ++_iterating;
  task.current.resume();
  --_iterating;
  task.running = false;
  // Checked after the resume returns, as a frame can't be destroyed while it runs; a stop from
  // inside has only set a flag.
  if (task.finished || task.failed || task.stopped) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
  if (task.running) {
    // Stopped from inside itself: ends when it next suspends.
    task.stopped = true;
    return;
  }
  if (!task.top) return;
  std::coroutine_handle<> top = task.top;
  task.top = {};
  task.current = {};
  task.id = 0;
  for (RoutineTask*& entry : _active) {
    if (entry == &task) {
      entry = nullptr;
      _holes = true;
      break;
    }
  }
  _free.push_back(&task);
  // Destroying the frame runs the destructors of its locals, which may call back into the
  // scheduler, so the record is detached first and not touched again.
  top.destroy();
  if (_iterating == 0) Compact();
}

void RoutineScheduler::Compact() {
  if (!_holes || _iterating != 0) return;
  std::erase(_active, nullptr);
  _holes = false;
}

RoutineTask* RoutineScheduler::Find(RoutineHandle handle) const {
  if (!handle) return nullptr;
  for (RoutineTask* task : _active) {
    if (task != nullptr && task->id == handle.id) return task;
  }
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (RoutineTask* task = Find(handle)) Finish(*task);
}

void RoutineScheduler::StopAllOf(const Object& owner) {
  // Hold compaction off while walking the list.
  ++_iterating;
  for (std::size_t i = 0; i < _active.size(); ++i) {
    RoutineTask* task = _active[i];
    if (task != nullptr && task->owner == &owner && task->ownerSlot == owner.slot()) Finish(*task);
  }
  --_iterating;
  Compact();
}

void RoutineScheduler::StopAll() {
  ++_iterating;
  for (std::size_t i = 0; i < _active.size(); ++i) {
    if (RoutineTask* task = _active[i]) Finish(*task);
  }
  --_iterating;
  Compact();
}

std::size_t RoutineScheduler::activeCount() const {
  std::size_t count = 0;
  for (const RoutineTask* task : _active) count += task != nullptr && task->top ? 1 : 0;
  return count;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready&& ready) {
  const std::uint64_t serial = ++_serial;
  ++_iterating;
  // Routines started during the walk are appended past `count` and wait for a later pass. Indexing
  // survives the vector growing.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask* task = _active[i];
    if (task == nullptr || task->running || !task->top) continue;
    if (!ObjectSlots::Alive(task->ownerSlot, task->ownerGeneration)) {
      Finish(*task);
      continue;
    }
    // A wait recorded during this pass carries its serial: in pass 7 a task marked 7 is skipped
    // and one marked 6 is tested.
    if (task->serial >= serial) continue;
    bool due = false;
    // The test may run a routine's own predicate, so a throw ends that routine and the walk goes
    // on.
    try {
      due = ready(*task);
    } catch (...) {
      LogRoutineException();
      task->failed = true;
    }
    if (task->failed) {
      Finish(*task);
      continue;
    }
    if (due) Resume(*task);
  }
  --_iterating;
  Compact();
}

void RoutineScheduler::ResumeAfterFixedStep() {
  ResumeWhere([](const RoutineTask& task) { return task.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeAfterUpdate() {
  const int frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  const double real = Time::realtimeSinceStartupAsDouble();
  ResumeWhere([&](RoutineTask& task) {
    // Holds each wait for at least a frame: Seconds(0) begun in frame 10 has already run out but
    // resumes in frame 11.
    if (task.frame >= frame) return false;
    switch (task.wait) {
      case WaitKind::NextFrame: return true;
      case WaitKind::Seconds: return now >= task.until;
      case WaitKind::RealSeconds: return real >= task.until;
      case WaitKind::Predicate: return task.predicate == nullptr || task.predicate(task.predicateContext);
      case WaitKind::Async: return task.operation == nullptr || OperationDone(*task.operation);
      default: return false;
    }
  });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
  ResumeWhere([](const RoutineTask& task) { return task.wait == WaitKind::EndOfFrame; });
}

}  // namespace engine::detail
