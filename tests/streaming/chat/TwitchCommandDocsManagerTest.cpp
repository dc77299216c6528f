/*
 * Checks the chat answers that explain the game's commands, and the request to wait that game
 * commands get before the game runs. Each viewer line passes through the scripted server of a
 * logged-in fixture, and the replies are compared in the order they were posted.
 */
#include "streaming/chat/TwitchCommandDocsManager.h"

#include <gtest/gtest.h>

#include "streaming/StreamingFixture.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/chat/StreamingSettings.h"

class TwitchCommandDocsManagerTest : public StreamingFixture {
 protected:
  void SetUp() override {
    // The override precedes the fixture's start; the enemies reply is this address with /twitch/
    // added.
    StreamingSettings settings;
    settings.WebsiteURL = "https://vornak.test";
    StreamingSettings::Override(settings);
    StreamingFixture::SetUp();
    LogInAsAnn();
  }
};

TEST_F(TwitchCommandDocsManagerTest, AnswersTheHelpCommandsByPrefixInAnyCase) {
  Say("bob", "!COMMANDS");
  Say("bob", "!commandsplease");
  Say("bob", "!AdminCommands");
  Say("bob", "!enemies");
  const std::vector<std::string> posted = AwaitPosted(4);
  ASSERT_EQ(posted.size(), 4u);
  EXPECT_EQ(posted[0], TwitchCommandDocsManager::GetCommandsString());
  EXPECT_EQ(posted[1], TwitchCommandDocsManager::GetCommandsString());
  // Spelled out in full, because comparing with GetCommandsString() alone would pass whatever the
  // text said.
  EXPECT_EQ(posted[0],
            "Commands: !coins - !enemies - !clone - !spawn [enemy] Kappa  - !betkiller [enemy] [amount] - "
            "!betgameover [difficulty] [amount] - !bet [difficulty or enemy] [amount] - !admincommands");
  EXPECT_EQ(posted[2], TwitchCommandDocsManager::GetAdminCommandsString());
  EXPECT_EQ(posted[3], "For the full list of enemies you can spawn, go to: https://vornak.test/twitch/");
}

TEST_F(TwitchCommandDocsManagerTest, GameCommandsBeforeTheGameAreToldToWait) {
  // Created but not yet initialized, the spawner does not count as a running game, so both
  // commands below are told to wait.
  auto* spawning = engine::GameObject::Create("Spawner")->AddComponent<TwitchEnemySpawnManager>();
  Say("bob", "!betkiller swordsman 5", "display-name=Bob");
  Say("bob", "!coins");
  ASSERT_EQ(AwaitPosted(2), (std::vector<std::string>{"Bob You have to wait for the game to start. FunRun",
                                                      "Bob You have to wait for the game to start. FunRun"}));
  spawning->Initialize();
  Say("bob", "!spawn swordsman");
  Say("bob", "!commands");
  // The count runs from the start of the test: two earlier lines, two drawn by !spawn and one by
  // !commands.
  const std::vector<std::string> posted = AwaitPosted(5);
  ASSERT_EQ(posted.size(), 5u);
  // The spawner answers now (this scene has no robots to spawn), and nobody is told to wait.
  EXPECT_EQ(posted[2], "Bob No such enemy: swordsman.");
  EXPECT_EQ(posted[3], "For the full list of enemies you can spawn, go to: https://vornak.test/twitch/");
  EXPECT_EQ(posted[4], TwitchCommandDocsManager::GetCommandsString());
}
