#pragma once
// The attack ids a robot met a moment ago (strikes that landed on it, strikes
// it deflected): an id answers as recent for 0.2 s after it was recorded, and
// the list starts over when a new id comes more than 0.2 s after the last.
// The list has a fixed room, so a fight records its strikes without touching
// the heap; when it is full the oldest record gives way, the first one that
// would stop answering anyway.
#include <array>
#include <cstddef>

class RecentAttackIDs {
 public:
  static constexpr float kRecentSeconds = 0.2f;
  static constexpr std::size_t kCapacity = 16;

  void Record(int attackID, float now);
  bool IsRecent(int attackID, float now) const;
  // Forgets every id (the time of the last record is kept).
  void Clear() { _count = 0; }
  std::size_t size() const { return _count; }

 private:
  struct Entry {
    int attackID = 0;
    float time = 0.0f;
  };
  std::array<Entry, kCapacity> _entries{};
  std::size_t _count = 0;
  float _lastRecordTime = -1000.0f;
};
