// Automated lasers on a single-player server: zones offer robots to the
// nearest source, a beam targets for the manager's time (its animation
// speeding up) and fires, the robot is killed; beams are dismissed when the
// target leaves every abort-on-exit zone, and linger 3 s after their target
// died.
#include <gtest/gtest.h>

#include "arena/AutomatedLaserManager.h"
#include "arena/hazards/AutomatedLaserBlast.h"
#include "arena/hazards/AutomatedLaserTrigger.h"
#include "core/CacheManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arena/ArenaTestScene.h"

using engine::LifecycleAccess;
using engine::Vector3;

namespace {

// Drives zones, sources and beams by hand and reads the outcome from the manager's pool and from
// the robots' lives. A test either lets a zone offer a robot, which reaches the source through the
// manager's rules, or calls the source directly to skip the zone's age limits. Times are then
// stepped to just before and just after each limit. SetUp creates the cache and laser managers
// before the first source, and steps once so that this source is tracked ahead of those a test
// adds.
class AutomatedLaserTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    lasers = engine::GameObject::Create("Lasers")->AddComponent<AutomatedLaserManager>();
    // The firing tests build on these two seconds; changing them shifts the steps that stop just
    // short of the shot or just past it.
    lasers->TimeToActivateLaser = 2.0f;
    source = Source(Vector3(0, 30, 0));
    step();
  }
  AutomatedLaserBlastSource* Source(const Vector3& at, bool giveWay = false) {
    auto* made = engine::GameObject::Create("LaserSource")->AddComponent<AutomatedLaserBlastSource>();
    made->transform()->SetPosition(at);
    made->DepriotizeIfOthersPresent = giveWay;
    return made;
  }
  // A 10 m box zone around the origin.
  AutomatedLaserTrigger* Zone(bool abortOnExit = true) {
    engine::GameObject* object = engine::GameObject::Create("LaserZone");
    object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(10, 10, 10));
    auto* zone = object->AddComponent<AutomatedLaserTrigger>();
    zone->AbortOnExit = abortOnExit;
    step();
    return zone;
  }
  // The trigger callback takes a collider while the assertions need the character, so both are
  // kept together.
  struct Robot {
    Character* character;
    engine::Collider* collider;
  };
  Robot Enemy(const Vector3& at) {
    Character* robot = engine::GameObject::Create("Enemy")->AddComponent<Character>();
    robot->CollisionRadius = 0.5f;
    network.Attach(robot);
    robot->transform()->SetPosition(at);
    auto* body = robot->gameObject()->AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by gravity or forces, so the robot stays where the test puts
    // it.
    body->SetIsKinematic(true);
    engine::Collider* collider = robot->gameObject()->AddComponent<engine::BoxCollider>();
    step();
    return {robot, collider};
  }
  // Looks through the active beams for the first one aimed at the robot, and returns null if there
  // is none. Beams are pooled, so a pointer from here should be used only while that beam is still
  // out.
  AutomatedLaserBlast* BlastOn(const Character* robot) {
    for (engine::Transform* active : lasers->AutomatedLaserBlastPool.GetAllActiveObjects()) {
      AutomatedLaserBlast* blast = active->GetComponent<AutomatedLaserBlast>();
      if (blast != nullptr && blast->IsTargetingCharacter(robot)) return blast;
    }
    return nullptr;
  }
  // Calls the zone's callback directly, so the test chooses the moment of contact instead of
  // waiting for the physics step.
  void Enter(AutomatedLaserTrigger* zone, const Robot& robot) {
    LifecycleAccess::OnTriggerEnter(*zone, *robot.collider);
  }

  AutomatedLaserManager* lasers = nullptr;
  AutomatedLaserBlastSource* source = nullptr;
};

TEST_F(AutomatedLaserTest, AZoneIgnoresContactsInItsFirstSecondAndRobotsYoungerThanATenth) {
  AutomatedLaserTrigger* zone = Zone();
  const Robot robot = Enemy(Vector3(0, 0, 0));
  stepSeconds(0.3);
  Enter(zone, robot);
  EXPECT_FALSE(AutomatedLaserManager::IsTargetedByLaser(robot.character)) << "the zone is 0.5 s old";
  // With the 0.3 s before, the zone is now more than 1.1 s old and past its first second. The
  // robot was already older than a tenth at the first contact, so the zone's age alone made the
  // difference.
  stepSeconds(0.8);
  Enter(zone, robot);
  EXPECT_TRUE(AutomatedLaserManager::IsTargetedByLaser(robot.character));
  const AutomatedLaserBlast* blast = BlastOn(robot.character);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->GetLaserBlastServerID(), 1) << "ids start at 1";

  Character* newborn = engine::GameObject::Create("Newborn")->AddComponent<Character>();
  network.Attach(newborn);
  // OfferCharacter is called without a contact. The zone is old enough by now, so only the
  // newborn's age can refuse it; 0.2 s later it is past a tenth of a second and is accepted.
  zone->OfferCharacter(newborn);
  EXPECT_FALSE(AutomatedLaserManager::IsTargetedByLaser(newborn)) << "made this frame";
  stepSeconds(0.2);
  zone->OfferCharacter(newborn);
  EXPECT_TRUE(AutomatedLaserManager::IsTargetedByLaser(newborn));
}

