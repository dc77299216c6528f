// A platform's place as a function of its replicated timeline and the server
// clock, the server's commands that rewrite the timeline, and the holder that
// binds a client's platform to its state.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "arena/MovingPlatform.h"
#include "arena/MovingPlatformStateHolder.h"
#include "core/GlobalEvents.h"
#include "engine/net/NetSession.h"
#include "net/schema/NetTemplates.h"
#include "tests/arena/ArenaTestScene.h"
#include "tests/online/LoopbackPeers.h"

using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A standalone timeline from (0,0,0) to (8,0,0).
struct Timeline {
  Timeline(float start, float end, float travel) {
    s.SetStartPosition(Vector3(0, 0, 0));
    s.SetEndPosition(Vector3(8, 0, 0));
    s.SetTimeToTravel(travel);
    s.SetStartTime(start);
    s.SetEndTime(end);
  }
  operator const IMovingPlatformState&() const { return s; }
  MovingPlatformState s{MovingPlatformState_Meta::Instance()};
};

TEST(MovingPlatformMotionTest, PositionsAlongARunningTimeline) {
  const Timeline s(100.0f, -1.0f, 4.0f);
  struct Case {
    float t;
    bool ease;
    float x;
  } cases[] =
      {
          {100.0f, false, 0.0f}, {102.0f, false, 4.0f}, {104.0f, false, 8.0f}, {106.0f, false, 4.0f},
          {108.0f, false, 0.0f}, {102.0f, true, 4.0f},  {101.0f, true, 1.0f},  {103.0f, true, 7.0f},
          {105.0f, true, 7.0f},  // heading back a quarter into the return: 1/8 of the way back
      };
  for (const Case& c : cases) ExpectNear(MovingPlatform::GetPositionForTime(s, c.t, c.ease), Vector3(c.x, 0, 0));
}

TEST(MovingPlatformMotionTest, AStopRoundsToTheNearestTurnaround) {
  // Stopped at the end with E - S a hair below T: the count rounds to 1, not down to 0.
  const Timeline nearEnd(10.0f, 10.0f + 4.0f - 2e-6f, 4.0f);
  EXPECT_EQ(MovingPlatform::GetLengthsCompleted(nearEnd, 50.0f), 1);
  ExpectNear(MovingPlatform::GetPositionForTime(nearEnd, 50.0f, false), Vector3(8, 0, 0), 1e-4f);
  // Halves go to the even neighbour.
  EXPECT_EQ(MovingPlatform::GetLengthsCompleted(Timeline(0.0f, 10.0f, 4.0f), 20.0f), 2);
  EXPECT_EQ(MovingPlatform::GetLengthsCompleted(Timeline(0.0f, 14.0f, 4.0f), 20.0f), 4);
  // While running the count is floored.
  EXPECT_EQ(MovingPlatform::GetLengthsCompleted(Timeline(0.0f, -1.0f, 4.0f), 7.9f), 1);
}

TEST(MovingPlatformMotionTest, AQuotientWithoutAnIntGivesTheLowestInt) {
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(MovingPlatform::GetLengthsCompleted(Timeline(0.0f, -1.0f, 0.0f), 5.0f), kLowest);
  EXPECT_EQ(MovingPlatform::GetLengthsCompleted(Timeline(0.0f, -1.0f, 1e-30f), 1e10f), kLowest);
  EXPECT_EQ(MovingPlatform::GetLengthsCompleted(Timeline(0.0f, -1.0f, 1e-3f), 1e10f), kLowest);
  // A travel time of 0 leaves the platform at its start instead of dividing by it.
  EXPECT_EQ(MovingPlatform::GetPositionForTime(Timeline(0.0f, -1.0f, 0.0f), 5.0f, true), Vector3(0, 0, 0));
}

