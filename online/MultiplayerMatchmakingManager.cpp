/*
 * Carries one request for an online match from the player's choice to a connected client: level
 * download, a pause after the last game, login, region pings, the matchmaker's answer, then the
 * session list until the wanted server appears in it. The steps are routines and callbacks that
 * share the static connection state and current request. Callbacks carry the number of the attempt
 * they belong to and drop their answer once a newer attempt has begun. Update watches the clock
 * over these steps, and failures end in showConnectionError. The rest answers questions about the
 * last request, maps regions and player counts, and shows the invite code when the server reports
 * its match.
 */
#include "online/MultiplayerMatchmakingManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/ErrorManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/net/ConditionedTransport.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeExtensions.h"
#include "flow/GameRequestTypeExtensions.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "net/schema/NetworkInternal_User.h"
#include "online/MultiplayerLoginManager.h"
#include "online/OnlineDeploymentSettings.h"
#include "online/RegionPinger.h"
#include "online/SingleplayerServerStarter.h"
#include "platform/AnalyticsManager.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/PreferredRegionUtils.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/title/MultiplayerInviteCodeUI.h"

using nlohmann::json;

namespace {

std::string T(const char* key) { return LocalizationManager::GetTranslatedString(key); }

// Clock of the download limit and of the matchmaking timeout. The pause after a disconnect is
// measured with Time::time() instead, so values of the two must never be subtracted from each
// other.
float realtime() { return engine::Time::realtimeSinceStartup(); }

// An empty string counts as blank too: nothing is found in it, so the search returns npos.
bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The regions a pinger is asked for, in this order.
const std::vector<CustomRegion>& pingedRegions() {
  static const std::vector<CustomRegion> regions{CustomRegion::Australia, CustomRegion::Brazil, CustomRegion::Japan,
                                                 CustomRegion::AsiaEast,  CustomRegion::EUEast, CustomRegion::EUWest,
                                                 CustomRegion::USEast,    CustomRegion::USWest};
  return regions;
}

// Without cross-network play the build decides the player pool. Windows and macOS share one:
// either build yields PcOnly. A build none of the checks recognises falls back to CrossNetwork.
Exclusivity exclusivityFor(CrossNetworkEnabledState state) {
  if (state == CrossNetworkEnabledState::Enabled) return Exclusivity::CrossNetwork;
  if (GameVersionManager::IsXboxOneBuild()) return Exclusivity::XboxOnly;
  if (GameVersionManager::IsPS4Build()) return Exclusivity::PS4Only;
  if (GameVersionManager::IsSwitchBuild()) return Exclusivity::SwitchOnly;
  if (GameVersionManager::IsWindowsBuild() || GameVersionManager::IsMacOSBuild()) return Exclusivity::PcOnly;
  return Exclusivity::CrossNetwork;
}

// Sent and forgotten: the error callback is empty, so a lost analytics event never disturbs the
// attempt.
void writeEvent(const char* name, json body) {
  services::PlayFabClientAPI::WritePlayerEvent(name, body, {}, [](const services::PlayFabError&) {});
}

// "host:port" of a session address; false when it has no port.
bool splitAddress(const std::string& address, std::string& host, std::uint16_t& port) {
  // The last colon is the separator, because a bracketed host may hold colons itself:
  // "[x::y]:7777" splits into "[x::y]" and "7777".
  const auto colon = address.rfind(':');
  if (colon == std::string::npos) return false;
  host = address.substr(0, colon);
  // Strips the brackets: "[x::y]" has 6 characters, so the 4 from index 1 remain, "x::y".
  if (!host.empty() && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  // std::stoi throws when the port text has no number or one too large for an int; both count as a
  // bad address.
  try {
    const int value = std::stoi(address.substr(colon + 1));
    // Port 0 is refused, which also catches a session reported without a port, since pollSessions
    // writes 0 for it.
    if (value <= 0 || value > 65535) return false;
    port = static_cast<std::uint16_t>(value);
  } catch (const std::exception&) {
    return false;
  }
  // A text such as ":7777" fails only here, when the port is already written, so the output values
  // mean something only after true.
  return !host.empty();
}

}  // namespace

const engine::Template& MultiplayerMatchmakingManager::MakeTemplate() {
  // Built on the first call and kept, so the returned reference stays valid. The function inside
  // runs for an object being made and falls back on the component's own defaults where the
  // template has no value.
  static const engine::Template manager(
      "MultiplayerMatchmakingManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
        auto* matchmaking = root.AddComponent<MultiplayerMatchmakingManager>();
        for (const GameMode mode :
             {GameMode::MultiplayerDuel, GameMode::BattleRoyale, GameMode::EndlessCoop, GameMode::CoopChallenge}) {
          const std::string key = "MaxPlayersPerGameMode." + std::string(GameModeName(mode));
          // A mode without a value gets no row, and GetMaxPlayersForPublicGameMode then answers -1
          // for it.
          if (v.Has(key)) matchmaking->MaxPlayersPerGameMode.push_back({mode, v.GetInt(key)});
        }
        matchmaking->MinTimeToWaitAfterDisconnects =
            v.GetFloat("MinTimeToWaitAfterDisconnects", matchmaking->MinTimeToWaitAfterDisconnects);
        matchmaking->MaxWaitTimeToConsiderTimedOutDefault =
            v.GetFloat("MaxWaitTimeToConsiderTimedOutDefault", matchmaking->MaxWaitTimeToConsiderTimedOutDefault);
        matchmaking->maxWaitTimeToConsiderTimedOut = matchmaking->MaxWaitTimeToConsiderTimedOutDefault;
      });
  return manager;
}

