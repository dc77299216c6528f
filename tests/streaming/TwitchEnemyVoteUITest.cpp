/*
 * Opens the enemy vote with the streamer's key, feeds it chat lines and reads the cards back as
 * text. SetUp picks a level and stores its ID in the game data, from which the vote takes one card
 * per enemy entry. Say delivers a line straight to the chat's listeners, so votes count at once
 * without a server. Cards turns the screen's state into strings that the tests can compare.
 */
#include "streaming/TwitchEnemyVoteUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "core/persistence/GameDataManager.h"
#include "flow/levels/LevelDescription.h"
#include "flow/levels/LevelManager.h"
#include "streaming/chat/TwitchChatClient.h"
#include "tests/ui/root/UIRootFixture.h"

// The gameplay interface of a streamer game on one of the shipped levels with
// at least two enemy entries, a chat client that hands lines straight to its
// listeners, and the vote screen the builder made.
class TwitchEnemyVoteUITest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    EnemyTemplates::Register();
    engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>()->ApplyValues(
        EnemyFactory::MakeTemplate().values());
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    levels->Initialize();
    chat = engine::GameObject::Create("Chat")->AddComponent<TwitchChatClient>();
    // Passing true includes inactive children, which is needed because the screen is closed until
    // the key is pressed.
    vote = root->gameObject()->GetComponentInChildren<TwitchEnemyVoteUI>(true);
    ASSERT_NE(vote, nullptr);
    InGame(GameMode::Twitch);
    // Two entries are the least the tests can use, as they read cards 0 and 1. The pointer kept in
    // `level` is borrowed from the level manager.
    for (const auto& candidate : levels->TwitchLevels())
      if (candidate->EnemyCounts.size() >= 2) {
        level = candidate.get();
        break;
      }
    ASSERT_NE(level, nullptr);
    data->SetCurrentLevelID(level->LevelID);
  }

  void Say(const std::string& viewer, const std::string& text) {
    services::chat::ChatMessage message;
    message.SenderName = viewer;
    message.PlainText = text;
    message.TextWithoutEmotes = text;
    // The colour reappears as markup around the name on the card, which is why the expected texts
    // carry color tags.
    message.NameColor = "#FF0000";
    chat->Chat().DeliverMessage(message);
  }

  // Each card's letter and the names on it, in card order ("A:Ann,Bob").
  std::vector<std::string> Cards() const {
    std::vector<std::string> out;
    for (const auto& card : vote->GetDisplays()) {
      std::string line = card->GetVoteLetter() + ":";
      // Children without a name display are passed over. The line ends in a colon only until the
      // first name is added, so that name gets no comma and later ones do.
      for (int i = 0; i < card->transform()->childCount(); ++i)
        if (const auto* name = card->transform()->GetChild(i)->GetComponent<TwitchUsernameDisplay>())
          line += (line.back() == ':' ? "" : ",") + name->UsernameLabel->text();
      out.push_back(line);
    }
    return out;
  }

  GameDataManager* data = nullptr;
  LevelManager* levels = nullptr;
  TwitchChatClient* chat = nullptr;
  TwitchEnemyVoteUI* vote = nullptr;
  const LevelDescription* level = nullptr;
};

// The first case meets every condition, and each later one breaks a single condition, so a failure
// points to the check at fault.
TEST_F(TwitchEnemyVoteUITest, TheStreamersKeyOpensTheVoteOnlyBeforeTheRoundOfAStreamerGame) {
  struct Case {
    const char* what;
    GameMode mode;
    bool roundStarted;
    bool paused;
    bool opens;
  };
  const Case cases[] = {
      {"a streamer game before its round", GameMode::Twitch, false, false, true},
      {"an endless game", GameMode::Endless, false, false, false},
      {"a streamer game in its round", GameMode::Twitch, true, false, false},
      {"a paused streamer game", GameMode::Twitch, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InGame(c.mode);
    flow->SetHasRoundStarted(c.roundStarted);
    if (c.paused) time->OnGamePaused();
    Press(TwitchEnemyVoteOpener::OpenVoteKey);
    EXPECT_EQ(Active(vote), c.opens);
    // Pause and vote are undone before the next case. A screen left open by the first case would
    // look like a wrong opening in the second.
    if (c.paused) time->OnGameUnPaused();
    if (Active(vote)) vote->OnContinueButtonClicked();
  }
}

TEST_F(TwitchEnemyVoteUITest, ViewersVoteWithTheCardsLettersAndMayChangeTheirVote) {
  Press(TwitchEnemyVoteOpener::OpenVoteKey);
  ASSERT_TRUE(Active(vote));
  ASSERT_EQ(vote->GetDisplays().size(), level->EnemyCounts.size());
  EXPECT_EQ(vote->GetDisplays()[0]->GetVoteLetter(), "A");
  EXPECT_EQ(vote->GetDisplays()[1]->GetVoteLetter(), "B");
  EXPECT_EQ(vote->GetDisplays()[0]->PickedStatsLabel->text(), "0/" + std::to_string(level->EnemyCounts[0].Count));

  Say("Ann", "A");
  Say("Bob", "A");
  Say("Cy", "a");     // the letters are matched exactly
  Say("Dee", "A B");  // the whole line must be a letter
  Say("Ann", "B");    // Ann moves to the second card
  // Ann and Bob brought the first card to 2, and Ann's second letter took her vote away again. Cy
  // and Dee must not have counted anywhere.
  EXPECT_EQ(vote->GetDisplays()[0]->GetNumVotes(), 1);
  EXPECT_EQ(vote->GetDisplays()[1]->GetNumVotes(), 1);
  EXPECT_EQ(vote->GetDisplays()[0]->PickedStatsLabel->text(), "1/" + std::to_string(level->EnemyCounts[0].Count));
  const std::vector<std::string> cards = Cards();
  EXPECT_EQ(cards[0], "A:<color=#FF0000>Bob</color>");
  EXPECT_EQ(cards[1], "B:<color=#FF0000>Ann</color>");

  // Continue closes the vote and stops counting; the key opens a fresh one.
  vote->OnContinueButtonClicked();
  EXPECT_FALSE(Active(vote));
  EXPECT_TRUE(vote->GetDisplays().empty());
  // Sent while the vote is closed, this letter must be lost and not saved up: the reopened card A
  // is empty, without Bob's earlier vote as well. Eve's name appears only when she votes again.
  Say("Eve", "A");
  Press(TwitchEnemyVoteOpener::OpenVoteKey);
  ASSERT_TRUE(Active(vote));
  EXPECT_EQ(Cards()[0], "A:");
  Say("Eve", "A");
  EXPECT_EQ(Cards()[0], "A:<color=#FF0000>Eve</color>");
}
