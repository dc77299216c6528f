#pragma once
// One chunk of a streamed level, raised by either side: the chunk size, the
// chunk's index, the whole level's size, whether it is the last chunk, and
// the chunk's bytes.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class SendLevelDataEvent_Meta;

#define SEND_LEVEL_DATA_EVENT_PROPERTIES(P) \
  P(Int, ChunkSize, 0) P(Int, ChunkIndex, 1) P(Int, TotalSize, 2) P(Bool, Complete, 3) P(Token, BinaryLevelData, 4)

class SendLevelDataEvent : public GlobalNetEvent<SendLevelDataEvent, SendLevelDataEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(SEND_LEVEL_DATA_EVENT_PROPERTIES)
  void SetProperties(std::int32_t chunkSize, std::int32_t chunkIndex, std::int32_t totalSize, bool complete,
                     engine::net::TokenPtr binaryLevelData) {
    SetChunkSize(chunkSize);
    SetChunkIndex(chunkIndex);
    SetTotalSize(totalSize);
    SetComplete(complete);
    SetBinaryLevelData(std::move(binaryLevelData));
  }
};

class SendLevelDataEvent_Meta : public engine::net::EventMeta<SendLevelDataEvent, ISendLevelDataEventListener> {
 public:
  static constexpr int Id = 44;
  static const SendLevelDataEvent_Meta& Instance();

 private:
  SendLevelDataEvent_Meta();
};

NET_REGISTER_TYPE(SendLevelDataEvent)
NET_ASSETS(SendLevelDataEvent, SEND_LEVEL_DATA_EVENT_PROPERTIES)
