#pragma once
// Takes the client from the player's request for an online game to its
// connection to a match server: waits for the required level downloads, the
// pause after the previous session and the backend login, pings the regions,
// asks the cloud matchmaker for a match and joins its session with the
// connect token. It owns the connection state the connecting screen shows,
// fails every attempt with a translated message (or after 60 s), and keeps
// the requests that outlive the reload of the gameplay scene. It also
// receives the server's MatchInstance (the invite code and the invite-code
// screen it opens).
//
// A scene manager; the connection state and the current request are kept in
// statics that a new manager resets, so callers without a scene (tests of
// the menus) still see what they asked for. The relay cloud is our own
// network layer: a session's name is the match server's id, its address
// comes from the backend's list of ready sessions, and connections are
// direct.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/NetGlobalEventListenerSingleton.h"
#include "engine/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/net/NetConnection.h"
#include "flow/GameModeManager.h"
#include "net/schema/events/MatchInstance.h"
#include "online/ConnectProtocolToken.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/CustomRegion.h"
#include "online/GameModeMaxPlayerCount.h"
#include "online/GameRequest.h"
#include "online/GameRequestType.h"
#include "online/PlayFabMatchmaking20.h"
#include "online/RegionPing.h"

class RegionPinger;

enum class MultiplayerConnectionState : int {
  None = 0,
  DownloadingRequiredLevels = 1,
  WaitingAfterLastGame = 2,
  PingingRegions = 3,
  SendingMatchMakingRequest = 4,
  Connecting = 5,
  Connected = 6,
  ConnectionError = 7,
};

// The relay platform's configuration of one join.
struct RelayPlatformConfig {
  std::string Region;
  std::string ApplicationId;
  bool UsePunchThrough = true;
  int RoomJoinTimeout = 20;
  int RoomCreateTimeout = 20;
  bool AutoLoadScenes = false;
};

class MultiplayerMatchmakingManager : public NetGlobalEventListenerSingleton<MultiplayerMatchmakingManager> {
 public:
  using ConnectionState = MultiplayerConnectionState;
  // The invite-code screen a MatchInstance opens.
  enum class InviteScreen { None, CodeOnly, CodeWithSettings };

  // Designer-set (data/templates/MultiplayerMatchmakingManager.json).
  std::vector<GameModeMaxPlayerCount> MaxPlayersPerGameMode;
  float MinTimeToWaitAfterDisconnects = 3.0f;
  float maxWaitTimeToConsiderTimedOut = 60.0f;
  float MaxWaitTimeToConsiderTimedOutDefault = 60.0f;

  // The manager on an object, its values from its template file.
  static const engine::Template& MakeTemplate();

  // ---- kept across the scene reload
  static inline bool ShouldStartDuelGameOnLoad = false;
  static inline bool ShouldStartBattleRoyaleGameOnLoad = false;
  static inline bool ShouldStartEndlessCoopGameOnLoad = false;
  // Game time at which the last network session began shutting down; 0 = never.
  static inline float LastDisconnectTime = 0.0f;
  // The request with which the client last connected to a match (any kind).
  static inline std::optional<GameRequest> LastDuelRequest;
  static constexpr float YellowPing = 100.0f;
  static constexpr float RedPing = 150.0f;
  // The backend queues' searches: private (invite-code) matches and quick matches.
  static inline PlayFabMatchmaking20::Matchmaking20Config matchmaking20Config;
  static inline PlayFabMatchmaking20::Matchmaking20Private matchmaking20Private;
  static inline PlayFabMatchmaking20::Matchmaking20Quick matchmaking20Quick;
  static const PlayFabMatchmaking20::Matchmaking20Private& Matchmaking20Private() { return matchmaking20Private; }
  static const PlayFabMatchmaking20::Matchmaking20Quick& Matchmaking20Quick() { return matchmaking20Quick; }

  // ---- the scene manager's state (reset when a manager wakes)
  static inline ConnectionState _connectionState = ConnectionState::None;
  static inline std::optional<GameRequest> _currentGameRequest;
  static inline std::string _connectionErrorMessage;
  static inline std::string _lastInviteCode;
  // Real-time seconds of the current attempt's start; 0 = no timeout running.
  static inline float _matchmakingStartTime = 0.0f;
  std::string LastInviteCode;
  InviteScreen ShownScreen = InviteScreen::None;

  // ---- entry points
  // Stores the request, has the game flow enter the connecting state of its
  // mode and starts the attempt (stopping the one before).
  static void FindAndJoinMatch(const GameRequest& request);
  // A match the invite menu found itself: straight to the join.
  static void ConnectToExternalMatchmakeResult(const CustomMatchmakeResult& result, const GameRequest& request);
  // Back to None: a late region-ping answer is dropped, the timeout stops.
  static void CancelQuickJoinMatch();
  static void ResetMatchmakingStartTime();

