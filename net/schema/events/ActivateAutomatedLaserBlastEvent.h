/*
 * Pairs a global event that carries one blast id with the descriptor that ties it to its listener
 * interface. A sender fills the event through SetProperties, and the descriptor supplies the id,
 * key, name and sender rule.
 */
#pragma once
// The automated laser blast with this id fires.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

// Declared early because the event's base takes the descriptor as a template argument, while the
// descriptor in turn names the event.
class ActivateAutomatedLaserBlastEvent_Meta;

// clang-format off
#define ACTIVATE_AUTOMATED_LASER_BLAST_EVENT_PROPERTIES(P) \
  P(Int, LaserBlastServerID, 0)
// clang-format on

class ActivateAutomatedLaserBlastEvent
    : public GlobalNetEvent<ActivateAutomatedLaserBlastEvent, ActivateAutomatedLaserBlastEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(ACTIVATE_AUTOMATED_LASER_BLAST_EVENT_PROPERTIES)
  void SetProperties(std::int32_t laserBlastServerID) { SetLaserBlastServerID(laserBlastServerID); }
};

class ActivateAutomatedLaserBlastEvent_Meta
    : public engine::net::EventMeta<ActivateAutomatedLaserBlastEvent, IActivateAutomatedLaserBlastEventListener> {
 public:
  static constexpr int Id = 32;
  static const ActivateAutomatedLaserBlastEvent_Meta& Instance();

 private:
  // Private, so that Instance is the one way to reach a descriptor.
  ActivateAutomatedLaserBlastEvent_Meta();
};

NET_REGISTER_TYPE(ActivateAutomatedLaserBlastEvent)
