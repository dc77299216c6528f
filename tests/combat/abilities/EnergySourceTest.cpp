/*
 * Exercises a robot's energy store directly: refilling, regeneration, infinite energy, paying and
 * the values it takes from a robot template. The fixture puts a listener on the global event bus
 * before the store exists, and the tests read what it gathered in maxChanges and shortfalls. Both
 * only grow during a test, so expected counts are running totals. Time is handed to
 * SimulateFillUpOverTime as an argument, so no engine frames have to pass.
 */
#include <gtest/gtest.h>

#include "robots/CharacterTracker.h"

#include <vector>

#include "combat/abilities/EnergySource.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "robots/Character.h"
#include "robots/RobotTemplates.h"

namespace {

class EnergySourceTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    bus = engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
    bus->AddEventListener(GlobalEvents::MaxEnergyChanged,
                          GlobalEventManager::Callback::Bind(this, &EnergySourceTest::onMax));
    // This event carries a float, so it needs the typed listener; the one above carries nothing.
    bus->AddEventListener<float>(GlobalEvents::InsufficientEnergyAttempt,
                                 GlobalEventManager::TypedCallback<float>::Bind(this, &EnergySourceTest::onShort));
    robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
    energy = robot->gameObject()->AddComponent<EnergySource>();
  }
  void onMax() { ++maxChanges; }
  void onShort(float amount) { shortfalls.push_back(amount); }

  GlobalEventManager* bus = nullptr;
  Character* robot = nullptr;
  EnergySource* energy = nullptr;
  int maxChanges = 0;
  std::vector<float> shortfalls;
};

TEST_F(EnergySourceTest, ANewMaximumRefillsAndEveryCallIsAnnounced) {
  EXPECT_EQ(energy->GetMaxEnergy(), 1.0f);
  EXPECT_EQ(energy->GetCurrentEnergy(), 1.0f);
  // A level below the maximum is needed, or the refill that must not happen here couldn't be seen.
  energy->SetCurrentEnergy(0.25f);
  energy->SetMaxEnergy(1.0f);
  EXPECT_EQ(energy->GetCurrentEnergy(), 0.25f) << "the same maximum leaves the level";
  EXPECT_EQ(maxChanges, 1);
  // One raise and one cut, each from 0.5. The cut to 2 shows a real refill, since merely capping
  // the level would leave it at 0.5.
  for (const float max : {3.0f, 2.0f}) {
    energy->SetCurrentEnergy(0.5f);
    energy->SetMaxEnergy(max);
    EXPECT_EQ(energy->GetCurrentEnergy(), max);
  }
  EXPECT_EQ(maxChanges, 3);
}

TEST_F(EnergySourceTest, RegenerationFollowsTheOverrideOrTheRateTimesItsMultiplier) {
  energy->SetMaxEnergy(4.0f);
  energy->FillRate = 0.5f;
  energy->SetFillRateMultiplier(2.0f);
  // The setter keeps the negative level. At 0.5 x 2 = 1 per second, one second brings it to
  // exactly 0; had it been raised to 0 first, the result would be 1.
  energy->SetCurrentEnergy(-1.0f);  // below zero through a caller that did not ask
  energy->SimulateFillUpOverTime(1.0f);
  EXPECT_FLOAT_EQ(energy->GetCurrentEnergy(), 0.0f);
  energy->SetFillRateOverride(0.0f);
  energy->SimulateFillUpOverTime(10.0f);
  EXPECT_FLOAT_EQ(energy->GetCurrentEnergy(), 0.0f) << "an override of 0 stops regeneration";
  // An empty override is not the same as an override of 0: it hands control back to the rate times
  // the multiplier, so 1.5 s adds 1.5.
  energy->SetFillRateOverride(std::nullopt);
  energy->SimulateFillUpOverTime(1.5f);
  EXPECT_FLOAT_EQ(energy->GetCurrentEnergy(), 1.5f);
  energy->SimulateFillUpOverTime(100.0f);
  EXPECT_FLOAT_EQ(energy->GetCurrentEnergy(), 4.0f) << "capped at the maximum";
}

