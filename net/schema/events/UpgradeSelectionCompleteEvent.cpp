/*
 * Builds the one descriptor of an event without properties.
 */
#include "net/schema/events/UpgradeSelectionCompleteEvent.h"

const UpgradeSelectionCompleteEvent_Meta& UpgradeSelectionCompleteEvent_Meta::Instance() {
  static const UpgradeSelectionCompleteEvent_Meta* const instance = new UpgradeSelectionCompleteEvent_Meta();
  return *instance;
}

UpgradeSelectionCompleteEvent_Meta::UpgradeSelectionCompleteEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(177, 84, 188, 153, 178, 244, 164, 71, 187, 179, 247, 80, 76, 38, 79, 57),
                "UpgradeSelectionCompleteEvent") {
  // The reverse of the server-only events: here only a client may create the event, and a server
  // that tries gets an exception.
  SetSenderRule(engine::net::SenderRule::ClientOnly);
}
