// The battle cruiser's flight on the local server: drift without drag, the
// roll keys, the lost thrust after a missile hit, the temporary speed cap
// after a bounce, dashing on energy, rams, the repair of the damage, and the
// captains' portraits on their markers while they speak.
#include "story/space/BattleCruiserController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/abilities/EnergySource.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "story/space/BattleCruiserLocationUIMarker.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/PlanetCollider.h"
#include "story/space/SpaceRepairRobot.h"
#include "story/speech/SpeakerTable.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/story/space/SpaceFixture.h"

using engine::Vector3;

namespace {

// Flies cruisers by hand: a test sets a ship's velocity or key state, advances the clock by steps
// and reads back speed, energy, shields or damage. The fixture's Cruiser() switches the AI off and
// spends one step, so a ship normally comes back with its model built. Rams, planet bounces and
// repairs run through the same stepped world, so the distances and speeds a test picks decide in
// which step a contact falls. The portrait test adds a speech manager and looks at each ship's
// marker instead of its flight.
class BattleCruiserControllerTest : public spacetest::SpaceFixture {};

// Cruisers ask the physics world to search pairs once a step while they are
// on; once the last is gone the world searches as before (a robot fight after
// the battle keeps its course).
TEST_F(BattleCruiserControllerTest, TheWorldSearchesPairsOnceAStepWhileCruisersAreOn) {
  const engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  EXPECT_FALSE(world.searchesPairsOncePerStep());
  BattleCruiserController* a = Cruiser(EnemyType::BattleCruiser, Vector3(0, 0, 0));
  BattleCruiserController* b = Cruiser(EnemyType::BattleCruiser, Vector3(60, 0, 0));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(world.searchesPairsOncePerStep());
  // One ship is switched off and the other destroyed at once, so both ways of leaving are covered.
  // No step runs before the check: the flag has to drop straight away.
  a->gameObject()->SetActive(false);
  engine::DestroyImmediate(b->gameObject());
  EXPECT_FALSE(world.searchesPairsOncePerStep());
  // Switching the ship back on must count it again, so registration has to follow activation and
  // not only creation.
  a->gameObject()->SetActive(true);
  EXPECT_TRUE(world.searchesPairsOncePerStep());
  // Destroy is deferred, unlike DestroyImmediate above, so a step has to pass before the flag is
  // read.
  engine::Destroy(a->gameObject());
  step(1);
  EXPECT_FALSE(world.searchesPairsOncePerStep());
}

TEST_F(BattleCruiserControllerTest, AShipWithoutInputDriftsAtItsVelocity) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  ASSERT_NE(ship, nullptr);
  ASSERT_NE(ship->GetCharacterModel(), nullptr);
  ship->SetVelocity({3, 0, 0});
  const Vector3 start = ship->transform()->position();
  stepSeconds(10.0);
  // 3 units a second for 10 s gives 30 units. The tolerance of 0.2 is worth about 0.07 s of
  // flight, enough for the rounding of steps.
  EXPECT_NEAR(ship->transform()->position().x - start.x, 30.0f, 0.2f);
  EXPECT_NEAR(ship->GetVelocity().x, 3.0f, 1e-4f) << "no drag";
}

TEST_F(BattleCruiserControllerTest, RollLeftAndRightTogetherCancel) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  const Vector3 before = ship->transform()->eulerAngles();
  for (int i = 0; i < 30; ++i) {
    ship->SetShipRollLeftHeld(true);
    ship->SetShipRollRightHeld(true);
    step(1);
  }
  EXPECT_NEAR(ship->transform()->eulerAngles().z, before.z, 1e-3f);
  for (int i = 0; i < 30; ++i) {
    ship->SetShipRollLeftHeld(true);
    step(1);
  }
  EXPECT_GT(std::fabs(ship->transform()->eulerAngles().z - before.z), 10.0f) << "one key alone rolls";
}

