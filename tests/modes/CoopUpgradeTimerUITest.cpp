// The co-op upgrade room's countdown as the game UI builds it: whole seconds
// with an "s" while the co-op manager's timer runs, hidden once there is no
// time to show (the timer off, the manager detached or gone).
#include "modes/CoopUpgradeTimerUI.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "modes/ArenaCoopManager.h"
#include "net/schema/states/ArenaCoopManagerState.h"
#include "tests/ui/root/UIRootFixture.h"

namespace {

class CoopUpgradeTimerUITest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    timer = root->CoopUpgradeTimerUI.get();
    ASSERT_NE(timer, nullptr);
    ASSERT_FALSE(Active(timer)) << "hidden when the UI root initialises";
    InGame(GameMode::EndlessCoop);
    coop.state = &coopState;
    coop.SelectUpgradesDuration = 30;
    ArenaCoopManager::SetInstance(&coop);
  }
  void TearDown() override {
    ArenaCoopManager::SetInstance(nullptr);
    UIRootFixture::TearDown();
  }
  // The timer started `ago` seconds before now (no network: server time is game time).
  void StartedSecondsAgo(float ago) { coopState.SetUpgradeTimerStartTime(engine::Time::time() - ago); }

  CoopUpgradeTimerUI* timer = nullptr;
  ArenaCoopManagerState coopState{ArenaCoopManagerState_Meta::Instance()};
  ArenaCoopManager coop;
};

TEST_F(CoopUpgradeTimerUITest, TheLabelCountsWholeSecondsWhileTheTimerRuns) {
  StartedSecondsAgo(18.0f);
  timer->Show();
  Frame();
  EXPECT_TRUE(Active(timer));
  EXPECT_EQ(timer->TimeLeftLabel->text(), "12s");
  StartedSecondsAgo(30.0f);
  Frame();
  EXPECT_TRUE(Active(timer));
  EXPECT_EQ(timer->TimeLeftLabel->text(), "0s") << "no time left still shows";
}

TEST_F(CoopUpgradeTimerUITest, TheLabelHidesItselfWhenThereIsNoTimeToShow) {
  struct Case {
    const char* name;
    bool detached;
    bool manager;
    float startedAgo;
  };
  for (const Case& c : {Case{"time is up", false, true, 31.0f}, Case{"detached", true, true, 10.0f},
                        Case{"no co-op manager", false, false, 10.0f}}) {
    SCOPED_TRACE(c.name);
    coop.state = c.detached ? nullptr : &coopState;
    ArenaCoopManager::SetInstance(c.manager ? &coop : nullptr);
    StartedSecondsAgo(c.startedAgo);
    timer->Show();
    Frame();
    EXPECT_FALSE(Active(timer));
  }
}

}  // namespace
