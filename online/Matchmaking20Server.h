#pragma once
// The match server's side of the backend's matchmaking queues. While its
// match has room the server keeps one backfill ticket in the match's queue,
// carrying its players and the match's attributes (invite code, region,
// challenges, exclusivity), so that a player's queue ticket can be matched
// to this match instead of starting another. The server first gets an
// entity token with its own key; then, after a short delay, it creates a
// ticket and polls it: a matched ticket means a player was sent (a new ticket
// follows while there is room), a lapsed or failed one is made again after a
// longer pause. A full match makes no ticket; a frozen search (the match under
// way, or over) cancels the ticket in flight and makes no more.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "engine/core/Routine.h"
#include "online/GameRequestType.h"
#include "online/PlayFabMatchmaking20.h"

namespace PlayFabMatchmaking20 {

class Matchmaking20Server : public Singleton<Matchmaking20Server> {
 public:
  // The entity the backend gave this server (its tickets' creator).
  std::string ServerCreatorEntity;
  Matchmaking20Config config;
  Matchmaking20ServerState state = Matchmaking20ServerState::None;
  float timeCounter = 0.0f;
  float ticketCreationTimestamp = 0.0f;
  bool isPrivate = false;
  std::string inviteCode;
  std::string gameMode;   // the request kind's name ("RandomDuel")
  std::string queueName;  // its queue
  std::vector<std::string> challenges;
  std::string exclusivity = "CrossNetwork";
  engine::RoutineHandle pollRoutine;
  std::string ticketID;
  GameRequestType gameType = GameRequestType::RandomDuel;
  Matchmaking20Attributes attributes;
  // Whether the server looks for players through the queues at all.
  bool execute = false;

  // Starts looking for players for this match; `region`: the match's region name.
  void StartFindingPlayers(GameRequestType type, bool priv, const std::string& code,
                           const std::vector<std::string>& challengeIds, const std::string& exclusivityName,
                           const std::string& region, int maxPlayers);
  // The match's players now (their backend ids); a full match makes no ticket.
  void SetPlayers(const std::vector<std::string>& playFabIds);
  // No more players are wanted: the ticket in flight is cancelled.
  void FreezeFinding();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void getEntityToken();
  void createBackfillTicket();
  engine::Routine pollTicket();
  // The ticket ended or could not be made: a new one after `delay` seconds.
  void readyAgainAfter(float delay);
  void cancelTicket();
  bool full() const { return static_cast<int>(_players.size()) >= _maxPlayers; }

  std::string _entityToken;
  std::vector<std::string> _players;
  int _maxPlayers = 2;
  // Set while a call is out; answers of an earlier generation are dropped.
  bool _calling = false;
  int _generation = 0;
};

}  // namespace PlayFabMatchmaking20