TEST_F(BattleCruiserControllerTest, HalfASecondAfterAMissileHitThrustIsHalf) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  // One step's gain of speed from full forward thrust.
  const auto thrustGain = [&] {
    // Starting from rest makes the speed after the step equal to the gain of that step, whatever
    // the ship did before. Each call spends one step of game time.
    ship->SetVelocity(Vector3::zero());
    ship->SetVerticalMovement(1.0f);
    step(1);
    return ship->GetVelocity().magnitude();
  };
  const float normal = thrustGain();
  // No missile object is needed here, since the test looks only at the energy and the thrust.
  ship->OnHitByMissile(nullptr);
  EXPECT_EQ(ship->GetEnergySource()->GetCurrentEnergy(), 0.0f) << "a hit empties the energy";
  // thrustGain spends a step of its own, so the wait stops one frame short and the measurement
  // falls 1.5 s after the hit, where half the normal gain is expected.
  stepSeconds(1.5 - 1.0 / 60.0);
  EXPECT_NEAR(thrustGain(), normal * 0.5f, normal * 0.03f);
  stepSeconds(2.0);
  EXPECT_NEAR(thrustGain(), normal, 1e-4f) << "full control 3 s after the hit";
}

TEST_F(BattleCruiserControllerTest, AfterAPlanetBounceTheCapFallsBackToMaxVelocityWithinASecond) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  auto* planet = engine::GameObject::Create("Planet")->AddComponent<PlanetCollider>();
  planet->UnscaledRadius = 5.0f;
  // The push is faster than MaxVelocity, so the ship can keep it only while its cap is raised.
  planet->PushbackVelocity = ship->MaxVelocity * 1.6f;
  planet->transform()->SetPosition({0, 0, 12});
  step(1);  // measured
  ASSERT_EQ(manager->GetPlanetColliders().size(), 1u);
  step(1);  // the bounce
  const float bounceTime = engine::Time::time();
  EXPECT_NEAR(ship->GetVelocity().magnitude(), ship->MaxVelocity * 1.6f, 0.01f);
  EXPECT_LT(ship->GetVelocity().z, 0.0f) << "pushed away from the planet";
  // Switching the planet off takes it out of the manager's list, so no second bounce can raise the
  // cap again while its fall is measured.
  planet->gameObject()->SetActive(false);
  EXPECT_TRUE(manager->GetPlanetColliders().empty());
  while (engine::Time::time() < bounceTime + 0.5f) step(1);
  // The cap starts at 1.6 times MaxVelocity and sinks evenly to 1.0 over a second. Half way it is
  // 1.0 + 0.6 * 0.5 = 1.3 times.
  EXPECT_NEAR(ship->getMaxVeclocity(), ship->MaxVelocity * 1.3f, ship->MaxVelocity * 0.02f);
  // Without drag or input only the sinking cap slows the ship, so its speed has to sit on the cap.
  EXPECT_NEAR(ship->GetVelocity().magnitude(), ship->getMaxVeclocity(), ship->MaxVelocity * 0.02f);
  // This brings the clock to about 1.05 s after the bounce, just past the end of the fall, so the
  // cap can be compared with MaxVelocity itself.
  stepSeconds(0.55);
  EXPECT_FLOAT_EQ(ship->getMaxVeclocity(), ship->MaxVelocity);
}

