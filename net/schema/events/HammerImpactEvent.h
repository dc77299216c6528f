#pragma once
// A hammer crack of one robot's body part, raised by the server for every
// client to replay on its own copy of the part.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class HammerImpactClientEvent;
class HammerImpactEvent_Meta;

// The properties the client's report of the same hit shares, in the same wire order.
// clang-format off
#define HAMMER_CRACK_PROPERTIES(P) \
  P(Int, BodyPartType, 0) \
  P(String, BodyPartName, 1) \
  P(NetworkId, OwnerID, 2) \
  P(Vector, ImpactDirection, 3) \
  P(Int, AttackID, 4) \
  P(NetworkId, DamageOriginID, 5) \
  P(Int, ImpactPointX, 6) \
  P(Int, ImpactPointY, 7) \
  P(Int, ImpactPointZ, 8) \
  P(Int, NumPieces, 9) \
  P(Int, FireType, 10) \
  P(Int, EnvironmentMeleeAreaID, 11) \
  P(Vector, VFXImpactPosition, 12) \
  P(Int, DamageSourceType, 13)
// clang-format on
// clang-format off
#define HAMMER_IMPACT_EVENT_PROPERTIES(P) \
  HAMMER_CRACK_PROPERTIES(P) \
  P(Bool, OriginatedOnClient, 14) \
  P(Int, ClientEventID, 15)
// clang-format on

class HammerImpactEvent : public GlobalNetEvent<HammerImpactEvent, HammerImpactEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(HAMMER_IMPACT_EVENT_PROPERTIES)
  void SetProperties(std::int32_t bodyPartType, const std::string& bodyPartName, engine::net::NetworkId ownerID,
                     const engine::Vector3& impactDirection, std::int32_t attackID,
                     engine::net::NetworkId damageOriginID, std::int32_t impactPointX, std::int32_t impactPointY,
                     std::int32_t impactPointZ, std::int32_t numPieces, std::int32_t fireType,
                     std::int32_t environmentMeleeAreaID, const engine::Vector3& vfxImpactPosition,
                     std::int32_t damageSourceType, bool originatedOnClient, std::int32_t clientEventID) {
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
    SetOriginatedOnClient(originatedOnClient);
    SetClientEventID(clientEventID);
  }

  // Whether the crack's start voxel lies in a frame of the given size; a
  // point outside it is reported with a warning and must not be cracked.
  bool ImpactPointWithin(int sizeX, int sizeY, int sizeZ) const;

  // Fills this event as the server's relay of a client's crack: every
  // property copied, the direction normalised (zero when at most 0.00001
  // long), OriginatedOnClient set and the client's event id copied.
  void SetRelayOf(const HammerImpactClientEvent& report);
};

class HammerImpactEvent_Meta : public engine::net::EventMeta<HammerImpactEvent, IHammerImpactEventListener> {
 public:
  static constexpr int Id = 10;
  static const HammerImpactEvent_Meta& Instance();
  // Adds the properties shared with the client's report, in wire order.
  static void AddCrackProperties(engine::net::TypeDescriptor& meta);

 private:
  HammerImpactEvent_Meta();
};

NET_REGISTER_TYPE(HammerImpactEvent)