// The connection state is static and outlives a manager, so a new one clears what the previous
// left behind. A start time of 0 also keeps Update from timing anything out. The current and the
// last request are left as they are.
void MultiplayerMatchmakingManager::Awake() {
  NetGlobalEventListenerSingleton::Awake();
  _connectionState = ConnectionState::None;
  _connectionErrorMessage.clear();
  _lastInviteCode.clear();
  _matchmakingStartTime = 0.0f;
  _attemptRunning = false;
}

void MultiplayerMatchmakingManager::OnDestroy() {
  stopAttempt();
  // Only the registered manager may reset the shared state; another copy being destroyed would
  // otherwise wipe the progress of the live one.
  if (Instance() == this) {
    _connectionState = ConnectionState::None;
    _attemptRunning = false;
  }
}

// ---- entry points

void MultiplayerMatchmakingManager::FindAndJoinMatch(const GameRequest& request) {
  // Stored before anything starts, because the later steps read the request from here and not from
  // the argument handed to startAttempt.
  _currentGameRequest = request;
  if (GameFlowManager* flow = GameFlowManager::Instance())
    flow->StartConnectingToMultiplayerGame(GameRequestTypeExtensions::GetGameMode(request.GameType));
  if (MultiplayerMatchmakingManager* manager = Instance()) {
    manager->startAttempt(request);
  } else {
    engine::Debug::LogWarning("[MultiplayerMatchmakingManager] no manager in the scene; nothing is searched");
  }
}

// For a match already found elsewhere: download, login, pings and matchmaker are skipped and the
// result goes straight to the connection step.
void MultiplayerMatchmakingManager::ConnectToExternalMatchmakeResult(const CustomMatchmakeResult& result,
                                                                     const GameRequest& request) {
  _currentGameRequest = request;
  _connectionErrorMessage.clear();
  if (GameFlowManager* flow = GameFlowManager::Instance())
    flow->StartConnectingToMultiplayerGame(GameRequestTypeExtensions::GetGameMode(request.GameType));
  MultiplayerMatchmakingManager* manager = Instance();
  // With no manager to connect, only the request and the Connecting state are recorded.
  if (manager == nullptr) {
    LastDuelRequest = request;
    _connectionState = ConnectionState::Connecting;
    return;
  }
  // The old attempt must end first: this raises the attempt number, and the session polling
  // started below takes the new one.
  manager->stopAttempt();
  _attemptRunning = true;
  manager->ConnectToMatchmakeResult(result);
}

void MultiplayerMatchmakingManager::CancelQuickJoinMatch() {
  // The state goes back to None even without a manager. With one, stopAttempt makes replies still
  // under way from login, pings or matchmaker count as outdated.
  _connectionState = ConnectionState::None;
  _attemptRunning = false;
  if (MultiplayerMatchmakingManager* manager = Instance()) manager->stopAttempt();
}

// Restarts the clock behind the timeout and the reported times. ConnectToExternalMatchmakeResult
// does not start it itself, and Update ignores an attempt while the clock stands at 0.
void MultiplayerMatchmakingManager::ResetMatchmakingStartTime() { _matchmakingStartTime = realtime(); }

void MultiplayerMatchmakingManager::startAttempt(const GameRequest& request) {
  (void)request;
  // Must come before the number is read on the next line; the routine would otherwise carry a
  // number that is outdated at once.
  stopAttempt();
  _attemptRoutine = StartRoutine(waitThenConnectToMatchMaker(_attempt));
}

void MultiplayerMatchmakingManager::stopAttempt() {
  // Raising the number is what cancels callbacks that cannot be stopped. If it goes from 4 to 5, a
  // matchmaker answer still holding 4 fails its isCurrent check and is dropped.
  ++_attempt;
  if (_attemptRoutine) StopRoutine(_attemptRoutine);
  if (_sessionRoutine) StopRoutine(_sessionRoutine);
  _attemptRoutine = {};
  _sessionRoutine = {};
  destroyPinger();
  listenForLogin(false);
  // An empty session ID ends the loop in pollSessions and makes OnSessionListUpdated ignore
  // further lists.
  _waitingForSessionID.clear();
  _waitingForConnectToken.reset();
}