TEST_F(BattleCruiserControllerTest, DashingNeedsItsStartEnergyOnlyToStart) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  EnergySource* energy = ship->GetEnergySource();
  ASSERT_NE(energy, nullptr);
  std::vector<float> refusals;
  const auto onRefusal = engine::Delegate<void(float)>::Bind(manager, [&](float cost) { refusals.push_back(cost); });
  events->AddEventListener<float>(GlobalEvents::InsufficientEnergyAttempt, onRefusal);
  // Without refill the energy changes only through the test and the dash. Otherwise it could climb
  // to the start energy during the refused steps.
  energy->FillRate = 0.0f;
  energy->SetCurrentEnergy(ship->MinEnergyToDash * 0.5f);
  for (int i = 0; i < 3; ++i) {
    ship->SetJetPackKeyHeld(true);
    step(1);
  }
  EXPECT_FALSE(ship->IsDashing());
  ASSERT_EQ(refusals.size(), 3u) << "every step while held";
  EXPECT_FLOAT_EQ(refusals[0], ship->MinEnergyToDash);
  EXPECT_NEAR(ship->GetVelocity().magnitude(), 0.0f, 1e-5f) << "no dash thrust";

  refusals.clear();
  // A step with the key up separates the refused attempts from the new one.
  ship->SetJetPackKeyHeld(false);
  step(1);
  // The margin is only 5 percent, so that the ten steps of dashing below drain the energy under
  // the start value. A larger reserve would leave nothing to prove.
  energy->SetCurrentEnergy(ship->MinEnergyToDash * 1.05f);
  ship->SetJetPackKeyHeld(true);
  step(1);
  EXPECT_TRUE(ship->IsDashing());
  step(10);
  EXPECT_LT(energy->GetCurrentEnergy(), ship->MinEnergyToDash);
  EXPECT_TRUE(ship->IsDashing()) << "a running dash goes on below the start energy";
  EXPECT_TRUE(refusals.empty());
}

// Two cruisers 10 apart closing on each other; `dash` makes each dash into the other.
struct RamCase {
  const char* name;
  // What each ship brings into the ram. The table fills the fields by position, so their order
  // here must match its rows.
  bool aDashes, bDashes, aShielded, bShielded;
  // Expected HasTakenDamage of each ship after the contact.
  bool aCracked, bCracked;
  // Expected drop in the primary shield's power, as an absolute amount and not as a share of what
  // was left.
  float aShieldLoss, bShieldLoss;
};
// Reading the third row: only a dashes, both have shields, neither is cracked, and each primary
// shield loses 0.5. In the fourth the bare ship dashes into a shielded one, and neither hull nor
// shield changes.
const RamCase kRams[] = {
    {"dashing into a bare ship cracks only it", true, false, false, false, false, true, 0, 0},
    {"both dashing crack both", true, true, false, false, true, true, 0, 0},
    {"two shielded ships each lose half", true, false, true, true, false, false, 0.5f, 0.5f},
    {"a shield stops a bare rammer's blow", true, false, false, true, false, false, 0, 0},
    {"without a dash they only bounce", false, false, false, false, false, false, 0, 0},
};

TEST_F(BattleCruiserControllerTest, RamsCrackAndDrainAsTheirTableSays) {
  for (const RamCase& c : kRams) {
    SCOPED_TRACE(c.name);
    BattleCruiserController* a = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
    // The ships start 1.5 units beyond the sum of their radii. Closing at 20 + 20 = 40 units a
    // second they cover that in about 0.04 s, well inside the ten steps allowed below.
    BattleCruiserController* b = Cruiser(EnemyType::BattleCruiser, {0, 0, a->CollisionRadius * 2.0f + 1.5f});
    if (!c.aShielded) DropShields(a);
    if (!c.bShielded) DropShields(b);
    // Read after the shields are dropped, so a bare ship starts from 0 and its expected loss is 0
    // as well.
    const float aPower = PrimaryShield(a)->GetShieldPower(), bPower = PrimaryShield(b)->GetShieldPower();
    for (BattleCruiserController* ship : {a, b}) {
      // Both caps are raised above the 20 set below, so neither the approach nor a dash is cut
      // down to the kind's own top speed.
      ship->DashMaxVelocity = ship->MaxVelocity = 40.0f;
      ship->GetEnergySource()->HasInfiniteEnergy = true;
    }
    a->SetVelocity({0, 0, 20});
    b->SetVelocity({0, 0, -20});
    // Stops at the first sign of contact, either damage or a turned back. Going on with the keys
    // held could bring a second contact and spoil the expected losses.
    for (int i = 0; i < 10 && !a->HasTakenDamage() && a->GetVelocity().z > 0.0f; ++i) {
      a->SetJetPackKeyHeld(c.aDashes);
      b->SetJetPackKeyHeld(c.bDashes);
      step(1);
    }
    EXPECT_LT(a->GetVelocity().z, 0.0f) << "bounced";
    EXPECT_EQ(a->HasTakenDamage(), c.aCracked);
    EXPECT_EQ(b->HasTakenDamage(), c.bCracked);
    EXPECT_NEAR(aPower - PrimaryShield(a)->GetShieldPower(), c.aShieldLoss, 1e-4f);
    EXPECT_NEAR(bPower - PrimaryShield(b)->GetShieldPower(), c.bShieldLoss, 1e-4f);
    // The next row spawns at the same place in the same world, so this pair has to be gone before
    // it starts.
    engine::DestroyImmediate(a->gameObject());
    engine::DestroyImmediate(b->gameObject());
  }
}

