// What the duel and last-bot-standing managers tell the result screens: the
// winner's name (the word for nobody in the player's language when nobody
// won), the time left before the server closes the match (never below 0) and
// whether the closing message shows (last bot standing only once settled);
// a detached manager answers an empty name, 0 and no message.
#include <gtest/gtest.h>

#include <string>

#include "modes/BattleRoyaleManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "net/schema/states/BattleRoyaleManagerState.h"
#include "net/schema/states/GameFlow1v1ManagerState.h"
#include "tests/ui/text/TextFixture.h"

namespace {

class VersusManagersAnswersTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    loc->Initialize();
    loc->SetCurrentLanguage("de");
    duel.state = &duelState;
    battle.state = &battleState;
    duel.TimeToShowAutoShutDownLabel = battle.TimeToShowAutoShutDownLabel = 15.0f;
  }
  GameFlow1v1ManagerState duelState{GameFlow1v1ManagerState_Meta::Instance()};
  BattleRoyaleManagerState battleState{BattleRoyaleManagerState_Meta::Instance()};
  GameFlow1v1Manager duel;
  BattleRoyaleManager battle;
};

TEST_F(VersusManagersAnswersTest, TheResultScreensReadTheWinnerAndTheTimeLeft) {
  struct Case {
    const char* winner;
    float timeUntilShutDown;
    bool settled;
    const char* shownWinner;
    float timeLeft;
    bool duelMessage;
    bool battleMessage;
  };
  const std::string nobody = LocalizationManager::GetTranslatedString("Nobody");
  for (const Case& c : {Case{"Rob", 30.0f, true, "Rob", 30.0f, false, false},
                        Case{"Nobody", -3.0f, true, nobody.c_str(), 0.0f, true, true},
                        Case{"Rob", 10.0f, false, "Rob", 10.0f, true, false}}) {
    duelState.SetWinnerName(c.winner);
    battleState.SetWinnerName(c.winner);
    duelState.SetTimeUntilAutoShutDown(c.timeUntilShutDown);
    battleState.SetTimeUntilAutoShutDown(c.timeUntilShutDown);
    battleState.SetMatchProgress(static_cast<int>(c.settled ? BattleRoyaleMatchProgress::MatchSettled
                                                            : BattleRoyaleMatchProgress::FightingStarted));
    for (const std::string& shown : {duel.GetWinnerName(), battle.GetWinnerName()})
      EXPECT_EQ(shown, c.shownWinner) << c.winner;
    EXPECT_EQ(duel.GetTimeLeftToAutoExit(), c.timeLeft);
    EXPECT_EQ(battle.GetTimeLeftToAutoExit(), c.timeLeft);
    EXPECT_EQ(duel.ShouldShowAutoShutDownMessage(), c.duelMessage) << c.timeUntilShutDown;
    EXPECT_EQ(battle.ShouldShowAutoShutDownMessage(), c.battleMessage) << c.timeUntilShutDown;
  }
  EXPECT_FALSE(nobody.empty());
  EXPECT_NE(nobody.front(), '[') << "the word has a text, not a placeholder";

  duel.state = nullptr;
  battle.state = nullptr;
  EXPECT_EQ(duel.GetWinnerName(), "");
  EXPECT_EQ(battle.GetWinnerName(), "");
  EXPECT_EQ(duel.GetTimeLeftToAutoExit(), 0.0f);
  EXPECT_FALSE(duel.ShouldShowAutoShutDownMessage());
  EXPECT_FALSE(battle.ShouldShowAutoShutDownMessage());
}

}  // namespace
