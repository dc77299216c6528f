/*
 * Splits pending burning voxels into event-sized batches on the sending side and filters received
 * voxels against a part's frame. TakeBatch consumes the pending dictionary, so repeated calls work
 * through it, and VoxelCount tells whether a dictionary still holds voxels.
 */
#include "net/schema/events/FireSpreadEvent.h"

#include <algorithm>
#include <iterator>

#include "engine/Log.h"

using engine::net::PropertyDescriptor;

const FireSpreadEvent_Meta& FireSpreadEvent_Meta::Instance() {
  static const FireSpreadEvent_Meta* const instance = new FireSpreadEvent_Meta();
  return *instance;
}

FireSpreadEvent_Meta::FireSpreadEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(166, 200, 103, 105, 250, 137, 35, 67, 145, 21, 2, 121, 6, 143, 81, 21), "FireSpreadEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Token("FireSpreadToken"));
}

// With a limit of 20 and one robot whose parts hold 15 and 10 voxels, the first batch takes 15 and
// 5; the next takes 0 and the remaining 5. A limit of zero or less gives an empty batch and leaves
// the pending lists alone.
FireSpreadToken::Dictionary FireSpreadEvent::TakeBatch(FireSpreadToken::Dictionary& pending, int maxVoxels) {
  FireSpreadToken::Dictionary batch;
  int moved = 0;
  for (auto& [robot, parts] : pending) {
    if (moved >= maxVoxels) break;
    FireSpreadToken::PartMap& batchParts = batch[robot];
    for (auto& [part, voxels] : parts) {
      // Checked again per part so that the count below cannot be negative.
      if (moved >= maxVoxels) break;
      std::vector<VoxelBeingDestroyed>& taken = batchParts[part];
      const auto count = std::min<std::ptrdiff_t>(maxVoxels - moved, std::ssize(voxels));
      taken.assign(voxels.begin(), voxels.begin() + count);
      voxels.erase(voxels.begin(), voxels.begin() + count);
      moved += static_cast<int>(count);
    }
  }
  return batch;
}

// Empty lists add nothing, so a dictionary that still has robot and part entries can count 0.
int FireSpreadEvent::VoxelCount(const FireSpreadToken::Dictionary& dictionary) {
  int count = 0;
  for (const auto& [robot, parts] : dictionary)
    for (const auto& [part, voxels] : parts) count += static_cast<int>(voxels.size());
  return count;
}

std::vector<VoxelBeingDestroyed> FireSpreadEvent::VoxelsWithin(const std::vector<VoxelBeingDestroyed>& voxels,
                                                               int sizeX, int sizeY, int sizeZ) {
  std::vector<VoxelBeingDestroyed> within;
  within.reserve(voxels.size());
  for (const VoxelBeingDestroyed& v : voxels) {
    const auto& p = v.VoxelPoint;
    // Upper bounds are exclusive: with sizeX 16, X 15 stays while 16 and -1 are dropped.
    if (p.X >= 0 && p.X < sizeX && p.Y >= 0 && p.Y < sizeY && p.Z >= 0 && p.Z < sizeZ) within.push_back(v);
  }
  if (within.size() != voxels.size())
    engine::Debug::LogWarning("FireSpreadEvent: ignored {} burning voxels outside a {}x{}x{} frame",
                              voxels.size() - within.size(), sizeX, sizeY, sizeZ);
  return within;
}
