/*
 * Declares a global network event that adds no data members of its own, and the descriptor that
 * gives it its type id and listener interface.
 */
#pragma once
// A client's player has left the upgrade screen of an online game.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

// Declared ahead because the event passes this class to its base as a template argument before the
// definition below.
class UpgradeSelectionCompleteEvent_Meta;

class UpgradeSelectionCompleteEvent
    : public GlobalNetEvent<UpgradeSelectionCompleteEvent, UpgradeSelectionCompleteEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
};

class UpgradeSelectionCompleteEvent_Meta
    : public engine::net::EventMeta<UpgradeSelectionCompleteEvent, IUpgradeSelectionCompleteEventListener> {
 public:
  static constexpr int Id = 4;
  static const UpgradeSelectionCompleteEvent_Meta& Instance();

 private:
  UpgradeSelectionCompleteEvent_Meta();
};

NET_REGISTER_TYPE(UpgradeSelectionCompleteEvent)
