// Fire kinds and fire traps: the table answers the first definition of a
// kind; a trap's jets follow the server clock from its start time, switch
// the flame's damage area on after the delay and off after the duration, and
// stop when the level is defeated; a client that learns the start time in
// the middle of a period waits for the next one.
#include <gtest/gtest.h>

#include "arena/FireManager.h"
#include "arena/GlobalFireParticleSystem.h"
#include "arena/hazards/FireTrap.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/render/ParticleSystem.h"
#include "net/schema/events/FireTrapStartTimeEvent.h"
#include "tests/arena/ArenaTestScene.h"
#include "tests/online/LoopbackPeers.h"

using engine::Vector3;

namespace {

// Counts how often the flame's damage area is switched on.
class EnableCounter : public engine::Behaviour {
 public:
  // Tests compare this with a value read beforehand, because it also counts times the area was
  // enabled outside the jet under test.
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

// Builds traps whose flame and damage area are child objects, and starts them through the scene's
// global events. The area's active flag and the last jet index show what the trap did.
class FireTrapTest : public arenatest::ArenaScene {
 protected:
  // Delay and duration both count from the start of a jet, so with these values the area is on
  // from 0.2 s to 1.0 s of each period.
  FireTrap* Trap(float period, float offset = 0.0f) {
    engine::GameObject* object = engine::GameObject::Create("FireTrap");
    auto* trap = object->AddComponent<FireTrap>();
    trap->TimeBetweenJets = period;
    trap->InitialTimeOffset = offset;
    trap->DelayBeforeTrigger = 0.2f;
    trap->FireTriggerDuration = 1.0f;
    trap->FireParticles =
        engine::GameObject::Create("Flame", object->transform())->AddComponent<engine::ParticleSystem>();
    // The flame starts stopped, so if it plays later, a jet started it.
    trap->FireParticles->Stop(true);
    engine::GameObject* area = engine::GameObject::Create("FlameArea", object->transform());
    // Holds the counter of the trap made last; a test with two traps loses the first one's.
    counter = area->AddComponent<EnableCounter>();
    trap->FireTrigger = area;
    return trap;
  }
  bool AreaOn(const FireTrap* trap) { return trap->FireTrigger->activeSelf(); }
  EnableCounter* counter = nullptr;
};

TEST_F(FireTrapTest, TheTableAnswersTheFirstDefinitionOfAKindAndNoneForAMissingOne) {
  auto* fires = engine::GameObject::Create("Fires")->AddComponent<FireManager>();
  FireSpreadDefinition first, second;
  // Both entries have the same kind and differ only in probability, so 0.25 in the answer shows
  // that the first one was found.
  first.FireType = second.FireType = FireType::Weapon1;
  first.StartSpreadProbability = 0.25f;
  second.StartSpreadProbability = 0.75f;
  fires->FireSpreadDefinitions = {first, second};
  const FireSpreadDefinition* found = FireManager::GetFireSpreadDefinition(FireType::Weapon1);
  ASSERT_NE(found, nullptr);
  EXPECT_FLOAT_EQ(found->StartSpreadProbability, 0.25f);
  EXPECT_EQ(FireManager::GetFireSpreadDefinition(FireType::Weapon2), nullptr);
  fires->ReadShippedDefinitions();
  const FireSpreadDefinition* lava = FireManager::GetFireSpreadDefinition(FireType::Lava);
  ASSERT_NE(lava, nullptr) << "the shipped table has lava";
  EXPECT_EQ(lava->DamageSourceType, DamageSourceType::Lava);
  const FireSpreadDefinition plain;
  EXPECT_FLOAT_EQ(plain.WaitBeforeDestroy, -1.0f);
  EXPECT_EQ(plain.ImpactVoxelCount, 1);
}

TEST_F(FireTrapTest, ALevelWithoutTheArenaStartsTheTrapButNotInTheLevelEditor) {
  levels->SetCurrentLevelHidingTheArena(true);
  // The game mode is set before each trap's first step, which is when the trap decides whether to
  // start. No lift event is sent here, as a level that hides the arena does not wait for one.
  flow->SetCurrentGameMode(GameMode::LevelEditor);
  FireTrap* editing = Trap(2.0f);
  step();
  EXPECT_FALSE(editing->IsActivated());
  flow->SetCurrentGameMode(GameMode::Endless);
  FireTrap* playing = Trap(2.0f);
  step();
  EXPECT_TRUE(playing->IsActivated());
}

TEST_F(FireTrapTest, EachPeriodFiresAtItsStartAndTheAreaIsOnFromTheDelayToTheDuration) {
  FireTrap* trap = Trap(2.0f);
  step();
  EXPECT_FALSE(trap->IsActivated()) << "waits for the lift";
  events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  ASSERT_TRUE(trap->IsActivated());
  step();
  EXPECT_EQ(trap->GetLastFireActivationIndex(), 0) << "the first jet at once";
  EXPECT_TRUE(trap->FireParticles->isPlaying());
  EXPECT_FALSE(AreaOn(trap));
  // 0.3 s into the jet is past the delay of 0.2 s. The next 0.9 s leads to 1.2 s, past the
  // duration of 1.0 s.
  stepSeconds(0.3);
  EXPECT_TRUE(AreaOn(trap));
  stepSeconds(0.9);
  EXPECT_FALSE(AreaOn(trap)) << "off after the duration";
  // 0.3 + 0.9 + 1.1 = 2.3 s, which is jet 1 of a 2 s period and 0.3 s into it, so the area is on
  // again.
  stepSeconds(1.1);
  EXPECT_EQ(trap->GetLastFireActivationIndex(), 1);
  EXPECT_TRUE(AreaOn(trap));

  // Sent while the area is on, so the checks right after it, with no step between, show that the
  // handler itself switches the area off.
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_FALSE(trap->IsActivated());
  EXPECT_FALSE(AreaOn(trap));
  // Two whole periods, enough for two more jets if the trap were still running.
  stepSeconds(4.0);
  EXPECT_EQ(trap->GetLastFireActivationIndex(), 1) << "no jets after the level was won";
}

TEST_F(FireTrapTest, ADelayLongerThanTheDurationSwitchesTheAreaOnAndOffInOneStep) {
  FireTrap* trap = Trap(5.0f);
  // At 1.5 s, when the delay ends, the duration of 1.0 s is already over. The area is still
  // enabled once and goes off again in the same step; counted from the delay, the duration would
  // keep it on until 2.5 s.
  trap->DelayBeforeTrigger = 1.5f;
  trap->FireTriggerDuration = 1.0f;
  step();
  // Read after the first step and before the lift arrives, so the difference covers only the jet.
  const int before = counter->enables;
  events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  stepSeconds(2.0);
  EXPECT_EQ(counter->enables - before, 1);
  EXPECT_FALSE(AreaOn(trap));
}

TEST_F(FireTrapTest, AnOffsetDelaysTheFirstJetAndABadPeriodNeverFires) {
  FireTrap* offset = Trap(2.0f, 0.5f);
  FireTrap* broken = Trap(0.0f);
  step();
  events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  stepSeconds(0.3);
  // -1 means no jet yet. With an offset of 0.5 s, nothing has fired at 0.3 s and jet 0 has fired
  // by 0.6 s.
  EXPECT_EQ(offset->GetLastFireActivationIndex(), -1);
  stepSeconds(0.3);
  EXPECT_EQ(offset->GetLastFireActivationIndex(), 0);
  // A period of zero cannot divide the time into jets. INT_MIN lies below the -1 of a trap that
  // has not fired, so it never counts as a newer jet.
  EXPECT_EQ(broken->GetJetIndex(TimeManager::GetNetworkServerTime()), INT_MIN);
  EXPECT_EQ(broken->GetLastFireActivationIndex(), -1);
}

TEST_F(FireTrapTest, AStretchedObjectsFlamesGetStartRotationZero) {
  for (const bool stretched : {false, true}) {
    engine::GameObject* object = engine::GameObject::Create("Burning");
    // Only uneven scaling counts as stretched: the object doubled on every axis keeps its random
    // start rotation.
    object->transform()->SetLocalScale(stretched ? Vector3(1, 3, 1) : Vector3(2, 2, 2));
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    auto* compensator = object->AddComponent<FireParticleScaledUpCompensator>();
    compensator->TransformToLookAt = object->transform();
    compensator->FireParticles = particles;
    step();
    EXPECT_EQ(particles->hasRandomStartRotation(), !stretched) << stretched;
  }
}

// ---- a client learning the start time

class FireTrapClientTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    ASSERT_TRUE(peers.Start(true));
  }
  void TearDown() override {
    peers.Stop();
    NetworkInternal_User::ClearSetupSteps();
    EngineFixture::TearDown();
  }
  onlinetest::LoopbackPeers peers{27461};
};

