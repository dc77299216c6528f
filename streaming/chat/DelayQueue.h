#pragma once
// Items that each become due at a time; the first due item in insertion order
// leaves first, and one that is not due yet holds back none behind it. A frame
// in which nothing is due costs one comparison, however long the backlog.

#include <limits>
#include <list>
#include <optional>
#include <utility>

template <class T>
struct DelayQueueItem {
  T Value;
  float ReadyTime = 0.0f;
};

template <class T>
class DelayQueue {
 public:
  using Clock = float (*)();
  explicit DelayQueue(Clock clock) : _clock(clock) {}

  void Enqueue(T item) { Enqueue(std::move(item), _clock()); }
  void Enqueue(T item, float time) {
    _items.push_back({std::move(item), time});
    if (time < _earliestReadyTime) _earliestReadyTime = time;
  }
  std::optional<T> TryDequeue() {
    const float now = _clock();
    if (_items.empty() || now < _earliestReadyTime) return std::nullopt;
    // Something is due: take the first due item and learn when the rest become due.
    auto due = _items.end();
    float earliest = std::numeric_limits<float>::infinity();
    for (auto it = _items.begin(); it != _items.end(); ++it) {
      if (due == _items.end() && it->ReadyTime <= now) {
        due = it;
      } else if (it->ReadyTime < earliest) {
        earliest = it->ReadyTime;
      }
    }
    _earliestReadyTime = earliest;
    if (due == _items.end()) return std::nullopt;
    std::optional<T> value(std::move(due->Value));
    _items.erase(due);
    return value;
  }
  int GetCount() const { return static_cast<int>(_items.size()); }
  void Clear() {
    _items.clear();
    _earliestReadyTime = std::numeric_limits<float>::infinity();
  }

 private:
  Clock _clock;
  std::list<DelayQueueItem<T>> _items;
  float _earliestReadyTime = std::numeric_limits<float>::infinity();
};
