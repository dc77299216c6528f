// Transport bots: the body row for a win count (the last row at most the
// count; a count below the first row takes the first, with one warning),
// the row to come, and the drop-off path that lowers its climb until the
// way is clear, else moves one unit; the drop-off points of bots the level
// has too few spawn targets for.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/testing/EngineFixture.h"
#include "modes/lbs/BattleRoyaleSpawnTarget.h"
#include "modes/lbs/BattleRoyaleTransportBot.h"

namespace {

class BattleRoyaleTransportBotTest : public engine::testing::EngineFixture {
 protected:
  BattleRoyaleGarbageBotCustomizationManager* Bodies(const std::vector<int>& minWins) {
    auto* bodies = engine::GameObject::Create("Bodies")->AddComponent<BattleRoyaleGarbageBotCustomizationManager>();
    for (const int wins : minWins) bodies->GarbageBotPerWinList.push_back({wins, {}, wins >= 3, {}});
    return bodies;
  }
};

TEST_F(BattleRoyaleTransportBotTest, AWinCountPicksItsBodyRowAndTheRowToCome) {
  const auto* bodies = Bodies({0, 3, 10});
  struct Case {
    int wins, row, upcoming;
  };
  for (const Case& c :
       {Case{0, 0, 3}, Case{2, 0, 3}, Case{3, 3, 10}, Case{9, 3, 10}, Case{10, 10, -1}, Case{12, 10, -1}}) {
    ASSERT_NE(bodies->GetGarbageBotInfo(c.wins), nullptr) << c.wins;
    EXPECT_EQ(bodies->GetGarbageBotInfo(c.wins)->MinWins, c.row) << c.wins;
    const BattleRoyaleGarbageBotPerWin* next = bodies->GetUpcomingGarbageBotInfo(c.wins);
    EXPECT_EQ(next != nullptr ? next->MinWins : -1, c.upcoming) << c.wins;
    EXPECT_EQ(bodies->HasPropeller(c.wins), c.row >= 3) << c.wins;
  }
}

TEST_F(BattleRoyaleTransportBotTest, ACountBelowTheFirstRowTakesTheFirstRowWithOneWarning) {
  const auto* bodies = Bodies({1, 5});
  engine::LogCapture log(true);
  ASSERT_NE(bodies->GetGarbageBotInfo(0), nullptr);
  EXPECT_EQ(bodies->GetGarbageBotInfo(0)->MinWins, 1);
  EXPECT_EQ(bodies->GetUpcomingGarbageBotInfo(4)->MinWins, 5);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no body row covers 0 wins"));
  EXPECT_EQ(Bodies({})->GetGarbageBotInfo(4), nullptr);
}

TEST_F(BattleRoyaleTransportBotTest, TheDropOffPathLowersItsClimbUntilTheWayIsClear) {
  const engine::Vector3 w(10, 8, 0);
  // A wall stands in the way of any climb of more than half the rise.
  const auto wallAboveHalf = [&](const engine::Vector3&, const engine::Vector3& c) { return c.y <= 4.0f + 1e-4f; };
  const engine::Vector3 half = BattleRoyaleTransportBot::ReachableOffset({}, w, 2.0f, wallAboveHalf);
  EXPECT_FLOAT_EQ(half.y, 4.0f);
  EXPECT_FLOAT_EQ(half.x, 10.0f);
  // Each candidate is tried from the robot, half-way up the bot and at the bot.
  std::vector<float> heights;
  BattleRoyaleTransportBot::ReachableOffset({0, 1, 0}, w, 2.0f, [&](const engine::Vector3& from, const auto&) {
    heights.push_back(from.y);
    return true;
  });
  EXPECT_EQ(heights, (std::vector<float>{1.0f, 2.0f, 3.0f}));
  const auto blocked = [](const engine::Vector3&, const engine::Vector3&) { return false; };
  const engine::Vector3 unit = BattleRoyaleTransportBot::ReachableOffset({}, w, 2.0f, blocked);
  EXPECT_NEAR(unit.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(unit.y / unit.x, 0.8f, 1e-5f);
  EXPECT_EQ(BattleRoyaleTransportBot::ReachableOffset({}, {0, 0, 0.000001f}, 2.0f, blocked), engine::Vector3::zero());
}

// A level with fewer spawn targets than bots (here two for four) used to leave the other players in the clamps for
// good, immune, and the match could never end: every bot gets a drop-off point, the targets first, with one warning.
// A place round the ring with no ground below (over a chasm; here nothing at all) is skipped, and a bot that finds
// none lets its player go where it hovers.
TEST_F(BattleRoyaleTransportBotTest, BotsBeyondTheLevelsSpawnTargetsLetTheirPlayersDownWhereTheyAre) {
  for (const engine::Vector3& at : {engine::Vector3(10, 0, 10), engine::Vector3(-10, 0, 10)})
    engine::GameObject::Create("Target")->AddComponent<BattleRoyaleSpawnTarget>()->transform()->SetPosition(at);
  std::vector<engine::Ref<BattleRoyaleTransportBot>> bots;
  for (int i = 0; i < 4; ++i) {
    auto* bot = engine::GameObject::Create("Bot")->AddComponent<BattleRoyaleTransportBot>();
    bot->transform()->SetPosition(engine::Vector3(static_cast<float>(i), 12, 0));
    bots.emplace_back(bot);
  }
  engine::LogCapture log(true);
  BattleRoyaleTransportBot::AssignDropOffTargetsServer(bots);
  int onTargets = 0;
  for (const auto& bot : bots) {
    ASSERT_TRUE(bot->HasPlayerDropOffTarget());
    const engine::Vector3 at = bot->PlayerDropOffTarget();
    if (std::fabs(at.x) == 10.0f && at.z == 10.0f)
      ++onTargets;
    else
      EXPECT_EQ(at, bot->transform()->position()) << "no ground anywhere: let go where it hovers";
  }
  EXPECT_EQ(onTargets, 2);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  EXPECT_FALSE(BattleRoyaleTransportBot::FallbackDropOffTarget({}, 0).has_value()) << "no ground below";
}

}  // namespace
