/*
 * Carries the four values of a laser blast, set together by SetProperties and typed by the same
 * list that names them.
 */
#pragma once
// An automated laser blast was created at a source and locks on a robot.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class CreateAutomatedLaserBlastEvent_Meta;

// clang-format off
#define CREATE_AUTOMATED_LASER_BLAST_EVENT_PROPERTIES(P) \
  P(NetworkId, TargetCharacterNetworkId, 0) \
  P(Vector, OriginPosition, 1) \
  P(Bool, AbortOnExit, 2) \
  P(Int, LaserBlastServerID, 3)
// clang-format on

class CreateAutomatedLaserBlastEvent
    : public GlobalNetEvent<CreateAutomatedLaserBlastEvent, CreateAutomatedLaserBlastEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CREATE_AUTOMATED_LASER_BLAST_EVENT_PROPERTIES)
  void SetProperties(engine::net::NetworkId targetCharacterNetworkId, const engine::Vector3& originPosition,
                     bool abortOnExit, std::int32_t laserBlastServerID) {
    // Passing the last two arguments in the wrong order still compiles, since bool and int convert
    // to each other: (target, origin, 7, true) would store AbortOnExit as true and
    // LaserBlastServerID as 1.
    SetTargetCharacterNetworkId(targetCharacterNetworkId);
    SetOriginPosition(originPosition);
    SetAbortOnExit(abortOnExit);
    SetLaserBlastServerID(laserBlastServerID);
  }
};

class CreateAutomatedLaserBlastEvent_Meta
    : public engine::net::EventMeta<CreateAutomatedLaserBlastEvent, ICreateAutomatedLaserBlastEventListener> {
 public:
  // A compile-time constant of the class, so the constructor can pass it to its base before the
  // object is built.
  static constexpr int Id = 29;
  static const CreateAutomatedLaserBlastEvent_Meta& Instance();

 private:
  CreateAutomatedLaserBlastEvent_Meta();
};

NET_REGISTER_TYPE(CreateAutomatedLaserBlastEvent)