TEST_F(BattleCruiserControllerTest, AContactWithinAFifthOfASecondOfADamagingRamIsIgnored) {
  BattleCruiserController* a = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  // One unit less than the two radii, so the ships already overlap and the first step counts as a
  // ram.
  BattleCruiserController* b = Cruiser(EnemyType::BattleCruiser, {0, 0, a->CollisionRadius * 2.0f - 1.0f});
  DropShields(a);
  DropShields(b);
  a->GetEnergySource()->HasInfiniteEnergy = true;
  a->DashMaxVelocity = 40.0f;
  a->SetVelocity({0, 0, 30});
  a->SetJetPackKeyHeld(true);
  step(1);
  ASSERT_TRUE(b->HasTakenDamage());
  // Still overlapping: head-on again at once, then after the pause.
  a->SetVelocity({0, 0, 5});
  // Both are sent towards each other again by hand, because the ram has just changed their
  // velocities. In the next step a must keep flying towards +z.
  b->SetVelocity({0, 0, -5});
  step(1);
  EXPECT_GT(a->GetVelocity().z, 0.0f) << "no bounce within 0.2 s";
  // A quarter of a second outlasts the 0.2 s pause. The ships are not placed anew, so the bounce
  // comes from the same approach.
  stepSeconds(0.25);
  EXPECT_LT(a->GetVelocity().z, 0.0f) << "bounces again after the pause";
}

TEST_F(BattleCruiserControllerTest, AShieldedDamagedShipSendsItsRepairRobotWhichRebuildsAndReturns) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  stepSeconds(0.5);  // the repairer's snapshots of the intact ship
  DropShields(ship);
  BattleCruiserMissile* missile = manager->SpawnMissile(ship, ship->transform());
  ASSERT_NE(missile, nullptr);
  // The missile is spawned on the ship's transform. It is detached first, so that the position set
  // next is a place in the world, 5 units above the ship.
  missile->transform()->SetParent(nullptr, true);
  missile->transform()->SetPosition({0, 5, 0});
  ship->OnHitByMissile(missile);
  ASSERT_TRUE(ship->HasTakenDamage());
  step(2);
  EXPECT_EQ(ship->GetRepairRobot(), nullptr) << "no robot without shields";
  // The power is set directly because DropShields also raised the regeneration cooldown to 1000 s,
  // so the shield would not return by itself during the test.
  PrimaryShield(ship)->SetShieldPower(1.0f);
  step(1);
  ASSERT_NE(ship->GetRepairRobot(), nullptr);
  EXPECT_TRUE(ship->GetRepairRobot()->RepairRobotBody) << "its own body, whose damage destroys it";
  // Long enough for the whole trip. The robot pointer is null before the robot leaves and after it
  // returns, so the damage check below is what shows that the repair was done.
  stepSeconds(40.0);
  EXPECT_EQ(ship->GetRepairRobot(), nullptr) << "back inside";
  EXPECT_FALSE(ship->HasTakenDamage()) << "the ship's damage is forgotten";
}

