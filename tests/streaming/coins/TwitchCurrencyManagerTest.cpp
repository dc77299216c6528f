#include "streaming/coins/TwitchCurrencyManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "flow/GameFlowManager.h"
#include "streaming/StreamingFixture.h"

class TwitchCurrencyManagerTest : public StreamingFixture {
 protected:
  void SetUp() override {
    StreamingFixture::SetUp();
    coins = engine::GameObject::Create("Coins")->AddComponent<TwitchCurrencyManager>();
    LogInAsAnn();
    coins->Initialize();
  }
  // Says each line as `viewer` and returns what was posted after them, waiting for `replies` lines.
  std::vector<std::string> Exchange(const std::string& viewer, const std::vector<std::string>& lines,
                                    std::size_t replies, const std::string& tags = "") {
    server.client.lines.clear();
    for (const std::string& line : lines) Say(viewer, line, tags);
    // Every line before the marker has been handled once the marker's viewer is known.
    const std::string marker = "zz_marker" + std::to_string(++_exchanges);
    Say(marker, "end of exchange");
    Run([&] { return coins->HasWatcherWithName(marker) && Posted().size() >= replies; });
    for (int i = 0; i < 5; ++i) step(1), server.Pump();
    return Posted();
  }
  TwitchCurrencyManager* coins = nullptr;
  int _exchanges = 0;
};

TEST_F(TwitchCurrencyManagerTest, CoinsAnswersEachWaitingViewerOnce) {
  EXPECT_EQ(Exchange("bob", {"!coins", "!coins"}, 2),
            (std::vector<std::string>{"Bob - You have 100 Zarnik Coins!", "Bob - You have 100 Zarnik Coins!"}));
  // A capital letter makes it no coin command, and command help is silent now that coins listen.
  EXPECT_TRUE(Exchange("bob", {"!Coins"}, 0).empty());
  EXPECT_TRUE(coins->HasWatcherWithName("BOB"));
}