TEST_F(AutomatedLaserTest, ATargetedRobotGetsNoSecondBeamFromAnotherZone) {
  AutomatedLaserTrigger* first = Zone();
  AutomatedLaserTrigger* second = Zone();
  const Robot robot = Enemy(Vector3(0, 0, 0));
  // Past both age limits, so the second zone can refuse the robot only because it already has a
  // beam.
  stepSeconds(1.1);
  Enter(first, robot);
  Enter(second, robot);
  EXPECT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 1);
}

TEST_F(AutomatedLaserTest, TheTargetingSpeedsUpAndTheBeamFiresJustAfterTheTargetingTime) {
  const Robot robot = Enemy(Vector3(0, 0, 0));
  stepSeconds(0.2);
  source->CreateLaserBlast(robot.character, false);
  AutomatedLaserBlast* blast = BlastOn(robot.character);
  ASSERT_NE(blast, nullptr);
  // The multiplier climbs from 1 to this maximum over the targeting time. After 1 s of 2 s it is 1
  // + (3 - 1) * 0.5 = 2; the tolerance below allows for frame steps.
  blast->MaxTargetSpeedMultiplier = 3.0f;
  stepSeconds(1.0);
  EXPECT_NEAR(blast->GetTargetingSpeedMultiplier(), 2.0f, 0.05f);
  // 1.0 + 0.98 = 1.98 s is just short of the two seconds, and the next 0.05 s brings it to 2.03 s.
  stepSeconds(0.98);
  EXPECT_TRUE(blast->IsStillTargeting());
  EXPECT_TRUE(robot.character->IsAlive());
  stepSeconds(0.05);
  EXPECT_FALSE(blast->IsStillTargeting()) << "fired in the first frame after 2 s";
  // The source hangs 30 units above the robot, so a z scale over 30 means the beam does not stop
  // short.
  EXPECT_GT(blast->transform()->localScale().z, 30.0f) << "reaches past its target";
  // The kill comes with the impact, a little after the shot, so the robot's life is checked at
  // about 2.18 s and not at the moment of firing.
  stepSeconds(0.15);
  EXPECT_FALSE(robot.character->IsAlive()) << "killed at the impact";
}

TEST_F(AutomatedLaserTest, LeavingEveryAbortOnExitZoneDismissesTheBeamOtherwiseItFires) {
  // The first pass leaves its zone in place, so in the second pass an abort-on-exit zone still
  // covers the origin while the flag given to CreateLaserBlast is false.
  for (const bool abort : {true, false}) {
    Zone(abort);
    const Robot robot = Enemy(Vector3(0, 0, 0));
    stepSeconds(0.2);
    source->CreateLaserBlast(robot.character, abort);
    step();
    ASSERT_TRUE(AutomatedLaserManager::IsTargetedByLaser(robot.character)) << "inside the zone";
    // The zone reaches 5 units from the origin, so x = 40 is far outside it.
    robot.character->transform()->SetPosition(Vector3(40, 0, 0));
    step();
    EXPECT_EQ(AutomatedLaserManager::IsTargetedByLaser(robot.character), !abort) << "abort on exit " << abort;
    // Long enough for a beam that was not dismissed to finish its 2 s and kill; survival therefore
    // equals the abort flag.
    stepSeconds(2.5);
    EXPECT_EQ(robot.character->IsAlive(), abort) << "abort on exit " << abort;
  }
}

