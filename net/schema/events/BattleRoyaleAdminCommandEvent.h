/*
 * Defines the global event by which a client requests an admin command, with the command packed
 * into one integer. The descriptor supplies its id and ties it to the listener interface that acts
 * on it.
 */
#pragma once
// An administrator's client asks the server to carry out an admin command.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class BattleRoyaleAdminCommandEvent_Meta;

// clang-format off
#define BATTLE_ROYALE_ADMIN_COMMAND_EVENT_PROPERTIES(P) \
  P(Int, CommandType, 0)
// clang-format on

class BattleRoyaleAdminCommandEvent
    : public GlobalNetEvent<BattleRoyaleAdminCommandEvent, BattleRoyaleAdminCommandEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // CommandType is a plain integer with no range in its descriptor, so a handler has to decide
  // what to do with an unknown value.
  NET_INLINE_ACCESSORS(BATTLE_ROYALE_ADMIN_COMMAND_EVENT_PROPERTIES)
  void SetProperties(std::int32_t commandType) { SetCommandType(commandType); }
};

class BattleRoyaleAdminCommandEvent_Meta
    : public engine::net::EventMeta<BattleRoyaleAdminCommandEvent, IBattleRoyaleAdminCommandEventListener> {
 public:
  static constexpr int Id = 28;
  static const BattleRoyaleAdminCommandEvent_Meta& Instance();

 private:
  BattleRoyaleAdminCommandEvent_Meta();
};

NET_REGISTER_TYPE(BattleRoyaleAdminCommandEvent)
