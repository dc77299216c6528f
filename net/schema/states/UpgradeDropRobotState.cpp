/*
 * Describes the upgrade drop's state in one shared object, with properties added in the order of
 * the header's indices 0 to 6.
 */
#include "net/schema/states/UpgradeDropRobotState.h"

using engine::net::PropertyDescriptor;

const UpgradeDropRobotState_Meta& UpgradeDropRobotState_Meta::Instance() {
  static const UpgradeDropRobotState_Meta* const instance = new UpgradeDropRobotState_Meta();
  return *instance;
}

UpgradeDropRobotState_Meta::UpgradeDropRobotState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(238, 236, 252, 193, 252, 61, 212, 71, 152, 57, 183, 200, 188, 57, 19, 114),
               "UpgradeDropRobotState") {
  AddProperty(PropertyDescriptor::Int("Status", 4, 0, 10));
  // The start moment is replicated, not the time left, so the value need not change while the
  // countdown runs.
  AddProperty(PropertyDescriptor::Float("CountdownStartTime"));
  AddProperty(PropertyDescriptor::String("UpgradeDescriptionText"));
  AddProperty(PropertyDescriptor::Bool("CurrentPlayerIncompatible"));
  AddProperty(PropertyDescriptor::Bool("IsPowerUpgrade"));
  AddProperty(PropertyDescriptor::Bool("IsFinalUpgrade"));
  AddProperty(PropertyDescriptor::String("TargetPlayerPlayfabID"));
}
