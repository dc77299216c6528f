#pragma once
// Items that each become due at a time; the first due item in insertion order
// leaves first, and one that is not due yet holds back none behind it.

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
  void Enqueue(T item, float time) { _items.push_back({std::move(item), time}); }
  std::optional<T> TryDequeue() {
    const float now = _clock();
    for (auto it = _items.begin(); it != _items.end(); ++it) {
      if (it->ReadyTime <= now) {
        std::optional<T> value(std::move(it->Value));
        _items.erase(it);
        return value;
      }
    }
    return std::nullopt;
  }
  int GetCount() const { return static_cast<int>(_items.size()); }
  void Clear() { _items.clear(); }

 private:
  Clock _clock;
  std::list<DelayQueueItem<T>> _items;
};
