/*
 * Describes the match event, sent by the server with a request number, a flag and two id strings.
 */
#include "net/schema/events/MatchInstance.h"

using engine::net::PropertyDescriptor;

const MatchInstance_Meta& MatchInstance_Meta::Instance() {
  static const MatchInstance_Meta* const instance = new MatchInstance_Meta();
  return *instance;
}

MatchInstance_Meta::MatchInstance_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(223, 51, 187, 172, 214, 103, 76, 185, 235, 193, 116, 62, 212, 39, 17, 165), "MatchInstance") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // Registration order sets the positions, so a property inserted before MatchID would move both
  // strings along by one.
  AddProperty(PropertyDescriptor::Int("GameRequest", 5, 0, 16));
  AddProperty(PropertyDescriptor::Bool("ShowWithCode"));
  AddProperty(PropertyDescriptor::String("MatchID"));
  AddProperty(PropertyDescriptor::String("LobbyID"));
}
