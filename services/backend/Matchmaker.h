#pragma once
// The backend's matchmaker: the regions it answers pings on, the cloud
// function that finds or creates a match for a game request, the one-time
// tickets a match server redeems for each player it admits, the match
// servers it starts (and kills when they never get ready or fall silent),
// the sessions clients read, and the matchmaking queues (Match/*): players'
// tickets are matched with each other, or first with a match server's
// backfill ticket in the same queue, which seats the player in that
// server's match.
// Requests are read by member names; enumerations travel by name (a number
// is accepted too) and a null or missing member takes its default.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/types.h>

namespace services::backend {

class BackendServer;

class Matchmaker {
 public:
  // How long a server may take to get ready, stay silent, and a ticket wait
  // for its redemption (seconds).
  static constexpr std::int64_t ReadySeconds = 30;
  static constexpr std::int64_t SilentSeconds = 15;
  static constexpr std::int64_t TicketSeconds = 60;

  struct Match {
    std::string ServerId;
    std::string Secret;       // the server's own X-SecretKey
    std::string EntityToken;  // what the server's key got it for the queues; "" before
    std::string Mode;         // the matchmaking mode: "Duel", "BattleRoyale", "EndlessCoop", "CoopChallenge"
    std::string Version;
    std::string Exclusivity;
    std::string Region;
    std::string InviteCode;  // "" for a public match
    std::string Challenge;
    bool Private = false;
    int MaxPlayers = 2;
    int Reserved = 0;  // tickets given out and not yet lapsed
    std::vector<std::string> Players;
    int HostPort = 0;
    pid_t Pid = 0;
    bool Ready = false;
    std::int64_t Created = 0;
    std::int64_t LastHeard = 0;
  };
  struct Ticket {
    std::string ServerId;
    std::string PlayerId;
    std::int64_t Expires = 0;
  };

  explicit Matchmaker(BackendServer& server);
  ~Matchmaker();

  void LoadRegions(const nlohmann::json& regions);
  // Listens on a loopback port per region and starts watching servers.
  bool Start(std::string& error);
  void Stop();
  void RegisterCalls();

  // A cloud function by name; an unknown name sets `error`.
  nlohmann::json RunFunction(const std::string& name, const nlohmann::json& parameter, const std::string& playerId,
                             const std::string& entityId, std::string& error);
  // The server whose secret this is, or "".
  std::string ServerForSecret(const std::string& secret);
  // The server whose entity token this is, or "".
  std::string ServerForEntityToken(const std::string& token);

  // One step of the server watch: reaps exited servers, kills those not
  // ready in time or silent too long, lapses unredeemed tickets.
  void Watch();

  std::optional<Match> FindMatchById(const std::string& serverId);
  std::vector<std::pair<std::string, int>> RegionPorts();
  int RunningServers();

  // The invite-code alphabet: no letter or digit that reads like another.
  static constexpr const char* InviteCodeChars = "23579CDFGHJKMNPQRTVWXY";
  static std::string GenerateInviteCode();

 private:
  nlohmann::json findMatch(const nlohmann::json& parameter, const std::string& playerId);
  nlohmann::json createMatch(const nlohmann::json& parameter, const std::string& playerId, std::string& error);
  // Under _lock: a new match and its server; "" with the error name when it cannot start.
  std::string startMatch(Match match, std::string& errorName);
  std::string reserve(Match& match, const std::string& playerId);
  void queueStep();

  BackendServer& _server;
  std::vector<std::string> _regionNames;
  struct Listener {
    std::string Region;
    int Socket = -1;
    int Port = 0;
  };
  std::vector<Listener> _listeners;
  std::thread _acceptThread;
  std::thread _watchThread;
  bool _running = false;
  int _wakePipe[2] = {-1, -1};

  std::mutex _lock;
  std::map<std::string, Match> _matches;
  std::map<std::string, Ticket> _tickets;
  struct QueueTicket {
    std::string TicketId;
    std::string Queue;
    std::string EntityId;
    std::string PlayerId;
    nlohmann::json Attributes;
    std::string Status = "WaitingForMatch";
    std::string MatchId;
    std::int64_t GiveUpAt = 0;
    std::string ServerId;  // a match server's backfill ticket; "" for a player's
  };
  std::map<std::string, QueueTicket> _queueTickets;
  struct QueueMatch {
    std::string Queue;
    std::vector<std::string> TicketIds;
    std::string ServerId;  // the match server that backfilled with it; "" for none yet
  };
  std::map<std::string, QueueMatch> _queueMatches;
};

}  // namespace services::backend