// Each enemy captain's shipped line shows that captain's own picture on its
// cruiser's marker, whoever starts it (a level's speech has no sender), and
// no other captain's; the picture stays a little after the line and then goes.
// A line another cruiser started shows nobody else's portrait.
TEST_F(BattleCruiserControllerTest, ACaptainSpeakingShowsItsPortraitOnItsMarker) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeakerTable::Configure(*speech);
  speech->Initialize();
  struct Case {
    EnemyType kind;
    const char* line;
  };
  // The order matters: ships[i] is built from cases[i], and the end of the test relies on the
  // admiral being 0 and the sniper 2.
  const Case cases[] = {{EnemyType::BattleCruiser, "Chapter5_AdmiralShieldLoss"},
                        {EnemyType::BattleCruiserGatling, "Chapter5_GatlingEvade"},
                        {EnemyType::BattleCruiserSniper, "Chapter5_SniperEvade"},
                        {EnemyType::BattleCruiserRam, "Chapter5_RamEvade"},
                        {EnemyType::BattleCruiserMissiles, "Chapter5_MissileEvade"}};
  std::vector<BattleCruiserController*> ships;
  for (const Case& c : cases) {
    // The size is read before the push, so the ships stand at x = 0, 60, 120, 180 and 240.
    ships.push_back(Cruiser(c.kind, {static_cast<float>(ships.size()) * 60.0f, 0, 0}));
    ASSERT_NE(ships.back(), nullptr);
  }
  const auto portraitOf = [](const BattleCruiserController* ship) -> const engine::Image* {
    const BattleCruiserLocationUIMarker* marker = ship->GetLocationMarker();
    return marker != nullptr ? marker->CharacterPortrait.get() : nullptr;
  };
  const auto portraitShown = [&](const BattleCruiserController* ship) {
    const engine::Image* portrait = portraitOf(ship);
    // Asks for the whole hierarchy, so a portrait under a switched-off marker counts as hidden.
    return portrait != nullptr && portrait->gameObject()->activeInHierarchy();
  };
  std::vector<const engine::Texture*> pictures;
  for (const BattleCruiserController* ship : ships) {
    const engine::Image* portrait = portraitOf(ship);
    ASSERT_NE(portrait, nullptr) << ship->name() << " has no marker";
    EXPECT_FALSE(portraitShown(ship)) << ship->name() << " before anyone speaks";
    const engine::Sprite* sprite = portrait->sprite().get();
    ASSERT_NE(sprite, nullptr) << ship->name() << " has no portrait";
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture()->width(), 64) << ship->name();
    // Each picture is compared with the earlier ones, which makes all five differ from one
    // another.
    for (const engine::Texture* other : pictures) EXPECT_NE(sprite->texture(), other) << ship->name();
    pictures.push_back(sprite->texture());
  }
  for (std::size_t i = 0; i < ships.size(); ++i) {
    speech->PlaySequence(cases[i].line, false, 0.0f, nullptr);
    stepSeconds(0.2);
    // Checks every ship for every line, so a portrait on the wrong marker fails as well as a
    // missing one.
    for (std::size_t j = 0; j < ships.size(); ++j)
      EXPECT_EQ(portraitShown(ships[j]), i == j) << cases[i].line << ": " << ships[j]->name();
    speech->StopCurrentSequence();
    stepSeconds(1.0);
    EXPECT_TRUE(portraitShown(ships[i])) << cases[i].line << ": kept a moment after the line";
    // Two seconds after the stop the portrait must be gone. The next round also depends on it, as
    // it expects only its own captain to show.
    stepSeconds(1.0);
    EXPECT_FALSE(portraitShown(ships[i])) << cases[i].line << ": gone after its moment";
  }
  // The sender is the sniper's cruiser, which does not match the admiral whose line it is.
  speech->PlaySequence("Chapter5_AdmiralCharge", false, 0.0f, ships[2]->gameObject());
  stepSeconds(0.2);
  EXPECT_FALSE(portraitShown(ships[0])) << "the admiral's line as another ship's";
  speech->StopCurrentSequence();
  ships[0]->PlaySpeechSequence("Chapter5_AdmiralCharge", ships[0]->gameObject());
  stepSeconds(0.2);
  EXPECT_TRUE(portraitShown(ships[0])) << "the admiral's line as his own";
}

}  // namespace