TEST_F(EnergySourceTest, InfiniteEnergyAffordsAnythingButStillCaps) {
  energy->HasInfiniteEnergy = true;
  energy->SetMaxEnergy(2.0f);
  energy->SetCurrentEnergy(1.0f);
  EXPECT_TRUE(energy->CanConsume(1000.0f));
  // Consuming leaves the level alone instead of driving it below zero.
  energy->Consume(1000.0f);
  EXPECT_EQ(energy->GetCurrentEnergy(), 1.0f);
  // 1 + 5 would be 6; the maximum of 2 still applies.
  energy->Credit(5.0f);
  EXPECT_EQ(energy->GetCurrentEnergy(), 2.0f);
  energy->SetCurrentEnergy(1.0f);
  energy->SimulateFillUpOverTime(100.0f);
  EXPECT_EQ(energy->GetCurrentEnergy(), 2.0f);
}

TEST_F(EnergySourceTest, PayingFollowsTheSharedRule) {
  struct Case {
    bool hasSource, mainPlayer;
    float level, cost;
    bool paid;
    float levelAfter;
    std::size_t shortfalls;
  };
  // The last column counts all shortfalls since the test began. The final row's 1 is the one
  // raised by the row before it, so reordering the rows changes the expected counts.
  const Case cases[] = {
      {true, false, 1.0f, 0.4f, true, 0.6f, 0},   // affordable: paid
      {true, false, 1.0f, 1.0f, true, 0.0f, 0},   // exactly the level
      {true, false, 0.3f, 0.4f, false, 0.3f, 0},  // another robot fails silently
      {true, true, 0.3f, 0.4f, false, 0.3f, 1},   // the main player hears of it
      {false, true, 0.0f, 5.0f, true, 0.0f, 1},   // no store: everything is free
  };
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  for (const Case& c : cases) {
    // Clears the player for the other rows, so that the robot counts as the main player only where
    // the row says so.
    tracker->SetPlayer(c.mainPlayer ? robot : nullptr);
    energy->SetCurrentEnergy(c.level);
    EXPECT_EQ(EnergySource::PayEnergy(c.hasSource ? energy : nullptr, c.cost, robot), c.paid)
        << c.level << "/" << c.cost;
    // The row with no store passes null, so the fixture's own store must keep the level it was
    // just given.
    EXPECT_FLOAT_EQ(energy->GetCurrentEnergy(), c.hasSource ? c.levelAfter : c.level);
    EXPECT_EQ(shortfalls.size(), c.shortfalls);
  }
  // The event carries the full cost of 0.4, not the 0.1 that was missing.
  EXPECT_EQ(shortfalls, std::vector<float>{0.4f});
}

// A robot's template sets its store's fill rate and infinite energy; one that
// names neither keeps the store's own, and our robots' files name a rate each.
TEST_F(EnergySourceTest, RobotTemplatesSetTheFillRateAndInfiniteEnergy) {
  engine::Template tuned = RobotTemplates::MakeHumanoid("TestEnergyTuned");
  // The template is a local copy, so these values stay within this test.
  tuned.mutableValues().Set("FillRate", 0.25f);
  tuned.mutableValues().Set("HasInfiniteEnergy", true);
  EnergySource* tunedEnergy = engine::Instantiate(tuned)->GetComponent<EnergySource>();
  ASSERT_NE(tunedEnergy, nullptr);
  EXPECT_FLOAT_EQ(tunedEnergy->FillRate, 0.25f);
  EXPECT_TRUE(tunedEnergy->HasInfiniteEnergy);
  // Infinite energy would turn the next call into a no-op. With it off the level falls from 1 to
  // 0, and two seconds at 0.25 bring it to 0.5.
  tunedEnergy->HasInfiniteEnergy = false;
  tunedEnergy->Consume(1.0f);
  tunedEnergy->SimulateFillUpOverTime(2.0f);
  EXPECT_FLOAT_EQ(tunedEnergy->GetCurrentEnergy(), 0.5f);

  const EnergySource* plain =
      engine::Instantiate(RobotTemplates::MakeHumanoid("TestEnergyUntuned"))->GetComponent<EnergySource>();
  ASSERT_NE(plain, nullptr);
  // The store's own default rate, which applies because this template sets none.
  EXPECT_FLOAT_EQ(plain->FillRate, 0.5f);
  EXPECT_FALSE(plain->HasInfiniteEnergy);

  for (const engine::Template* shipped : {&RobotTemplates::Mech_Player, &RobotTemplates::Mech_Swordsman1}) {
    // The fallback of -1 makes a missing rate fail here instead of passing unnoticed on the
    // store's default.
    EXPECT_GT(shipped->values().GetFloat("FillRate", -1.0f), 0.0f) << "our template names its rate";
    const EnergySource* source = engine::Instantiate(*shipped)->GetComponent<EnergySource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->FillRate, shipped->values().GetFloat("FillRate"));
  }
}

}  // namespace
