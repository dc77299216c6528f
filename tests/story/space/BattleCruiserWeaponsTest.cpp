// The cruiser's weapons on the local server: individual lasers alternate, the
// tutorial's laser lock ends a firing pass, a gatling gun fires at its exact
// rate whatever the frame length, and a missile searches, homes, loses its
// lock and explodes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "story/space/Asteroid.h"
#include "story/space/BattleCruiserLaser.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/BattleCruiserMissileLauncher.h"
#include "story/space/BattleCruiserProjectileWeapon.h"
#include "tests/story/space/SpaceFixture.h"

using engine::Vector3;

namespace {

// Fires the weapons of spawned cruisers, by key presses or by launching a loaded missile directly,
// and reads each weapon's state after counted steps. WeaponsOf fetches the weapons from the ship's
// model, so the ship must have its model first. The laser and gatling tests give the ship infinite
// energy, which leaves cooldowns, sort order and fire rate to decide who shoots. The missile tests
// also follow the target, the lock indicator's pool and the manager's searches.
class BattleCruiserWeaponsTest : public spacetest::SpaceFixture {
 protected:
  // Keeps the order of the model's weapon list. An empty reference fails the cast and is skipped,
  // like a damaged or disabled weapon. The pointers are borrowed from the model and last no longer
  // than it does.
  template <class T>
  static std::vector<T*> WeaponsOf(BattleCruiserController* ship) {
    std::vector<T*> found;
    for (const auto& ref : ship->GetCharacterModel()->Weapons)
      if (auto* weapon = dynamic_cast<T*>(ref.get()); weapon != nullptr && !weapon->IsDamagedOrDisabled())
        found.push_back(weapon);
    return found;
  }
  // Sets only the key-down state. A test that wants a continuous stream sets the held state as
  // well.
  static void PressLaser(BattleCruiserController* ship) { ship->SetAttackShipLaserKeyDown(true); }
};

TEST_F(BattleCruiserWeaponsTest, TwoIndividualLasersTakeTurns) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  ship->GetEnergySource()->HasInfiniteEnergy = true;
  std::vector<BattleCruiserLaser*> lasers = WeaponsOf<BattleCruiserLaser>(ship);
  ASSERT_EQ(lasers.size(), 2u);
  stepSeconds(0.5);  // a weapon's cooldown also runs from the start of the game
  std::vector<BattleCruiserLaser*> fired;
  // Four presses show the full pattern, A B A B. Two would not tell taking turns from a single
  // switch.
  for (int shot = 0; shot < 4; ++shot) {
    PressLaser(ship);
    step(1);
    for (BattleCruiserLaser* laser : lasers)
      if (laser->IsFiringWeapon()) fired.push_back(laser);
    stepSeconds(1.2);  // the beam clip ends and the cooldown passes
  }
  // Two lasers answering one press would give more than four entries, and a silent press fewer.
  // The assertion also guards the indexing below.
  ASSERT_EQ(fired.size(), 4u) << "one laser per press";
  EXPECT_EQ(fired[0]->DefaultFireTimeSortOrder, 0) << "never fired: the smaller sort order first";
  EXPECT_NE(fired[0], fired[1]);
  EXPECT_EQ(fired[0], fired[2]);
  EXPECT_EQ(fired[1], fired[3]);
  EXPECT_FALSE(fired[3]->IsFiringWeapon()) << "the clip's end stops the shot";
}

TEST_F(BattleCruiserWeaponsTest, TheTutorialLockEndsThePassAtTheFirstLaserAfterTheWeaponsSortedBeforeIt) {
  BattleCruiserController* ship = Cruiser(EnemyType::HumanBattleCruiser, {0, 0, 0});
  ship->GetEnergySource()->HasInfiniteEnergy = true;
  std::vector<BattleCruiserGatlingGun*> guns = WeaponsOf<BattleCruiserGatlingGun>(ship);
  ASSERT_EQ(guns.size(), 1u);
  // A firing pass goes through the weapons in sort order and the lock ends it at the first laser.
  // With a later place than the lasers the gun would not get its turn.
  guns[0]->DefaultFireTimeSortOrder = -1;  // before the lasers
  manager->SetLaserDisabledForTutorial(true);
  PressLaser(ship);
  ship->SetAttackShipLaserKeyHeld(true);
  step(1);
  EXPECT_TRUE(guns[0]->IsFiringWeapon());
  for (BattleCruiserLaser* laser : WeaponsOf<BattleCruiserLaser>(ship)) EXPECT_FALSE(laser->IsFiringWeapon());
  // The lock is lifted together with the key's release, so the stream has to stop because of the
  // key.
  manager->SetLaserDisabledForTutorial(false);
  ship->SetAttackShipLaserKeyHeld(false);
  step(2);
  EXPECT_FALSE(guns[0]->IsFiringWeapon()) << "released: the stream stops";
}