// ---- the attempt

engine::Routine MultiplayerMatchmakingManager::waitThenConnectToMatchMaker(int attempt) {
  _connectionErrorMessage.clear();
  const float started = realtime();
  // Looks ten times a second, for at most 180 seconds of real time. When the levels are already
  // there the loop is skipped without waiting.
  while (!PlayfabLevelDownloadManager::HasDownloadedRequiredLevels()) {
    _connectionState = ConnectionState::DownloadingRequiredLevels;
    co_await engine::Wait::RealSeconds(0.1f);
    if (realtime() - started > 180.0f) {
      showConnectionError(T("errorTimeoutLevelDownload"), "Level download timeout");
      co_return;
    }
  }
  // The clock is set after the download, which has its own limit, so downloading does not use up
  // the matchmaking time. The pause after a disconnect and the wait for login below do count.
  _matchmakingStartTime = realtime();
  maxWaitTimeToConsiderTimedOut = MaxWaitTimeToConsiderTimedOutDefault;
  _regionPings.clear();
  _attemptRunning = true;
  // Zero means no disconnect so far. With a minimum of, say, 10 seconds, a disconnect 4 seconds
  // ago gives a wait of 6; one 12 seconds ago gives max(0, -2) = 0, and the routine only waits for
  // the end of the frame.
  if (LastDisconnectTime > 0.01f) {
    const float wait = std::max(0.0f, MinTimeToWaitAfterDisconnects - (engine::Time::time() - LastDisconnectTime));
    engine::Debug::Log("Waiting before matchmaking: {}", wait);
    _connectionState = ConnectionState::WaitingAfterLastGame;
    if (wait > 0.0f) {
      co_await engine::Wait::Seconds(wait);
    } else {
      co_await engine::Wait::EndOfFrame();
    }
  }
  // Already in a networked game, so there is nothing to search. A single-player session does not
  // count: connectToNetwork shuts it down later.
  if (engine::net::Network::IsRunning() && engine::net::Network::IsConnected() &&
      !engine::net::Network::IsSinglePlayer())
    co_return;
  if (MultiplayerLoginManager::HasLoginSucceeded()) {
    startMatchmaking(attempt);
  } else {
    // The login events carry no arguments, so the number is kept for their handlers. If neither
    // event comes, the timeout in Update ends the attempt, which is already marked as running.
    _loginAttempt = attempt;
    listenForLogin(true);
  }
}

void MultiplayerMatchmakingManager::listenForLogin(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Adding twice or removing twice does nothing, so stopAttempt and both handlers can ask for
  // removal without knowing whether anyone listens.
  if (events == nullptr || add == _listeningForLogin) return;
  // Bound anew on each call: removal relies on a delegate with the same object and method matching
  // the one added earlier.
  const auto success = engine::Delegate<void()>::Bind(this, &MultiplayerMatchmakingManager::onLoginSuccess);
  const auto fail = engine::Delegate<void()>::Bind(this, &MultiplayerMatchmakingManager::onLoginFail);
  if (add) {
    events->AddEventListener(GlobalEvents::PlayfabLoginSuccess, success);
    events->AddEventListener(GlobalEvents::PlayfabLoginFail, fail);
  } else {
    events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess, success);
    events->RemoveEventListener(GlobalEvents::PlayfabLoginFail, fail);
  }
  _listeningForLogin = add;
}

void MultiplayerMatchmakingManager::onLoginSuccess() {
  // Listening ends before the attempt goes on, so a second login event cannot start matchmaking
  // twice.
  listenForLogin(false);
  if (isCurrent(_loginAttempt)) startMatchmaking(_loginAttempt);
}

void MultiplayerMatchmakingManager::onLoginFail() {
  listenForLogin(false);
  if (isCurrent(_loginAttempt)) showConnectionError(T("connectionErrorNoConnection"), "Playfab Login Fail");
}

void MultiplayerMatchmakingManager::startMatchmaking(int attempt) {
  // A networked server does not look for a match; the local server of a single-player game may.
  if (engine::net::Network::IsServer() && !engine::net::Network::IsSinglePlayer()) return;
  if (!_currentGameRequest) {
    engine::Debug::Log("[MultiplayerMatchmakingManager] startMatchmaking without a request");
    return;
  }
  // The answer may come after this manager is gone, so the callbacks hold a Ref and test it before
  // touching any member.
  const engine::Ref<MultiplayerMatchmakingManager> self(this);
  const auto go = [self, attempt](CrossNetworkEnabledState state) {
    if (!self || !self->isCurrent(attempt) || !_currentGameRequest) return;
    // Written into the shared request, from which both the matchmaker request and the connect
    // token later take it.
    _currentGameRequest->Exclusivity = exclusivityFor(state);
    _connectionState = ConnectionState::PingingRegions;
    self->pingRegionsThen(attempt, [self, attempt] {
      if (self) self->onPingsReady(attempt);
    });
  };
  if (const SettingsManager* settings = SettingsManager::Instance()) {
    settings->GetMultiplayerCrossNetworkPlayEnabled(go);
  } else {
    go(CrossNetworkEnabledState::Enabled);
  }
}

