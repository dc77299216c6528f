/*
 * Describes the time-attack clock's state in one object made on the first Instance call.
 */
#include "net/schema/states/TimeAttackManagerState.h"

using engine::net::PropertyDescriptor;

const TimeAttackManagerState_Meta& TimeAttackManagerState_Meta::Instance() {
  static const TimeAttackManagerState_Meta* const instance = new TimeAttackManagerState_Meta();
  return *instance;
}

TimeAttackManagerState_Meta::TimeAttackManagerState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(22, 211, 81, 204, 55, 76, 89, 73, 174, 1, 212, 253, 190, 195, 170, 93),
               "TimeAttackManagerState") {
  // An Int, so the clock moves in whole steps; it is added first because its header index is 0.
  AddProperty(PropertyDescriptor::Int("TimeLeft"));
  AddProperty(PropertyDescriptor::Bool("HasCountdownStarted"));
}
