// Upgrade drops on the server: the waits between drops follow the drop count
// and the rate limit; a drop lands on a least-used free spawn point; a group
// at its limit drops no more, and with every group at its limit no station
// falls and the schedule ends, as it does when every least-used point is
// taken; claims are counted per player (a tie is not "most") and per group
// for the analytics. A station counts its claim down on its beams, is
// contested by a second robot (the contest line once, the three-or-more line
// after it, once) and is claimed once the claim time has passed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "modes/UpgradeDropRobotStation.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "net/schema/states/UpgradeDropRobotState.h"
#include "robots/Character.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/ui/text/TextFixture.h"

namespace {

using Status = UpgradeDropRobotStationStatus;

// Runs a drop manager inside a server session, with spawning replaced by a hook that makes bare
// stations. Tests call TryDrop for a single drop, or StartSpawningUpgrades and UpdateSchedule for
// the timed path, and read the result from the manager, the spawn points and the stations list.
class BattleRoyaleUpgradeDropsTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    ASSERT_TRUE(peers.Start(false));
    scope = std::make_unique<engine::net::NetSession::Scope>(peers.server);
    drops = engine::GameObject::Create("Drops")->AddComponent<BattleRoyaleUpgradeDropManager>();
    // The four waits all differ, so a value read back from GetTimeUntilNextDrop shows which rule
    // set it.
    drops->WaitBeforeFirstDrop = 1.0f;
    drops->WaitAfterFirstAndSecondDrop = 2.0f;
    drops->WaitBetweenDrops = 3.0f;
    drops->WaitAfterDropLimitReached = 4.0f;
    drops->UpgradeAlternatives = {Group("Sword Fire"), Group("Jump")};
    // Position and rotation are ignored, because the tests look at the claimed spawn point
    // instead. The hook captures the fixture, so a copy given to another manager still records
    // into the same lists.
    drops->SpawnStation = [this](const engine::Vector3&, const engine::Quaternion&) {
      auto* station = engine::GameObject::Create("Station")->AddComponent<UpgradeDropRobotStation>();
      // Each station gets its own state, held through a unique_ptr: the vector may reallocate as
      // it grows, but the raw pointer given to the station stays valid.
      stationStates.push_back(std::make_unique<UpgradeDropRobotState>(UpgradeDropRobotState_Meta::Instance()));
      station->state = stationStates.back().get();
      stations.push_back(station);
      return station;
    };
  }
  void TearDown() override {
    // The scope was built on peers.server, so it is released before the peers stop.
    scope.reset();
    peers.Stop();
    TextFixture::TearDown();
  }
  // A limit of -1 leaves a group uncapped: the wait test takes six drops from two such groups.
  static UpgradeTypeAndLevelList Group(const std::string& description, int maxSpawnCount = -1) {
    UpgradeTypeAndLevelList group;
    group.Description = description;
    group.MaxSpawnCount = maxSpawnCount;
    group.Upgrades = {{UpgradeType::Jetpack, 1}};
    return group;
  }
  // Registers a free point that already has a history. Each claim followed by a release adds one
  // to its claim count, and the release does not take it back, so Point(2) is free with a count of
  // 2.
  UpgradeDropRobotStationSpawner* Point(int claimCount = 0) {
    auto* point = engine::GameObject::Create("Point")->AddComponent<UpgradeDropRobotStationSpawner>();
    for (int i = 0; i < claimCount; ++i) {
      point->SetClaimedByUpgradeStation(engine::GameObject::Create("Old")->AddComponent<UpgradeDropRobotStation>());
      point->SetClaimedByUpgradeStation(nullptr);
    }
    drops->RegisterSpawnPoint(point);
    return point;
  }
  // Frees every spawn point, as the stations being consumed would.
  void ConsumeAll() {
    for (UpgradeDropRobotStation* station : stations) drops->OnDropConsumedAndRemoved(station);
  }

  onlinetest::LoopbackPeers peers{27391};
  std::unique_ptr<engine::net::NetSession::Scope> scope;
  BattleRoyaleUpgradeDropManager* drops = nullptr;
  std::vector<std::unique_ptr<UpgradeDropRobotState>> stationStates;
  std::vector<UpgradeDropRobotStation*> stations;
};

