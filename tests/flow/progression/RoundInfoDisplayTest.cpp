// The round info display: the round and tier of an endless run, the
// challenge's progress numbers, and the half second it stays up.
#include "flow/progression/RoundInfoDisplay.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/flow/FlowFixture.h"
#include "tests/flow/progression/ChallengeRows.h"

namespace {

// Feeds the display the events that make it appear, LevelSpawned for an endless run and
// ArenaLiftArrived for a challenge, after a chosen number of wins. The round shown is the wins
// plus one.
class RoundInfoDisplayTest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Table("EndlessLevels", "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t1\t\tLevelEditor\t\t\n");
    BuildScene();
    display = RoundInfoDisplay::Create(engine::RectTransform::Create("Canvas"));
    step();
  }
  bool Shown() const { return display->Panel->activeInHierarchy(); }
  // Gives each win of a call its own level ID, Level0, Level1 and so on, so that the wins stay
  // distinct.
  void WinLevels(int count) {
    for (int i = 0; i < count; ++i) {
      data->SetCurrentLevelID("Level" + std::to_string(i));
      levels->MarkCurrentLevelAsWon();
    }
  }
  RoundInfoDisplay* display = nullptr;
};

TEST_F(RoundInfoDisplayTest, EachLevelShowsTheRoundAndTierForHalfASecond) {
  flow->SetCurrentGameMode(GameMode::Endless);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(display->RoundNumberLabel->text(), "");
  // One level won means the second is being played, hence round 2 below.
  WinLevels(1);
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(display->RoundNumberLabel->text(), "2");
  EXPECT_EQ(display->DifficultyLabel->text(), "Silver");  // the tier of the second level
  // Still inside the half second; the next step brings the total to 0.7 s, which is past it.
  stepSeconds(0.3);
  EXPECT_TRUE(Shown());
  stepSeconds(0.4);
  EXPECT_FALSE(Shown());
}

TEST_F(RoundInfoDisplayTest, AChallengeCountsTowardsItsLevelsToBeat) {
  flow->SetCurrentGameMode(GameMode::Challenge);
  ChallengeManager::Instance()->SetCurrentChallenge(challengetest::Row("TenLevels", [](ChallengeDefinition& c) {
    c.UseEndlessLevels = true;
    c.VictoryOnWinningNumLevels = 10;
  }));
  WinLevels(2);
  events->Dispatch(GlobalEvents::ArenaLiftArrived);
  // Two wins put the player on the third of the ten levels set by VictoryOnWinningNumLevels.
  EXPECT_EQ(display->RoundNumberLabel->text(), "3/10");
  EXPECT_EQ(display->DifficultyLabel->text(), "Silver");  // its levels are endless ones
  EXPECT_FALSE(display->PlaytestPanel->activeSelf());
}

}  // namespace
