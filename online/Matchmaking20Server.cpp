/*
 * Runs the search for players as a small state machine. Update drives the timed steps, getting the
 * entity token and creating a backfill ticket, while pollTicket, a routine, takes over once a
 * ticket exists and hands control back through readyAgainAfter. Two guards are shared by these
 * steps: _calling stops Update while a token or ticket request is unanswered, and _generation
 * marks answers that belong to an earlier search. A new search or a freeze must therefore raise
 * the generation and clear _calling together.
 */
#include "online/Matchmaking20Server.h"

#include "engine/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "services/playfab/PlayFabServerAPI.h"

using nlohmann::json;

namespace PlayFabMatchmaking20 {

void Matchmaking20Server::StartFindingPlayers(GameRequestType type, bool priv, const std::string& code,
                                              const std::vector<std::string>& challengeIds,
                                              const std::string& exclusivityName, const std::string& region,
                                              int maxPlayers) {
  // Must come before the fields below change, because the cancel request names the ticket together
  // with the queue it was made in.
  cancelTicket();
  ++_generation;
  // The answer to a call still out will be dropped as belonging to an earlier generation, before
  // it could clear this flag, so it is cleared here; otherwise Update would stay blocked.
  _calling = false;
  gameType = type;
  gameMode = std::string(GameRequestTypeName(type));
  queueName = Matchmaking20Config::TranslateGameModeToQueue(type);
  isPrivate = priv;
  inviteCode = priv ? code : std::string();
  challenges = challengeIds;
  exclusivity = exclusivityName.empty() ? std::string("CrossNetwork") : exclusivityName;
  _maxPlayers = maxPlayers;
  attributes = Matchmaking20Attributes{};
  // A public match takes any player of its queue: the placeholder code is every player's default.
  if (isPrivate) attributes.InviteCode = inviteCode;
  attributes.Region = region;
  if (!region.empty()) attributes.Regions = {region};
  if (queueName == "CoopChallenge") attributes.Challenges = challenges;
  attributes.Exclusivity = exclusivity;
  execute = queueName != "NULL";
  if (!execute) {
    engine::Debug::LogWarning("Matchmaking20Server: no queue for {}", gameMode);
    state = Matchmaking20ServerState::None;
    return;
  }
  engine::Debug::Log("Matchmaking20Server: finding players in {}", queueName);
  // The entity token is kept from one search to the next, so a later search goes straight to
  // waiting for its ticket.
  state = _entityToken.empty() ? Matchmaking20ServerState::GettingEntityToken
                               : Matchmaking20ServerState::ReadyForFindingMorePlayers;
  timeCounter = 0.0f;
}

// Affects the next ticket and the check for a full match; a ticket already made keeps the members
// it was created with.
void Matchmaking20Server::SetPlayers(const std::vector<std::string>& playFabIds) { _players = playFabIds; }

void Matchmaking20Server::FreezeFinding() {
  // Once frozen, the state is left only through StartFindingPlayers.
  if (state == Matchmaking20ServerState::FindingFrozen) return;
  cancelTicket();
  ++_generation;
  _calling = false;
  state = Matchmaking20ServerState::FindingFrozen;
  engine::Debug::Log("Matchmaking20Server: finding frozen");
}

void Matchmaking20Server::Update() {
  // Time is not counted while a request is out, and no second token or ticket request can start
  // before the first is answered.
  if (!execute || _calling) return;
  timeCounter += engine::Time::unscaledDeltaTime();
  switch (state) {
    case Matchmaking20ServerState::GettingEntityToken:
      if (timeCounter >= config.ServerGetEntityTokenTime) getEntityToken();
      break;
    case Matchmaking20ServerState::GetEntityTokenFailed:
      if (timeCounter >= config.ServerTicketTimeoutDelay) {
        // A retry passes through the token state again, so both delays apply: first
        // ServerTicketTimeoutDelay, then ServerGetEntityTokenTime.
        state = Matchmaking20ServerState::GettingEntityToken;
        timeCounter = 0.0f;
      }
      break;
    case Matchmaking20ServerState::ReadyForFindingMorePlayers:
      if (full()) {
        timeCounter = 0.0f;  // the delay runs again once a seat is free
      } else if (timeCounter >= config.ServerTicketDelayTime) {
        createBackfillTicket();
      }
      break;
    // The other states need no timer here; a created ticket, for instance, is followed by
    // pollTicket.
    default: break;
  }
}

void Matchmaking20Server::OnDestroy() {
  cancelTicket();
  ++_generation;
}

void Matchmaking20Server::getEntityToken() {
  _calling = true;
  // Both callbacks compare this copy with the current generation, and the reference tells them
  // whether the server object still exists. An answer that fails either test changes nothing.
  const int generation = _generation;
  const engine::Ref<Matchmaking20Server> self(this);
  services::PlayFabServerAPI::Call(
      "/Authentication/GetEntityToken", json::object(),
      [self, generation](const json& data) {
        Matchmaking20Server* server = self.get();
        if (server == nullptr || server->_generation != generation) return;
        server->_calling = false;
        server->_entityToken = data.value("EntityToken", std::string());
        const json entity = data.value("Entity", json::object());
        server->ServerCreatorEntity = entity.is_object() ? entity.value("Id", std::string()) : std::string();
        // An answer without a token is handled like a failed call, so the retry delay applies to
        // both.
        if (server->_entityToken.empty()) {
          engine::Debug::LogWarning("Matchmaking20Server: the backend gave no entity token");
          server->state = Matchmaking20ServerState::GetEntityTokenFailed;
          server->timeCounter = 0.0f;
          return;
        }
        server->state = Matchmaking20ServerState::ReadyForFindingMorePlayers;
        server->timeCounter = 0.0f;
      },
      [self, generation](const services::PlayFabError& error) {
        Matchmaking20Server* server = self.get();
        if (server == nullptr || server->_generation != generation) return;
        server->_calling = false;
        engine::Debug::LogWarning("Matchmaking20Server: no entity token: {}", error.GenerateErrorReport());
        server->state = Matchmaking20ServerState::GetEntityTokenFailed;
        server->timeCounter = 0.0f;
      });
}

void Matchmaking20Server::createBackfillTicket() {
  state = Matchmaking20ServerState::CreatingBackfillTicket;
  _calling = true;
  // Set before the attributes are turned into JSON, since every member below carries that same
  // data. With three players, each of the three entries states a player count of 3.
  attributes.PlayerCount = static_cast<int>(_players.size());
  json members = json::array();
  const json data = attributes.ToJson();
  for (const std::string& player : _players)
    members.push_back(
        {{"Entity", {{"Id", player}, {"Type", "master_player_account"}}}, {"Attributes", {{"DataObject", data}}}});
  // An empty match still names what it is looking for.
  if (members.empty())
    members.push_back(
        {{"Entity", {{"Id", ServerCreatorEntity}, {"Type", "game_server"}}}, {"Attributes", {{"DataObject", data}}}});
  const int generation = _generation;
  const engine::Ref<Matchmaking20Server> self(this);
  services::PlayFabServerAPI::CallAsEntity(
      "/Match/CreateServerBackfillTicket",
      json{{"QueueName", queueName},
           {"GiveUpAfterSeconds", static_cast<int>(config.ServerTicketTimeout)},
           {"Members", members},
           {"ServerDetails", {{"Region", attributes.Region}}}},
      _entityToken,
      [self, generation](const json& answer) {
        Matchmaking20Server* server = self.get();
        if (server == nullptr || server->_generation != generation) return;
        server->_calling = false;
        server->ticketID = answer.value("TicketId", std::string());
        // A reply without a ticket id leaves nothing to poll, so it takes the same pause as a
        // failed request.
        if (server->ticketID.empty()) return server->readyAgainAfter(server->config.ServerTicketTimeoutDelay);
        server->state = Matchmaking20ServerState::BackfillTicketCreated;
        // Start of the ticket's life as pollTicket measures it, in real time.
        server->ticketCreationTimestamp = engine::Time::realtimeSinceStartup();
        server->timeCounter = 0.0f;
        engine::Debug::Log("Matchmaking20Server: backfill ticket in {}", server->queueName);
        server->pollRoutine = server->StartRoutine(server->pollTicket());
      },
      [self, generation](const services::PlayFabError& error) {
        Matchmaking20Server* server = self.get();
        if (server == nullptr || server->_generation != generation) return;
        server->_calling = false;
        engine::Debug::LogWarning("Matchmaking20Server: no backfill ticket: {}", error.GenerateErrorReport());
        server->readyAgainAfter(server->config.ServerTicketTimeoutDelay);
      });
}

engine::Routine Matchmaking20Server::pollTicket() {
  const int generation = _generation;
  // Held by shared pointer because the request's callbacks can outlive this routine: if it is
  // stopped while waiting, a late answer still has somewhere to write.
  struct Answer {
    bool done = false;
    std::string status;
  };
  while (state == Matchmaking20ServerState::BackfillTicketCreated && generation == _generation) {
    co_await engine::Wait::RealSeconds(config.ServerTicketDelayTime);
    // The generation is checked after each wait, as a new search or a freeze may have replaced the
    // ticket in the meantime.
    if (generation != _generation) co_return;
    auto answer = std::make_shared<Answer>();
    services::PlayFabServerAPI::CallAsEntity(
        "/Match/GetServerBackfillTicket", json{{"TicketId", ticketID}, {"QueueName", queueName}}, _entityToken,
        [answer](const json& data) {
          answer->status = data.value("Status", std::string());
          answer->done = true;
        },
        [answer](const services::PlayFabError& error) {
          engine::Debug::LogWarning("Matchmaking20Server: {}", error.GenerateErrorReport());
          // A failed poll gets a status that is not the waiting one, so a single failure ends this
          // ticket and leads to a new one after the pause.
          answer->status = "Error";
          answer->done = true;
        });
    // A plain pointer is enough here, since the routine's own shared pointer keeps the answer
    // alive for as long as the wait lasts.
    const Answer* pending = answer.get();
    co_await engine::Wait::Until([pending] { return pending->done; });
    if (generation != _generation) co_return;
    if (answer->status == Matchmaking20Config::TICKET_MATCHED) {
      engine::Debug::Log("Matchmaking20Server: a player was matched to this match");
      // A matched ticket is finished; forgetting its id keeps a later cancelTicket from sending a
      // cancel for it.
      ticketID.clear();
      readyAgainAfter(0.0f);
      co_return;
    }
    // The local limit is the ticket's own timeout plus a margin, so the backend normally ends the
    // ticket first. With a timeout of 60 and a delay of 10, it lapses here at 70 seconds.
    const bool lapsed = engine::Time::realtimeSinceStartup() - ticketCreationTimestamp >=
                        config.ServerTicketTimeout + config.ServerTicketTimeoutDelay;
    if (answer->status != Matchmaking20Config::TICKET_WAIT || lapsed) {
      engine::Debug::Log("Matchmaking20Server: backfill ticket ended: {}", answer->status);
      if (lapsed) cancelTicket();
      ticketID.clear();
      readyAgainAfter(config.ServerTicketTimeoutDelay);
      co_return;
    }
  }
}

void Matchmaking20Server::readyAgainAfter(float delay) {
  state = Matchmaking20ServerState::ReadyForFindingMorePlayers;
  // The ready state waits `ServerTicketDelayTime`; a longer pause starts below zero.
  timeCounter = -delay;
}

void Matchmaking20Server::cancelTicket() {
  if (pollRoutine) {
    StopRoutine(pollRoutine);
    pollRoutine = {};
  }
  // Without an id there is no ticket to cancel, and without a token the call could not be made.
  if (ticketID.empty() || _entityToken.empty()) return;
  // No callbacks are given: the outcome is not waited for, and the id is forgotten at once so that
  // a second cancel sends nothing.
  services::PlayFabServerAPI::CallAsEntity("/Match/CancelServerBackfillTicket",
                                           json{{"TicketId", ticketID}, {"QueueName", queueName}}, _entityToken,
                                           nullptr, nullptr);
  ticketID.clear();
}

}  // namespace PlayFabMatchmaking20
