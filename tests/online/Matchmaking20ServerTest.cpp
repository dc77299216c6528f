// A match server with room looks for players through the backend's queues:
// its own entity token first, then a backfill ticket that a queued player is
// matched to; a full match makes no ticket, a frozen search cancels its
// ticket, and a key the backend does not know gets no token.
#include "online/Matchmaking20Server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <httplib.h>

#include "BackendLoginFixture.h"
#include "engine/LogCapture.h"
#include "services/backend/Matchmaker.h"
#include "services/playfab/PlayFabServerAPI.h"

namespace {

using nlohmann::json;
using PlayFabMatchmaking20::Matchmaking20Server;
using State = PlayFabMatchmaking20::Matchmaking20ServerState;

// Runs the server's side of the queues against a real backend on a local port. The match server
// program is a script that only stays alive, so the fixture itself does what a match server would:
// it reports ready and uses the match's key.
class Matchmaking20ServerTest : public backend_testing::BackendLoginFixture {
 protected:
  void SetUp() override {
    // The environment variable has to be set before the test runs: getenv returns null otherwise,
    // and a path cannot be built from that.
    const std::filesystem::path folder = std::filesystem::path(std::getenv("VORNAK_DATA_DIR")) / "queue-server";
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "server.sh";
    // exec replaces the shell with sleep, so ending the process the backend started leaves no
    // child behind. The temporary stream closes at the end of this statement, so the script is
    // complete before anyone runs it.
    std::ofstream(script) << "#!/bin/sh\nexec sleep 60\n";
    // A newly written file is not executable, and the backend has to be able to start it.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    matchServerProgram = script.string();
    // Runs last, so the script exists and its path is set before the base brings the backend up.
    BackendLoginFixture::SetUp();
  }
  void TearDown() override {
    // The key is static and would otherwise stay set for the next test.
    services::PlayFabServerAPI::SetSecretKey("");
    BackendLoginFixture::TearDown();
  }
  // A random duel's server, ready, holding one player; its key.
  std::string ReadyDuelServer() {
    std::string error;
    const json pings = json::array({{{"Region", "EUWest"}, {"PingTime", 40}, {"IsOverride", false}}});
    // Player P0 asks for a random duel directly at the matchmaker, without a login or an HTTP
    // request.
    const json found = server->matchmaker().RunFunction(
        "customMatchmakerFindMatchForGameVersion",
        json{{"GameRequest", {{"GameType", "RandomDuel"}, {"RegionPings", pings}, {"GreenRegions", pings}}},
             {"GameVersion", "0.1.0"}},
        "P0", "E0", error);
    const std::string id = found["MatchConnectData"]["ServerID"];
    // The key is read from the matchmaker's own record of the match, since the sleeping script has
    // no way to pass it on.
    const std::string secret = server->matchmaker().FindMatchById(id)->Secret;
    httplib::Client client("127.0.0.1", server->port());
    EXPECT_TRUE(client.Post("/MatchServer/Ready", {{"X-SecretKey", secret}}, "{}", "application/json"));
    return secret;
  }
  Matchmaking20Server* Queues() {
    auto* queues = engine::GameObject::Create("Queues")->AddComponent<Matchmaking20Server>();
    // Short delays, so that asking for a token, making a ticket and polling it all fit into the
    // frames that StepUntil allows.
    queues->config.ServerGetEntityTokenTime = 0.1f;
    queues->config.ServerTicketDelayTime = 0.2f;
    queues->config.ServerTicketTimeoutDelay = 0.5f;
    return queues;
  }
  // Frames with the backend's time to answer, until `done` (10 s of frames at most).
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
      if (done()) return true;
      step();
      // Waits in real time for the backend's answers, at most 1000 * 2 ms = 2 s a frame, while
      // game time stands still. Without this the 600 frames could run out before the first answer
      // arrived.
      for (int wait = 0; wait < 1000 && !services::PendingCalls::Empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        services::PendingCalls::Pump();
      }
    }
    // Looks once more, since the last frame may have brought the state about.
    return done();
  }
  // Bob waits in the duel queue.
  void QueueBob() {
    // Bob has an HTTP client and an entity token of his own, so his ticket does not touch the
    // login of the fixture's player.
    httplib::Client bobClient("127.0.0.1", server->port());
    const json bob = OtherClientsEntity("Bob");
    ASSERT_TRUE(bob.is_object());
    const auto ticket = bobClient.Post(
        "/Match/CreateMatchmakingTicket", {{"X-EntityToken", bob["EntityToken"]}},
        json{{"Creator",
              {{"Entity", bob["Entity"]},
               {"Attributes", {{"DataObject", PlayFabMatchmaking20::Matchmaking20Attributes{}.ToJson()}}}}},
             {"GiveUpAfterSeconds", 60},
             {"QueueName", "DuelInvite"}}
            .dump(),
        "application/json");
    // An HTTP result without an answer is empty and must not be dereferenced, so this check comes
    // before the status.
    ASSERT_TRUE(ticket);
    ASSERT_EQ(ticket->status, 200) << ticket->body;
  }
};