TEST_F(FireTrapClientTest, AStartTimeLearntMidPeriodWaitsForTheNextPeriod) {
  // The test body runs as the client, and the inner scopes switch to the server just to send. Each
  // one ends before Settle, so the event is handled with the client scope back in force.
  engine::net::NetSession::Scope scope(peers.client);
  auto* trap = engine::GameObject::Create("FireTrap")->AddComponent<FireTrap>();
  trap->TimeBetweenJets = 4.0f;
  trap->FireParticles = engine::GameObject::Create("Flame")->AddComponent<engine::ParticleSystem>();
  trap->FireParticles->Stop(true);
  step();
  const float now = TimeManager::GetNetworkServerTime();
  {
    engine::net::NetSession::Scope serverScope(peers.server);
    FireTrapStartTimeEvent* wrong = FireTrapStartTimeEvent::Create(engine::net::GlobalTargets::AllClients);
    // The next ID up, so the trap must compare the event's ID with its own before it starts.
    wrong->SetProperties(trap->GetUniqueLevelID() + 1, now - 1.0f);
    wrong->Send();
  }
  peers.Settle();
  EXPECT_FALSE(trap->IsActivated()) << "another trap's start time";
  {
    engine::net::NetSession::Scope serverScope(peers.server);
    FireTrapStartTimeEvent* start = FireTrapStartTimeEvent::Create(engine::net::GlobalTargets::AllClients);
    // Two seconds into a period of four, the elapsed time gives jet 0. The trap records that jet
    // as fired without playing it, so its first flame comes with jet 1, about two seconds later.
    start->SetProperties(trap->GetUniqueLevelID(), now - 2.0f);
    start->Send();
  }
  peers.Settle();
  ASSERT_TRUE(trap->IsActivated());
  EXPECT_EQ(trap->GetLastFireActivationIndex(), 0) << "the running period counts as fired";
  step();
  EXPECT_FALSE(trap->FireParticles->isPlaying()) << "no flame before the next period";
}

}  // namespace