void MultiplayerMatchmakingManager::pingRegionsThen(int attempt, std::function<void()> callback) {
  _connectionState = ConnectionState::PingingRegions;
  engine::Debug::Log("pingRegionsThen: {}", static_cast<int>(_connectionState));
  writeEvent("starting_matchmake_request", json{{"TimeSinceStart", GetTimeSinceStartMatchmaking()}});
  // Emptied first because onPingsReady takes whatever is in this list as the result of the present
  // attempt.
  _regionPings.clear();
  const SettingsManager* settings = SettingsManager::Instance();
  const PreferredRegion preferred = settings != nullptr ? settings->GetPreferredRegion() : PreferredRegion::Auto;
  // A region chosen in the settings needs no measuring. It is ignored when joining, because that
  // match already runs in some region.
  if (preferred != PreferredRegion::Auto && !GameRequestTypeExtensions::IsJoiningMatch(_currentGameRequest->GameType)) {
    // The ping of -1 is a marker, not a measurement: it passes the green test in onPingsReady as
    // long as YellowPing is not negative, and the override flag makes the region the forced one.
    _regionPings.push_back(RegionPing{-1, PreferredRegionUtils::RegionForPreferredRegion(preferred), true});
    callback();
    return;
  }
  destroyPinger();
  _pinger = gameObject()->AddComponent<RegionPinger>();
  if (_pinger == nullptr) {
    engine::Debug::LogWarning("[PlayFabClientAPI.GetGameServerRegions] Failed, pinger is null");
    return;
  }
  const engine::Ref<MultiplayerMatchmakingManager> self(this);
  // The pinger fills _regionPings and then calls one of the two functions. Both remove the pinger
  // even when the attempt is outdated; only the step after that depends on the attempt number.
  _pinger->GetRegionPings(
      pingedRegions(), _regionPings, _currentGameRequest->GameType,
      [self, attempt, callback] {
        if (!self) return;
        self->destroyPinger();
        if (self->isCurrent(attempt)) callback();
      },
      [self, attempt](const std::string& key) {
        if (!self) return;
        self->destroyPinger();
        if (self->isCurrent(attempt)) self->showConnectionError(T(key.c_str()), "");
      });
}

void MultiplayerMatchmakingManager::destroyPinger() {
  // The pointer is cleared after destruction, so the ping callbacks, stopAttempt and
  // showConnectionError may all call this in any order.
  if (_pinger == nullptr) return;
  engine::Destroy(_pinger);
  _pinger = nullptr;
}

void MultiplayerMatchmakingManager::onPingsReady(int attempt) {
  // Cancelled, failed or timed out meanwhile: nothing is asked for.
  if (_connectionState == ConnectionState::None || !_attemptRunning || !isCurrent(attempt)) return;
  _connectionState = ConnectionState::SendingMatchMakingRequest;
  if (_regionPings.empty()) {
    showConnectionError(T("errorPingRegions"), "");
    return;
  }
  GameRequest& request = *_currentGameRequest;
  request.RegionPings = _regionPings;
  // The request is a copy of the caller's, so lists it may have brought along are emptied before
  // being filled.
  request.GreenRegions.clear();
  request.YellowRegions.clear();
  request.ForceRegion.reset();
  // Sorts by delay. With limits of, say, 100 and 200, a ping of 80 is green, 150 is yellow, and
  // 250 joins neither list but still goes out in RegionPings. A value equal to a limit falls into
  // the slower group.
  for (const RegionPing& ping : _regionPings) {
    if (static_cast<float>(ping.PingTime) < YellowPing) {
      request.GreenRegions.push_back(ping);
    } else if (static_cast<float>(ping.PingTime) < RedPing) {
      request.YellowRegions.push_back(ping);
    }
    // The first override wins; later ones do not replace it.
    if (ping.IsOverride && !request.ForceRegion) request.ForceRegion = ping.Region;
  }
  const engine::Ref<MultiplayerMatchmakingManager> self(this);
  CustomMatchmakerClientAPI::FindMatch(
      CustomMatchmakeRequest{request},
      [self, attempt](const CustomMatchmakeResult& result) {
        // The number alone is not enough: showConnectionError ends an attempt without raising it,
        // so after a timeout only _attemptRunning keeps a late answer from connecting.
        if (self && self->isCurrent(attempt) && _attemptRunning) self->ConnectToMatchmakeResult(result);
      },
      [self, attempt](const CustomMatchmakerError& error) {
        if (self && self->isCurrent(attempt) && _attemptRunning)
          self->ShowConnectionErrorForCustomMatchmakerError(error);
      });
}

