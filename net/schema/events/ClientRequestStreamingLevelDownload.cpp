/*
 * Builds the descriptor of the level download request, a client-only event with one string
 * property.
 */
#include "net/schema/events/ClientRequestStreamingLevelDownload.h"

using engine::net::PropertyDescriptor;

const ClientRequestStreamingLevelDownload_Meta& ClientRequestStreamingLevelDownload_Meta::Instance() {
  // The first call creates the descriptor and later calls return the same object, which is never
  // destroyed.
  static const ClientRequestStreamingLevelDownload_Meta* const instance =
      new ClientRequestStreamingLevelDownload_Meta();
  return *instance;
}

ClientRequestStreamingLevelDownload_Meta::ClientRequestStreamingLevelDownload_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(108, 216, 95, 98, 1, 112, 23, 191, 183, 221, 11, 200, 189, 9, 206, 206),
                "ClientRequestStreamingLevelDownload") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  AddProperty(PropertyDescriptor::String("LevelID"));
}
