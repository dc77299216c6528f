#pragma once
// Calls a callback once, a delay of game time from now. Calls scheduled during
// a frame step are considered from the next frame on; a call runs at the first
// frame whose game time is strictly later than its due time, so nothing runs
// while the game is paused at time scale 0. A call cannot be withdrawn; only
// ClearAll drops pending calls.

#include <vector>

#include "core/Singleton.h"
#include "engine/core/Delegate.h"

// One scheduled call.
struct TimedDelegate {
  TimedDelegate(engine::Delegate<void()> delegateToCall, float timeToTrigger)
      : TimeToTrigger(timeToTrigger), DelegateToCall(std::move(delegateToCall)) {}

  float TimeToTrigger;
  engine::Delegate<void()> DelegateToCall;

  friend bool operator==(const TimedDelegate& a, const TimedDelegate& b) {
    return a.TimeToTrigger == b.TimeToTrigger && a.DelegateToCall == b.DelegateToCall;
  }
};

class DelegateScheduler : public Singleton<DelegateScheduler> {
 public:
  void Schedule(const engine::Delegate<void()>& del, float secondsToWait);
  void ClearAll();

  std::size_t pendingCount() const { return _timedCallbacks.size() + _timedCallbacksToAdd.size(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<TimedDelegate> _timedCallbacks;
  std::vector<TimedDelegate> _timedCallbacksToAdd;
  std::vector<TimedDelegate> _timedCallbacksToDelete;
};
