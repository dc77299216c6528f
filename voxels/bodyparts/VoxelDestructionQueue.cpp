/*
 * Keeps three arrays in step: records and their keys share a position, and the slot table leads
 * from a key back to that position, or holds -1 when the key is not queued. Set appends or
 * overwrites, and Remove fills the gap from the end. Reset must size the table first, since Set
 * ignores keys outside it.
 */
#include "voxels/bodyparts/VoxelDestructionQueue.h"

#include <algorithm>

void VoxelDestructionQueue::Reset(int voxelCount) {
  _records.clear();
  _keys.clear();
  _slots.assign(static_cast<std::size_t>(voxelCount > 0 ? voxelCount : 0), -1);
  reserveRoom();
}

VoxelDestructionQueue::VoxelDestructionQueue(const VoxelDestructionQueue& other)
    : _records(other._records), _keys(other._keys), _slots(other._slots) {
  reserveRoom();
}

VoxelDestructionQueue& VoxelDestructionQueue::operator=(const VoxelDestructionQueue& other) {
  if (this == &other) return *this;
  _records = other._records;
  _keys = other._keys;
  _slots = other._slots;
  reserveRoom();
  return *this;
}

// Room for the voxels of a few cuts at once, so queueing them in a fight
// does not grow the arrays.
void VoxelDestructionQueue::reserveRoom() {
  const std::size_t room = std::min<std::size_t>(_slots.size(), kRecordsReserved);
  _records.reserve(room);
  _keys.reserve(room);
}

void VoxelDestructionQueue::Set(int key, const VoxelBeingDestroyed& record) {
  if (key < 0 || key >= static_cast<int>(_slots.size())) return;
  int& slot = _slots[static_cast<std::size_t>(key)];
  if (slot >= 0) {
    _records[static_cast<std::size_t>(slot)] = record;
    return;
  }
  // The new record's position is the size before the push, so this must come first.
  slot = static_cast<int>(_records.size());
  _records.push_back(record);
  _keys.push_back(key);
}

// Moves the last record into the gap, so positions change. With keys 7, 2, 9, Remove(7) puts 9 at
// position 0; a loop by index must look at that position again.
void VoxelDestructionQueue::Remove(int key) {
  if (!Contains(key)) return;
  const std::size_t slot = static_cast<std::size_t>(_slots[static_cast<std::size_t>(key)]);
  const std::size_t last = _records.size() - 1;
  if (slot != last) {
    _records[slot] = _records[last];
    _keys[slot] = _keys[last];
    _slots[static_cast<std::size_t>(_keys[slot])] = static_cast<int>(slot);
  }
  _records.pop_back();
  _keys.pop_back();
  _slots[static_cast<std::size_t>(key)] = -1;
}

void VoxelDestructionQueue::clear() {
  // Resets only the queued keys' slots, so it must run before _keys is emptied.
  for (int key : _keys) _slots[static_cast<std::size_t>(key)] = -1;
  _records.clear();
  _keys.clear();
}
