/*
 * Generates the clock's interface and state class from one property list and declares the meta
 * class that describes the state.
 */
#pragma once
// The replicated time-attack clock: whole seconds left and whether the countdown has started.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

// The list is expanded for the interface, the state class and the asset names, so a property is
// edited here once; the meta constructor has to follow by hand, with the same type at the same
// index.
#define TIME_ATTACK_MANAGER_STATE_PROPERTIES(P) P(Int, TimeLeft, 0) P(Bool, HasCountdownStarted, 1)

class ITimeAttackManagerState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(TIME_ATTACK_MANAGER_STATE_PROPERTIES)
};

class TimeAttackManagerState : public engine::net::NetState, public ITimeAttackManagerState {
  NET_STATE_BODY(TimeAttackManagerState)
  NET_DEFINE_ACCESSORS(TIME_ATTACK_MANAGER_STATE_PROPERTIES)
};

class TimeAttackManagerState_Meta : public engine::net::TypeMeta<TimeAttackManagerState> {
 public:
  static constexpr int Id = 82;
  static const TimeAttackManagerState_Meta& Instance();

 private:
  TimeAttackManagerState_Meta();
};

NET_REGISTER_TYPE(TimeAttackManagerState)
NET_ASSETS(TimeAttackManagerState, TIME_ATTACK_MANAGER_STATE_PROPERTIES)
