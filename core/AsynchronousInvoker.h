#pragma once
// Calls a callback when the last of a counted number of releases arrives.
// Releases may come from several threads; exactly the release that brings the
// count from 1 to 0 calls the callback, outside the lock, on its own thread,
// with its own arguments.
//
//   AsynchronousInvoker<bool> allLoaded(3, [](bool ok) { ... });
//   ... each of three loaders: allLoaded.Release(ok);

#include <functional>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"

class AsynchronousInvokerBase {
 public:
  explicit AsynchronousInvokerBase(int maxCount) : _maxCount(maxCount) {
    if (maxCount < 1) throw std::invalid_argument("Max count must be greater or equal to 1.");
  }
  virtual ~AsynchronousInvokerBase() = default;

  // True for the release that brings the count to 0.
  bool TryRelease() {
    std::lock_guard<std::mutex> guard(_lock);
    if (_maxCount >= 2) {
      --_maxCount;
      return false;
    }
    if (_maxCount == 1) {
      _maxCount = 0;
      return true;
    }
    engine::Debug::Log("Asynchronous Invoker - Called Release more times than the initial maxCount. Do nothing.");
    return false;
  }

 private:
  int _maxCount;
  std::mutex _lock;
};

template <class... T>
class AsynchronousInvoker : public AsynchronousInvokerBase {
  static_assert(sizeof...(T) <= 4, "an invoker passes at most four arguments");

 public:
  AsynchronousInvoker(int maxCount, std::function<void(T...)> onLastRelease)
      : AsynchronousInvokerBase(maxCount), _onRelease(std::move(onLastRelease)) {}

  void Release(T... arguments) {
    if (TryRelease() && _onRelease) _onRelease(std::forward<T>(arguments)...);
  }

 private:
  std::function<void(T...)> _onRelease;
};