TEST_F(BattleCruiserWeaponsTest, AGatlingGunFiresItsRateWhateverTheFrameLength) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiserGatling, {0, 0, 0});
  ship->GetEnergySource()->HasInfiniteEnergy = true;
  std::vector<BattleCruiserGatlingGun*> guns = WeaponsOf<BattleCruiserGatlingGun>(ship);
  ASSERT_EQ(guns.size(), 1u);
  // One shot is due every 0.1 s, which is no multiple of the 0.03 s frame. A gun that dropped the
  // remainder after each shot would fire every fourth frame, 25 shots in 100 frames instead of
  // about 30.
  guns[0]->ProjectilesPerSecond = 10.0f;
  frameSeconds = 0.03;
  PressLaser(ship);
  ship->SetAttackShipLaserKeyHeld(true);
  step(1);
  ASSERT_TRUE(guns[0]->IsFiringWeapon());
  // The frame of the press is the stream's first.
  std::vector<int> perFrame = {guns[0]->GetProjectilesFired()};
  int last = guns[0]->GetProjectilesFired();
  for (int i = 0; i < 99; ++i) {
    ship->SetAttackShipLaserKeyHeld(true);
    step(1);
    // The gun's counter is a running total, so the shots of one frame are the difference from the
    // last reading.
    perFrame.push_back(guns[0]->GetProjectilesFired() - last);
    last = guns[0]->GetProjectilesFired();
  }
  // After three frames 0.09 s have passed, still short of 0.1 s. The fourth brings 0.12 s and with
  // it the first shot.
  EXPECT_EQ(perFrame[0] + perFrame[1] + perFrame[2], 0);
  EXPECT_EQ(perFrame[3], 1);
  int total = 0;
  for (const int n : perFrame) total += n;
  EXPECT_NEAR(total, 30, 1) << "10 a second over 3 s";
}

TEST_F(BattleCruiserWeaponsTest, AMissileWithNothingAheadSearchesThenExplodes) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiserMissiles, {0, 0, 0});
  std::vector<BattleCruiserMissileLauncher*> launchers = WeaponsOf<BattleCruiserMissileLauncher>(ship);
  ASSERT_EQ(launchers.size(), 2u);
  BattleCruiserMissile* missile = launchers[0]->GetLoadedMissile();
  ASSERT_NE(missile, nullptr);
  missile->LaunchMissile();
  // Stops 0.2 s before the missile's time runs out. The 0.4 s that follow end 0.2 s after it, so
  // the explosion is pinned between the two checks.
  stepSeconds(missile->TimeBeforeAcceleration + missile->AutoDetonateAfterSeconds - 0.2f);
  EXPECT_TRUE(missile->HasBeenLaunched());
  stepSeconds(0.4);
  EXPECT_FALSE(missile->HasBeenLaunched()) << "exploded and back in its pool";
}

TEST_F(BattleCruiserWeaponsTest, AMissileLockedOnThePlayerLosesLockAndIndicatorWhenThePlayerPassesBeside) {
  // Opened before anything is spawned, so that an error logged at any point of the flight is
  // counted at the end.
  engine::LogCapture capture(true);
  BattleCruiserController* enemy = Cruiser(EnemyType::BattleCruiserMissiles, {0, 0, 0});
  BattleCruiserController* player = Cruiser(EnemyType::HumanBattleCruiser, {0, 0, 150});
  tracker->SetPlayer(player);
  BattleCruiserMissile* missile = WeaponsOf<BattleCruiserMissileLauncher>(enemy)[0]->GetLoadedMissile();
  ASSERT_NE(missile, nullptr);
  missile->LaunchMissile();
  // Gives the search up to 60 steps and stops as soon as a target is taken. The assertion after it
  // tells a lock from a run-out.
  for (int i = 0; i < 60 && missile->GetTargetCharacter() == nullptr; ++i) step(1);
  ASSERT_EQ(missile->GetTargetCharacter(), player);
  EXPECT_TRUE(missile->HasLockIndicator());
  EXPECT_EQ(manager->BattleCruiserMissileLockIndicatorPool.GetNumActiveObjects(), 1);
  // The player jumps far to the missile's side: a yaw error over 45 degrees.
  const Vector3 m = missile->transform()->position();
  // 100 to the side and 5 ahead is a yaw error of about 87 degrees, far beyond the limit.
  player->transform()->SetPosition(m + missile->transform()->right() * 100.0f + missile->transform()->forward() * 5.0f);
  step(1);
  EXPECT_EQ(missile->GetTargetCharacter(), nullptr);
  // The target is dropped in the first step. The indicator gets one more step to go back to its
  // pool.
  step(1);
  EXPECT_FALSE(missile->HasLockIndicator());
  EXPECT_EQ(manager->BattleCruiserMissileLockIndicatorPool.GetNumActiveObjects(), 0);
  EXPECT_EQ(capture.Count(engine::LogType::Error), 0u) << "the indicator goes back to its pool quietly";
}

