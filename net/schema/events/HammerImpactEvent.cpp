/*
 * Describes the server's hammer crack event, checks its impact point against a part's size and
 * turns a client's report into a relay. The shared crack properties are registered in one function
 * that the client event's descriptor calls too, which keeps both layouts equal up to index 13. The
 * two events part after that, with the origin flag found here alone.
 */
#include "net/schema/events/HammerImpactEvent.h"

#include "engine/Log.h"
#include "net/schema/events/HammerImpactClientEvent.h"

using engine::net::PropertyDescriptor;

const HammerImpactEvent_Meta& HammerImpactEvent_Meta::Instance() {
  static const HammerImpactEvent_Meta* const instance = new HammerImpactEvent_Meta();
  return *instance;
}

HammerImpactEvent_Meta::HammerImpactEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(161, 55, 11, 235, 232, 196, 6, 73, 147, 229, 232, 3, 57, 252, 103, 48), "HammerImpactEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // Goes first so that the two properties after it land on indices 14 and 15.
  AddCrackProperties(*this);
  AddProperty(PropertyDescriptor::Bool("OriginatedOnClient"));
  AddProperty(PropertyDescriptor::Int("ClientEventID"));
}

// The order must match HAMMER_CRACK_PROPERTIES; moving or adding a line changes both events and
// shifts what they append.
void HammerImpactEvent_Meta::AddCrackProperties(engine::net::TypeDescriptor& meta) {
  meta.AddProperty(PropertyDescriptor::Int("BodyPartType"));
  meta.AddProperty(PropertyDescriptor::String("BodyPartName"));
  meta.AddProperty(PropertyDescriptor::Id("OwnerID"));
  meta.AddProperty(PropertyDescriptor::Vector("ImpactDirection"));
  meta.AddProperty(PropertyDescriptor::Int("AttackID"));
  meta.AddProperty(PropertyDescriptor::Id("DamageOriginID"));
  meta.AddProperty(PropertyDescriptor::Int("ImpactPointX"));
  meta.AddProperty(PropertyDescriptor::Int("ImpactPointY"));
  meta.AddProperty(PropertyDescriptor::Int("ImpactPointZ"));
  // The extra numbers here and on FireType and DamageSourceType have no copy in the header's list;
  // both events take them from this function.
  meta.AddProperty(PropertyDescriptor::Int("NumPieces", 5, 0, 20));
  meta.AddProperty(PropertyDescriptor::Int("FireType", 4, 0, 10));
  meta.AddProperty(PropertyDescriptor::Int("EnvironmentMeleeAreaID"));
  meta.AddProperty(PropertyDescriptor::Vector("VFXImpactPosition"));
  meta.AddProperty(PropertyDescriptor::Int("DamageSourceType", 5, 0, 31));
}

bool HammerImpactEvent::ImpactPointWithin(int sizeX, int sizeY, int sizeZ) const {
  // Sizes are exclusive, so in a 16x16x16 frame (15, 0, 15) passes and (16, 0, 0) fails. A size of
  // zero rejects every point.
  const bool within = ImpactPointX() >= 0 && ImpactPointX() < sizeX && ImpactPointY() >= 0 && ImpactPointY() < sizeY &&
                      ImpactPointZ() >= 0 && ImpactPointZ() < sizeZ;
  if (!within)
    engine::Debug::LogWarning("HammerImpactEvent for {}: impact point ({}, {}, {}) lies outside its {}x{}x{} frame",
                              BodyPartName(), ImpactPointX(), ImpactPointY(), ImpactPointZ(), sizeX, sizeY, sizeZ);
  return within;
}

void HammerImpactEvent::SetRelayOf(const HammerImpactClientEvent& report) {
  SetAttackID(report.AttackID());
  SetBodyPartName(report.BodyPartName());
  SetBodyPartType(report.BodyPartType());
  SetDamageOriginID(report.DamageOriginID());
  SetDamageSourceType(report.DamageSourceType());
  SetEnvironmentMeleeAreaID(report.EnvironmentMeleeAreaID());
  SetFireType(report.FireType());
  // The one value not copied as it stands: a reported (0, 0, 4) is relayed as (0, 0, 1).
  SetImpactDirection(report.ImpactDirection().normalized());
  SetImpactPointX(report.ImpactPointX());
  SetImpactPointY(report.ImpactPointY());
  SetImpactPointZ(report.ImpactPointZ());
  SetNumPieces(report.NumPieces());
  SetOwnerID(report.OwnerID());
  SetVFXImpactPosition(report.VFXImpactPosition());
  // Not read from the report, which has no such property; set here so that receivers can tell a
  // relay from a crack that began on the server.
  SetOriginatedOnClient(true);
  SetClientEventID(report.ClientEventID());
}