void MultiplayerMatchmakingManager::ConnectToMatchmakeResult(const CustomMatchmakeResult& result) {
  _connectionState = ConnectionState::Connecting;
  writeEvent("connecting_to_server",
             json{{"TimeSinceStart", GetTimeSinceStartMatchmaking()}, {"lobbyID", result.PhotonSessionID}});
  // connectToNetwork reports failure by throwing; here that becomes a logged error and the
  // ConnectionError state.
  try {
    if (!_currentGameRequest) throw std::logic_error("no current game request");
    // Remembered from here on for the questions whether the local player hosts or takes part in a
    // custom match.
    LastDuelRequest = _currentGameRequest;
    auto token = std::make_shared<ConnectProtocolToken>();
    token->MatchMakingTicket = result.TicketID;
    // Only the creator of a co-op challenge by invite names a challenge, the first of his list;
    // any other request sends an empty text.
    token->ChallengeID = _currentGameRequest->GameType == GameRequestType::CoopChallengeInviteCreate &&
                                 !_currentGameRequest->ChallengeIDsToInclude.empty()
                             ? _currentGameRequest->ChallengeIDsToInclude.front()
                             : std::string();
    token->Exclusivity = static_cast<int>(_currentGameRequest->Exclusivity);
    token->GameRequestType = _currentGameRequest->GameType;
    connectToNetwork(result.PhotonSessionID, result.PhotonRegionCode, std::move(token));
  } catch (const std::exception& e) {
    if (ErrorManager* errors = ErrorManager::Instance())
      errors->LogExceptionWithoutPausingGame(e, "ServerHostname: " + result.PhotonSessionID);
    showConnectionError("Error! Invalid server IP.", result.PhotonSessionID);
  }
}

// Starts the network client but does not connect yet: the server's address is known only once the
// session list names the session. Throws when there is no session or the client does not start, so
// it must be called under the caller's try.
void MultiplayerMatchmakingManager::connectToNetwork(const std::string& sessionID, const std::string& region,
                                                     std::shared_ptr<ConnectProtocolToken> token) {
  const SettingsManager* settings = SettingsManager::Instance();
  _relayConfig = RelayPlatformConfig{};
  _relayConfig.Region = region;
  _relayConfig.ApplicationId = OnlineDeploymentSettings::Get().RelayApplicationId;
  // Direct connections are tried unless the player forces the relay; without a settings manager
  // they are allowed.
  _relayConfig.UsePunchThrough = settings == nullptr || !settings->GetForceRelayConnection();
  engine::net::NetSession* session = SingleplayerServerStarter::GetOrCreateSession();
  if (session == nullptr) throw std::runtime_error("no network session");
  // A session still running, such as a single-player game's, has to end before the client can
  // start on the same object.
  if (session->IsRunning()) session->Shutdown();
  NetworkInternal_User::Install();
  if (!session->StartClient(engine::net::MakeUdpTransport())) {
    throw std::runtime_error("the network client could not start");
  }
  engine::net::NetSession::SetActive(session);
  // Set again after the shutdown above, since NetworkShutdownBegin puts the state back to None.
  _connectionState = ConnectionState::Connecting;
  // From here OnSessionListUpdated looks for this name and uses the token when it finds it.
  _waitingForSessionID = sessionID;
  _waitingForConnectToken = std::move(token);
  if (_sessionRoutine) StopRoutine(_sessionRoutine);
  _sessionRoutine = StartRoutine(pollSessions(_attempt, region));
}

// The relay cloud's session list, as our backend reports the region's ready match servers.
engine::Routine MultiplayerMatchmakingManager::pollSessions(int attempt, std::string regionCode) {
  const engine::Ref<MultiplayerMatchmakingManager> self(this);
  // Asks once a second without waiting for the previous reply, until the session is found or the
  // attempt is replaced. A failed call is ignored, as the next round asks again.
  while (!_waitingForSessionID.empty() && isCurrent(attempt)) {
    services::PlayFabClientAPI::Call(
        "/Vornak/GetRegionSessions", json{{"RegionCode", regionCode}}, "X-Authorization",
        [self, attempt](const json& data) {
          // A reply may arrive after the session was found or the attempt ended; its list is then
          // of no use.
          if (!self || !self->isCurrent(attempt) || self->_waitingForSessionID.empty()) return;
          std::vector<engine::net::SessionInfo> sessions;
          // An answer that is no object, or has no "Sessions", counts as an empty list, and the
          // search goes on.
          const json list = data.is_object() ? data.value("Sessions", json::array()) : json::array();
          for (const json& entry : list) {
            if (!entry.is_object()) continue;
            engine::net::SessionInfo info;
            info.name = entry.value("SessionID", "");
            const int port = entry.value("Port", 0);
            // Joined to "host:port", the form splitAddress takes apart again.
            info.address = entry.value("Host", "") + ":" + std::to_string(port);
            info.connections = entry.value("Players", 0);
            info.maxConnections = entry.value("MaxPlayers", 0);
            sessions.push_back(std::move(info));
          }
          if (engine::net::NetSession* session = engine::net::NetSession::Active()) session->SetSessionList(sessions);
        },
        [](const services::PlayFabError&) {});
    co_await engine::Wait::RealSeconds(1.0f);
  }
}

