/*
 * Runs one match's server life as a chain of one-way steps driven by Poll: wait for the scene,
 * serve, become ready, report health, finish. Between polls the network session calls back into
 * the same object, and a client moves from a pending redemption to an admitted ticket to a
 * connected player. Those three places together make up the occupancy that capacity is judged by.
 * Backend answers arrive through callbacks that hold this object, so it has to be there when they
 * run.
 */
#include "MatchServer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "core/GameVersionManager.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/EnetTransport.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/GameRequestTypeExtensions.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/events/MatchInstance.h"
#include "online/ConnectProtocolToken.h"
#include "online/HideFromMultiplayerServer.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/PlayFabPlayerStatsManager.h"
#include "online/SingleplayerServerStarter.h"
#include "services/playfab/PlayFabServerAPI.h"

namespace vornak::server {

using nlohmann::json;

namespace {

// Flushed line by line, because stdout going to a pipe or file is normally buffered in blocks and
// a process reading it would see the port or state late.
void say(const std::string& line) {
  std::printf("vornak-server: %s\n", line.c_str());
  std::fflush(stdout);
}

// A report to the backend; failures are logged, the match goes on.
void report(const char* call, json body = json::object()) {
  // The error callback takes its own std::string of the call name, so it does not depend on the
  // caller's pointer when it runs.
  services::PlayFabServerAPI::Call(
      call, body, [](const json&) {},
      [call = std::string(call)](const services::PlayFabError& error) {
        engine::Debug::LogWarning("[vornak-server] {} was not taken: {}", call, error.GenerateErrorReport());
      });
}

// The backend's sign-in providers in the order of their numbers, which a
// player record keeps as his platform.
// clang-format off
constexpr std::array<std::string_view, 22> kLoginIdentityProviders{
    "Unknown", "PlayFab", "Custom", "GameCenter", "GooglePlay", "Steam", "XBoxLive", "PSN", "Kongregate",
    "Facebook", "IOSDevice", "AndroidDevice", "Twitch", "WindowsHello", "GameServer", "CustomServer",
    "NintendoSwitch", "FacebookInstantGames", "OpenIdConnect", "Apple", "NintendoSwitchAccount", "GooglePlayGames"};
// clang-format on

int LoginIdentityProviderValue(const std::string& name) {
  // The index is the platform number, so reordering the table changes what player records hold:
  // "Steam" sits at index 5 and yields 5. The match is exact, case included.
  for (std::size_t i = 0; i < kLoginIdentityProviders.size(); ++i)
    if (kLoginIdentityProviders[i] == name) return static_cast<int>(i);
  // An unlisted name gets the same value as "Unknown".
  return 0;
}

::Exclusivity exclusivityNamed(const std::string& name) {
  // Compares against the names of values 1 to 5; an enum value added beyond 5 is not found until
  // this bound is raised.
  for (int i = 1; i <= 5; ++i)
    if (ExclusivityName(static_cast<::Exclusivity>(i)) == name) return static_cast<::Exclusivity>(i);
  // An empty or misspelt setting falls back here without any message.
  return ::Exclusivity::CrossNetwork;
}

}  // namespace

// The parameter is moved from in the initializer, so the body has to read _settings and not
// settings.
MatchServer::MatchServer(MatchServerSettings settings) : _settings(std::move(settings)) {
  if (_settings.Agones) _agones.emplace(services::AgonesSdkClient::PortFromEnvironment());
  _exclusivity = exclusivityNamed(_settings.ExclusivityName);
}

// A server for a created match takes its creator and those asking for the join kind paired with
// that create kind. A join kind is never something to serve. Any other kind takes itself and the
// quick match that accepts anything.
bool MatchServer::Serves(GameRequestType served, GameRequestType asked) {
  if (GameRequestTypeExtensions::IsCreatingMatch(served))
    return asked == served || asked == MultiplayerMatchmakingManager::MakeJoinGameRequestFromCreate(served);
  if (GameRequestTypeExtensions::IsJoiningMatch(served)) return false;
  return asked == served || asked == GameRequestType::RandomAnyQuickMatch;
}

bool MatchServer::StartServing() {
  engine::net::NetSession* session = _session = SingleplayerServerStarter::GetOrCreateSession();
  if (session == nullptr) return false;
  // A session that is already running is shut down first, so StartServer below begins from a
  // stopped one.
  if (session->IsRunning()) session->Shutdown();
  _served = MultiplayerMatchManager::GetServedGameRequestType();
  // With no served kind the limit is 2, but OnConnectRequest then refuses everyone anyway.
  _maxPlayers = _served ? MultiplayerMatchmakingManager::GetMaxNumberOfPlayersForThisMode(*_served) : 2;
  NetworkInternal_User::Install();
  // Removing before adding keeps this listener registered once even if the session already had it.
  session->RemoveGlobalListener(*this);
  session->AddGlobalListener(*this);
  engine::net::NetConfig config;
  // With automatic acceptance off, a client waits until refuse or admit answers it, which leaves
  // time for the backend calls.
  config.autoAccept = false;
  config.bindAddress = "127.0.0.1";
  config.maxConnections = _maxPlayers;
  if (!session->StartServer(std::make_unique<engine::net::EnetTransport>(_maxPlayers + 4),
                            static_cast<std::uint16_t>(_settings.Port), config)) {
    engine::Debug::LogError("[vornak-server] cannot serve on UDP port {}", _settings.Port);
    return false;
  }
  engine::net::NetSession::SetActive(session);
  // Prints the port actually bound, which differs from the setting when that is 0.
  say("serving on port " + std::to_string(session->localPort()));
  // The levels of the online modes ship with the game; a match server awaits
  // no download, and a public last-bot-standing match plays the standard
  // levels (without them it has none to pick).
  if (PlayfabLevelDownloadManager* downloads = PlayfabLevelDownloadManager::Instance())
    if (!PlayfabLevelDownloadManager::HasDownloadedRequiredLevels())
      downloads->ApplyTitleData({{"LBSIncludeStandardLevels", "true"}});
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->StartMultiplayerGameAsServer();
  HideFromMultiplayerServer::HideAllInScene();
  return true;
}

bool MatchServer::Poll(float now, bool terminate) {
  // Once done, later polls do nothing, so neither the shutdown nor a health report is repeated.
  if (_done) return false;
  if (_agones) _agones->Poll();
  // Checked ahead of the start-up waits, so a termination request also ends a server that never
  // got as far as serving.
  if (terminate) {
    finish("SIGTERM");
    return false;
  }
  if (!_serving) {
    if (GameFlowManager::StartupCount < 1 || MultiplayerMatchManager::Instance() == nullptr) return true;
    // Set before the attempt, so StartServing is tried once; a failure ends the server with exit
    // code 1 and is not retried on the next frame.
    _serving = true;
    if (!StartServing()) {
      _exitCode = 1;
      finish("no network");
      return false;
    }
  }
  if (!_ready) {
    const MultiplayerMatchManager* match = MultiplayerMatchManager::Instance();
    // Not ready yet but still alive: the 60 s wait for a first player starts only when the level
    // state exists.
    if (match == nullptr || match->GetServerLevelState() == nullptr) return true;
    _ready = true;
    _readyAt = now;
    _nextHealth = now + HealthSeconds;
    report("/MatchServer/Ready");
    if (_agones) _agones->Ready();
    say("Ready");
    return true;
  }
  // Asked every frame as well as on each connect request, so the backend hears of the closing even
  // when nobody else tries to join.
  closeIfMatchStarted();
  if (now >= _nextHealth) {
    // Counted from now and not from the missed due time, so a long frame causes one report and no
    // burst: due at 10.0 but polled at 13.5, the next is due at 15.5.
    _nextHealth = now + HealthSeconds;
    report("/MatchServer/Health");
    if (_agones) _agones->Health();
  }
  // A ticket still being redeemed holds the server open, since its player may be about to arrive.
  if (_players.empty() && _redeeming == 0) {
    // _lastLeftAt comes from realtimeSinceStartup, so now must be on that same clock. If the last
    // player leaves at 100.0, the first poll at 110.0 or later ends the server, unless someone has
    // joined by then.
    if (_anyoneCame && _lastLeftAt >= 0.0f && now - _lastLeftAt >= EmptyAfterLeaveSeconds) {
      finish("the last player left");
      return false;
    }
    if (!_anyoneCame && now - _readyAt >= EmptyAfterReadySeconds) {
      finish("nobody came");
      return false;
    }
  }
  return true;
}

void MatchServer::finish(const char* why) {
  // The first reason wins; a second call neither prints nor reports.
  if (_done) return;
  _done = true;
  say(std::string("shutting down: ") + why);
  report("/MatchServer/Shutdown");
  if (_agones) _agones->Shutdown();
}

void MatchServer::refuse(const engine::net::NetEndpoint& endpoint, const std::string& why) {
  say("refused " + endpoint.address + ": " + why);
  if (_session != nullptr) _session->Refuse(endpoint);
}

// The checks that need only the token and local state come first, and the backend is asked last,
// so a request refused here does not have its ticket redeemed.
void MatchServer::OnConnectRequest(const engine::net::NetEndpoint& endpoint, engine::net::IProtocolToken* token) {
  const auto* connect = dynamic_cast<const ConnectProtocolToken*>(token);
  if (connect == nullptr || connect->MatchMakingTicket.empty()) return refuse(endpoint, "no ticket");
  if (!_served || !Serves(*_served, connect->GameRequestType))
    return refuse(endpoint, "not the kind of game served here");
  if (connect->Exclusivity != static_cast<int>(_exclusivity)) return refuse(endpoint, "another exclusivity");
  if (closeIfMatchStarted()) return refuse(endpoint, "the match has started");
  // Counts pending redemptions and admitted tickets too. With a limit of 2, one connected player
  // and one ticket still being redeemed already make a third request full.
  if (static_cast<int>(_players.size() + _admitted.size()) + _redeeming >= _maxPlayers)
    return refuse(endpoint, "the match is full");
  // Holds a place while the backend answers. Each way out of the callbacks must give it back
  // exactly once: the refusals below do so themselves, and admit does it for both profile
  // outcomes. A missed decrement would shrink the match and keep Poll from ever seeing the server
  // as empty.
  ++_redeeming;
  // Copied because the callbacks need the ticket later and should not rely on the token still
  // existing.
  const std::string ticket = connect->MatchMakingTicket;
  services::PlayFabServerAPI::Call(
      "/Server/RedeemMatchmakerTicket", json{{"Ticket", ticket}},
      [this, endpoint, ticket](const json& data) {
        const bool valid = data.is_object() && data.value("TicketIsValid", false);
        Identity redeemed;
        if (valid && data.contains("UserInfo") && data["UserInfo"].is_object()) {
          const json& user = data["UserInfo"];
          redeemed.PlayFabID = user.value("PlayFabId", "");
          if (user.contains("TitleInfo") && user["TitleInfo"].is_object())
            redeemed.DisplayName = user["TitleInfo"].value("DisplayName", "");
        }
        // A ticket reported valid but naming no player counts as bad, as the id is what seats and
        // records are keyed on.
        if (!valid || redeemed.PlayFabID.empty()) {
          --_redeeming;
          return refuse(endpoint, "the ticket is not good here");
        }
        // Turns away a known duplicate before the profile is requested; admit asks again because
        // the answer can change during that request.
        if (isSeated(redeemed.PlayFabID)) {
          --_redeeming;
          return refuse(endpoint, "the player is already connected");
        }
        const json constraints{{"ShowDisplayName", true}, {"ShowOrigination", true}, {"ShowStatistics", true}};
        services::PlayFabServerAPI::Call(
            "/Server/GetPlayerProfile", json{{"PlayFabId", redeemed.PlayFabID}, {"ProfileConstraints", constraints}},
            [this, endpoint, ticket, redeemed](const json& profile) {
              admit(endpoint, ticket, IdentityFromProfile(profile, redeemed));
            },
            [this, endpoint, ticket, redeemed](const services::PlayFabError& error) {
              // The player still plays, under the ticket's name, on no known platform, with no wins.
              engine::Debug::LogWarning("[vornak-server] the profile of {} was not read: {}", redeemed.PlayFabID,
                                        error.ErrorName);
              admit(endpoint, ticket, redeemed);
            });
      },
      [this, endpoint](const services::PlayFabError& error) {
        --_redeeming;
        refuse(endpoint, "the backend did not redeem the ticket: " + error.ErrorName);
      });
}

MatchServer::Identity MatchServer::IdentityFromProfile(const json& profile, Identity redeemed) {
  // Points into profile without copying, and is null when the answer does not have the expected
  // shape; the redeemed identity is then returned unchanged.
  const json* model = profile.is_object() && profile.contains("PlayerProfile") && profile["PlayerProfile"].is_object()
                          ? &profile["PlayerProfile"]
                          : nullptr;
  if (model == nullptr) return redeemed;
  // An empty profile name does not replace the one that came with the ticket.
  if (const auto name = model->find("DisplayName"); name != model->end() && name->is_string())
    if (std::string text = name->get<std::string>(); !text.empty()) redeemed.DisplayName = std::move(text);
  if (const auto origination = model->find("Origination"); origination != model->end() && origination->is_string())
    redeemed.PlatformID = LoginIdentityProviderValue(origination->get<std::string>());
  // Entries that are malformed or not whole numbers are skipped, a negative count becomes 0 (-3
  // gives 0), and if the key occurs twice the later entry stands.
  if (const auto statistics = model->find("Statistics"); statistics != model->end() && statistics->is_array())
    for (const json& statistic : *statistics)
      if (statistic.is_object() && statistic.value("Name", "") == PlayFabPlayerStatsManager::LastBotStandingWinsKey &&
          statistic.contains("Value") && statistic["Value"].is_number_integer())
        redeemed.LastBotStandingWins = std::max(statistic["Value"].get<int>(), 0);
  return redeemed;
}

// Latches: once closed it stays closed whatever the match state says later, and the backend is
// told a single time. Modes other than battle royale never close this way.
bool MatchServer::closeIfMatchStarted() {
  if (_closed) return true;
  if (!GameModeManager::IsBattleRoyale() || !MultiplayerMatchManager::IsMatchStarted()) return false;
  _closed = true;
  say("closed to new players: the match has started");
  report("/MatchServer/Closed");
  return true;
}

// Looks at admitted tickets as well as connected players, so someone accepted but not yet
// connected already counts as present.
bool MatchServer::isSeated(const std::string& playFabID) const {
  for (const auto& [id, seated] : _players)
    if (seated == playFabID) return true;
  for (const auto& [held, identity] : _admitted)
    if (identity.PlayFabID == playFabID) return true;
  return false;
}

void MatchServer::admit(const engine::net::NetEndpoint& endpoint, const std::string& ticket, const Identity& identity) {
  --_redeeming;
  // Two tickets of one player may both have been redeemed meanwhile.
  if (isSeated(identity.PlayFabID)) return refuse(endpoint, "the player is already connected");
  // Stored before Accept, because OnConnected looks the ticket up here and drops a connection it
  // cannot find.
  _admitted[ticket] = identity;
  if (_session != nullptr) _session->Accept(endpoint);
}

void MatchServer::OnConnected(engine::net::NetConnection& connection) {
  const auto* connect = dynamic_cast<const ConnectProtocolToken*>(connection.connectToken());
  const auto found = connect != nullptr ? _admitted.find(connect->MatchMakingTicket) : _admitted.end();
  // Reached when the connection carries no connect token or a ticket that was not admitted.
  if (found == _admitted.end()) {
    if (_session != nullptr) _session->Disconnect(connection);
    return;
  }
  // A copy, since the erase below destroys the map entry; erasing also means one admission serves
  // one connection.
  const Identity identity = found->second;
  _admitted.erase(found);
  if (MultiplayerPlayerInfoManager::CreatePlayerInfoStateServer(connection, identity.PlayFabID, identity.DisplayName,
                                                                identity.PlatformID, identity.LastBotStandingWins,
                                                                _settings.ServerId) == nullptr) {
    say("no record for " + identity.PlayFabID);
    MultiplayerPlayerInfoManager::UnbindConnection(connection);
    if (_session != nullptr) _session->Disconnect(connection);
    return;
  }
  // Entered only after the record exists, so OnDisconnected ignores connections dropped above and
  // they never start the 10 s countdown.
  _players[connection.connectionId()] = identity.PlayFabID;
  // Never reset: from here on the 10 s rule after the last departure applies in place of the 60 s
  // wait for a first player.
  _anyoneCame = true;
  say("admitted " + identity.PlayFabID + " as \"" + identity.DisplayName + "\", platform " +
      std::to_string(identity.PlatformID) + ", " + std::to_string(identity.LastBotStandingWins) + " wins");
  // connect cannot be null here, because a null token leaves found at the end and has already
  // returned.
  MatchInstance::Post(&connection, static_cast<std::int32_t>(connect->GameRequestType), !_settings.InviteCode.empty(),
                      _settings.InviteCode, _settings.ServerId);
  reportPlayers();
}

void MatchServer::OnDisconnected(engine::net::NetConnection& connection) {
  const auto found = _players.find(connection.connectionId());
  if (found == _players.end()) return;
  say("left " + found->second);
  _players.erase(found);
  if (_players.empty()) _lastLeftAt = engine::Time::realtimeSinceStartup();
  reportPlayers();
}

// Sends the whole list each time, not the change; starting from json::array() makes an empty
// server report [] and not null.
void MatchServer::reportPlayers() {
  json players = json::array();
  for (const auto& [id, player] : _players) players.push_back(player);
  report("/MatchServer/Players", json{{"Players", players}});
}

}  // namespace vornak::server