TEST_F(AutomatedLaserTest, TheShippedBeamGoesBackWhenItsFireClipEnds) {
  const Robot robot = Enemy(Vector3(0, 0, 0));
  stepSeconds(0.2);
  source->CreateLaserBlast(robot.character, false);
  AutomatedLaserBlast* blast = BlastOn(robot.character);
  ASSERT_NE(blast, nullptr);
  ASSERT_NE(blast->GetComponent<engine::Animator>(), nullptr) << "the shipped beam is animated";
  // The shot falls at 2 s. The beam is still out at 2.25 s and back in the pool by 2.55 s, which
  // brackets the end of the fire clip.
  stepSeconds(2.05);
  ASSERT_FALSE(blast->IsStillTargeting());
  stepSeconds(0.2);
  EXPECT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 1) << "the fire clip still plays";
  stepSeconds(0.3);
  EXPECT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 0) << "its end event gave the beam back";
}

TEST_F(AutomatedLaserTest, ABeamWhoseTargetDiedStaysThreeSecondsThenGoesBack) {
  // Ten seconds of targeting keep the beam from firing within this test, so only the target's
  // death can send it back.
  lasers->TimeToActivateLaser = 10.0f;
  const Robot robot = Enemy(Vector3(0, 0, 0));
  stepSeconds(0.2);
  source->CreateLaserBlast(robot.character, false);
  robot.character->Kill(nullptr, DamageSourceType::None, -1);
  // The two steps bracket the three seconds: 2.9 s is still inside, 3.1 s is past.
  stepSeconds(2.9);
  EXPECT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 1);
  stepSeconds(0.2);
  EXPECT_EQ(lasers->AutomatedLaserBlastPool.GetNumActiveObjects(), 0);
}

TEST_F(AutomatedLaserTest, TheNearestSourceFiresAndOneThatGivesWayOnlyWhenAloneInAMillion) {
  // Only 5 units from the origin against 30 for the other two, so it would win on distance alone
  // if it did not give way.
  AutomatedLaserBlastSource* near = Source(Vector3(5, 0, 0), true);
  AutomatedLaserBlastSource* sameAsFirst = Source(Vector3(0, 30, 0));
  step();
  EXPECT_EQ(levels->GetClosestAutomatedLaserSource(Vector3::zero()), source)
      << "the nearer source gives way; of two at equal distance the first tracked wins";
  // DestroyImmediate takes effect at once, so the next query needs no step to see that only the
  // yielding source is left.
  engine::DestroyImmediate(source->gameObject());
  engine::DestroyImmediate(sameAsFirst->gameObject());
  EXPECT_EQ(levels->GetClosestAutomatedLaserSource(Vector3::zero()), near);
  // 900000 units is just under the million, so this remote source still counts as present and the
  // near one gives way again.
  Source(Vector3(0, 900000, 0));
  step();
  EXPECT_NE(levels->GetClosestAutomatedLaserSource(Vector3::zero()), near) << "nearer than a million units";
}

TEST_F(AutomatedLaserTest, ThePlayerFilterTable) {
  AutomatedLaserTrigger* zone = Zone();
  Character* player = Player(Vector3::zero());
  const Robot enemy = Enemy(Vector3::zero());
  struct Case {
    bool onlyEnemies, onlyPlayers, player, enemy;
  };
  // Two equal flags let both kinds through, even when both are set; a single flag admits only its
  // own kind.
  for (const Case c : {Case{false, false, true, true}, Case{false, true, true, false}, Case{true, false, false, true},
                       Case{true, true, true, true}}) {
    zone->OnlyDamageEnemies = c.onlyEnemies;
    zone->OnlyDamagePlayers = c.onlyPlayers;
    EXPECT_EQ(zone->PassesPlayerFilter(player), c.player) << c.onlyEnemies << c.onlyPlayers;
    EXPECT_EQ(zone->PassesPlayerFilter(enemy.character), c.enemy) << c.onlyEnemies << c.onlyPlayers;
  }
}

TEST_F(AutomatedLaserTest, ALowerElevationZoneShootsEveryRobotBelowItsTopOnceASecond) {
  AutomatedLaserTrigger* zone = Zone();
  zone->AutoKillOnLowerElevation = true;
  // The zone is 10 high and centred on the origin, so its top is at y = 5. This robot, at y = 2,
  // lies outside the box sideways and is still shot; the other, at y = 8, is straight above it and
  // is spared.
  const Robot below = Enemy(Vector3(30, 2, 30));
  const Robot above = Enemy(Vector3(0, 8, 0));
  // No contact is reported here: the wait lets the zone's own once-a-second pass find the robot.
  stepSeconds(1.1);
  EXPECT_TRUE(AutomatedLaserManager::IsTargetedByLaser(below.character));
  EXPECT_FALSE(AutomatedLaserManager::IsTargetedByLaser(above.character));
}

}  // namespace