void MultiplayerMatchmakingManager::OnSessionListUpdated(const std::vector<engine::net::SessionInfo>& sessions) {
  // showConnectionError leaves the awaited session set. The next list drops it here, which also
  // ends the loop in pollSessions and prevents a connection after the error is shown.
  if (_connectionState == ConnectionState::ConnectionError) {
    _waitingForSessionID.clear();
    _waitingForConnectToken.reset();
    return;
  }
  if (_waitingForSessionID.empty()) return;
  for (const engine::net::SessionInfo& info : sessions) {
    if (info.name != _waitingForSessionID) continue;
    // Token and name are taken out before connecting, so the next list cannot connect a second
    // time.
    std::shared_ptr<ConnectProtocolToken> token = std::move(_waitingForConnectToken);
    _waitingForSessionID.clear();
    _waitingForConnectToken.reset();
    std::string host;
    std::uint16_t port = 0;
    engine::net::NetSession* session = engine::net::NetSession::Active();
    if (session == nullptr || !splitAddress(info.address, host, port)) {
      engine::Debug::LogWarning("[MultiplayerMatchmakingManager] session {} has no address", info.name);
      return;
    }
    session->Connect(host, port, token);
    return;
  }
}

// Only logged, as is a refusal: the state stays as it was, and the attempt runs on until Connected
// or the timeout in Update.
void MultiplayerMatchmakingManager::OnConnectFailed(const engine::net::NetEndpoint&, engine::net::IProtocolToken*) {
  engine::Debug::Log("ConnectFailed");
}

void MultiplayerMatchmakingManager::OnConnectRefused(const engine::net::NetEndpoint&, engine::net::IProtocolToken*) {
  engine::Debug::Log("ConnectRefused");
}

void MultiplayerMatchmakingManager::OnControlOfEntityGained(engine::net::NetEntity& /*entity*/) {}

void MultiplayerMatchmakingManager::Connected(const engine::net::NetConnection& /*connection*/) {
  // A server is told of its connections too; only a client's own connection completes the attempt.
  if (!engine::net::Network::IsClient()) return;
  _connectionState = ConnectionState::Connected;
  // Stops the timeout in Update for this attempt.
  _attemptRunning = false;
  writeEvent("connected_to_server", json{{"TimeSinceStart", GetTimeSinceStartMatchmaking()}});
  // Our network layer links peers directly; no relay stands between them.
  AnalyticsManager::LogSuccessfulConnectionEvent("Direct", GetTimeSinceStartMatchmaking());
}

void MultiplayerMatchmakingManager::NetworkShutdownBegin() {
  _connectionState = ConnectionState::None;
  // Read by the next attempt to work out its pause, against the same Time::time() clock.
  LastDisconnectTime = engine::Time::time();
}

// ---- failures and the timeout

void MultiplayerMatchmakingManager::Update() {
  // No attempt, or a clock at 0, means nothing to time out.
  if (!_attemptRunning || _matchmakingStartTime <= 0.0f) return;
  if (_connectionState == ConnectionState::Connected || _connectionState == ConnectionState::ConnectionError) return;
  if (realtime() - _matchmakingStartTime <= maxWaitTimeToConsiderTimedOut) return;
  showConnectionError(T(GameVersionManager::IsConsoleOrMobileBuild() ? "errorTimeoutConsoles" : "errorTimeout"),
                      "Timeout");
  // Cleared only after the error has been reported, because showConnectionError still works out
  // the elapsed time from it.
  _matchmakingStartTime = 0.0f;
}

void MultiplayerMatchmakingManager::showConnectionError(const std::string& message, const std::string& extraData,
                                                        const std::string& additionalErrorInfo) {
  // Ends the attempt in the shared state; the message is kept for display. The attempt number
  // stays the same, so callbacks have to check _attemptRunning or the state as well.
  _connectionState = ConnectionState::ConnectionError;
  _attemptRunning = false;
  destroyPinger();
  _connectionErrorMessage = message;
  // The additional text joins only the kept message; the log and the analytics get the plain one.
  if (!isBlank(additionalErrorInfo)) _connectionErrorMessage += " " + additionalErrorInfo;
  engine::Debug::LogWarning("{} - {}", message, extraData);
  writeEvent("matchmaking_error",
             json{{"Message", message}, {"ExtraData", extraData}, {"TimeSinceStart", GetTimeSinceStartMatchmaking()}});
  AnalyticsManager::LogNonCrashingError(message, extraData);
}

