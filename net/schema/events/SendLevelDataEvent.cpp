/*
 * Builds the level chunk event's descriptor once, with four plain values and a token for the
 * bytes.
 */
#include "net/schema/events/SendLevelDataEvent.h"

using engine::net::PropertyDescriptor;

const SendLevelDataEvent_Meta& SendLevelDataEvent_Meta::Instance() {
  static const SendLevelDataEvent_Meta* const instance = new SendLevelDataEvent_Meta();
  return *instance;
}

SendLevelDataEvent_Meta::SendLevelDataEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(27, 205, 57, 210, 85, 247, 206, 255, 35, 47, 186, 62, 102, 207, 125, 94), "SendLevelDataEvent") {
  // No sender rule is set before this point, unlike in the server-only events, because both sides
  // raise this one. The order follows indices 0 to 4 of the header's table.
  AddProperty(PropertyDescriptor::Int("ChunkSize"));
  AddProperty(PropertyDescriptor::Int("ChunkIndex"));
  AddProperty(PropertyDescriptor::Int("TotalSize"));
  AddProperty(PropertyDescriptor::Bool("Complete"));
  AddProperty(PropertyDescriptor::Token("BinaryLevelData"));
}
