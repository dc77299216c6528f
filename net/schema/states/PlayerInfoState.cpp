/*
 * Describes the per-player match record to the network layer. Instance builds the description on
 * its first call and hands out the same one afterwards; the constructor fills it with 22
 * properties whose order has to agree with the indices 0 to 21 in the header's list.
 */
#include "net/schema/states/PlayerInfoState.h"

using engine::net::PropertyDescriptor;

const PlayerInfoState_Meta& PlayerInfoState_Meta::Instance() {
  static const PlayerInfoState_Meta* const instance = new PlayerInfoState_Meta();
  return *instance;
}

PlayerInfoState_Meta::PlayerInfoState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(169, 45, 252, 12, 75, 186, 82, 64, 152, 237, 147, 14, 167, 223, 173, 35), "PlayerInfoState") {
  AddProperty(PropertyDescriptor::String("PlayFabID"));
  // The one string here with an explicit encoding: UTF-8 can carry letters of any script, while
  // PlayFabID and MatchGUID keep the default.
  AddProperty(PropertyDescriptor::String("DisplayName", engine::net::StringEncoding::UTF8));
  AddProperty(PropertyDescriptor::Int("NumClones", 8, 0, 255));
  AddProperty(PropertyDescriptor::Bool("HasConfirmedUpgrades"));
  AddProperty(PropertyDescriptor::Int("SkillPoints"));
  AddProperty(PropertyDescriptor::Int("TeamIndex"));
  AddProperty(PropertyDescriptor::Int("Ping"));
  AddProperty(PropertyDescriptor::Token("Upgrades"));
  AddProperty(PropertyDescriptor::Int("FavouriteColor"));
  AddProperty(PropertyDescriptor::Bool("IsDisconnected"));
  AddProperty(PropertyDescriptor::Bool("DisconnectedBeforeMatchStarted"));
  AddProperty(PropertyDescriptor::Float("TimeStartedSelectingUpgrades"));
  AddProperty(PropertyDescriptor::Int("Kills"));
  AddProperty(PropertyDescriptor::Int("GamePlacement"));
  AddProperty(PropertyDescriptor::Int("LastBotStandingWins"));
  AddProperty(PropertyDescriptor::Int("EmoteVoiceID"));
  AddProperty(PropertyDescriptor::Float("EmoteVoicePitchAdjustment"));
  AddProperty(PropertyDescriptor::Int("CharacterModelIndex"));
  AddProperty(PropertyDescriptor::Bool("HasReceivedCustomizationEvent"));
  AddProperty(PropertyDescriptor::Int("PlatformID"));
  AddProperty(PropertyDescriptor::String("MatchGUID"));
  // Index 21, the last. A new property is added after it as 22, since one put in earlier would
  // shift the later ones off their header indices.
  AddProperty(PropertyDescriptor::Bool("IsHost"));
}