// A platform in the scene on the single-player local server.
class MovingPlatformTest : public arenatest::ArenaScene {
 protected:
  MovingPlatform* MakePlatform(float travel = 4.0f) {
    engine::GameObject* object = engine::GameObject::Create("Platform");
    auto* platform = object->AddComponent<MovingPlatform>();
    platform->TravelX = 8.0f;
    platform->TimeToTravel = travel;
    step();
    return platform;
  }
  // Runs `seconds` of server time (whole frames).
  void Run(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  const IMovingPlatformState& S(const MovingPlatform* p) const { return *p->GetState(); }
};

TEST_F(MovingPlatformTest, TheServerCreatesAStoppedStateAtItsStart) {
  MovingPlatform* platform = MakePlatform();
  ASSERT_TRUE(platform->HasState());
  EXPECT_FALSE(platform->IsDetached());
  const IMovingPlatformState& s = S(platform);
  EXPECT_TRUE(s.HasStoredPositions());
  EXPECT_EQ(s.StartTime(), s.EndTime());
  EXPECT_EQ(s.EndPosition(), Vector3(8, 0, 0));
  EXPECT_EQ(s.TimeToTravel(), 4.0f);
  EXPECT_TRUE(platform->IsAtStartPosition());
  EXPECT_FALSE(platform->IsCurrentlyMoving());
  // A level file's travel time below the editor's limit is raised to it.
  EXPECT_EQ(MakePlatform(0.0f)->GetTimeToTravel(), MovingPlatform::kMinTimeToTravel);
}

TEST_F(MovingPlatformTest, StopAtEndMakesOneTripPerTrigger) {
  MovingPlatform* platform = MakePlatform();
  platform->StopAtEnd = true;
  platform->ActivateFromTrigger("zone");
  EXPECT_TRUE(platform->IsCurrentlyMoving());
  platform->ActivateFromTrigger("zone");  // moving: ignored
  Run(4.2f);
  EXPECT_FALSE(platform->IsCurrentlyMoving());
  EXPECT_NEAR(S(platform).EndTime() - S(platform).StartTime(), 4.0f, 1e-3f);
  EXPECT_TRUE(platform->IsAtEndPosition());
  platform->ActivateFromTrigger("zone");  // at its end: back it goes
  EXPECT_TRUE(platform->IsCurrentlyMoving());
  Run(2.0f);
  ExpectNear(platform->transform()->position(), Vector3(4, 0, 0), 0.2f);
  // Not after the round is won, unless the platform says so.
  Run(4.0f);
  flow->SetHasWonRound(true);
  platform->ActivateFromTrigger("zone");
  EXPECT_FALSE(platform->IsCurrentlyMoving() && platform->IsAtEndPosition());
}

TEST_F(MovingPlatformTest, SentToItsStartItTurnsRoundOrGoesOn) {
  struct Case {
    float runFor;     // seconds after starting from the start, T = 4
    float remaining;  // until it stands at its start
  } cases[] = {{1.0f, 1.0f}, {5.0f, 3.0f}};
  for (const Case& c : cases) {
    MovingPlatform* platform = MakePlatform();
    platform->GoToStartOnDeath = true;
    platform->ActivateFromTrigger("zone");
    Run(c.runFor);
    events->Dispatch(GlobalEvents::PlayerKilled);
    EXPECT_NEAR(S(platform).EndTime() - ServerTime(), c.remaining, 0.02f) << c.runFor;
    Run(c.remaining + 0.1f);
    EXPECT_FALSE(platform->IsCurrentlyMoving());
    EXPECT_TRUE(platform->IsAtStartPosition()) << c.runFor;
    engine::Destroy(platform->gameObject());
  }
}

TEST_F(MovingPlatformTest, AfterStandingLongAtItsEndItStillTakesTheWholeLengthBack) {
  MovingPlatform* platform = MakePlatform();
  platform->GoToEndOnLevelOver = true;
  events->Dispatch(GlobalEvents::LevelDefeated);  // from the start to its end, stopping there
  Run(4.5f);
  EXPECT_TRUE(platform->IsAtEndPosition());
  Run(40.0f);
  platform->GoToEndOnLevelOver = false;
  platform->GoToStartOnLevelOver = true;
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_NEAR(S(platform).EndTime() - ServerTime(), 4.0f, 0.02f);
  Run(2.0f);
  ExpectNear(platform->transform()->position(), Vector3(4, 0, 0), 0.2f);
}

TEST_F(MovingPlatformTest, StoppedWithinAndTheRewindForACommandsTime) {
  MovingPlatform* platform = MakePlatform();
  platform->StopAtEnd = true;
  platform->ActivateFromTrigger("zone");
  Run(1.0f);
  // Rewinding to now moves nothing.
  EXPECT_FALSE(platform->RewindToServerTime(ServerTime() + MovingPlatform::NetworkFrameDuration()));
  const Vector3 before = platform->transform()->position();
  EXPECT_TRUE(platform->RewindToServerTime(ServerTime() - 0.5f));
  ExpectNear(platform->transform()->position(), before - Vector3(1, 0, 0), 0.05f);
  EXPECT_FALSE(platform->RewindToServerTime(ServerTime() - 0.8f)) << "a second rewind before the restore";
  platform->RestoreFromRewind();
  EXPECT_EQ(platform->transform()->position(), before);
  ExpectNear(platform->GetMoveVelocityPerFrameDelta(ServerTime()), Vector3(2.0f / 60.0f, 0, 0), 1e-3f);

  Run(3.2f);  // stopped at the end a little while ago
  const float stoppedAt = S(platform).EndTime();
  EXPECT_EQ(platform->IsMovingOrStoppedWithin(0.5f), ServerTime() - stoppedAt < 0.5f);
  const float wait = stoppedAt + 0.4f - ServerTime();
  if (wait > 0.0f) Run(wait);
  EXPECT_TRUE(platform->IsMovingOrStoppedWithin(0.5f));
  Run(0.2f);
  EXPECT_FALSE(platform->IsMovingOrStoppedWithin(0.5f));
}

TEST_F(MovingPlatformTest, ACommandsTimeRewindsOnlyBackward) {
  MovingPlatform* platform = MakePlatform();
  platform->ActivateFromTrigger("zone");
  Run(1.0f);  // moving at 2 units a second
  const float frames10 = 10.0f * MovingPlatform::NetworkFrameDuration();
  const Vector3 before = platform->transform()->position();
  for (const float ahead : {frames10, 1000.0f}) {
    EXPECT_FALSE(platform->RewindToServerTime(ServerTime() + ahead)) << ahead;
    EXPECT_EQ(platform->transform()->position(), before) << "a command stamped ahead moves nothing";
    platform->RestoreFromRewind();
    EXPECT_EQ(platform->transform()->position(), before);
  }
  ASSERT_TRUE(platform->RewindToServerTime(ServerTime() - frames10));
  // The platform stands a frame ahead of the server clock: eleven frames back.
  ExpectNear(platform->transform()->position(), before - Vector3(2.0f * 1.1f * frames10, 0, 0), 0.05f);
  platform->RestoreFromRewind();
  EXPECT_EQ(platform->transform()->position(), before);
}

TEST_F(MovingPlatformTest, WithoutAStateCommandsAndQueriesDoNothing) {
  auto* platform = engine::GameObject::Create("Loose")->AddComponent<MovingPlatform>();
  platform->GoToEndOnLevelOver = true;
  platform->SetNetworkState(nullptr);
  EXPECT_TRUE(platform->IsDetached());
  events->Dispatch(GlobalEvents::LevelDefeated);  // before its start: no listeners, no state
  platform->ServerSnapToEnd();
  platform->OverrideTimeAndStartMoving(2.0f);
  platform->SetNewPositions(Vector3(1, 1, 1), Vector3(2, 2, 2));
  EXPECT_EQ(platform->GetPositionDiff(0.0f, 10.0f), Vector3::zero());
  EXPECT_FALSE(platform->IsAtStartPosition());
  EXPECT_FALSE(platform->RewindToServerTime(5.0f));
  EXPECT_EQ(platform->GetTimeToTravel(), platform->TimeToTravel);
  EXPECT_THROW(platform->IsOptionSelected("a", "Other"), std::logic_error);
  platform->MoveTriggerZones = "a,,b";
  EXPECT_TRUE(platform->IsOptionSelected("b", "MoveTriggerZones"));
  EXPECT_FALSE(platform->IsOptionSelected("c", "MoveTriggerZones"));
}

// A client's copy of a platform with a fixed unique index.
class IndexedPlatform : public MovingPlatform {
 public:
  std::int32_t GetUniqueIndex() override { return 7; }
};

class MovingPlatformHolderTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    NetworkInternal_User::AddSetupStep(&MovingPlatformStateHolder::RegisterWith);
    ASSERT_TRUE(peers.Start(true));
  }
  void TearDown() override {
    peers.Stop();
    NetworkInternal_User::ClearSetupSteps();
    EngineFixture::TearDown();
  }
  onlinetest::LoopbackPeers peers{27431};
};

