#pragma once
// A queue that lets at most N items leave in any window of P seconds: an item
// that finds the window full is scheduled P after the N-th newest send or
// schedule before it. It remembers the busiest window it has seen.

#include <list>
#include <optional>
#include <utility>

#include "streaming/chat/DelayQueue.h"

template <class T>
class ThrottledQueue {
 public:
  using Clock = typename DelayQueue<T>::Clock;

  ThrottledQueue(int itemsPerTimePeriod, float timePeriodSeconds, Clock clock)
      : _delayQueue(clock),
        _clock(clock),
        _itemsPerTimePeriod(itemsPerTimePeriod),
        _timePeriodSeconds(timePeriodSeconds) {}

  void Enqueue(T item) {
    const float now = _clock();
    while (!_messageSendTimes.empty() && _messageSendTimes.front() < now - _timePeriodSeconds) {
      _messageSendTimes.pop_front();
    }
    const int inWindow = static_cast<int>(_messageSendTimes.size());
    if (inWindow > _maxItemsWithinWindow) _maxItemsWithinWindow = inWindow;
    if (inWindow < _itemsPerTimePeriod) {
      _messageSendTimes.push_back(now);
      _delayQueue.Enqueue(std::move(item), now);
      return;
    }
    _hasEverThrottled = true;
    auto it = std::prev(_messageSendTimes.end());
    for (int step = 0; step < _itemsPerTimePeriod - 1 && it != _messageSendTimes.begin(); ++step) --it;
    const float due = *it + _timePeriodSeconds;
    _messageSendTimes.push_back(due);
    _delayQueue.Enqueue(std::move(item), due);
  }
  std::optional<T> TryDequeue() { return _delayQueue.TryDequeue(); }
  // Drops every pending item; the sends that happened keep counting.
  void ClearFutureItems() {
    _delayQueue.Clear();
    const float now = _clock();
    while (!_messageSendTimes.empty() && _messageSendTimes.back() > now) _messageSendTimes.pop_back();
  }
  int GetCount() const { return _delayQueue.GetCount(); }
  int MaxItemsWithinWindow() const { return _maxItemsWithinWindow; }
  bool HasEverThrottled() const { return _hasEverThrottled; }

 private:
  DelayQueue<T> _delayQueue;
  Clock _clock;
  std::list<float> _messageSendTimes;
  int _itemsPerTimePeriod;
  float _timePeriodSeconds;
  bool _hasEverThrottled = false;
  int _maxItemsWithinWindow = 0;
};
