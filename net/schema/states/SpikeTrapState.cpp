/*
 * Describes the spike panel's state, four properties in header order, in one object created on
 * demand.
 */
#include "net/schema/states/SpikeTrapState.h"

using engine::net::PropertyDescriptor;

const SpikeTrapState_Meta& SpikeTrapState_Meta::Instance() {
  static const SpikeTrapState_Meta* const instance = new SpikeTrapState_Meta();
  return *instance;
}

SpikeTrapState_Meta::SpikeTrapState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(60, 122, 148, 193, 98, 206, 197, 68, 147, 18, 166, 10, 101, 41, 83, 21), "SpikeTrapState") {
  AddProperty(PropertyDescriptor::Vector("Position"));
  AddProperty(PropertyDescriptor::Vector("Rotation"));
  // The state holds only the moment the spikes go up; there is no separate property for raised or
  // lowered.
  AddProperty(PropertyDescriptor::Float("SpikeUpStartTime"));
  AddProperty(PropertyDescriptor::String("SectionID"));
}