TEST_F(BattleCruiserWeaponsTest, AMissileShotDownNearThePlayersCruiserHitsIt) {
  BattleCruiserController* enemy = Cruiser(EnemyType::BattleCruiserMissiles, {0, 0, 0});
  BattleCruiserController* player = Cruiser(EnemyType::HumanBattleCruiser, {0, 0, 60});
  tracker->SetPlayer(player);
  player->state()->SetIsAIControlled(false);
  BattleCruiserMissile* missile = WeaponsOf<BattleCruiserMissileLauncher>(enemy)[0]->GetLoadedMissile();
  missile->LaunchMissile();
  // At 1.9 times DistanceToDetonate the missile is beyond its ordinary trigger distance, so the
  // hit depends on the wider reach of a missile that is shot down.
  missile->transform()->SetPosition(player->transform()->position() +
                                    Vector3(0, 0, -1.9f * missile->DistanceToDetonate));
  // No step follows, so the damage and the missile's return must both happen within this call.
  missile->DetonateFromWeaponContact();
  EXPECT_EQ(PrimaryShield(player)->GetShieldPower(), 0.0f) << "the shot-down missile hit the player's shield";
  EXPECT_FALSE(missile->HasBeenLaunched());
}

TEST_F(BattleCruiserWeaponsTest, TheManagersQueriesKeepTheirEdges) {
  // An asteroid exactly at the pitch limit does not qualify; just inside does.
  engine::GameObject* pointer = engine::GameObject::Create("Nose");
  const auto asteroidAt = [&](const char* name, const Vector3& position) {
    engine::GameObject* rock = engine::GameObject::Create(name);
    rock->transform()->SetPosition(position);
    Asteroid* asteroid = rock->AddComponent<Asteroid>();
    manager->AddAsteroidThatCanBeTargeted(asteroid);
    return asteroid;
  };
  asteroidAt("AtLimit", Vector3(0, -10, 10));  // 45 degrees below the nose
  EXPECT_EQ(manager->GetTargetableAsteroidAtClosestAngleInDirection(pointer->transform(), 45.0f), nullptr);
  // 9 down and 10 ahead is about 42 degrees, inside the limit that the 45 degrees of the first
  // rock only touch.
  Asteroid* inside = asteroidAt("Inside", Vector3(0, -9, 10));
  EXPECT_EQ(manager->GetTargetableAsteroidAtClosestAngleInDirection(pointer->transform(), 45.0f), inside);
  // asteroidAt has already registered this rock, so a second entry would make the count 3.
  manager->AddAsteroidThatCanBeTargeted(inside);
  EXPECT_EQ(manager->GetAsteroidsThatCanBeTargeted().size(), 2u) << "no duplicates";

  // A launched missile exactly at the range qualifies; an unlaunched one never does.
  BattleCruiserController* enemy = Cruiser(EnemyType::BattleCruiserMissiles, {0, 0, 0});
  BattleCruiserMissile* missile = WeaponsOf<BattleCruiserMissileLauncher>(enemy)[0]->GetLoadedMissile();
  // Asked at the missile's own position, so distance cannot be the reason for finding nothing.
  EXPECT_EQ(manager->GetActiveMissileClosestTo(missile->transform()->position(), false, 100.0f), nullptr);
  missile->LaunchMissile();
  // Exactly 40 away for a range of 40: this limit is inclusive, unlike the asteroids' angle.
  const Vector3 at = missile->transform()->position() + Vector3(0, 0, 40.0f);
  EXPECT_EQ(manager->GetActiveMissileClosestTo(at, false, 40.0f), missile);
  EXPECT_EQ(manager->GetActiveMissileClosestTo(at, true, 40.0f), nullptr) << "the other side's";

  // An ally that allows escorts but has four never is worth escorting.
  BattleCruiserController* asker = Cruiser(EnemyType::HumanBattleCruiser, {0, 0, 300});
  BattleCruiserController* ally = Cruiser(EnemyType::HumanBattleCruiser, {0, 0, 340});
  EXPECT_EQ(manager->GetClosestAllyWorthEscortingTo(asker), ally);
  // The escorts are spawned far off at z = 900 but are allies too, so the search may now return
  // one of them. That is why the check below only rules out this ally and does not expect null.
  for (int i = 0; i < 4; ++i)
    ally->GetEscortSlotTracker()->AddEscortingCharacter(Cruiser(EnemyType::HumanBattleCruiser, {50.0f * i, 0, 900}));
  EXPECT_NE(manager->GetClosestAllyWorthEscortingTo(asker), ally);
}

}  // namespace
