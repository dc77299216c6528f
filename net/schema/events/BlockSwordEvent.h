#pragma once
// A robot's blade entered another robot's sword block area on the server: who
// blocked, whose strike bounced, and where the spark goes.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"
#include "robots/BlockingDirection.h"

class BlockSwordEvent_Meta;

// clang-format off
#define BLOCK_SWORD_EVENT_PROPERTIES(P) \
  P(NetworkId, Player1ID, 0) \
  P(NetworkId, Player2ID, 1) \
  P(Bool, Player1BounceSword, 2) \
  P(Bool, Player2BounceSword, 3) \
  P(Int, Player1BlockDirection, 4) \
  P(Int, Player2BlockDirection, 5) \
  P(Vector, VFXPosition, 6)
// clang-format on

class BlockSwordEvent : public GlobalNetEvent<BlockSwordEvent, BlockSwordEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(BLOCK_SWORD_EVENT_PROPERTIES)
  void SetProperties(engine::net::NetworkId player1ID, engine::net::NetworkId player2ID, bool player1BounceSword,
                     bool player2BounceSword, std::int32_t player1BlockDirection, std::int32_t player2BlockDirection,
                     const engine::Vector3& vfxPosition) {
    SetPlayer1ID(player1ID);
    SetPlayer2ID(player2ID);
    SetPlayer1BounceSword(player1BounceSword);
    SetPlayer2BounceSword(player2BounceSword);
    SetPlayer1BlockDirection(player1BlockDirection);
    SetPlayer2BlockDirection(player2BlockDirection);
    SetVFXPosition(vfxPosition);
  }

  // The block direction of player 1 or player 2 as a BlockingDirection. The
  // property holds 0..5; a value past the last direction is read as None
  // with a warning.
  BlockingDirection BlockDirectionOf(bool isPlayer1) const;
};

class BlockSwordEvent_Meta : public engine::net::EventMeta<BlockSwordEvent, IBlockSwordEventListener> {
 public:
  static constexpr int Id = 25;
  static const BlockSwordEvent_Meta& Instance();

 private:
  BlockSwordEvent_Meta();
};

NET_REGISTER_TYPE(BlockSwordEvent)