void MultiplayerMatchmakingManager::ShowConnectionErrorForCustomMatchmakerError(const CustomMatchmakerError& error) {
  const char* key = nullptr;
  switch (error.Type) {
    case CustomMatchmakerErrorType::ErrorMatchmaking: key = "errorMatchmaking"; break;
    case CustomMatchmakerErrorType::MatchFull:
    case CustomMatchmakerErrorType::InviteMatchFull: key = "matchErrorFull"; break;
    case CustomMatchmakerErrorType::InviteCodeNotFound: key = "Invite Failed"; break;
    case CustomMatchmakerErrorType::WrongPlatformExclusivity:
      key = GameVersionManager::IsConsoleBuild() ? "errorIncompatibleVersionConsoles" : "errorIncompatibleVersion";
      break;
    case CustomMatchmakerErrorType::NoSuitableRegion:
      key = GameVersionManager::IsConsoleOrMobileBuild() ? "errorNoRegionsConsoles" : "errorNoRegions";
      break;
    case CustomMatchmakerErrorType::NoQuickJoinFound: key = "Not found!"; break;
    case CustomMatchmakerErrorType::DifferentGameVersionFromMatch: key = "MATCH_ERROR_DIFFERENT_GAME_VERSION"; break;
  }
  // The switch has no default, so a value it does not list leaves the key null and is thrown as
  // out of range instead of showing an empty message.
  if (key == nullptr) throw std::out_of_range("error.Type");
  showConnectionError(T(key), "CustomMatchmakerError");
}

// ---- queries

float MultiplayerMatchmakingManager::GetTimeSinceStartMatchmaking() { return realtime() - _matchmakingStartTime; }

namespace {

bool lastRequestIs(std::initializer_list<GameRequestType> types) {
  const std::optional<GameRequest>& last = MultiplayerMatchmakingManager::LastDuelRequest;
  // The last request is kept after its match has ended, so it counts only while a multiplayer mode
  // is set.
  return GameModeManager::IsMultiplayer() && last &&
         std::find(types.begin(), types.end(), last->GameType) != types.end();
}

}  // namespace

bool MultiplayerMatchmakingManager::IsLocalPlayerHostOfCustomMatch() {
  return lastRequestIs({GameRequestType::DuelInviteCodeCreate, GameRequestType::BattleRoyaleInviteCodeCreate,
                        GameRequestType::CoopInviteCodeCreate, GameRequestType::CoopChallengeInviteCreate});
}
bool MultiplayerMatchmakingManager::IsLocalPlayerInCustomBattleRoyaleMatch() {
  return lastRequestIs({GameRequestType::BattleRoyaleInviteCodeJoin, GameRequestType::BattleRoyaleInviteCodeCreate});
}
bool MultiplayerMatchmakingManager::IsLocalPlayerInCustomCoopMatch() {
  // Co-op challenges are left out and have their own question below, unlike the match manager's
  // IsCoopInviteGame, which counts both kinds.
  return lastRequestIs({GameRequestType::CoopInviteCodeJoin, GameRequestType::CoopInviteCodeCreate});
}
bool MultiplayerMatchmakingManager::IsLocalPlayerInCustomCoopChallengeMatch() {
  return lastRequestIs({GameRequestType::CoopChallengeInviteJoin, GameRequestType::CoopChallengeInviteCreate});
}

int MultiplayerMatchmakingManager::GetMaxPlayersForPublicGameMode(std::string_view modeString) const {
  // Compares the mode's text form; a mode without one never matches. -1 means no limit was
  // configured.
  for (const GameModeMaxPlayerCount& row : MaxPlayersPerGameMode) {
    const std::optional<std::string_view> name = GameModeExtensions::GetGameModeString(row.GameMode);
    if (name && *name == modeString) return row.MaxPlayers;
  }
  return -1;
}

int MultiplayerMatchmakingManager::GetMaxNumberOfPlayersForThisMode(GameRequestType type) {
  // Indexed by the numeric value of the request type: 3 gives 15, 6 gives 3, and anything outside
  // 0 to 11 gives 4. Adding or reordering request types means changing this table and the bound 12
  // with it.
  constexpr int counts[] = {2, 2, 2, 15, 15, 15, 3, 5, 5, 3, 5, 5};
  const int value = static_cast<int>(type);
  return value >= 0 && value < 12 ? counts[value] : 4;
}

int MultiplayerMatchmakingManager::GetNumberOfPlayersWeCanInvite() {
  // Counts the others, without the player himself: 14 invited to a last-bot-standing game make 15
  // with him, 1 invited to a duel makes 2.
  switch (GameModeManager::CurrentMode()) {
    case GameMode::MultiplayerDuel: return 1;
    case GameMode::BattleRoyale: return 14;
    case GameMode::EndlessCoop: return 4;
    case GameMode::CoopChallenge: return 2;
    default: return 0;
  }
}

