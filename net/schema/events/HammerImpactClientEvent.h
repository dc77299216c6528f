/*
 * Declares the event that carries a client's own crack result to the server. Its first fourteen
 * properties are the ones HammerImpactEvent also has, taken from one shared list, and a client
 * event id follows them. HammerImpactEvent::SetRelayOf reads such a report to build the event the
 * server passes on.
 */
#pragma once
// A hammer crack that a client computed, reported to the server for checking
// and relaying.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/HammerImpactEvent.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class HammerImpactClientEvent_Meta;

// clang-format off
#define HAMMER_IMPACT_CLIENT_EVENT_PROPERTIES(P) \
  HAMMER_CRACK_PROPERTIES(P) \
  P(Int, ClientEventID, 14)
// clang-format on

class HammerImpactClientEvent : public GlobalNetEvent<HammerImpactClientEvent, HammerImpactClientEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(HAMMER_IMPACT_CLIENT_EVENT_PROPERTIES)
  void SetProperties(std::int32_t bodyPartType, const std::string& bodyPartName, engine::net::NetworkId ownerID,
                     const engine::Vector3& impactDirection, std::int32_t attackID,
                     engine::net::NetworkId damageOriginID, std::int32_t impactPointX, std::int32_t impactPointY,
                     std::int32_t impactPointZ, std::int32_t numPieces, std::int32_t fireType,
                     std::int32_t environmentMeleeAreaID, const engine::Vector3& vfxImpactPosition,
                     std::int32_t damageSourceType, std::int32_t clientEventID) {
    // From impactPointX to environmentMeleeAreaID, six neighbouring parameters are all
    // std::int32_t, so the compiler cannot catch two swapped arguments.
    SetBodyPartType(bodyPartType);
    SetBodyPartName(bodyPartName);
    SetOwnerID(ownerID);
    SetImpactDirection(impactDirection);
    SetAttackID(attackID);
    SetDamageOriginID(damageOriginID);
    SetImpactPointX(impactPointX);
    SetImpactPointY(impactPointY);
    SetImpactPointZ(impactPointZ);
    SetNumPieces(numPieces);
    SetFireType(fireType);
    SetEnvironmentMeleeAreaID(environmentMeleeAreaID);
    SetVFXImpactPosition(vfxImpactPosition);
    SetDamageSourceType(damageSourceType);
    // Index 14 here but 15 in HammerImpactEvent, where OriginatedOnClient takes 14. The relay
    // copies by accessor name, so the difference does not matter there.
    SetClientEventID(clientEventID);
  }
};

class HammerImpactClientEvent_Meta
    : public engine::net::EventMeta<HammerImpactClientEvent, IHammerImpactClientEventListener> {
 public:
  static constexpr int Id = 39;
  static const HammerImpactClientEvent_Meta& Instance();

 private:
  HammerImpactClientEvent_Meta();
};

NET_REGISTER_TYPE(HammerImpactClientEvent)
