#pragma once
// A batch of voxels that caught fire on the server, per robot and body part.

#include <vector>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"
#include "online/FireSpreadToken.h"

class FireSpreadEvent_Meta;

// clang-format off
#define FIRE_SPREAD_EVENT_PROPERTIES(P) \
  P(Token, FireSpreadToken, 0)
// clang-format on

class FireSpreadEvent : public GlobalNetEvent<FireSpreadEvent, FireSpreadEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(FIRE_SPREAD_EVENT_PROPERTIES)
  void SetProperties(engine::net::TokenPtr fireSpreadToken) { SetFireSpreadToken(std::move(fireSpreadToken)); }

  // The most voxels one event carries.
  static constexpr int MaxVoxelsPerEvent = 20;

  // The next batch for an event: moves at most `maxVoxels` voxels out of the
  // pending lists into a new dictionary of the same shape, robot by robot
  // and part by part in the pending order, from the front of each list. A
  // robot or part that is visited keeps an entry in the batch even when its
  // list there stays empty; the pending entries stay, emptied.
  static FireSpreadToken::Dictionary TakeBatch(FireSpreadToken::Dictionary& pending, int maxVoxels = MaxVoxelsPerEvent);
  static int VoxelCount(const FireSpreadToken::Dictionary& dictionary);

  // The received voxels of one part that lie in its frame of the given size;
  // the others are left out with a warning, never set burning out of bounds.
  static std::vector<VoxelBeingDestroyed> VoxelsWithin(const std::vector<VoxelBeingDestroyed>& voxels, int sizeX,
                                                       int sizeY, int sizeZ);
};

class FireSpreadEvent_Meta : public engine::net::EventMeta<FireSpreadEvent, IFireSpreadEventListener> {
 public:
  static constexpr int Id = 11;
  static const FireSpreadEvent_Meta& Instance();

 private:
  FireSpreadEvent_Meta();
};

NET_REGISTER_TYPE(FireSpreadEvent)
