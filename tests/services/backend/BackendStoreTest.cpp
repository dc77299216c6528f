/*
 * Tests the SQLite-backed store for what must hold across restarts, sudden death and simultaneous
 * writers. Some tests go through a whole backend and its HTTP routes, others open BackendStore
 * directly. The pattern is to write, close or kill, open the same file again and compare. Whoever
 * has the file open is destroyed or reaped before it is reopened, which is why the resets and
 * inner blocks sit where they do.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BackendFixture.h"
#include "services/backend/BackendStore.h"

namespace backend_testing {
namespace {

// VORNAK_DATA_DIR must be set, since a null pointer cannot become a path. The folder is created if
// absent but never emptied, so each test uses a name of its own.
std::string freshStorePath(const char* name) {
  const std::filesystem::path folder = std::filesystem::path(std::getenv("VORNAK_DATA_DIR")) / name;
  std::filesystem::create_directories(folder);
  return (folder / "backend.sqlite").string();
}

using StoreTest = BackendFixture;

TEST_F(StoreTest, PlayersAndTheirDataOutliveARestart) {
  const std::string path = freshStorePath("restart");
  server.reset();
  StartServer(path);
  const Player ada = Login("Ada");
  ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"BlockList", R"({"blockList":[{"PlayfabId":"X"}]})"}}}}, ada)
                .status,
            200);
  // Closes the store first, so the second server has only the file to go by.
  server.reset();
  StartServer(path);
  const Player again = Login("Ada");
  EXPECT_EQ(again.PlayFabId, ada.PlayFabId);
  EXPECT_EQ(Call("/Client/GetUserData", json::object(), again).data()["Data"]["BlockList"]["Value"],
            R"({"blockList":[{"PlayfabId":"X"}]})");
  // The old ticket is still good for its day.
  EXPECT_EQ(Call("/Client/GetTitleData", json::object(), ada).status, 200);
}

// Ids, tickets and secrets: twice as many digits as bytes asked for, in the
// case asked for, past the reader's 64-byte steps too, and never the same twice.
TEST(BackendStoreTest, RandomValuesHaveTheirLengthAndCaseAndNeverRepeat) {
  EXPECT_EQ(services::backend::RandomHex(0), "");
  EXPECT_EQ(services::backend::RandomHex(-4), "");
  for (const int bytes : {1, 8, 16, 32, 64, 65, 100}) {
    for (const bool upper : {false, true}) {
      const std::string value = services::backend::RandomHex(bytes, upper);
      ASSERT_EQ(value.size(), static_cast<std::size_t>(bytes) * 2) << bytes;
      EXPECT_EQ(value.find_first_not_of(upper ? "0123456789ABCDEF" : "0123456789abcdef"), std::string::npos) << value;
    }
  }
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(seen.insert(services::backend::RandomHex(16)).second);
}

TEST(BackendStoreTest, AStoreFromANewerBackendIsRefused) {
  const std::string path = freshStorePath("newer");
  {
    services::backend::BackendStore store;
    std::string error;
    ASSERT_TRUE(store.Open(path, error)) << error;
  }
  // The block above has closed the store, so a plain SQLite connection can set user_version, an
  // integer kept in the file itself, to a number the store refuses as too new.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  services::backend::BackendStore store;
  std::string error;
  EXPECT_FALSE(store.Open(path, error));
  EXPECT_NE(error.find("newer backend"), std::string::npos) << error;
}

// A backend in a child process, killed without warning while four clients
// write: every write it answered with 200 is in the file afterwards.
TEST(BackendStoreTest, AnsweredWritesSurviveKillNine) {
  const std::string path = freshStorePath("kill");
  std::vector<Player> players(4);
  std::vector<std::vector<std::string>> acknowledged(4);
  std::mt19937 random(7);
  int written = 0;
  for (int round = 0; round < 20; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The writers of the round before are joined by now, so the child is not forked while they
    // run.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      services::backend::BackendOptions options;
      options.StorePath = path;
      options.LocalGamesService = true;
      services::backend::BackendServer backend(options);
      std::string error;
      // _exit leaves at once, without the exit handlers the child inherited from the test program.
      // The codes 3 and 4 tell a failed start from a failed pipe write.
      if (!backend.Start(error)) ::_exit(3);
      const int port = backend.port();
      if (::write(pipeEnds[1], &port, sizeof port) != sizeof port) ::_exit(4);
      while (true) ::pause();
    }
    ::close(pipeEnds[1]);
    // The port arrives only after Start has succeeded, so reading it also waits for the server to
    // be up. The parent's copy of the write end is closed first: if the child dies early, read
    // returns 0 and the assertion fails instead of blocking.
    int port = 0;
    ASSERT_EQ(::read(pipeEnds[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    ::close(pipeEnds[0]);
    // Accounts are made once. Later rounds reuse the tickets, which works only because the
    // sessions are kept in the same file.
    if (round == 0) {
      for (int i = 0; i < 4; ++i) {
        httplib::Client client("127.0.0.1", port);
        const auto code = client.Post("/GamesService/GetServerAuthCode",
                                      json{{"Account", "W" + std::to_string(i)}}.dump(), "application/json");
        ASSERT_TRUE(code);
        const std::string serverCode = json::parse(code->body)["data"]["ServerAuthCode"];
        const auto login =
            client.Post("/Client/LoginWithGooglePlayGamesServices",
                        json{{"ServerAuthCode", serverCode}, {"CreateAccount", true}}.dump(), "application/json");
        ASSERT_TRUE(login);
        const json data = json::parse(login->body)["data"];
        players[i] = Player{data["PlayFabId"], data["SessionTicket"], "", ""};
      }
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int i = 0; i < 4; ++i) {
      // i is copied because the loop variable moves on. Each thread touches only its own element
      // of acknowledged, so no lock is needed, and the join below comes before the lists are read.
      writers.emplace_back([&, i] {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(1, 0);
        client.set_read_timeout(1, 0);
        for (int n = 0; !stop && n < 200; ++n) {
          // The round is part of the key, as in R3_17, so a key found later cannot stem from an
          // earlier round.
          const std::string key = "R" + std::to_string(round) + "_" + std::to_string(n);
          const auto answer = client.Post("/Client/UpdateUserData", {{"X-Authorization", players[i].Ticket}},
                                          json{{"Data", {{key, "v"}}}}.dump(), "application/json");
          // Without an answer the write may or may not have been kept, so nothing is claimed for
          // it.
          if (!answer) break;
          if (answer->status == 200) acknowledged[i].push_back(key);
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 80));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Set only after the kill, so the flag does not stop the writers before the process dies.
    stop = true;
    for (std::thread& writer : writers) writer.join();

    services::backend::BackendStore store;
    std::string error;
    ASSERT_TRUE(store.Open(path, error)) << error;
    ASSERT_EQ(store.IntegrityCheck(), "ok") << "round " << round;
    for (int i = 0; i < 4; ++i) {
      const auto data = store.UserData(players[i].PlayFabId, false);
      // One direction only: an extra key is allowed, as a write may be saved and the process
      // killed before it could answer.
      for (const std::string& key : acknowledged[i]) ASSERT_TRUE(data.count(key)) << key << " of writer " << i;
      written += static_cast<int>(acknowledged[i].size());
      acknowledged[i].clear();
    }
  }
  // Without this the test would pass even if no write had ever been answered.
  EXPECT_GT(written, 0);
}

// Writers at the same moment share commits: each answer tells its own
// write's fate, a failed write (a name for a player who does not exist) takes
// back nothing of the others', a write answered true is read back at once
// (reads have connections of their own), and every one is in the file once
// the store is opened again.
TEST(BackendStoreTest, WritersAtOnceEachGetTheirOwnAnswer) {
  const std::string path = freshStorePath("together");
  constexpr int kWriters = 8;
  constexpr int kWrites = 40;
  std::vector<std::string> players;
  {
    services::backend::BackendStore store;
    std::string error;
    ASSERT_TRUE(store.Open(path, error)) << error;
    for (int i = 0; i < kWriters; ++i) {
      bool created = false;
      players.push_back(store.PlayerForAccount("writer" + std::to_string(i), true, created));
    }
    // Threads count their failures, one slot each, and the main thread checks the counts after
    // joining.
    std::vector<int> wrong(kWriters, 0);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        for (int i = 0; i < kWrites; ++i) {
          if (!store.UpdateUserData(players[w], false, {{"Key" + std::to_string(i), std::to_string(w)}}, {}, "Private",
                                    1))
            ++wrong[w];
          // Here success is the error, as no such player exists.
          if (store.SetDisplayName("nobody" + std::to_string(w), "Ghost")) ++wrong[w];
          if (!store.SetDisplayName(players[w], "Name" + std::to_string(i))) ++wrong[w];
          if (store.UserData(players[w], false).count("Key" + std::to_string(i)) == 0) ++wrong[w];
          if (store.DisplayName(players[w]) != "Name" + std::to_string(i)) ++wrong[w];
        }
      });
    }
    for (std::thread& writer : writers) writer.join();
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(wrong[w], 0) << "writer " << w;
  }
  services::backend::BackendStore store;
  std::string error;
  ASSERT_TRUE(store.Open(path, error)) << error;
  EXPECT_EQ(store.IntegrityCheck(), "ok");
  for (int w = 0; w < kWriters; ++w) {
    const auto data = store.UserData(players[w], false);
    EXPECT_EQ(data.size(), static_cast<std::size_t>(kWrites)) << "writer " << w;
    for (const auto& [key, value] : data) EXPECT_EQ(value.Value, std::to_string(w)) << key;
    // 40 data writes give version 40; the 40 name changes do not raise it. The last name is
    // Name39.
    EXPECT_EQ(store.DataVersion(players[w]), kWrites);
    EXPECT_EQ(store.DisplayName(players[w]), "Name" + std::to_string(kWrites - 1));
  }
}

}  // namespace
}  // namespace backend_testing