// With limit 5, drops 1 and 2 are followed by 2 s, drops 3 and 4 by 3 s, and drop 5 onwards by 4
// s. With limit 2 the second drop already gets 4 s, so the rate limit wins over the rule for the
// first two drops.
TEST_F(BattleRoyaleUpgradeDropsTest, TheWaitAfterEachDropFollowsTheCountAndTheRateLimit) {
  engine::LogCapture quiet(true);
  struct Case {
    int limit;
    std::vector<float> waits;
  };
  for (const Case& c : {Case{5, {2, 2, 3, 3, 4, 4}}, Case{2, {2, 4, 4}}, Case{3, {2, 2, 4, 4}}}) {
    // A new manager for each case starts its drop count at zero; the fixture's own would carry the
    // count over from the case before.
    auto* fresh = engine::GameObject::Create("Drops")->AddComponent<BattleRoyaleUpgradeDropManager>();
    fresh->UpgradeAlternatives = drops->UpgradeAlternatives;
    fresh->SpawnStation = drops->SpawnStation;
    fresh->NumberOfDropsBeforeLimitingRate = c.limit;
    fresh->WaitAfterFirstAndSecondDrop = 2.0f;
    fresh->WaitBetweenDrops = 3.0f;
    fresh->WaitAfterDropLimitReached = 4.0f;
    auto* point = engine::GameObject::Create("Point")->AddComponent<UpgradeDropRobotStationSpawner>();
    fresh->RegisterSpawnPoint(point);
    fresh->RegisterSpawnPoint(point);  // once only
    EXPECT_EQ(fresh->GetSpawnPoints().size(), 1u);
    for (std::size_t i = 0; i < c.waits.size(); ++i) {
      ASSERT_TRUE(fresh->TryDrop()) << c.limit << " drop " << i + 1;
      EXPECT_EQ(fresh->GetTimeUntilNextDrop(), c.waits[i]) << c.limit << " drop " << i + 1;
      // The only point has to be released by hand, or the next TryDrop would find no free point
      // and fail.
      point->SetClaimedByUpgradeStation(nullptr);
    }
  }
}

TEST_F(BattleRoyaleUpgradeDropsTest, ADropLandsOnALeastUsedFreePoint) {
  engine::LogCapture quiet(true);
  UpgradeDropRobotStationSpawner* first = Point(1);
  UpgradeDropRobotStationSpawner* second = Point(1);
  UpgradeDropRobotStationSpawner* used = Point(2);
  ASSERT_TRUE(drops->TryDrop());
  EXPECT_FALSE(used->IsClaimedByAnyRobotStation());
  // The two points tie at count 1 and either may be picked, so the test asks only that exactly one
  // of them is claimed.
  EXPECT_NE(first->IsClaimedByAnyRobotStation(), second->IsClaimedByAnyRobotStation());
  UpgradeDropRobotStationSpawner* landed = first->IsClaimedByAnyRobotStation() ? first : second;
  // One earlier claim plus this landing makes 2.
  EXPECT_EQ(landed->GetClaimCount(), 2);
  ASSERT_EQ(drops->GetAllUpgradeDrops().size(), 1u);
  EXPECT_EQ(drops->GetAllUpgradeDrops()[0].get(), stations.back());
  // The next drop takes the other count-1 point; consumed stations free theirs.
  ASSERT_TRUE(drops->TryDrop());
  EXPECT_TRUE(first->IsClaimedByAnyRobotStation() && second->IsClaimedByAnyRobotStation());
  ConsumeAll();
  EXPECT_TRUE(drops->GetAllUpgradeDrops().empty());
}

// The first step of 1 s uses up WaitBeforeFirstDrop and the second, of 2 s, the wait after the
// first drop, so a second drop is due just when the least-used point is still occupied.
TEST_F(BattleRoyaleUpgradeDropsTest, WithTheLeastUsedPointTakenTheScheduleEnds) {
  engine::LogCapture quiet(true);
  UpgradeDropRobotStationSpawner* taken = Point(0);
  Point(2);
  drops->StartSpawningUpgrades();
  drops->UpdateSchedule(1.0f);
  ASSERT_TRUE(taken->IsClaimedByAnyRobotStation());
  EXPECT_EQ(drops->GetAllUpgradeDrops().size(), 1u);
  // The point with count 1 is taken, the free one has count 2: no drop, and none follows.
  drops->UpdateSchedule(2.0f);
  EXPECT_EQ(drops->GetSpawnCount(), 1);
  // Here -1 means that no drop is scheduled. The 10 s step below is longer than any of the waits
  // and still brings nothing.
  EXPECT_EQ(drops->GetTimeUntilNextDrop(), -1.0f);
  drops->UpdateSchedule(10.0f);
  EXPECT_EQ(drops->GetSpawnCount(), 1);
}

