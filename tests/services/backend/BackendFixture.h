/*
 * Runs a backend server inside the test process and talks to it over HTTP. Post sends a request
 * and turns the reply into an Answer, and the call helpers built on it differ only in the header
 * that carries the caller's key. Signing in takes two requests: a code is fetched for an account,
 * then traded for the ticket, token and ids kept in a Player. A test can call StartServer again
 * with other settings, which replaces the running server.
 */
#pragma once
// A stand-in backend on a loopback port for one test, with a clock the test
// moves, and a small client that signs players in and makes calls.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "TestPaths.h"
#include "services/backend/BackendServer.h"

namespace backend_testing {

using nlohmann::json;

// A status of 0 with a null body means that no reply came at all.
struct Answer {
  int status = 0;
  json body;
  // Only for replies known to carry "data": reading through a const json does not create a missing
  // key.
  const json& data() const { return body["data"]; }
  // Gives an empty text when the key is absent, but the body itself must be a JSON object, or
  // value() throws.
  std::string error() const { return body.value("error", std::string()); }
};

struct Player {
  std::string PlayFabId;
  std::string Ticket;
  std::string EntityToken;
  std::string EntityId;
};

class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartServer(":memory:"); }
  void TearDown() override { server.reset(); }

  void StartServer(const std::string& store, const std::string& matchServer = {},
                   const std::string& matchServerSeed = {}) {
    services::backend::BackendOptions options;
    options.StorePath = store;
    options.ContentFolder = std::string(vornak::testing::ContentDirDefault()) + "/backend";
    options.LocalGamesService = true;
    options.SecretKey = "title-secret";
    options.LogToken = "log-token";
    options.MatchServerProgram = matchServer;
    options.MatchServerSeed = matchServerSeed;
    options.Clock = [this] { return now.load(); };
    // The assignment destroys an earlier server before Start runs on the new one.
    server = std::make_unique<services::backend::BackendServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
  }

  Answer Post(const std::string& path, const std::string& body, const httplib::Headers& headers = {},
              const char* type = "application/json") {
    httplib::Client client("127.0.0.1", server->port());
    // A server that hangs fails the call after five seconds instead of blocking the test run.
    client.set_read_timeout(5, 0);
    const httplib::Result result = client.Post(path.c_str(), headers, body, type);
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    // With exceptions off, a reply that is not JSON becomes a discarded value, and the status can
    // still be checked.
    answer.body = json::parse(result->body, nullptr, false);
    return answer;
  }
  Answer Call(const std::string& path, const json& body, const Player& player) {
    return Post(path, body.dump(), {{"X-Authorization", player.Ticket}});
  }
  Answer EntityCall(const std::string& path, const json& body, const Player& player) {
    return Post(path, body.dump(), {{"X-EntityToken", player.EntityToken}});
  }
  Answer ServerCall(const std::string& path, const json& body, const std::string& secret = "title-secret") {
    return Post(path, body.dump(), {{"X-SecretKey", secret}});
  }

  std::string Code(const std::string& account) {
    const Answer answer = Post("/GamesService/GetServerAuthCode", json{{"Account", account}}.dump());
    return answer.status == 200 ? answer.data()["ServerAuthCode"].get<std::string>() : std::string();
  }
  Answer LoginWithCode(const std::string& code) {
    return Post("/Client/LoginWithGooglePlayGamesServices",
                json{{"TitleId", ""}, {"ServerAuthCode", code}, {"CreateAccount", true}}.dump());
  }
  Player Login(const std::string& account) {
    const Answer answer = LoginWithCode(Code(account));
    EXPECT_EQ(answer.status, 200) << answer.body.dump();
    // EXPECT_EQ does not leave the function, so a failed login returns an empty Player before the
    // missing fields are read.
    if (answer.status != 200) return {};
    const json& data = answer.data();
    return Player{data["PlayFabId"], data["SessionTicket"], data["EntityToken"]["EntityToken"],
                  data["EntityToken"]["Entity"]["Id"]};
  }

  // In seconds, and atomic because the server reads it from its own threads while the test moves
  // it. Declared before the server, it also outlives it.
  std::atomic<std::int64_t> now{1'800'000'000};
  std::unique_ptr<services::backend::BackendServer> server;
};

}  // namespace backend_testing