  // ---- queries
  static ConnectionState GetConnectionState() { return _connectionState; }
  static const std::string& GetConnectionErrorMessage() { return _connectionErrorMessage; }
  const std::vector<RegionPing>& GetRegionPings() const { return _regionPings; }
  static const std::string& GetLastInviteCode() { return _lastInviteCode; }
  static const std::optional<GameRequest>& GetCurrentGameRequest() { return _currentGameRequest; }
  static bool IsConnected() { return _connectionState == ConnectionState::Connected; }
  static bool hasCompletedMatchmaking() {
    return _connectionState == ConnectionState::Connected || _connectionState == ConnectionState::None;
  }
  static bool hasConnectionError() { return _connectionState == ConnectionState::ConnectionError; }
  static float GetTimeSinceStartMatchmaking();
  static bool IsLocalPlayerHostOfCustomMatch();
  static bool IsLocalPlayerInCustomBattleRoyaleMatch();
  static bool IsLocalPlayerInCustomCoopMatch();
  static bool IsLocalPlayerInCustomCoopChallengeMatch();
  int GetMaxPlayersForPublicGameMode(std::string_view modeString) const;
  static int GetMaxNumberOfPlayersForThisMode(GameRequestType type);
  static int GetNumberOfPlayersWeCanInvite();
  static GameRequestType MakeJoinGameRequestFromCreate(GameRequestType type);
  // Throws std::out_of_range naming "region" for EUEast and values outside the list.
  static std::string CustomRegionToPhotonRegion(CustomRegion region);
  static std::string CustomRegionToPhotonRegion(const std::string& regionName);
  static std::vector<std::string> GetAllRegion();
  // The platforms a request may mix, from the settings' cross-network state.
  static ::Exclusivity GetExclusivePlatformAsync();
  // The last join's relay configuration.
  const RelayPlatformConfig& GetRelayConfig() const { return _relayConfig; }

  // ---- network callbacks (the match's router forwards the first two)
  // Client: the link to the match's server is made. Nothing on a server.
  static void Connected(const engine::net::NetConnection& connection);
  static void NetworkShutdownBegin();
  void OnSessionListUpdated(const std::vector<engine::net::SessionInfo>& sessions) override;
  void OnConnectFailed(const engine::net::NetEndpoint& endpoint, engine::net::IProtocolToken* token) override;
  void OnConnectRefused(const engine::net::NetEndpoint& endpoint, engine::net::IProtocolToken* token) override;
  // Taking over an entity changes nothing in the matchmaking.
  void OnControlOfEntityGained(engine::net::NetEntity& entity) override;
  void OnEvent(MatchInstance& evnt) override;

  // Which screen a kind of game shows with a non-blank code (a last-bot-standing
  // invite shows no settings part while an editor playtest runs).
  static InviteScreen ScreenFor(int gameRequest, bool editorPlaytestActive);
  // Client, while its network runs and it is not disconnecting: keeps the code
  // and, when it is not blank, opens the invite-code panel for the kind of game.
  void ReceiveMatchInstance(const MatchInstance& evnt, bool editorPlaytestActive);

  // Fails the attempt (state ConnectionError, the message shown, a player event).
  void showConnectionError(const std::string& message, const std::string& extraData,
                           const std::string& additionalErrorInfo = {});
  void ShowConnectionErrorForCustomMatchmakerError(const CustomMatchmakerError& error);
  void ConnectToMatchmakeResult(const CustomMatchmakeResult& result);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void startAttempt(const GameRequest& request);
  void stopAttempt();
  engine::Routine waitThenConnectToMatchMaker(int attempt);
  void startMatchmaking(int attempt);
  void pingRegionsThen(int attempt, std::function<void()> callback);
  void onPingsReady(int attempt);
  void connectToNetwork(const std::string& sessionID, const std::string& region,
                        std::shared_ptr<ConnectProtocolToken> token);
  engine::Routine pollSessions(int attempt, std::string regionCode);
  void onLoginSuccess();
  void onLoginFail();
  void listenForLogin(bool add);
  void destroyPinger();
  void writePlayerEvent(const char* name, nlohmann::json body) const;
  bool isCurrent(int attempt) const { return attempt == _attempt; }

  std::vector<RegionPing> _regionPings;
  std::string _waitingForSessionID;
  std::shared_ptr<ConnectProtocolToken> _waitingForConnectToken;
  RelayPlatformConfig _relayConfig;
  engine::RoutineHandle _attemptRoutine;
  engine::RoutineHandle _sessionRoutine;
  RegionPinger* _pinger = nullptr;
  int _attempt = 0;
  int _loginAttempt = 0;
  bool _listeningForLogin = false;
  // An attempt runs from its start (after the download wait) until it
  // connects, fails or is cancelled; the timeout counts only then.
  static inline bool _attemptRunning = false;
};
