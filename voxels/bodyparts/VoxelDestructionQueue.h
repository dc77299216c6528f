#pragma once
// A part's destruction queue: at most one record per voxel, keyed by the
// voxel's flat index in its frame. Records sit in a dense array and a slot
// table maps each flat index to its record, so queueing, lookup and removal
// allocate nothing once the table has the frame's size.
#include <cstddef>
#include <vector>

#include "voxels/bodyparts/MechBodyPartID.h"

class VoxelDestructionQueue {
 public:
  VoxelDestructionQueue() = default;
  // A copy (a body part cloned from its template) keeps the room to queue a
  // cut's voxels, which a plain vector copy would drop.
  VoxelDestructionQueue(const VoxelDestructionQueue& other);
  VoxelDestructionQueue& operator=(const VoxelDestructionQueue& other);
  VoxelDestructionQueue(VoxelDestructionQueue&&) noexcept = default;
  VoxelDestructionQueue& operator=(VoxelDestructionQueue&&) noexcept = default;

  // Sizes the slot table for a frame of `voxelCount` voxels, keeping nothing.
  void Reset(int voxelCount);
  bool Contains(int key) const {
    return key >= 0 && key < static_cast<int>(_slots.size()) && _slots[static_cast<std::size_t>(key)] >= 0;
  }
  // Stores the record under the key, replacing any record there; keys outside
  // the table are ignored.
  void Set(int key, const VoxelBeingDestroyed& record);
  void Remove(int key);
  bool empty() const { return _records.empty(); }
  int size() const { return static_cast<int>(_records.size()); }
  VoxelBeingDestroyed& at(int i) { return _records[static_cast<std::size_t>(i)]; }
  const VoxelBeingDestroyed& at(int i) const { return _records[static_cast<std::size_t>(i)]; }
  int keyAt(int i) const { return _keys[static_cast<std::size_t>(i)]; }
  void clear();

 private:
  static constexpr std::size_t kRecordsReserved = 128;
  void reserveRoom();
  std::vector<VoxelBeingDestroyed> _records;
  std::vector<int> _keys;
  std::vector<int> _slots;
};