TEST_F(BattleRoyaleUpgradeDropsTest, AGroupAtItsLimitDropsNoMoreAndAllAtTheirLimitEndTheSchedule) {
  engine::LogCapture quiet(true);
  // Limits of 1 and 2 allow three drops in total. The order of the groups is left open, so the
  // loop tallies them by description.
  drops->UpgradeAlternatives = {Group("Once", 1), Group("Twice", 2)};
  UpgradeDropRobotStationSpawner* point = Point();
  std::map<std::string, int> dropped;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(drops->TryDrop());
    ++dropped[stations.back()->GetUpgrades().Description];
    // Freeing the point each time leaves the group limits as the only reason for the fourth try to
    // fail.
    point->SetClaimedByUpgradeStation(nullptr);
  }
  EXPECT_EQ(dropped["Once"], 1);
  EXPECT_EQ(dropped["Twice"], 2);
  EXPECT_TRUE(drops->IsEveryGroupAtItsLimit());
  EXPECT_FALSE(drops->TryDrop());
  EXPECT_EQ(stations.size(), 3u) << "no station falls without a group to give";
  // The failed try is not counted as a spawn.
  EXPECT_EQ(drops->GetSpawnCount(), 3);
  EXPECT_EQ(drops->PickNextUpgradeIndex(), -1);
}

TEST_F(BattleRoyaleUpgradeDropsTest, ClaimsAreCountedPerPlayerAndPerGroup) {
  drops->IncreaseDropClaimCount("winner", "Sword Fire");
  drops->IncreaseDropClaimCount("winner", "Sword Fire");
  drops->IncreaseDropClaimCount("other", "Jump");
  EXPECT_EQ(drops->GetDropClaimCount("winner"), 2);
  EXPECT_EQ(drops->GetDropClaimCount(""), 0);
  EXPECT_EQ(drops->GetDropClaimCount("nobody"), 0);
  EXPECT_TRUE(drops->HasMostUpgradeDrops("winner", 2));
  // Both players now have two claims.
  drops->IncreaseDropClaimCount("other", "Jump");
  EXPECT_FALSE(drops->HasMostUpgradeDrops("winner", 2)) << "a tie is not the most";
  std::map<std::string, bool> fields;
  drops->SetDropOwnershipForAnalytics(fields, "winner");
  // The fields speak of the named player only: Jump is false for the winner although the other
  // player claimed it twice, and two claims of Sword Fire still give a single true.
  EXPECT_EQ(fields, (std::map<std::string, bool>{{"HasDrop_Sword Fire", true}, {"HasDrop_Jump", false}}));
}

// Uses no fixture, so the test destroys its object itself. The spacing goes between the
// repetitions only, with none after the last.
TEST(UpgradeDropBeamTextTest, TheCountRepeatsWithItsSpacingAndNothingBelowOne) {
  engine::GameObject* object = engine::GameObject::Create("Beam");
  auto* beam = object->AddComponent<UpgradeDropRobotStationBeamText>();
  beam->Label = object->AddComponent<engine::Text>();
  beam->CountDownNumberRepetitions = 3;
  beam->CountdownSpaceText = " ";
  beam->SetCountDownNumber(3);
  EXPECT_EQ(beam->Label->text(), "3 3 3");
  beam->SetCountDownNumber(0);
  EXPECT_EQ(beam->Label->text(), "");
  engine::Destroy(object);
}

}  // namespace

