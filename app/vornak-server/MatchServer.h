#pragma once
// The dedicated match server's own part around the game: once the gameplay
// scene stands it serves the match on UDP (the port the matchmaker gave,
// else any, printed), starts the game as the match's server and reports
// Ready to the backend (and the Agones sidecar with --agones) once the
// match's level state exists, then Health every 2 s and the players on every
// change. A client is admitted only with a matchmaking ticket the backend
// redeems for this server (refused: a missing, used, lapsed or other
// server's ticket, a kind of game or exclusivity this match does not serve,
// a full match, a player already connected); the admitted connection gets
// the player's record, made from the backend's profile of the ticket's
// player (his name, sign-in platform and won last-bot-standing matches), and
// is bound to him, and is told its match: the kind of game the player asked
// for and the match's invite code (which opens the invite panel at a private
// match's host). The server ends, reporting Shutdown, 10 s
// after the last client left, 60 s after Ready when nobody came, or on
// SIGTERM.

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/NetListener.h"

namespace engine::net {
class NetSession;
}
#include "online/GameRequest.h"
#include "online/GameRequestType.h"
#include "services/agones/AgonesSdkClient.h"

namespace vornak::server {

struct MatchServerSettings {
  int Port = 0;
  bool Agones = false;
  std::string ServerId;
  std::string GameMode;
  std::string InviteCode;  // a private match's; "" for a public one
  std::string ExclusivityName = "CrossNetwork";
};

class MatchServer final : public engine::net::NetworkCallbacks {
 public:
  static constexpr float EmptyAfterLeaveSeconds = 10.0f;
  static constexpr float EmptyAfterReadySeconds = 60.0f;
  static constexpr float HealthSeconds = 2.0f;

  explicit MatchServer(MatchServerSettings settings);
  // One frame's step; false once the server is done.
  bool Poll(float now, bool terminate);
  // Serves the match on UDP and starts the game as its server (Poll does it
  // once the gameplay scene stands); false when the port cannot be had.
  bool StartServing();
  engine::net::NetSession* session() const { return _session; }
  // Connection id to the player bound to it.
  const std::map<std::uint32_t, std::string>& players() const { return _players; }

  // Who a redeemed ticket names, as the backend's profile tells it.
  struct Identity {
    std::string PlayFabID;
    std::string DisplayName;
    int PlatformID = 0;
    int LastBotStandingWins = 0;
  };
  // The identity in a profile answer; the redeemed id and name stand where
  // the profile lacks them, an unknown provider is 0 and a missing count 0.
  static Identity IdentityFromProfile(const nlohmann::json& profile, Identity redeemed);
  int exitCode() const { return _exitCode; }

  // Whether a connect token asks for a game this server serves.
  static bool Serves(GameRequestType served, GameRequestType asked);

  void OnConnectRequest(const engine::net::NetEndpoint& endpoint, engine::net::IProtocolToken* token) override;
  void OnConnected(engine::net::NetConnection& connection) override;
  void OnDisconnected(engine::net::NetConnection& connection) override;

 private:
  void reportPlayers();
  void finish(const char* why);
  void refuse(const engine::net::NetEndpoint& endpoint, const std::string& why);
  // The redeemed player is let in once his profile is read (or could not be).
  void admit(const engine::net::NetEndpoint& endpoint, const std::string& ticket, const Identity& identity);
  bool isSeated(const std::string& playFabID) const;
  // A last-bot-standing match takes no one once its players are fetched
  // from the waiting area: the backend is told so once, and later
  // connections are refused.
  bool closeIfMatchStarted();

  MatchServerSettings _settings;
  engine::net::NetSession* _session = nullptr;
  std::optional<services::AgonesSdkClient> _agones;
  bool _serving = false;
  bool _ready = false;
  bool _done = false;
  bool _closed = false;
  int _exitCode = 0;
  float _readyAt = 0.0f;
  float _lastLeftAt = -1.0f;
  float _nextHealth = 0.0f;
  bool _anyoneCame = false;
  std::optional<GameRequestType> _served;
  int _maxPlayers = 2;
  ::Exclusivity _exclusivity = ::Exclusivity::CrossNetwork;
  int _redeeming = 0;
  // Tickets redeemed and their players, until the connection is made.
  std::map<std::string, Identity> _admitted;
  // Connection id to player.
  std::map<std::uint32_t, std::string> _players;
};

}  // namespace vornak::server