TEST_F(MovingPlatformHolderTest, AClientsHolderThatAttachesFirstBindsTheCreatedPlatform) {
  engine::net::NetEntity* serverEntity = nullptr;
  {
    engine::net::NetSession::Scope scope(peers.server);
    serverEntity = peers.server.Instantiate(NetTemplates::MovingPlatformStateHolder);
    ASSERT_NE(serverEntity, nullptr);
    auto* s = dynamic_cast<MovingPlatformState*>(serverEntity->state());
    ASSERT_NE(s, nullptr);
    s->SetUniqueIndex(7);
    s->SetTimeToTravel(2.0f);
    s->SetEndPosition(Vector3(0, 4, 0));
    s->SetHasStoredPositions(true);
  }
  MovingPlatformStateHolder* clientHolder = nullptr;
  ASSERT_TRUE(peers.Pump([&] {
    engine::net::NetEntity* copy = peers.client.FindEntity(serverEntity->networkId());
    auto* s = copy != nullptr ? dynamic_cast<MovingPlatformState*>(copy->state()) : nullptr;
    if (s == nullptr || s->UniqueIndex() != 7) return false;
    clientHolder = copy->gameObject()->GetComponent<MovingPlatformStateHolder>();
    return clientHolder != nullptr;
  }));
  EXPECT_EQ(clientHolder->GetOwner(), nullptr);

  engine::net::NetSession::Scope scope(peers.client);
  auto* platform = engine::GameObject::Create("ClientPlatform")->AddComponent<IndexedPlatform>();
  step();  // its start announces it
  EXPECT_EQ(clientHolder->GetOwner(), platform);
  ASSERT_TRUE(platform->HasState());
  EXPECT_EQ(platform->GetState()->EndPosition(), Vector3(0, 4, 0));
  EXPECT_FALSE(platform->IsDetached());
}

}  // namespace
