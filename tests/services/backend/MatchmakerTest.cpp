/*
 * Tests how players are put into matches and how the server processes behind those matches are
 * started, recognised and ended. A shell script takes the place of a match server: the matchmaker
 * starts it as a real child process, and it leaves its arguments and secret in files named after
 * its process id. Tests that need the server's side go from Find to FindMatchById to Pid to
 * SecretOf, then call the server routes with that secret. Time limits are tested by moving now and
 * then calling Watch.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "BackendFixture.h"
#include "services/backend/Matchmaker.h"

namespace backend_testing {
namespace {

// A match server that never reports: it writes its arguments and its secret
// to a file and waits to be killed.
class MatchmakerTest : public BackendFixture {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(std::getenv("VORNAK_DATA_DIR")) / "fake-server";
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "fake-server.sh";
    // $$ is the shell's process id, and exec lets sleep take over that same process, so the files
    // carry the id the matchmaker knows as Pid and a kill hits the sleeper itself. Arguments are
    // written before the secret, so once the secret can be read the arguments are complete. The
    // unnamed stream is closed at the end of the statement, before the script is run.
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" > \"" << (folder / "args").string()
                          << "-$$\"\necho \"$VORNAK_SERVER_SECRET\" > \"" << (folder / "secret").string()
                          << "-$$\"\nexec sleep 60\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Comes last, since the server is given the path of the finished, executable script.
    StartServer(":memory:", script.string());
  }

  // The argument line the server of a match was started with.
  std::string ArgumentsOf(int pid) {
    // Does not wait: call SecretOf for the same process first. A file that is not there yet gives
    // an empty string.
    std::ifstream args(folder / ("args-" + std::to_string(pid)));
    std::string line;
    std::getline(args, line);
    return line;
  }

  // Asks for a match as the player and returns the function's result. A refused match still
  // answers with status 200 and carries its reason in ErrorResponse, so callers look there; null
  // means a match was found.
  json Find(const Player& player, const json& request, const std::string& version = "0.1.0") {
    const Answer answer = EntityCall("/CloudScript/ExecuteFunction",
                                     json{{"Entity", {{"Id", player.EntityId}, {"Type", "title_player_account"}}},
                                          {"FunctionName", "customMatchmakerFindMatchForGameVersion"},
                                          {"FunctionParameter", {{"GameRequest", request}, {"GameVersion", version}}},
                                          {"GeneratePlayStreamEvent", true}},
                                     player);
    EXPECT_EQ(answer.status, 200) << answer.body.dump();
    return answer.data()["FunctionResult"];
  }
  static json Pings() {
    // One region at 40 ms, listed both as pinged and as green. The extra pair of braces makes each
    // value a list with one object. Tests leave these out to send a request without a usable
    // region.
    return json{{"RegionPings", {{{"PingTime", 40}, {"Region", "EUWest"}, {"IsOverride", false}}}},
                {"GreenRegions", {{{"PingTime", 40}, {"Region", "EUWest"}, {"IsOverride", false}}}}};
  }
  std::string SecretOf(int pid) {
    // Polls for about 200 * 10 ms = 2 s, because the child writes the file in its own time. A file
    // that exists but is still empty fails the extraction and is tried again. After that the
    // result is empty, which a caller can tell from the 64 characters of a real secret.
    for (int i = 0; i < 200; ++i) {
      std::ifstream file(folder / ("secret-" + std::to_string(pid)));
      std::string secret;
      if (file >> secret) return secret;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  std::filesystem::path folder;
};

TEST_F(MatchmakerTest, InviteCodesAvoidLookAlikeCharacters) {
  std::set<char> seen;
  // 2000 codes give 8000 characters, so one that can occur is all but sure to appear. 36 letters
  // and digits less the 14 listed below leave 22, which the last check expects in full.
  for (int i = 0; i < 2000; ++i) {
    const std::string code = services::backend::Matchmaker::GenerateInviteCode();
    ASSERT_EQ(code.size(), 4u);
    seen.insert(code.begin(), code.end());
  }
  for (const char c : std::string("ABEILOSUZ01468")) EXPECT_EQ(seen.count(c), 0u) << c;
  EXPECT_EQ(seen.size(), 22u);
}

TEST_F(MatchmakerTest, AnInviteCodeIsJoinedTrimmedAndUpperCasedUntilTheMatchIsFull) {
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  const Player cid = Login("Cid");
  json create = Pings();
  create["GameType"] = "DuelInviteCodeCreate";
  const json created = Find(ada, create);
  ASSERT_TRUE(created["ErrorResponse"].is_null()) << created.dump();
  const std::string code = created["InviteData"]["InviteCode"];
  ASSERT_EQ(code.size(), 4u);
  const std::string serverId = created["MatchConnectData"]["ServerID"];
  const auto match = server->matchmaker().FindMatchById(serverId);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->Region, "EUWest");

  // Together with the spaces added below, this is a code as a player might type it. The cast keeps
  // tolower within the values it is defined for.
  std::string lower = code;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // GameType may be a number as well as a name. No pings are sent: the code already fixes the
  // match and its region.
  const json joined =
      Find(bob, json{{"GameType", 1}, {"InviteCodeToJoin", " " + lower + " "}, {"RegionPings", nullptr}});
  ASSERT_TRUE(joined["ErrorResponse"].is_null()) << joined.dump();
  EXPECT_EQ(joined["MatchConnectData"]["PhotonSessionID"], serverId);
  EXPECT_EQ(joined["MatchConnectData"]["PhotonRegionCode"], "EU");

  // The match that took Ada and Bob has no third place.
  EXPECT_EQ(Find(cid, json{{"GameType", "DuelInviteCodeJoin"}, {"InviteCodeToJoin", code}})["ErrorResponse"],
            "INVITE_MATCH_FULL");
  // Z is among the characters the generator avoids, so this code cannot belong to a match by
  // chance.
  EXPECT_EQ(Find(cid, json{{"GameType", "DuelInviteCodeJoin"}, {"InviteCodeToJoin", "ZZZZ"}})["ErrorResponse"],
            "INVITE_CODE_NOT_FOUND");
  EXPECT_EQ(Find(cid, json{{"GameType", "BattleRoyaleInviteCodeCreate"}, {"Exclusivity", "Nowhere"}})["ErrorResponse"],
            "WRONG_PLATFORM_EXCLUSIVITY");

  // The server is started with the match's argument line and its own secret.
  const std::string secret = SecretOf(match->Pid);
  ASSERT_EQ(secret.size(), 64u);
  const std::string line = ArgumentsOf(match->Pid);
  // The match id appears twice, as game and as server. The expected text ends at the port's name,
  // because the port itself is not fixed.
  EXPECT_NE(line.find("-game_id=" + serverId +
                      " -game_mode=DuelInvite -is_private=True -challenges= "
                      "-exclusivity=CrossNetwork -server_id=" +
                      serverId + " -photon_region_code=EU -server_host_port="),
            std::string::npos)
      << line;
  // The secret reaches the process through its environment; an argument list can often be read by
  // other processes.
  EXPECT_EQ(line.find(secret), std::string::npos);
  EXPECT_EQ(line.find("-seed="), std::string::npos) << "no seed unless the backend was given one";

  // Each ticket is redeemed once, by its own server.
  const std::string ticket = joined["MatchConnectData"]["TicketID"];
  // A failed attempt with an unknown key does not use the ticket up: the next call still redeems
  // it.
  EXPECT_EQ(ServerCall("/Server/RedeemMatchmakerTicket", json{{"Ticket", ticket}}, "not-a-server").status, 401);
  const Answer redeemed = ServerCall("/Server/RedeemMatchmakerTicket", json{{"Ticket", ticket}}, secret);
  EXPECT_EQ(redeemed.data()["TicketIsValid"], true);
  EXPECT_EQ(redeemed.data()["UserInfo"]["PlayFabId"], bob.PlayFabId);
  EXPECT_EQ(ServerCall("/Server/RedeemMatchmakerTicket", json{{"Ticket", ticket}}, secret).data()["TicketIsValid"],
            false);
}

TEST_F(MatchmakerTest, ABackendGivenAMatchServerSeedStartsEveryServerWithIt) {
  // The server from SetUp was started without a seed, so it is replaced; the script written there
  // is used again.
  server.reset();
  StartServer(":memory:", (folder / "fake-server.sh").string(), "7");
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  json create = Pings();
  create["GameType"] = "CoopInviteCodeCreate";
  json random = Pings();
  random["GameType"] = "RandomDuel";
  // One invited and one random match, as the seed has to reach both.
  for (const auto& [player, request] : {std::pair{ada, create}, std::pair{bob, random}}) {
    const json found = Find(player, request);
    ASSERT_TRUE(found["ErrorResponse"].is_null()) << found.dump();
    const auto match = server->matchmaker().FindMatchById(found["MatchConnectData"]["ServerID"]);
    ASSERT_TRUE(match);
    ASSERT_EQ(SecretOf(match->Pid).size(), 64u);  // the server has written its arguments
    const std::string line = ArgumentsOf(match->Pid);
    // The leading space and the end of the line are part of the check, so neither -seed=70 nor a
    // longer argument name would pass.
    EXPECT_TRUE(line.ends_with(" -seed=7")) << line;
  }
}

// A co-op challenge's server is told the challenge it plays, by the argument the game's co-op manager reads.
TEST_F(MatchmakerTest, ACoopChallengeServerIsStartedWithItsChallenge) {
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  const struct {
    Player player;
    const char* gameType;
    const char* argument;
  } cases[] = {{ada, "CoopChallengeInviteCreate", " -coop_challenge_id=GauntletCoop"},
               {bob, "RandomCoopChallenge", " -coop_challenge_id=GauntletCoop"},
               {bob, "CoopInviteCodeCreate", nullptr}};
  // All three requests name the challenge. The last has a game type that is not a challenge, so
  // the name must be ignored and the argument left out, which nullptr marks.
  for (const auto& c : cases) {
    json request = Pings();
    request["GameType"] = c.gameType;
    request["ChallengeIDsToInclude"] = json::array({"GauntletCoop"});
    const json found = Find(c.player, request);
    ASSERT_TRUE(found["ErrorResponse"].is_null()) << found.dump();
    const auto match = server->matchmaker().FindMatchById(found["MatchConnectData"]["ServerID"]);
    ASSERT_TRUE(match);
    ASSERT_EQ(SecretOf(match->Pid).size(), 64u);
    const std::string line = ArgumentsOf(match->Pid);
    if (c.argument != nullptr)
      EXPECT_NE(line.find(c.argument), std::string::npos) << c.gameType << ": " << line;
    else
      EXPECT_EQ(line.find("-coop_challenge_id="), std::string::npos) << c.gameType << ": " << line;
  }
}

TEST_F(MatchmakerTest, RandomRequestsFillTheFullestOpenMatchAndQuickMatchFindsIt) {
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  // A quick match only joins what is open and starts nothing, so it fails while no match exists.
  // RandomBattleRoyale starts a server when it finds none.
  EXPECT_EQ(Find(ada, json{{"GameType", "RandomAnyQuickMatch"}})["ErrorResponse"], "NO_QUICK_JOIN_FOUND");
  json random = Pings();
  random["GameType"] = "RandomBattleRoyale";
  const json first = Find(ada, random);
  ASSERT_TRUE(first["ErrorResponse"].is_null()) << first.dump();
  EXPECT_EQ(first["MatchConnectData"]["ServerID"], Find(bob, random)["MatchConnectData"]["ServerID"]);
  EXPECT_EQ(first["MatchConnectData"]["ServerID"],
            Find(bob, json{{"GameType", "RandomAnyQuickMatch"}})["MatchConnectData"]["ServerID"]);
  // Another version or no usable region never lands there.
  EXPECT_NE(Find(bob, random, "9.9.9")["MatchConnectData"]["ServerID"], first["MatchConnectData"]["ServerID"]);
  EXPECT_EQ(Find(bob, json{{"GameType", "RandomDuel"}})["ErrorResponse"], "NO_SUITABLE_REGION");
}

// A last-bot-standing match under way takes no one: once its server reports it closed, random requests and its
// invite code no longer land there, and only its own server may close it.
TEST_F(MatchmakerTest, AClosedMatchTakesNoMorePlayers) {
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  json random = Pings();
  random["GameType"] = "RandomBattleRoyale";
  const std::string serverId = Find(ada, random)["MatchConnectData"]["ServerID"];
  const std::string secret = SecretOf(server->matchmaker().FindMatchById(serverId)->Pid);
  ASSERT_EQ(ServerCall("/MatchServer/Ready", json::object(), secret).status, 200);
  // The title's key is known but belongs to no match, so it closes nothing: Bob still gets in on
  // the next request.
  EXPECT_EQ(ServerCall("/MatchServer/Closed", json::object()).status, 403);
  EXPECT_EQ(Find(bob, random)["MatchConnectData"]["ServerID"], serverId) << "open, it takes Bob";
  ASSERT_EQ(ServerCall("/MatchServer/Closed", json::object(), secret).status, 200);
  EXPECT_NE(Find(bob, random)["MatchConnectData"]["ServerID"], serverId);
  // One closed and still running, one started for Bob's second request.
  EXPECT_EQ(server->matchmaker().RunningServers(), 2) << "the closed match plays on";
}

TEST_F(MatchmakerTest, AServerThatNeverGetsReadyIsKilledAndTicketsLapse) {
  const Player ada = Login("Ada");
  json random = Pings();
  random["GameType"] = "RandomDuel";
  const json found = Find(ada, random);
  const std::string serverId = found["MatchConnectData"]["ServerID"];
  const auto match = server->matchmaker().FindMatchById(serverId);
  ASSERT_TRUE(match);
  const std::string secret = SecretOf(match->Pid);
  // 29 seconds without a report are still tolerated; 29 + 2 = 31 are not.
  now += 29;
  server->matchmaker().Watch();
  EXPECT_EQ(server->matchmaker().RunningServers(), 1);
  now += 2;
  server->matchmaker().Watch();
  EXPECT_EQ(server->matchmaker().RunningServers(), 0);
  EXPECT_FALSE(server->matchmaker().FindMatchById(serverId));
  // Signal 0 sends nothing and only asks whether the process exists. A killed child that had not
  // been waited for would still be found, so -1 shows both.
  EXPECT_EQ(::kill(match->Pid, 0), -1);  // gone and reaped
  // The secret ends with its server, so even the right one now gets the 401 of an unknown key.
  EXPECT_EQ(
      ServerCall("/Server/RedeemMatchmakerTicket", json{{"Ticket", found["MatchConnectData"]["TicketID"]}}, secret)
          .status,
      401);
}

TEST_F(MatchmakerTest, AReadyServerReportsAndIsListedUntilItFallsSilent) {
  const Player ada = Login("Ada");
  json random = Pings();
  random["GameType"] = "RandomEndlessCoop";
  const std::string serverId = Find(ada, random)["MatchConnectData"]["ServerID"];
  const std::string secret = SecretOf(server->matchmaker().FindMatchById(serverId)->Pid);
  // The match exists but its server has not reported yet, so it is not listed.
  EXPECT_EQ(Call("/Vornak/GetRegionSessions", json{{"Region", "EUWest"}}, ada).data()["Sessions"].size(), 0u);
  ASSERT_EQ(ServerCall("/MatchServer/Ready", json::object(), secret).status, 200);
  EXPECT_EQ(ServerCall("/MatchServer/Ready", json::object()).status, 403);  // the title's key is no server
  const json sessions = Call("/Vornak/GetRegionSessions", json{{"Region", "EUWest"}}, ada).data()["Sessions"];
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0]["SessionID"], serverId);
  // Each report restarts the wait. Health comes 14 seconds after Ready; at 28 seconds only 14 have
  // passed since it, and at 30 it is 16, which is too long.
  now += 14;
  server->matchmaker().Watch();
  ASSERT_EQ(ServerCall("/MatchServer/Health", json::object(), secret).status, 200);
  now += 14;
  server->matchmaker().Watch();
  EXPECT_EQ(server->matchmaker().RunningServers(), 1);
  now += 2;
  server->matchmaker().Watch();
  EXPECT_EQ(server->matchmaker().RunningServers(), 0);
}

TEST_F(MatchmakerTest, RegionPingAddressesAnswerConnections) {
  const Player ada = Login("Ada");
  const Answer answer = EntityCall("/CloudScript/ExecuteFunction", json{{"FunctionName", "getRegionPingIps"}}, ada);
  const json list = answer.data()["FunctionResult"]["RegionPingIpsList"];
  ASSERT_EQ(list.size(), 8u);
  const std::string address = list[0]["Ips"][0];
  // The prefix is 10 characters long, so substr(10) is the port.
  ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u);
  httplib::Client client("127.0.0.1", std::stoi(address.substr(10)));
  client.set_connection_timeout(2, 0);
  client.set_read_timeout(1, 0);
  // The request may fail once connected; only a failure to connect counts here.
  const httplib::Result result = client.Get("/");
  EXPECT_NE(result.error(), httplib::Error::Connection);  // it connects, then is closed
}

TEST_F(MatchmakerTest, QueueTicketsMatchByInviteCodeAndGiveUp) {
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  // The entity in Creator must be the caller's own, so player serves both as the body's id and as
  // the credential.
  const auto ticket = [this](const Player& player, const std::string& code, int seconds) {
    return EntityCall("/Match/CreateMatchmakingTicket",
                      json{{"Creator",
                            {{"Entity", {{"Id", player.EntityId}, {"Type", "title_player_account"}}},
                             {"Attributes", {{"DataObject", {{"InviteCode", code}, {"Region", "EUWest"}}}}}}},
                           {"GiveUpAfterSeconds", seconds},
                           {"QueueName", "DuelInvite"}},
                      player);
  };
  // Nobody creates a ticket for another player.
  EXPECT_EQ(EntityCall("/Match/CreateMatchmakingTicket",
                       json{{"Creator", {{"Entity", {{"Id", bob.EntityId}}}}},
                            {"GiveUpAfterSeconds", 10},
                            {"QueueName", "DuelInvite"}},
                       ada)
                .status,
            403);
  const std::string adaTicket = ticket(ada, "K7MQ", 10).data()["TicketId"];
  const auto status = [this](const Player& player, const std::string& id) {
    return EntityCall("/Match/GetMatchmakingTicket", json{{"TicketId", id}, {"QueueName", "DuelInvite"}}, player)
        .data();
  };
  EXPECT_EQ(status(ada, adaTicket)["Status"], "WaitingForMatch");
  const std::string bobTicket = ticket(bob, "K7MQ", 10).data()["TicketId"];
  // Bob's ticket with the same code completes the pair, so Ada's unchanged ticket now reads
  // Matched.
  const json matched = status(ada, adaTicket);
  ASSERT_EQ(matched["Status"], "Matched");
  EXPECT_EQ(status(bob, bobTicket)["MatchId"], matched["MatchId"]);
  const json match =
      EntityCall("/Match/GetMatch",
                 json{{"MatchId", matched["MatchId"]}, {"QueueName", "DuelInvite"}, {"ReturnMemberAttributes", true}},
                 bob)
          .data();
  ASSERT_EQ(match["Members"].size(), 2u);
  EXPECT_EQ(match["Members"][0]["Attributes"]["DataObject"]["Region"], "EUWest");

  // No one else uses this code, so the ticket can only run out: 11 seconds pass against a limit of
  // 10.
  const std::string lonely = ticket(ada, "XXXX", 10).data()["TicketId"];
  now += 11;
  EXPECT_EQ(status(ada, lonely)["Status"], "Canceled");
}

// A match server with room keeps a backfill ticket in its match's queue: a
// player's ticket there is matched to it (before two players start a match
// of their own) and the player reads where the match is played. Only a match
// server gets an entity token for its key, only with it are backfill tickets
// made, and each server sees only its own.
TEST_F(MatchmakerTest, ABackfillTicketSeatsAQueuedPlayerInAMatchWithRoom) {
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  const Player cy = Login("Cy");
  json random = Pings();
  random["GameType"] = "RandomDuel";
  const std::string serverId = Find(ada, random)["MatchConnectData"]["ServerID"];
  const std::string secret = SecretOf(server->matchmaker().FindMatchById(serverId)->Pid);
  ASSERT_EQ(ServerCall("/MatchServer/Ready", json::object(), secret).status, 200);

  EXPECT_EQ(ServerCall("/Authentication/GetEntityToken", json::object()).status, 403) << "the title's key";
  const Answer token = ServerCall("/Authentication/GetEntityToken", json::object(), secret);
  ASSERT_EQ(token.status, 200);
  EXPECT_EQ(token.data()["Entity"]["Id"], serverId);
  const std::string entityToken = token.data()["EntityToken"];
  // Sends nothing but an entity token as credential, so the same request can be tried with the
  // server's token and with a player's.
  const auto asServer = [&](const std::string& path, const json& body, const std::string& credential) {
    return Post(path, body.dump(), {{"X-EntityToken", credential}});
  };
  const json attributes{{"InviteCode", "0000000000"}, {"Region", "EUWest"}, {"Exclusivity", "CrossNetwork"}};
  // Ada is listed as the member already in the match; the free place is for whoever the queue
  // brings.
  const json backfill{
      {"QueueName", "DuelInvite"},
      {"GiveUpAfterSeconds", 120},
      {"Members", {{{"Entity", {{"Id", ada.PlayFabId}}}, {"Attributes", {{"DataObject", attributes}}}}}}};
  EXPECT_EQ(asServer("/Match/CreateServerBackfillTicket", backfill, ada.EntityToken).status, 401) << "a player";
  EXPECT_EQ(asServer("/Match/CreateServerBackfillTicket", json{{"QueueName", "DuelInvite"}}, entityToken).status, 400);
  const std::string ticketId = asServer("/Match/CreateServerBackfillTicket", backfill, entityToken).data()["TicketId"];
  const auto backfillStatus = [&](const std::string& credential) {
    return asServer("/Match/GetServerBackfillTicket", json{{"TicketId", ticketId}, {"QueueName", "DuelInvite"}},
                    credential);
  };
  EXPECT_EQ(backfillStatus(entityToken).data()["Status"], "WaitingForMatch");

  // The player asks for USEast while the server is in EUWest, so the region read at the end shows
  // whose was used.
  const auto queue = [this](const Player& player, const std::string& exclusivity) {
    return EntityCall("/Match/CreateMatchmakingTicket",
                      json{{"Creator",
                            {{"Entity", {{"Id", player.EntityId}, {"Type", "title_player_account"}}},
                             {"Attributes",
                              {{"DataObject",
                                {{"InviteCode", "0000000000"}, {"Region", "USEast"}, {"Exclusivity", exclusivity}}}}}}},
                           {"GiveUpAfterSeconds", 60},
                           {"QueueName", "DuelInvite"}},
                      player)
        .data()["TicketId"]
        .get<std::string>();
  };
  // Differs from Bob's ticket below only in player and exclusivity, and it is the exclusivity that
  // keeps Cy out.
  const std::string other = queue(cy, "Mobile");  // another exclusivity waits on
  EXPECT_EQ(backfillStatus(entityToken).data()["Status"], "WaitingForMatch");
  const std::string bobTicket = queue(bob, "CrossNetwork");
  const json matched = backfillStatus(entityToken).data();
  ASSERT_EQ(matched["Status"], "Matched");
  const json bobStatus =
      EntityCall("/Match/GetMatchmakingTicket", json{{"TicketId", bobTicket}, {"QueueName", "DuelInvite"}}, bob).data();
  // Both tickets lead to one match id, by which Bob then finds the host port of the server already
  // running.
  ASSERT_EQ(bobStatus["MatchId"], matched["MatchId"]);
  const json match =
      EntityCall("/Match/GetMatch", json{{"MatchId", bobStatus["MatchId"]}, {"QueueName", "DuelInvite"}}, bob).data();
  EXPECT_EQ(match["ServerDetails"]["Region"], "EUWest") << "the server's region, not the player's";
  EXPECT_EQ(match["ServerDetails"]["Ports"][0]["Num"], server->matchmaker().FindMatchById(serverId)->HostPort);
  EXPECT_EQ(EntityCall("/Match/GetMatchmakingTicket", json{{"TicketId", other}, {"QueueName", "DuelInvite"}}, cy)
                .data()["Status"],
            "WaitingForMatch");

  // Cancelled by its own server only.
  const std::string second = asServer("/Match/CreateServerBackfillTicket", backfill, entityToken).data()["TicketId"];
  // A player's token is no more use for cancelling than it was for creating.
  EXPECT_EQ(asServer("/Match/CancelServerBackfillTicket", json{{"TicketId", second}}, ada.EntityToken).status, 401);
  ASSERT_EQ(asServer("/Match/CancelServerBackfillTicket", json{{"TicketId", second}}, entityToken).status, 200);
  EXPECT_EQ(asServer("/Match/GetServerBackfillTicket", json{{"TicketId", second}}, entityToken).data()["Status"],
            "Canceled");
}

}  // namespace
}  // namespace backend_testing
