#pragma once
// The second matchmaking route, through the backend's matchmaking queues:
// the invite-code generator, the private search by invite code, the quick
// search across several modes one queue after another, and the request that
// asks the backend to start a match server. Tickets are created for the
// local player's entity, polled until their status leaves "WaitingForMatch",
// and cancelled when a search stops.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "flow/GameMode.h"
#include "online/GameRequest.h"
#include "online/GameRequestType.h"

namespace PlayFabMatchmaking20 {

// The player attributes a ticket carries.
struct Matchmaking20Attributes {
  int Latencies = 0;
  std::string InviteCode = "0000000000";
  std::vector<std::string> Challenges;
  int PlayerCount = 1;
  std::string Region;
  std::vector<std::string> Regions;
  std::string Exclusivity = "CrossNetwork";

  nlohmann::json ToJson() const;
  static Matchmaking20Attributes FromJson(const nlohmann::json& value);
};

struct Matchmaking20Config {
  static constexpr int INVITE_CODE_LENGTH = 4;
  static constexpr const char* INVITE_CODE_CHARS = "23579CDFGHJKMNPQRTVWXY";
  static constexpr const char* TICKET_MATCHED = "Matched";
  static constexpr const char* TICKET_WAIT = "WaitingForMatch";
  static constexpr const char* TICKET_CANCELED = "Canceled";

  float MaxWaitTimeToConsiderTimedOut = 120;
  float RandomMatchTimeout = 120;
  float RandomMatchPollTime = 8;
  float RandomMatchConnectDelay = 15;
  float PrivateMatchTimeout = 10;
  float PrivateMatchPollTime = 4;
  float ServerGetEntityTokenTime = 1;
  float ServerTicketDelayTime = 2;
  float ServerTicketTimeout = 120;
  float ServerTicketTimeoutDelay = 5;
  float QuickModeTimeout = 20;
  float QuickMatchPollTime = 4;

  static std::string GenerateInviteCode();
  static std::string TranslateGameModeToQueue(GameRequestType type);
  static std::string TranslateGameModeToQueue(const std::string& name);
  // The region most members name (the first counted wins a tie); "" with a log line when none.
  static std::string GetBestRegionFromMembers(const nlohmann::json& members);
};

// One search's ticket and its polling; shared by the two searches.
class QueueTicketSearch;

class Matchmaking20Private {
 public:
  void StartSearching(GameRequestType gameRequestType, const std::string& inviteCode,
                      const std::vector<std::string>& challenges, const std::vector<std::string>& allRegions,
                      std::function<void(const std::string& region)> successCallback,
                      std::function<void()> errorCallback);
  // Stops polling, cancels the player's tickets when one exists, and with
  // `executeErrorCallback` calls the error callback once.
  void StopSearching(bool executeErrorCallback);

  Matchmaking20Config config;
  std::function<void()> ErrorCallback;

 private:
  std::shared_ptr<QueueTicketSearch> _search;
};

class Matchmaking20Quick {
 public:
  // `regions`: the names of the pinged regions, fastest first.
  void StartSearching(const std::vector<GameMode>& modes, const std::vector<std::string>& regions,
                      const std::vector<std::string>& challenges,
                      std::function<void(const GameRequest& request)> successCallback,
                      std::function<void(const std::string& error)> errorCallback);
  void StopSearching(bool executeErrorCallback);
  GameMode CurrentGameMode = GameMode::None;

  Matchmaking20Config config;

 private:
  void startQueue(std::size_t index);

  bool _searching = false;
  std::vector<GameMode> _modes;
  std::vector<std::string> _queues;
  std::vector<std::string> _regions;
  std::vector<std::string> _challenges;
  std::function<void(const GameRequest&)> _successCallback;
  std::function<void(const std::string&)> _errorCallback;
  std::shared_ptr<QueueTicketSearch> _search;
  std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

// An empty component of the route.
class Matchmaking20Random {};

enum class Matchmaking20ServerState {
  None = 0,
  GettingEntityToken = 1,
  GetEntityTokenFailed = 2,
  ReadyForFindingMorePlayers = 3,
  CreatingBackfillTicket = 4,
  BackfillTicketCreated = 5,
  FindingFrozen = 6,
};

}  // namespace PlayFabMatchmaking20

struct MatchCreationRequest {
  std::string ServerID;
  std::string GameID;
  std::string GameMode;
  std::string Region;
  bool IsPrivate = false;
  std::string Challenges;
  std::string Exclusivity;
};

class MatchCreator {
 public:
  // The match server's argument line the request asks for.
  static std::string ArgumentLine(const MatchCreationRequest& request);
  // Logs the line, records the analytics event and asks the backend's
  // "createMatch" script to start the server; the answer is only logged.
  static void RequestMatchCreation(const MatchCreationRequest& request);
};