TEST_F(TwitchCurrencyManagerTest, AdminCommands) {
  Exchange("cy", {"hello"}, 0);
  struct Case {
    const char* command;
    const char* reply;  // empty: none
    int cyCoins;
  };
  const Case cases[] = {
      {"!givecoins 0", "", 100},
      {"!givecoins -3", "", 100},
      {"!givecoins lots", "", 100},
      {"!givecoins cy 5 extra", "", 100},
      {"!givecoins zed 5", "No such watcher: zed", 100},
      {"!givecoins  5", "No such watcher: ", 100},
      {"!givecoins Cy 5", "Cy now has 105 Coins!!! KappaWealth", 105},
      {"!givecoins 7", "Everyone got 7 Zarnik Coins!!! KappaWealth KappaWealth KappaWealth", 112},
      {"!setcoins cy 40", "cy now has 40 Coins. Kappa", 40},
      {"!setcoins 0", "Everyone now has 0 Zarnik Coins. Kappa", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::vector<std::string> posted = Exchange("ann", {c.command}, *c.reply ? 1 : 0);
    EXPECT_EQ(posted, *c.reply ? std::vector<std::string>{c.reply} : std::vector<std::string>{});
    EXPECT_EQ(coins->GetNumCoins("cy"), c.cyCoins);
  }
}

TEST_F(TwitchCurrencyManagerTest, ModeratorsAdminOnlyWhenAllowed) {
  twitch->SetModsCanAdmin(false);
  EXPECT_EQ(Exchange("Bob", {"!setcoins 5"}, 1, "mod=1"),
            std::vector<std::string>{"bob - You can't use that command. Kappa"});
  EXPECT_EQ(coins->GetNumCoins("bob"), 100);
  twitch->SetModsCanAdmin(true);
  EXPECT_EQ(Exchange("bob", {"!setcoins 5"}, 1, "mod=1"),
            std::vector<std::string>{"Everyone now has 5 Zarnik Coins. Kappa"});
  EXPECT_EQ(Exchange("cy", {"!givecoins 5"}, 1), std::vector<std::string>{"cy - You can't use that command. Kappa"});
}

TEST_F(TwitchCurrencyManagerTest, BalancesStopAtTheLargestInt) {
  coins->OnUserSeen("dee");
  coins->SetCoinsForWatcher("dee", INT_MAX);
  coins->IncreaseCoinsForWatcher("Dee", 5);
  EXPECT_EQ(coins->GetNumCoins("dee"), INT_MAX);
  coins->DeductCoins("DEE", 10);
  EXPECT_EQ(coins->GetNumCoins("dee"), INT_MAX - 10);
  // Entry keys are lower-cased: a capital never makes a second balance.
  coins->EnsureWatcherForUserName("Dee");
  EXPECT_EQ(coins->GetNumCoins("dee"), INT_MAX - 10);
}

TEST_F(TwitchCurrencyManagerTest, TheExitSavesAndLaterCommandsChangeNothing) {
  Exchange("bob", {"!coins"}, 1);
  events->Dispatch("ExitGame");
  std::map<std::string, TwitchWatcherInfo> saved;
  ASSERT_TRUE(repository->LoadRecord("TwitchWatcherData", saved));
  EXPECT_EQ(saved["bob"].Coins, 100);
  server.client.lines.clear();
  Say("bob", "!coins");
  Say("ann", "!setcoins 1");
  for (int i = 0; i < 60; ++i) step(1), server.Pump();
  EXPECT_TRUE(Posted().empty());
  ASSERT_TRUE(repository->LoadRecord("TwitchWatcherData", saved));
  EXPECT_EQ(saved["bob"].Coins, 100);
}

namespace {
float gBusyNow = 1000.0f;
float BusyNow() { return gBusyNow; }
}  // namespace

TEST_F(TwitchCurrencyManagerTest, ABusyChatGetsItsBalancesInReportsWithinTheSizeLimit) {
  struct ClockGuard {
    ClockGuard() { TwitchChatThrottlingManager::SetClock(&BusyNow); }
    ~ClockGuard() { TwitchChatThrottlingManager::SetClock(nullptr); }
  } clock;
  throttling->Initialize();  // the queue reads the test's clock
  coins->CoinUpdateMessageSizeLimit = 70;
  Exchange("cy", {"hello"}, 0);
  // A streamer game, so waiting reports go out from the frame; no coins are earned meanwhile.
  twitch->SetCoinsEarnedPerMinute(0);
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Twitch);
  step(1);
  coins->SetCoinsForWatcher("cy", 5);
  // A backlog past the threshold puts the queue in high-traffic mode, which stays.
  for (int i = 0; i < throttling->ThresholdForHighTrafficMode + 2; ++i) throttling->EnqueueChatMessage("busy");
  ASSERT_TRUE(throttling->IsHighTrafficMode());
  server.client.lines.clear();
  const auto ask = [&](const char* viewer) {
    ChatMessage message;
    message.SenderName = viewer;
    message.PlainText = "!coins";
    chat->Chat().DeliverMessage(message);
  };
  // Dee's report goes out at once; the next may follow only some seconds later.
  ask("Dee");
  for (const char* viewer : {"Ann", "Bob", "Cy"}) ask(viewer);
  const auto reports = [&] {
    std::vector<std::string> found;
    for (const std::string& line : Posted())
      if (line.find("Zarnik Coins Update") != std::string::npos) found.push_back(line);
    return found;
  };
  stepSeconds(coins->SecondsBetweenHighTrafficCoinUpdates + 1.0);
  Run([&] {
    gBusyNow += 31.0f;  // each step lets the queue's next batch out
    return reports().size() >= 3;
  });
  EXPECT_EQ(reports(), (std::vector<std::string>{"KappaWealth Zarnik Coins Update (!coins): Dee has 100",
                                                 "KappaWealth Zarnik Coins Update (!coins): Ann has 100, Bob has 100",
                                                 "KappaWealth Zarnik Coins Update (!coins): Cy has 5"}));
  EXPECT_TRUE(throttling->IsHighTrafficMode());
}
