#pragma once
// Routines: C++20 coroutines run by the frame loop on a behaviour.
//
//   Routine Blink(int times) {
//     for (int i = 0; i < times; ++i) { co_await Wait::Seconds(0.07f); Toggle(); }
//   }
//   RoutineHandle h = StartRoutine(Blink(4));   // runs until its first wait at once
//
// A routine can wait for the next frame, seconds of game or real time, the end
// of the frame, the next fixed step, a condition polled each frame, another
// routine (run to its end) or an asynchronous operation. Waiting costs no heap
// allocation; coroutine frames come from a pool.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Object;
class Behaviour;
class AsyncOperation;

// Names a started routine for StopRoutine; a default handle names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  Seconds,
  RealSeconds,
  EndOfFrame,
  FixedStep,
  Predicate,
  Routine,
  Async
};

// The scheduler's record of one started routine (nested routines share it).
struct RoutineTask {
  std::uint64_t id = 0;
  std::coroutine_handle<> top;      // the started routine's frame (owned)
  std::coroutine_handle<> current;  // the innermost routine, resumed next
  const Object* owner = nullptr;
  std::uint32_t ownerSlot = 0;
  std::uint32_t ownerGeneration = 0;
  WaitKind wait = WaitKind::None;
  double until = 0;
  int frame = 0;
  std::uint64_t serial = 0;
  bool (*predicate)(void*) = nullptr;
  void* predicateContext = nullptr;
  const AsyncOperation* operation = nullptr;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  bool failed = false;
};

// Records the wait of the routine suspending now.
void SuspendTask(RoutineTask* task, WaitKind kind, double value);
// Logs the exception in flight as escaping a routine.
void LogRoutineException();
// Pooled storage for coroutine frames.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
bool OperationDone(const AsyncOperation& operation);

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        promise_type& promise = self.promise();
        if (promise.parent && promise.task != nullptr && !promise.task->failed) {
          promise.task->current = promise.parent;
          promise.task->wait = detail::WaitKind::None;
          return promise.parent;
        }
        if (promise.task != nullptr && !promise.parent) promise.task->finished = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
      detail::LogRoutineException();
      if (task != nullptr) task->failed = true;
    }

    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(_handle); }
  // Gives up the frame (the scheduler takes it over).
  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine runs it to its end.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      promise_type& promise = child.promise();
      promise.task = parent.promise().task;
      promise.parent = parent;
      if (promise.task != nullptr) {
        promise.task->current = child;
        promise.task->wait = detail::WaitKind::Routine;
      }
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{_handle}; }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// What a routine can wait for.
namespace Wait {

namespace detail_ {
struct Simple {
  engine::detail::WaitKind kind;
  double value;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const noexcept {
    engine::detail::SuspendTask(self.promise().task, kind, value);
  }
  void await_resume() const noexcept {}
};

template <class F, bool Until>
struct Predicate {
  F condition;
  static bool Satisfied(void* context) {
    auto* self = static_cast<Predicate*>(context);
    const bool value = static_cast<bool>(self->condition());
    return Until ? value : !value;
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) noexcept {
    engine::detail::RoutineTask* task = self.promise().task;
    engine::detail::SuspendTask(task, engine::detail::WaitKind::Predicate, 0);
    if (task != nullptr) {
      task->predicate = &Satisfied;
      task->predicateContext = this;
    }
  }
  void await_resume() const noexcept {}
};
}  // namespace detail_

// The next frame, after Update.
inline detail_::Simple NextFrame() { return {engine::detail::WaitKind::NextFrame, 0}; }
// `seconds` of game time (stops while the time scale is 0); at least one frame.
inline detail_::Simple Seconds(float seconds) {
  return {engine::detail::WaitKind::Seconds, static_cast<double>(seconds)};
}
// `seconds` of real time (runs at any time scale); at least one frame.
inline detail_::Simple RealSeconds(float seconds) {
  return {engine::detail::WaitKind::RealSeconds, static_cast<double>(seconds)};
}
// The end of this frame, after rendering.
inline detail_::Simple EndOfFrame() { return {engine::detail::WaitKind::EndOfFrame, 0}; }
// The next fixed step, after its physics.
inline detail_::Simple FixedStep() { return {engine::detail::WaitKind::FixedStep, 0}; }
// Until `condition()` is true, checked once a frame from the next frame on.
template <class F>
detail_::Predicate<F, true> Until(F condition) {
  return {std::move(condition)};
}
// While `condition()` is true, checked once a frame from the next frame on.
template <class F>
detail_::Predicate<F, false> While(F condition) {
  return {std::move(condition)};
}

}  // namespace Wait

}  // namespace engine
