// The cruiser's shields: the half-second grace after a shatter, the backup
// shield behind the primary, exact-zero damage and the level's override, and
// the look of a waiting backup shield, and the player's gauge.
#include "story/space/BattleCruiserShields.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "story/space/BattleCruiserCharacterModel.h"
#include "story/space/BattleCruiserShieldUI.h"
#include "tests/story/space/SpaceFixture.h"

namespace {

class BattleCruiserShieldsTest : public spacetest::SpaceFixture {
 protected:
  // A human cruiser: it carries a backup shield.
  BattleCruiserController* Shielded() { return Cruiser(EnemyType::HumanBattleCruiser, {0, 0, 0}); }
};

TEST_F(BattleCruiserShieldsTest, AMissileShattersThePrimaryWhoseGraceHoldsBeforeTheChargedBackupTakesOver) {
  BattleCruiserController* ship = Shielded();
  BattleCruiserCharacterModel* model = ship->GetCharacterModel();
  BattleCruiserShields* primary = model->Shield.get();
  BattleCruiserShields* backup = model->BackupShield.get();
  ASSERT_NE(backup, nullptr);
  EXPECT_EQ(backup->GetShieldPower(), 0.0f) << "a backup starts empty";
  // The backup charges once the clock is past its cooldown.
  stepSeconds(backup->ShieldRegenCooldown + 1.0f / backup->ShieldRegenPerSec + 0.5f);
  EXPECT_EQ(backup->GetShieldPower(), 1.0f);
  EXPECT_FLOAT_EQ(backup->GetAllPowerLook(), 0.1f) << "dim while the primary is up";

  primary->TakeDamageFromMissile();
  EXPECT_EQ(primary->GetShieldPower(), 0.0f);
  EXPECT_TRUE(primary->HasShieldPower()) << "grace";
  EXPECT_EQ(model->GetShields(), primary);
  EXPECT_FLOAT_EQ(backup->GetAllPowerLook(), 0.1f) << "still dim during the primary's grace";
  stepSeconds(0.3);
  primary->TakeDamageFromMissile();  // the second missile still hits the shattered primary
  EXPECT_EQ(backup->GetShieldPower(), 1.0f);
  EXPECT_FALSE(ship->HasTakenDamage());
  stepSeconds(0.25);
  EXPECT_FALSE(primary->HasShieldPower());
  EXPECT_FALSE(primary->AreCollidersActive());
  EXPECT_EQ(model->GetShields(), backup) << "the backup takes the next hits";
  EXPECT_FLOAT_EQ(backup->GetAllPowerLook(), 0.8f);
}

TEST_F(BattleCruiserShieldsTest, DamageToExactlyZeroLeavesAnEmptyShieldWithoutShatterOrGrace) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  BattleCruiserShields* shield = PrimaryShield(ship);
  shield->SetShieldPower(0.5f);
  shield->DealDamageToShield(0.5f);
  EXPECT_EQ(shield->GetShieldPower(), 0.0f);
  EXPECT_FALSE(shield->HasShieldPower()) << "no grace without a shatter";
  EXPECT_FALSE(ship->HasShields());
  shield->SetShieldPower(1.7f);
  EXPECT_FLOAT_EQ(shield->GetShieldPower(), 1.7f) << "the setter does not clamp";
}

TEST_F(BattleCruiserShieldsTest, AnOverrideToZeroLeavesAnUnshatteredShieldThatRegeneratesAfterItsCooldown) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  BattleCruiserShields* shield = PrimaryShield(ship);
  ASSERT_TRUE(ship->HasShields());
  ship->OverrideShieldPower(0.0f);
  EXPECT_FALSE(ship->HasShields());
  step(1);
  EXPECT_FALSE(shield->AreCollidersActive());
  // The cooldown runs from the last damage, which was none (time 0).
  stepSeconds(shield->ShieldRegenCooldown + 0.5f);
  EXPECT_GT(shield->GetShieldPower(), 0.0f);
  EXPECT_TRUE(ship->HasShields());
  EXPECT_TRUE(shield->AreCollidersActive());
}

TEST_F(BattleCruiserShieldsTest, TheMainPlayersShieldTakesTheDifficultysShareOfDamageAndTellsOfAMissile) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  tracker->SetPlayer(ship);
  int told = 0;
  events->AddEventListener(GlobalEvents::PlayerBattlecruiserLostShieldsFromMissile,
                           GlobalEventManager::Callback::Bind(manager, [&] { ++told; }));
  BattleCruiserShields* shield = PrimaryShield(ship);
  manager->ShieldDamageMultiplierOutsideNormalDifficulty = 0.5f;
  shield->DealDamageToShield(0.4f);
  EXPECT_FLOAT_EQ(shield->GetShieldPower(), 0.8f);
  shield->TakeDamageFromMissile();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(shield->GetShieldPower(), 0.0f);
}

// The gauge is the player's alone: a cruiser spawned in the robot's place has
// it from its first frame; one spawned for boarding (the robot still the
// player while the camera flies to the bridge) gets it when the player takes
// its controls, and only one.
TEST_F(BattleCruiserShieldsTest, ThePlayersCruiserHasItsGaugeOnceThePlayerFliesIt) {
  for (const bool inTheRobotsPlace : {true, false}) {
    engine::Transform* spot = engine::GameObject::Create("Start")->transform();
    manager->SpawnPlayerBattleCruiser(spot, inTheRobotsPlace);
    BattleCruiserController* ship = manager->GetLastPlayerShipSpawned();
    ASSERT_NE(ship, nullptr);
    step(2);
    ASSERT_NE(ship->GetCharacterModel(), nullptr);
    const auto gauges = [] { return engine::FindObjectsOfType<BattleCruiserShieldUI>().size(); };
    EXPECT_EQ(gauges(), inTheRobotsPlace ? 1u : 0u) << "before the player takes the controls";
    manager->ActivateSpawnedPlayerShip(0.0f);
    step(2);
    EXPECT_EQ(gauges(), 1u) << (inTheRobotsPlace ? "in the robot's place" : "boarded");
    engine::Destroy(ship->gameObject());
    engine::Destroy(spot->gameObject());
    step(2);
    EXPECT_EQ(gauges(), 0u) << "gone with its cruiser";
  }
}

}  // namespace
