/*
 * Builds the descriptor of the last-bot-standing settings event, which only clients may send.
 */
#include "net/schema/events/ClientCustomizeBattleRoyaleEvent.h"

using engine::net::PropertyDescriptor;

const ClientCustomizeBattleRoyaleEvent_Meta& ClientCustomizeBattleRoyaleEvent_Meta::Instance() {
  static const ClientCustomizeBattleRoyaleEvent_Meta* const instance = new ClientCustomizeBattleRoyaleEvent_Meta();
  return *instance;
}

ClientCustomizeBattleRoyaleEvent_Meta::ClientCustomizeBattleRoyaleEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(113, 238, 71, 109, 207, 92, 179, 106, 226, 10, 66, 165, 219, 88, 8, 216),
                "ClientCustomizeBattleRoyaleEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // The flag must stay first and the token second, since the header's property list gives them
  // positions 0 and 1.
  AddProperty(PropertyDescriptor::Bool("IncludeStandardLevels"));
  AddProperty(PropertyDescriptor::Token("WorkshopLevelIDs"));
}
