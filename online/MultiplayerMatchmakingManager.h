#pragma once
// Matchmaking of online play on the client.
//
// What is here so far: the receipt of the server's MatchInstance (the invite
// code and which invite-code screen it opens) and the connection state the
// network's callbacks keep (connected once the link to the match's server is
// made, none again when the network shuts down); finding matches comes with
// the online-play code.

#include <functional>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/net/NetConnection.h"
#include "flow/GameModeManager.h"
#include "net/schema/events/MatchInstance.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/GameRequest.h"
#include "online/GameRequestType.h"
#include "online/PlayFabMatchmaking20.h"

class MultiplayerMatchmakingManager {
 public:
  // The invite-code screen a MatchInstance opens.
  enum class InviteScreen { None, CodeOnly, CodeWithSettings };

  std::string LastInviteCode;

  // The last request created an invite code: the local player hosts the
  // custom match whose code is _lastInviteCode.
  static inline bool _lastRequestCreatedInviteCode = false;
  static inline std::string _lastInviteCode;
  static bool IsLocalPlayerHostOfCustomMatch() {
    return GameModeManager::IsMultiplayer() && _lastRequestCreatedInviteCode;
  }
  InviteScreen ShownScreen = InviteScreen::None;
  // Set by the connecting screen's retry: the next gameplay scene start asks
  // for a match of that kind (the game flow clears the flag it honours).
  static inline bool ShouldStartDuelGameOnLoad = false;
  static inline bool ShouldStartBattleRoyaleGameOnLoad = false;
  static inline bool ShouldStartEndlessCoopGameOnLoad = false;

  // Where the local player's matchmaking stands.
  enum class ConnectionState { None, Matchmaking, Connected };
  static inline ConnectionState _connectionState = ConnectionState::None;
  // Connected to the match's server.
  static bool IsConnected() { return _connectionState == ConnectionState::Connected; }
  // Client, from the network: the connection to the match's server is made
  // (the state becomes Connected and the connection is logged to analytics
  // with the time matchmaking took). Nothing on a server.
  static void Connected(const engine::net::NetConnection& connection);
  // The network is shutting down: no connection any more.
  static void NetworkShutdownBegin();
  // Real-time seconds since the matchmaking clock last restarted.
  static float GetTimeSinceStartMatchmaking();
  // Stores the request, has the game flow enter the connecting state of the
  // request's mode and starts matchmaking (the search itself comes with the
  // online-play code).
  static void FindAndJoinMatch(const GameRequest& request);
  // Back to no connection.
  static void CancelQuickJoinMatch() { _connectionState = ConnectionState::None; }
  // Stores the request, clears the last connection error and enters the
  // connecting state for the match the cloud matchmaker found.
  static void ConnectToExternalMatchmakeResult(const CustomMatchmakeResult& result, const GameRequest& request);
  static inline std::optional<CustomMatchmakeResult> LastExternalMatchmakeResult;
  static inline std::string LastConnectionError;
  // The platforms a request may mix: cross-network play when the settings
  // allow it (the only exclusivity offered on this build).
  static MatchExclusivity GetExclusivePlatformAsync() { return MatchExclusivity::CrossNetwork; }
  // The matchmaking clock restarts now (real time).
  static void ResetMatchmakingStartTime();
  static inline float MatchmakingStartTime = 0.0f;

  // The backend queues' searches: private (invite-code) matches and quick matches.
  static inline PlayFabMatchmaking20::Matchmaking20Config matchmaking20Config;
  static inline PlayFabMatchmaking20::Matchmaking20Private matchmaking20Private;
  static inline PlayFabMatchmaking20::Matchmaking20Quick matchmaking20Quick;

  // The last request for which a match connection was started (any kind), or none.
  static inline std::optional<GameRequest> LastDuelRequest;
  // In a multiplayer mode: the last request joined or created an endless co-op invite match.
  static bool IsLocalPlayerInCustomCoopMatch() {
    return GameModeManager::IsMultiplayer() && LastDuelRequest &&
           (LastDuelRequest->GameType == GameRequestType::CoopInviteCodeJoin ||
            LastDuelRequest->GameType == GameRequestType::CoopInviteCodeCreate);
  }
  // The same for a co-op challenge invite match.
  static bool IsLocalPlayerInCustomCoopChallengeMatch() {
    return GameModeManager::IsMultiplayer() && LastDuelRequest &&
           (LastDuelRequest->GameType == GameRequestType::CoopChallengeInviteJoin ||
            LastDuelRequest->GameType == GameRequestType::CoopChallengeInviteCreate);
  }

  // Which screen a kind of game shows with a non-blank code (a last-bot-standing
  // invite shows no settings part while an editor playtest runs).
  static InviteScreen ScreenFor(int gameRequest, bool editorPlaytestActive) {
    switch (static_cast<GameRequestType>(gameRequest)) {
      case GameRequestType::DuelInviteCodeCreate:
      case GameRequestType::CoopInviteCodeCreate:
      case GameRequestType::CoopChallengeInviteCreate: return InviteScreen::CodeWithSettings;
      case GameRequestType::BattleRoyaleInviteCodeCreate:
        return editorPlaytestActive ? InviteScreen::CodeOnly : InviteScreen::CodeWithSettings;
      default: return InviteScreen::None;
    }
  }
  // Client, while its network runs and it is not disconnecting: keeps the code
  // and, when it is not blank, opens the invite-code panel for the kind of game.
  void ReceiveMatchInstance(const MatchInstance& evnt, bool editorPlaytestActive);

 private:
  static bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }
};
