#pragma once
// The replicated record of one player in an online match: backend id and
// shown name, clones, upgrades and skill points, team, ping, kills, placement,
// connection and host flags, and the customisation the match server received.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

// clang-format off
#define PLAYER_INFO_STATE_PROPERTIES(P) \
  P(String, PlayFabID, 0) P(String, DisplayName, 1) P(Int, NumClones, 2) \
  P(Bool, HasConfirmedUpgrades, 3) P(Int, SkillPoints, 4) P(Int, TeamIndex, 5) P(Int, Ping, 6) \
  P(Token, Upgrades, 7) P(Int, FavouriteColor, 8) P(Bool, IsDisconnected, 9) \
  P(Bool, DisconnectedBeforeMatchStarted, 10) P(Float, TimeStartedSelectingUpgrades, 11) \
  P(Int, Kills, 12) P(Int, GamePlacement, 13) P(Int, LastBotStandingWins, 14) \
  P(Int, EmoteVoiceID, 15) P(Float, EmoteVoicePitchAdjustment, 16) P(Int, CharacterModelIndex, 17) \
  P(Bool, HasReceivedCustomizationEvent, 18) P(Int, PlatformID, 19) P(String, MatchGUID, 20) \
  P(Bool, IsHost, 21)
// clang-format on

class IPlayerInfoState : public INetworkState {
 public:
  NET_DECLARE_ACCESSORS(PLAYER_INFO_STATE_PROPERTIES)
};

class PlayerInfoState : public engine::net::NetState, public IPlayerInfoState {
  NET_STATE_BODY(PlayerInfoState)
  NET_DEFINE_ACCESSORS(PLAYER_INFO_STATE_PROPERTIES)
};

class PlayerInfoState_Meta : public engine::net::TypeMeta<PlayerInfoState> {
 public:
  static constexpr int Id = 64;
  static const PlayerInfoState_Meta& Instance();

 private:
  PlayerInfoState_Meta();
};

NET_REGISTER_TYPE(PlayerInfoState)
NET_ASSETS(PlayerInfoState, PLAYER_INFO_STATE_PROPERTIES)
