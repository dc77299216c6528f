/*
 * Builds the kill event's descriptor on the first call of Instance: its key, its sender rule and
 * its six properties.
 */
#include "net/schema/events/MultiplayerKillEvent.h"

using engine::net::PropertyDescriptor;

const MultiplayerKillEvent_Meta& MultiplayerKillEvent_Meta::Instance() {
  static const MultiplayerKillEvent_Meta* const instance = new MultiplayerKillEvent_Meta();
  return *instance;
}

MultiplayerKillEvent_Meta::MultiplayerKillEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(20, 20, 118, 57, 153, 164, 96, 68, 141, 249, 220, 156, 186, 212, 181, 143),
                "MultiplayerKillEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // Added in the index order of the header's table, KillerName 0 to KillerPlayFabID 5; the two
  // orders must change together.
  AddProperty(PropertyDescriptor::String("KillerName"));
  AddProperty(PropertyDescriptor::String("VictimName"));
  // The bounds 0 and 63 span 64 values, exactly what 6 bits can count.
  AddProperty(PropertyDescriptor::Int("DamageType", 6, 0, 63));
  AddProperty(PropertyDescriptor::Bool("WasKicked"));
  AddProperty(PropertyDescriptor::String("VictimPlayFabID"));
  AddProperty(PropertyDescriptor::String("KillerPlayFabID"));
}
