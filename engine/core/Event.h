#pragma once
// A list of listeners called in the order they were added: the engine's and
// the UI's events (onClick, onValueChanged). Listeners may add or remove
// listeners (themselves included) while the event is being invoked: removed
// ones are not called again, added ones are called from the next Invoke.
// Listeners bound to destroyed objects are skipped and dropped.

#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... A>
class Event {
 public:
  using Listener = Delegate<void(A...)>;

  void AddListener(Listener listener) {
    if (!listener) return;
    _listeners.push_back(Entry{std::move(listener), false});
  }

  // Removes the first listener equal to `listener` (see Delegate equality).
  void RemoveListener(const Listener& listener) {
    for (Entry& entry : _listeners) {
      if (!entry.removed && entry.listener == listener) {
        Remove(entry);
        return;
      }
    }
  }

  void RemoveAllListeners() {
    if (_depth == 0) {
      _listeners.clear();
      _holes = false;
      return;
    }
    for (Entry& entry : _listeners) entry.removed = true;
    _holes = true;
  }

  // Listeners that are still bound to live objects.
  std::size_t listenerCount() const {
    std::size_t count = 0;
    for (const Entry& entry : _listeners) count += (!entry.removed && entry.listener.IsAlive()) ? 1 : 0;
    return count;
  }
  bool HasListener(const Listener& listener) const {
    for (const Entry& entry : _listeners) {
      if (!entry.removed && entry.listener == listener) return true;
    }
    return false;
  }

  void Invoke(A... args) {
    const std::size_t count = _listeners.size();
    ++_depth;
    struct Guard {
      Event* event;
      ~Guard() {
        if (--event->_depth == 0 && event->_holes) event->Compact();
      }
    } guard{this};
    for (std::size_t i = 0; i < count && i < _listeners.size(); ++i) {
      if (_listeners[i].removed) continue;
      if (!_listeners[i].listener.IsAlive()) {
        // Bound to an object that has been destroyed: drop it.
        Remove(_listeners[i]);
        continue;
      }
      // Copy: the listener may remove itself and the list may grow meanwhile.
      const Listener listener = _listeners[i].listener;
      listener.Invoke(args...);
    }
  }
  void operator()(A... args) { Invoke(args...); }

 private:
  struct Entry {
    Listener listener;
    bool removed;
  };

  void Remove(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    _holes = true;
    if (_depth == 0) Compact();
  }

  void Compact() {
    std::erase_if(_listeners, [](const Entry& e) { return e.removed; });
    _holes = false;
  }

  std::vector<Entry> _listeners;
  int _depth = 0;
  bool _holes = false;
};

}  // namespace engine