namespace {

// Drives a single station directly with chosen times, without the manager's schedule.
class UpgradeDropStationTest : public BattleRoyaleUpgradeDropsTest {
 protected:
  // Every station made here points at the one stationState member, so a test should make just one;
  // a second would share its status and countdown.
  UpgradeDropRobotStation* Station() {
    engine::GameObject* object = engine::Instantiate(UpgradeDropRobotStation::MakeTemplate());
    auto* station = object->GetComponent<UpgradeDropRobotStation>();
    station->state = &stationState;
    station->TimeToClaimUpgrade = 2.5f;
    station->TimeToFallFromSky = 3.0f;
    // One repetition lets the tests compare a label with a plain number such as 2.
    for (const auto& beam : station->BeamTextLabels) beam->CountDownNumberRepetitions = 1;
    stationState.SetUpgradeDescriptionText("Sword Fire");
    return station;
  }
  Character* Robot() { return engine::GameObject::Create("Robot")->AddComponent<Character>(); }
  UpgradeDropRobotState stationState{UpgradeDropRobotState_Meta::Instance()};
};

TEST_F(UpgradeDropStationTest, ASecondRobotContestsTheDropAndItsLeavingMakesItAvailableAgain) {
  engine::LogCapture quiet(true);
  UpgradeDropRobotStation* station = Station();
  stationState.SetStatus(static_cast<int>(Status::Falling));
  station->ServerStep(2.0f);
  EXPECT_TRUE(station->IsStatus(Status::Falling));
  // The fall takes 3 s, so the station is still falling at 2.0 and has landed by 3.5.
  station->ServerStep(3.5f);
  EXPECT_TRUE(station->IsStatus(Status::Available));
  Character* first = Robot();
  Character* second = Robot();
  // A running countdown is set by hand so that the reset caused by the contest can be seen.
  stationState.SetCountdownStartTime(3.0f);
  station->AddRobotInDropArea(first);
  station->AddRobotInDropArea(second);
  station->AddRobotInDropArea(second);  // listed once
  station->ServerStep(4.0f);
  EXPECT_TRUE(station->IsStatus(Status::Contested));
  EXPECT_LE(stationState.CountdownStartTime(), 0.0f) << "the countdown resets";
  // The beam labels are read only after RefreshStatus, which brings them in line with the status
  // the step has set.
  station->RefreshStatus();
  EXPECT_EQ(station->BeamTextLabels[0]->Label->text(), "CONTESTED!");
  // Robots have to be added again before each step. Only the first one is added here, so the step
  // at 5.0 sees a single robot and the contest is over.
  station->AddRobotInDropArea(first);
  station->ServerStep(5.0f);
  EXPECT_TRUE(station->IsStatus(Status::Available)) << "the list empties after each step";
  station->RefreshStatus();
  EXPECT_EQ(station->BeamTextLabels[0]->Label->text(), "Sword Fire");
  // A laser trigger explodes an available station but never an upgrading one.
  stationState.SetStatus(static_cast<int>(Status::UpgradeInProgress));
  station->OnTriggeredByAutoLaserArea();
  EXPECT_TRUE(station->IsStatus(Status::UpgradeInProgress));
  stationState.SetStatus(static_cast<int>(Status::Available));
  station->OnTriggeredByAutoLaserArea();
  EXPECT_TRUE(station->IsStatus(Status::Exploding));
}

// The claim time is 2.5 s and the countdown starts at 10.0. At 11.0 there are 1.5 s left and the
// beam reads 2; at 12.0 there is 0.5 s left and it is blank. That fits rounding halves to the even
// number, since rounding them up would show a 1 at 12.0.
TEST_F(UpgradeDropStationTest, TheBeamsCountThePlainClaimTimeDown) {
  UpgradeDropRobotStation* station = Station();
  stationState.SetStatus(static_cast<int>(Status::Available));
  stationState.SetCountdownStartTime(10.0f);
  stationState.SetIsFinalUpgrade(true);  // the beams still count the plain claim time
  station->RefreshStatus();
  station->ClientFrame(10.5f);
  EXPECT_EQ(station->BeamTextLabels[0]->Label->text(), "Sword Fire") << "second 0 shows no number";
  station->ClientFrame(11.0f);
  EXPECT_EQ(station->BeamTextLabels[0]->Label->text(), "2");
  station->ClientFrame(12.0f);
  EXPECT_EQ(station->BeamTextLabels[0]->Label->text(), "") << "numbers below 1 are not shown";
  // A negative start time means that no countdown is running, so the upgrade's description returns
  // to the beam.
  stationState.SetCountdownStartTime(-1.0f);
  station->ClientFrame(12.5f);
  EXPECT_EQ(station->BeamTextLabels[0]->Label->text(), "Sword Fire");
}

}  // namespace
