/*
 * Holds delayed callbacks in a waiting list and an active list. Update moves the waiting ones
 * over, runs those due, then removes them, so indexes do not shift during the walk.
 */
#include "core/DelegateScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

void DelegateScheduler::Awake() {
  Singleton<DelegateScheduler>::Awake();
  ClearAll();
}

void DelegateScheduler::Schedule(const engine::Delegate<void()>& del, float secondsToWait) {
  _timedCallbacksToAdd.emplace_back(del, engine::Time::time() + secondsToWait);
}

void DelegateScheduler::ClearAll() {
  _timedCallbacks.clear();
  _timedCallbacksToAdd.clear();
  _timedCallbacksToDelete.clear();
}

void DelegateScheduler::Update() {
  if (!_timedCallbacksToAdd.empty()) {
    _timedCallbacks.insert(_timedCallbacks.end(), _timedCallbacksToAdd.begin(), _timedCallbacksToAdd.end());
    _timedCallbacksToAdd.clear();
  }
  const float now = engine::Time::time();
  // By index: a callback may schedule more (into the add list) or clear all.
  for (std::size_t i = 0; i < _timedCallbacks.size(); ++i) {
    if (!(_timedCallbacks[i].TimeToTrigger < now)) continue;
    // Copied because the callback may call ClearAll, which would destroy the stored entry while it
    // runs.
    const TimedDelegate entry = _timedCallbacks[i];
    entry.DelegateToCall();
    _timedCallbacksToDelete.push_back(entry);
  }
  if (!_timedCallbacksToDelete.empty()) {
    for (const TimedDelegate& done : _timedCallbacksToDelete) {
      const auto found = std::find(_timedCallbacks.begin(), _timedCallbacks.end(), done);
      // The entry is gone if a callback cleared the list; of two equal entries, each search
      // removes one.
      if (found != _timedCallbacks.end()) _timedCallbacks.erase(found);
    }
    _timedCallbacksToDelete.clear();
  }
}
