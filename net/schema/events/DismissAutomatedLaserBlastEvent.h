/*
 * Declares an event that carries one integer id, together with the descriptor class that tells the
 * network layer its id, key and property.
 */
#pragma once
// The automated laser blast with this id is called off and removed.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

// Declared ahead because the event names it as a template argument, while its own base in turn
// needs the event class.
class DismissAutomatedLaserBlastEvent_Meta;

// clang-format off
#define DISMISS_AUTOMATED_LASER_BLAST_EVENT_PROPERTIES(P) \
  P(Int, LaserBlastServerID, 0)
// clang-format on

class DismissAutomatedLaserBlastEvent
    : public GlobalNetEvent<DismissAutomatedLaserBlastEvent, DismissAutomatedLaserBlastEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(DISMISS_AUTOMATED_LASER_BLAST_EVENT_PROPERTIES)
  void SetProperties(std::int32_t laserBlastServerID) { SetLaserBlastServerID(laserBlastServerID); }
};

class DismissAutomatedLaserBlastEvent_Meta
    : public engine::net::EventMeta<DismissAutomatedLaserBlastEvent, IDismissAutomatedLaserBlastEventListener> {
 public:
  // Static and constexpr, so the constructor can hand it to the base before this object is built.
  static constexpr int Id = 33;
  static const DismissAutomatedLaserBlastEvent_Meta& Instance();

 private:
  DismissAutomatedLaserBlastEvent_Meta();
};

NET_REGISTER_TYPE(DismissAutomatedLaserBlastEvent)