TEST_F(Matchmaking20ServerTest, AMatchWithRoomTakesAQueuedPlayerAndAFullOneLooksNoFurther) {
  // The backend gives the entity token against this match's key, so the duel has to be ready
  // first.
  services::PlayFabServerAPI::SetSecretKey(ReadyDuelServer());
  Matchmaking20Server* queues = Queues();
  // One player is present and the match holds two, which leaves one place to fill.
  queues->SetPlayers({"P0"});
  queues->StartFindingPlayers(GameRequestType::RandomDuel, false, "", {}, "CrossNetwork", "EUWest", 2);
  EXPECT_EQ(queues->queueName, "DuelInvite");
  EXPECT_EQ(queues->state, State::GettingEntityToken);
  ASSERT_TRUE(StepUntil([&] { return queues->state == State::BackfillTicketCreated; }));
  EXPECT_FALSE(queues->ServerCreatorEntity.empty());
  EXPECT_FALSE(queues->ticketID.empty());

  engine::LogCapture log;
  QueueBob();
  // Waits for the state to change and not for a certain one, so a wrong next state fails at the
  // check below and not after 600 frames.
  ASSERT_TRUE(StepUntil([&] { return queues->state != State::BackfillTicketCreated; }));
  EXPECT_TRUE(log.Contains("Matchmaking20Server: a player was matched to this match"));
  EXPECT_EQ(queues->state, State::ReadyForFindingMorePlayers);

  // The test reports Bob's arrival itself, since no client really connects.
  queues->SetPlayers({"P0", "Bob"});
  // Five times the ticket delay of 0.2 s, so a ticket would have been made by now if the match
  // still wanted one.
  stepSeconds(1.0);
  EXPECT_EQ(queues->state, State::ReadyForFindingMorePlayers) << "a full match makes no ticket";
  EXPECT_TRUE(queues->ticketID.empty());

  queues->SetPlayers({"P0"});  // Bob left
  ASSERT_TRUE(StepUntil([&] { return queues->state == State::BackfillTicketCreated; }));
  // Frozen while a ticket is open: its id has to go at once, and the second that follows shows
  // that no new search starts.
  queues->FreezeFinding();
  EXPECT_EQ(queues->state, State::FindingFrozen);
  EXPECT_TRUE(queues->ticketID.empty());
  stepSeconds(1.0);
  EXPECT_EQ(queues->state, State::FindingFrozen);
}

TEST_F(Matchmaking20ServerTest, AnUnknownKeyGetsNoTokenAndTriesAgainLater) {
  services::PlayFabServerAPI::SetSecretKey("not-a-server");
  Matchmaking20Server* queues = Queues();
  queues->StartFindingPlayers(GameRequestType::RandomBattleRoyale, false, "", {}, "", "EUWest", 15);
  EXPECT_EQ(queues->queueName, "BattleRoyale");
  EXPECT_EQ(queues->exclusivity, "CrossNetwork");
  ASSERT_TRUE(StepUntil([&] { return queues->state == State::GetEntityTokenFailed; }));
  EXPECT_TRUE(queues->ticketID.empty());
  // The failure is not final: after the wait the state goes back to asking for a token.
  ASSERT_TRUE(StepUntil([&] { return queues->state == State::GettingEntityToken; })) << "it asks again";
}

}  // namespace
