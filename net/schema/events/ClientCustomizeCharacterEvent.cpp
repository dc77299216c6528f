/*
 * Builds the descriptor of the robot customisation event, which only clients may send.
 */
#include "net/schema/events/ClientCustomizeCharacterEvent.h"

using engine::net::PropertyDescriptor;

const ClientCustomizeCharacterEvent_Meta& ClientCustomizeCharacterEvent_Meta::Instance() {
  static const ClientCustomizeCharacterEvent_Meta* const instance = new ClientCustomizeCharacterEvent_Meta();
  return *instance;
}

ClientCustomizeCharacterEvent_Meta::ClientCustomizeCharacterEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(48, 229, 82, 187, 18, 180, 151, 55, 150, 55, 212, 186, 67, 56, 18, 172),
                "ClientCustomizeCharacterEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // Both order and kind must agree with the header's list. CharacterModelIndex, for example, has
  // position 2 there because it is the third property added, counting from zero.
  AddProperty(PropertyDescriptor::Int("EmoteVoiceID"));
  AddProperty(PropertyDescriptor::Float("EmoteVoicePitchAdjustment"));
  AddProperty(PropertyDescriptor::Int("CharacterModelIndex"));
  AddProperty(PropertyDescriptor::Int("MultiplayerFavColorIndex"));
}
