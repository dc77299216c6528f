// What peers compute from the replicated numbers: moving platforms and saw
// blades placed by server time, the final zone's border, magnet pulses, duel
// phases, spawn-pad teams and the invite code a MatchInstance brings.
#include <gtest/gtest.h>

#include "ai/enemies/GarbageRobot.h"
#include "arena/GarbageManager.h"
#include "arena/Magnet.h"
#include "arena/MovingPlatform.h"
#include "arena/SawBlade.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/GameFlow1v1Manager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerSpawnPoint.h"

using engine::Vector3;

namespace {

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class PlatformTest : public ::testing::Test {
 protected:
  // Ten units in two seconds make 5 units per second, or half a pass each second; the positions
  // below follow from that.
  void SetUp() override {
    s.SetStartPosition(Vector3(0, 0, 0));
    s.SetEndPosition(Vector3(10, 0, 0));
    s.SetTimeToTravel(2.0f);
  }
  Vector3 At(float t, bool ease = false) const { return MovingPlatform::GetPositionForTime(s, t, ease); }
  MovingPlatformState s{MovingPlatformState_Meta::Instance()};
};

TEST_F(PlatformTest, EndTimeDecidesWhetherAndWhereItRests) {
  s.SetStartTime(100.0f);
  s.SetEndTime(-1.0f);  // never stops
  // Half a second is a quarter of a pass, so 2.5 of 10 units.
  ExpectNear(At(100.5f), Vector3(2.5f, 0, 0));
  ExpectNear(At(103.0f), Vector3(5, 0, 0));  // second pass, heading back
  // 1000.5 seconds are 500.25 passes. After an even number of passes the platform heads away from
  // the start again, a quarter of the way out.
  ExpectNear(At(1100.5f), Vector3(2.5f, 0, 0));
  // Equal start and end times leave no travel, so the platform rests at the start at any later
  // time.
  MovingPlatform::SnapToStart(s, 200.0f);  // EndTime == StartTime
  ExpectNear(At(250.0f), Vector3(0, 0, 0));
  // The start time becomes 298, one full pass before 300, and an odd number of passes rests at the
  // far end.
  MovingPlatform::SnapToEnd(s, 300.0f);  // StartTime == EndTime - TimeToTravel
  ExpectNear(At(301.0f), Vector3(10, 0, 0));
  // A whole number of passes less a rounding error still rests at an end.
  s.SetStartTime(0.1f);
  // Just under three passes must be taken as three. Cutting down to two and a fraction would leave
  // the platform slightly short of 10, and the comparison is exact.
  s.SetEndTime(0.1f + 3 * 2.0f - 1e-6f);
  EXPECT_EQ(At(50.0f), Vector3(10, 0, 0));
  // A pass time of 0 cannot divide: the platform stays at its start.
  s.SetTimeToTravel(0.0f);
  EXPECT_EQ(At(5.0f), Vector3(0, 0, 0));
}

TEST_F(PlatformTest, EasingAndTheServersRewrites) {
  s.SetStartTime(0.0f);
  s.SetEndTime(-1.0f);
  ExpectNear(At(0.5f, true), Vector3(1.25f, 0, 0));  // a quarter pass eased: 2 * 0.25^2
  ExpectNear(At(1.0f, true), Vector3(5, 0, 0));
  // Starting again continues from where it is, in the same direction.
  const Vector3 before = At(3.0f);  // heading back, at 5
  // The position is read before this call because the call rewrites the state. At time 3 the
  // platform is 1.5 passes in; half a second later it is 1.75 in, which is 2.5 on the way back.
  MovingPlatform::StartMovingBackAndForth(s, 3.0f);
  ExpectNear(At(3.0f), before);
  ExpectNear(At(3.5f), Vector3(2.5f, 0, 0));
  // The new pass takes 4 seconds from time 10, so it is halfway at 12 and ends at 14.
  MovingPlatform::OverrideTimeAndMoveStartToEndAndStop(s, 4.0f, 10.0f);
  ExpectNear(At(12.0f), Vector3(5, 0, 0));
  ExpectNear(At(20.0f), Vector3(10, 0, 0));
  EXPECT_EQ(s.EndTime(), 14.0f);
  // Override and move: snaps to the nearer end first (here the end), then goes back and forth.
  MovingPlatform::OverrideTimeAndStartMoving(s, 1.0f, 30.0f, false);
  EXPECT_EQ(s.EndTime(), -1.0f);
  ExpectNear(At(30.0f), Vector3(10, 0, 0));
  // Passes now take 1 second and start from the far end, so half a second brings it back to 5.
  ExpectNear(At(30.5f), Vector3(5, 0, 0));
}

TEST(SawBladeMotionTest, OffsetStartAndStandingBlades) {
  SawBladeState s(SawBladeState_Meta::Instance());
  s.SetStartPosition(Vector3(0, 0, 0));
  s.SetEndPosition(Vector3(0, 0, 8));
  s.SetMoveTime(4.0f);
  // The offset is a share of one pass: half of 8 units puts the blade at 4 when it starts.
  s.SetStartOffsetFraction(0.5f);
  s.SetStartServerTime(50.0f);
  auto at = SawBlade::GetPlacementForTime(s, 50.0f, 0.0f);
  ExpectNear(at.position, Vector3(0, 0, 4));
  EXPECT_FALSE(at.movingBack);
  at = SawBlade::GetPlacementForTime(s, 52.0f, 0.0f);
  // Two of 4 seconds add half a pass to the offset. Exactly at the end the blade already counts as
  // moving back.
  ExpectNear(at.position, Vector3(0, 0, 8));
  EXPECT_TRUE(at.movingBack);
  // 52.5 plus 0.5 is 3 seconds after the start, or 0.75 of a pass; with the offset that makes
  // 1.25, a quarter of the way back from 8, so 6.
  at = SawBlade::GetPlacementForTime(s, 52.5f, 0.5f);  // the network frame's delta counts too
  ExpectNear(at.position, Vector3(0, 0, 6));
  EXPECT_TRUE(at.movingBack);
  s.SetMoveTime(0.0f);
  at = SawBlade::GetPlacementForTime(s, 99.0f, 0.0f);
  ExpectNear(at.position, Vector3(0, 0, 4));  // where the spawner placed it
}

TEST(MagnetPulseTest, PullPushCentreAndOff) {
  MagnetState s(MagnetState_Meta::Instance());
  s.SetIsActive(true);
  s.SetRange(5.0f);
  const Vector3 magnet(0, 0, 0), robot(3, 0, 0), v(0, 1, 0);
  // The pulse of 2 acts along the line to the magnet and is added to the velocity, so the upward 1
  // is kept.
  ExpectNear(Magnet::VelocityAfterPulse(s, magnet, robot, v, 2.0f), Vector3(-2, 1, 0));  // pulled in
  // The displayed direction follows the sign of the acceleration in the state, while the strength
  // of a pulse is passed in separately.
  s.SetAcceleration(-2.0f);
  EXPECT_TRUE(Magnet::ShowsRepulsion(s));
  EXPECT_FALSE(Magnet::ShowsAttraction(s));
  ExpectNear(Magnet::VelocityAfterPulse(s, magnet, robot, v, -2.0f), Vector3(2, 1, 0));  // pushed away
  ExpectNear(Magnet::VelocityAfterPulse(s, magnet, Vector3(6, 0, 0), v, 2.0f), v);       // out of range
  // At the centre there is no direction to pull in, so the velocity must come back unchanged and
  // not as a division by zero.
  ExpectNear(Magnet::VelocityAfterPulse(s, magnet, magnet, v, 2.0f), v);                 // at the centre
  s.SetOverrideVelocityEachPulse(true);
  // With the override the old velocity is dropped and only the pulse remains, which is zero at the
  // centre.
  ExpectNear(Magnet::VelocityAfterPulse(s, magnet, magnet, v, 2.0f), Vector3(0, 0, 0));
  s.SetIsActive(false);
  EXPECT_FALSE(Magnet::ShowsRepulsion(s));
  ExpectNear(Magnet::VelocityAfterPulse(s, magnet, robot, v, 2.0f), v);
}

TEST(GarbageRobotTest, ServerPressesFlipHoldingAndPickUpIsBounded) {
  GarbageBotState s(GarbageBotState_Meta::Instance());
  // The press is passed by reference and consumed by the server, so it has to be set again before
  // each call.
  bool pressed = true;
  EXPECT_FALSE(GarbageRobot::ApplyPrimaryAttack(s, pressed, /*isServer*/ false));
  EXPECT_FALSE(s.IsHoldingGarbage());
  for (bool holding : {true, false, true}) {
    pressed = true;
    EXPECT_TRUE(GarbageRobot::ApplyPrimaryAttack(s, pressed, true));
    EXPECT_FALSE(pressed);
    EXPECT_EQ(s.IsHoldingGarbage(), holding);
  }
  // Parts near the attach point or near the (never written, zero) target location, at most three.
  const std::vector<Vector3> parts = {{50, 0, 0}, {0.5f, 0, 0}, {100, 0, 1}, {-1, 0, 0}, {101, 0, 0}, {0, 1, 0}};
  // Within 2 units of either point lie the parts at index 1 to 5. They are taken in list order,
  // not by distance, so the limit of three stops at index 3.
  EXPECT_EQ(GarbageRobot::PickUpAllGarbageInRange(s, Vector3(100, 0, 0), 2.0f, 3, parts),
            (std::vector<std::size_t>{1, 2, 3}));
  // With room for ten, the five in range are taken; the part at 50 is far from both points.
  EXPECT_EQ(GarbageRobot::PickUpAllGarbageInRange(s, Vector3(100, 0, 0), 2.0f, 10, parts).size(), 5u);
}

TEST(GarbageInfoTest, AtMostTenPositionsAreReported) {
  std::vector<Vector3> garbage;
  for (int i = 0; i < 12; ++i) garbage.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
  const auto token = GarbageManager::MakeGarbageInfo(garbage);
  ASSERT_EQ(token->VectorList.size(), 10u);
  // The first ten are kept, so the last x is 9 and the parts at 10 and 11 are left out.
  EXPECT_EQ(token->VectorList.back().x, 9.0f);
  EXPECT_EQ(GarbageManager::MakeGarbageInfo({Vector3(1, 2, 3)})->VectorList.size(), 1u);
}

TEST(FinalZoneTest, BorderShrinksToOneAndCloses) {
  BattleRoyaleFinalZoneState s(BattleRoyaleFinalZoneState_Meta::Instance());
  EXPECT_FALSE(BattleRoyaleFinalZone::IsClosing(s, false));  // not started
  s.SetTotalTimeToClose(100.0f);
  s.SetBorderStartScaleX(5.0f);
  s.SetBorderStartScaleZ(3.0f);
  s.SetClosingStartTime(10.0f);
  EXPECT_TRUE(BattleRoyaleFinalZone::IsClosing(s, false));
  EXPECT_FALSE(BattleRoyaleFinalZone::IsClosing(s, true));
  // Starts as true so that the function has to write false for the check below to pass.
  bool closed = true;
  // 50 of 100 seconds have passed, so each side is halfway to 1: x from 5 to 3 and z from 3 to 2.
  // Height stays 1.
  ExpectNear(BattleRoyaleFinalZone::BorderScale(s, 60.0f, closed), Vector3(3, 1, 2));
  EXPECT_FALSE(closed);
  EXPECT_EQ(BattleRoyaleFinalZone::BorderScale(s, 110.0f, closed), Vector3(1, 1, 1));
  EXPECT_TRUE(closed);
}

TEST(DuelPhaseTest, AValueThatIsNoPhaseMatchesNothing) {
  GameFlow1v1ManagerState s(GameFlow1v1ManagerState_Meta::Instance());
  GameFlow1v1Manager m;
  EXPECT_FALSE(m.IsProgressUpTo(MatchProgress1v1::MatchSettled));  // detached
  m.state = &s;
  s.SetMatchProgress(static_cast<int>(MatchProgress1v1::WaitingForOpponent));
  EXPECT_TRUE(m.IsProgress(MatchProgress1v1::WaitingForOpponent));
  EXPECT_TRUE(m.IsProgressUpTo(MatchProgress1v1::Fighting));
  EXPECT_FALSE(m.IsProgressUpTo(MatchProgress1v1::SelectingUpgrades));
  // The stored 10 lies beyond the phases tried below. It must not count as an early phase either,
  // so IsProgressUpTo is checked as well.
  s.SetMatchProgress(12);  // stored as 10
  for (int p = 0; p <= 5; ++p) {
    EXPECT_FALSE(m.IsProgress(static_cast<MatchProgress1v1>(p))) << p;
    EXPECT_FALSE(m.IsProgressUpTo(static_cast<MatchProgress1v1>(p))) << p;
  }
}

TEST(SpawnPadTest, TeamsThatMaySpawn) {
  MultiplayerSpawnSpoint s(MultiplayerSpawnSpoint_Meta::Instance());
  // A pad with team -1 is open to every team.
  s.SetTeamIndex(-1);
  for (int team : {0, 1, 5}) EXPECT_TRUE(MultiplayerSpawnPoint::CanTeamSpawn(s, team, -1)) << team;
  s.SetTeamIndex(1);
  EXPECT_TRUE(MultiplayerSpawnPoint::CanTeamSpawn(s, 1, -1));
  EXPECT_FALSE(MultiplayerSpawnPoint::CanTeamSpawn(s, 0, -1));
  // The last argument is the team now spawning at the pad, or -1 for none, so even the pad's own
  // team has to wait.
  EXPECT_FALSE(MultiplayerSpawnPoint::CanTeamSpawn(s, 1, 1));  // a team is spawning there now
}

TEST(MatchInstanceReceiptTest, InviteScreensByKindOfGame) {
  MatchInstance e(MatchInstance_Meta::Instance());
  MultiplayerMatchmakingManager m;
  struct Case {
    int request;
    bool playtest;
    MultiplayerMatchmakingManager::InviteScreen screen;
  };
  using S = MultiplayerMatchmakingManager::InviteScreen;
  const Case cases[] = {{2, false, S::CodeWithSettings},
                        {8, false, S::CodeWithSettings},
                        {11, false, S::CodeWithSettings},
                        {5, false, S::CodeWithSettings},
                        {5, true, S::CodeOnly},
                        {1, false, S::None},
                        {20, false, S::None}};  // 20 arrives as 16: no screen
  e.SetMatchID("ABCD");
  for (const auto& c : cases) {
    // One manager and one event serve all rows, so the rows without a screen also show that the
    // screen of an earlier row is cleared.
    e.SetGameRequest(c.request);
    m.ReceiveMatchInstance(e, c.playtest);
    EXPECT_EQ(m.ShownScreen, c.screen) << c.request;
    EXPECT_EQ(m.LastInviteCode, "ABCD");
  }
  e.SetGameRequest(2);
  // Request 2 showed a screen in the first row, so the missing screen here is due to the blank
  // code, which is still stored as it came.
  e.SetMatchID("  ");
  m.ReceiveMatchInstance(e, false);
  EXPECT_EQ(m.LastInviteCode, "  ");
  EXPECT_EQ(m.ShownScreen, S::None);
}

}  // namespace
