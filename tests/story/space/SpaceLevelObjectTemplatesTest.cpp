// The battlefield's level objects as the level places them: an asteroid is a
// marked missile target until a missile cracks it (unless the level made it
// indestructible), a planet's reach grows with its largest scale once it has
// measured itself, and space garbage bounces off a cruiser's hull.
#include "story/space/SpaceLevelObjectTemplates.h"

#include <gtest/gtest.h>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "levels/data/LevelObjectTemplates.h"
#include "story/space/Asteroid.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/BattleCruiserMissileLauncher.h"
#include "story/space/PlanetCollider.h"
#include "tests/story/space/SpaceFixture.h"

using engine::Vector3;

namespace {

// Object templates are registered on top of the space fixture, so a test can place a level object
// by its path and then drive it frame by frame.
class SpaceLevelObjectTemplatesTest : public spacetest::SpaceFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    // Comes before any Place call, because Place looks its template up by path and hands back null
    // for a path it cannot find.
    LevelObjectTemplates::RegisterAll();
  }

  // Returns null for an unknown path, which the tests assert on before they use the object. The
  // scale is set after instantiation but before the next frame, so an object that measures itself
  // in its first frame sees the scale given here.
  engine::GameObject* Place(const char* path, const Vector3& position, const Vector3& scale = Vector3::one()) {
    const engine::Template* found = engine::Template::Find(path);
    if (found == nullptr) return nullptr;
    engine::GameObject* placed = engine::Instantiate(*found, position, engine::Quaternion::identity());
    placed->transform()->SetLocalScale(scale);
    return placed;
  }

  // A missile of an enemy cruiser, launched and standing at `at`.
  BattleCruiserMissile* MissileAt(const Vector3& at) {
    // The owner stands far off at z = -200, so the missile has to be moved to the wanted spot
    // after its launch. The first missile launcher among the weapons supplies it; a cruiser
    // without one gives null.
    BattleCruiserController* enemy = Cruiser(EnemyType::BattleCruiserMissiles, {0, 0, -200});
    for (const auto& weapon : enemy->GetCharacterModel()->Weapons)
      if (auto* launcher = dynamic_cast<BattleCruiserMissileLauncher*>(weapon.get())) {
        BattleCruiserMissile* missile = launcher->GetLoadedMissile();
        missile->LaunchMissile();
        missile->transform()->SetPosition(at);
        return missile;
      }
    return nullptr;
  }
};

TEST_F(SpaceLevelObjectTemplatesTest, AMarkedAsteroidIsAMissileTargetUntilAMissileCracksIt) {
  struct Case {
    const char* name;
    bool destructible;
  };
  int damaged = 0;
  // Registered once for both cases and writing to the local counter by reference, which is why the
  // count is reset at the top of each pass.
  events->AddEventListener(GlobalEvents::AsteroidDamaged, GlobalEventManager::Callback([&damaged] { ++damaged; }));
  for (const Case& c : {Case{"destructible", true}, Case{"indestructible", false}}) {
    damaged = 0;
    engine::GameObject* rock = Place(SpaceLevelObjectTemplates::SpaceAsteroid, Vector3(0, 0, 40));
    ASSERT_NE(rock, nullptr);
    auto* asteroid = rock->GetComponent<Asteroid>();
    ASSERT_NE(asteroid, nullptr);
    ASSERT_TRUE(asteroid->Body) << "the rock is one voxel body";
    step(1);
    EXPECT_FALSE(rock->GetComponent<engine::Rigidbody>()->isKinematic()) << c.name << ": pushable once play starts";
    asteroid->TryCreateLocationMarker();
    ASSERT_TRUE(asteroid->HasLocationMarker()) << c.name;
    EXPECT_EQ(manager->GetAsteroidsThatCanBeTargeted().size(), 1u) << c.name;
    asteroid->SetCanTakeDamage(c.destructible);
    // The missile stands at z = 36, four units short of the rock, and the hit is reported by a
    // direct call, so the outcome does not hang on a simulated collision.
    asteroid->OnHitByMissile(MissileAt(Vector3(0, 0, 36)));
    EXPECT_EQ(asteroid->HasTakenDamage(), c.destructible) << c.name;
    EXPECT_EQ(asteroid->HasLocationMarker(), !c.destructible) << c.name;
    // A cracked rock loses its marker and its place in the target list together; an indestructible
    // one keeps both.
    EXPECT_EQ(manager->GetAsteroidsThatCanBeTargeted().size(), c.destructible ? 0u : 1u) << c.name;
    EXPECT_EQ(damaged, c.destructible ? 1 : 0) << c.name;
    // The next case places its rock at the same spot and expects exactly one target, so this rock
    // is destroyed and a frame is run first.
    engine::Destroy(rock);
    step(1);
  }
}

TEST_F(SpaceLevelObjectTemplatesTest, APlanetsReachFollowsItsLargestScaleOnceMeasured) {
  // The largest scale is the middle one, so a reach taken from x or z would give a factor of 2 or
  // 3 instead of 5.
  engine::GameObject* placed = Place(SpaceLevelObjectTemplates::SpacePlanet, Vector3(0, 0, 500), Vector3(2, 5, 3));
  ASSERT_NE(placed, nullptr);
  const auto* planet = placed->GetComponent<PlanetCollider>();
  EXPECT_LT(planet->GetCollisionRadius(), 0.0f) << "nothing collides before its first frame";
  step(1);
  EXPECT_FLOAT_EQ(planet->GetCollisionRadius(), planet->UnscaledRadius * 5.0f);
  ASSERT_EQ(manager->GetPlanetColliders().size(), 1u);
  EXPECT_EQ(manager->GetPlanetColliders()[0].get(), planet);
}

TEST_F(SpaceLevelObjectTemplatesTest, SpaceGarbageDriftingIntoACruiserBouncesOffItsHull) {
  Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  engine::GameObject* junk = Place(SpaceLevelObjectTemplates::SpaceGarbage, Vector3(0, 0, 30));
  ASSERT_NE(junk, nullptr);
  auto* body = junk->GetComponent<engine::Rigidbody>();
  // At 10 units a second the junk would cover the 30 units to the ship's centre in 3 s. After the
  // 4 s below, an unhindered drift would have taken it to z = -10, far under the limit of 5.
  body->SetVelocity(Vector3(0, 0, -10));
  stepSeconds(4.0);
  EXPECT_GT(junk->transform()->position().z, 5.0f) << "stopped by the hull, not passed through it";
  // Zero passes too: the junk may have come to rest, as long as it no longer moves towards the
  // ship.
  EXPECT_GE(body->velocity().z, 0.0f) << "no longer heading into the ship";
}

}  // namespace
