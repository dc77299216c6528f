/*
 * Builds the result's descriptor and holds the property list that the local result's descriptor
 * uses too.
 */
#include "net/schema/commands/FPMoveCommandResult.h"

using engine::net::PropertyDescriptor;
using engine::net::TypeKind;

const FPMoveCommandResult_Meta& FPMoveCommandResult_Meta::Instance() {
  static const FPMoveCommandResult_Meta* const instance = new FPMoveCommandResult_Meta();
  return *instance;
}

FPMoveCommandResult_Meta::FPMoveCommandResult_Meta()
    : TypeMeta(TypeKind::CommandData, Id,
               NetKey(235, 213, 243, 215, 19, 84, 19, 73, 153, 146, 203, 219, 99, 12, 225, 254),
               "FPMoveCommandResult") {
  AddFPMoveCommandResultProperties(*this);
}

// A change here alters both descriptors, so the accessor tables in both headers must change with
// it. The calls follow the wire indices: Position is 0, IsJumping is 7.
void AddFPMoveCommandResultProperties(engine::net::TypeDescriptor& meta) {
  meta.AddProperty(PropertyDescriptor::Vector("Position").Interpolated(0.0f));
  meta.AddProperty(PropertyDescriptor::Float("RotationY"));
  meta.AddProperty(PropertyDescriptor::Float("RotationX"));
  meta.AddProperty(PropertyDescriptor::Vector("Velocity"));
  meta.AddProperty(PropertyDescriptor::Float("EnergyLevel"));
  // The two knock-back fields are quantised with the same arguments; Velocity above is a plain
  // vector.
  meta.AddProperty(PropertyDescriptor::QuantisedVector("TemporaryKnockBackVelocity", 15, -100.0f, 100.0f));
  meta.AddProperty(PropertyDescriptor::QuantisedFloat("DistanceLeftToKnockBack", 15, -100.0f, 100.0f));
  meta.AddProperty(PropertyDescriptor::Bool("IsJumping"));
}
