/*
 * Keeps a small unsorted array of ids with their times, refreshed in place on a repeat and scanned
 * from the start on lookup.
 */
#include "robots/RecentAttackIDs.h"

void RecentAttackIDs::Record(int attackID, float now) {
  if (now - _lastRecordTime > kRecentSeconds) _count = 0;
  _lastRecordTime = now;
  for (std::size_t i = 0; i < _count; ++i)
    if (_entries[i].attackID == attackID) {
      _entries[i].time = now;
      return;
    }
  if (_count < kCapacity) {
    _entries[_count++] = {attackID, now};
    return;
  }
  // Refreshing an entry leaves its slot unchanged, so slot order says nothing about age and the
  // times must be compared.
  std::size_t oldest = 0;
  for (std::size_t i = 1; i < _count; ++i)
    if (_entries[i].time < _entries[oldest].time) oldest = i;
  _entries[oldest] = {attackID, now};
}

bool RecentAttackIDs::IsRecent(int attackID, float now) const {
  for (std::size_t i = 0; i < _count; ++i)
    if (_entries[i].attackID == attackID) return now - _entries[i].time < kRecentSeconds;
  return false;
}
