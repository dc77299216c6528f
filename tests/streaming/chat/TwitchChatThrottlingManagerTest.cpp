/*
 * Checks how chat replies are held back, dropped or counted, on a clock the tests move by hand
 * through gNow. Replies enter through the Twitch manager and are read back as lines the scripted
 * server received. The clock is put in place before the fixture starts and taken away after it is
 * torn down.
 */
#include "streaming/chat/TwitchChatThrottlingManager.h"

#include <gtest/gtest.h>

#include "streaming/StreamingFixture.h"

namespace {
float gNow = 0.0f;
float Now() { return gNow; }
}  // namespace

class TwitchChatThrottlingManagerTest : public StreamingFixture {
 protected:
  void SetUp() override {
    gNow = 0.0f;
    TwitchChatThrottlingManager::SetClock(&Now);
    StreamingFixture::SetUp();
  }
  void TearDown() override {
    StreamingFixture::TearDown();
    TwitchChatThrottlingManager::SetClock(nullptr);
  }
};

TEST_F(TwitchChatThrottlingManagerTest, ABacklogOverTheLimitBecomesOneNotice) {
  throttling->ItemsPer = 1;
  throttling->Seconds = 10.0f;
  throttling->MaxNumItemsBeforeClear = 4;
  LogInAsAnn();
  for (int i = 0; i < 7; ++i) twitch->EnqueueChatMessage("reply " + std::to_string(i));
  EXPECT_EQ(throttling->GetPendingCount(), 6);
  step(1);  // the frame drops the six waiting
  // Reply 0 left at time 0 and used up the ten-second window; at 20 the notice may leave.
  gNow = 20.0f;
  EXPECT_EQ(AwaitPosted(2),
            (std::vector<std::string>{
                "reply 0", "Kappa Too many messages queued, skipping 6 responses to avoid getting banned. Kappa"}));
}

TEST_F(TwitchChatThrottlingManagerTest, NothingIsKeptWhileNotConnected) {
  Initialize();
  twitch->EnqueueChatMessage("hello");
  EXPECT_EQ(throttling->GetPendingCount(), 0);
}

TEST_F(TwitchChatThrottlingManagerTest, HighTrafficModeStaysOn) {
  throttling->ItemsPer = 2;
  throttling->ThresholdForHighTrafficMode = 2;
  LogInAsAnn();
  // All four messages share one clock time: three leave the mode off, the fourth turns it on.
  for (int i = 0; i < 3; ++i) twitch->EnqueueChatMessage("x");
  EXPECT_FALSE(throttling->IsHighTrafficMode());
  twitch->EnqueueChatMessage("x");
  EXPECT_TRUE(throttling->IsHighTrafficMode());
  gNow = 1000.0f;
  step(5);
  twitch->EnqueueChatMessage("quiet");
  EXPECT_TRUE(throttling->IsHighTrafficMode());
}