GameRequestType MultiplayerMatchmakingManager::MakeJoinGameRequestFromCreate(GameRequestType type) {
  switch (type) {
    case GameRequestType::DuelInviteCodeCreate: return GameRequestType::DuelInviteCodeJoin;
    case GameRequestType::BattleRoyaleInviteCodeCreate: return GameRequestType::BattleRoyaleInviteCodeJoin;
    case GameRequestType::CoopInviteCodeCreate: return GameRequestType::CoopInviteCodeJoin;
    case GameRequestType::CoopChallengeInviteCreate: return GameRequestType::CoopChallengeInviteJoin;
    default:
      // Any other type, a Join type included, is logged and returned unchanged.
      engine::Debug::Log("[MakeJoinGameRequestFromCreate] Game is not Create type {}", GameRequestTypeName(type));
      return type;
  }
}

std::string MultiplayerMatchmakingManager::CustomRegionToPhotonRegion(CustomRegion region) {
  switch (region) {
    case CustomRegion::USEast: return "US";
    case CustomRegion::USWest: return "USW";
    case CustomRegion::EUWest: return "EU";
    case CustomRegion::AsiaEast: return "ASIA";
    case CustomRegion::Japan: return "JP";
    case CustomRegion::Brazil: return "SA";
    case CustomRegion::Australia: return "AU";
    // A region without a code throws, so callers must be ready for the exception.
    default: throw std::out_of_range("region");
  }
}

std::string MultiplayerMatchmakingManager::CustomRegionToPhotonRegion(const std::string& regionName) {
  const std::optional<CustomRegion> region = ParseCustomRegion(regionName);
  // An unknown name throws the same exception as a region without a code, so one handler covers
  // both.
  if (!region) throw std::out_of_range("region");
  return CustomRegionToPhotonRegion(*region);
}

std::vector<std::string> MultiplayerMatchmakingManager::GetAllRegion() {
  return {"USCentral", "USEast", "EUWest", "Singapore", "Japan", "Brazil", "Australia"};
}

Exclusivity MultiplayerMatchmakingManager::GetExclusivePlatformAsync() {
  // Answers at once from the cached setting despite its name, while startMatchmaking asks for the
  // setting through a callback.
  const SettingsManager* settings = SettingsManager::Instance();
  return exclusivityFor(settings != nullptr ? settings->GetCachedMultiplayerCrossNetworkPlayEnabled()
                                            : CrossNetworkEnabledState::Enabled);
}

// ---- the server's match instance

MultiplayerMatchmakingManager::InviteScreen MultiplayerMatchmakingManager::ScreenFor(int gameRequest,
                                                                                     bool editorPlaytestActive) {
  // The number comes from the server's event; values that are no Create type, joiners' included,
  // show no screen. A last-bot-standing host sees the settings except during a level editor
  // playtest, when only the code shows.
  switch (static_cast<GameRequestType>(gameRequest)) {
    case GameRequestType::DuelInviteCodeCreate:
    case GameRequestType::CoopInviteCodeCreate:
    case GameRequestType::CoopChallengeInviteCreate: return InviteScreen::CodeWithSettings;
    case GameRequestType::BattleRoyaleInviteCodeCreate:
      return editorPlaytestActive ? InviteScreen::CodeOnly : InviteScreen::CodeWithSettings;
    default: return InviteScreen::None;
  }
}

void MultiplayerMatchmakingManager::OnEvent(MatchInstance& evnt) {
  if (!engine::net::Network::IsClient() || !engine::net::Network::IsRunning()) return;
  const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  // While the player is leaving, the event is dropped, so no invite screen opens for a match he is
  // quitting.
  if (transitions != nullptr && transitions->IsDisconnecting()) return;
  ReceiveMatchInstance(evnt, WorkshopLevelManager::IsPlaytestActive());
}

// Does no network checks of its own; those are in OnEvent, which also supplies the playtest flag.
void MultiplayerMatchmakingManager::ReceiveMatchInstance(const MatchInstance& evnt, bool editorPlaytestActive) {
  LastInviteCode = evnt.MatchID();
  _lastInviteCode = LastInviteCode;
  // The code is stored above even if no screen follows. A blank code gives None whatever the
  // request type.
  ShownScreen = isBlank(LastInviteCode) ? InviteScreen::None : ScreenFor(evnt.GameRequest(), editorPlaytestActive);
  if (ShownScreen == InviteScreen::None) return;
  GameUIRoot* root = GameUIRoot::Instance();
  // ShownScreen keeps the decision even when there is no UI to show it.
  if (root != nullptr && root->MultiplayerInviteCodeUI)
    root->MultiplayerInviteCodeUI->ShowWithCode(LastInviteCode, ShownScreen == InviteScreen::CodeWithSettings);
}
