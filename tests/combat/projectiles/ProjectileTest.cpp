/*
 * Tests a projectile's flight, its deflection by robots and objects, its seeking and the ways an
 * arrow ends. Position follows from the start point, direction and start frame, so a deflection
 * begins a new flight with a new owner and start frame. Deflections are triggered by direct calls
 * with a robot's collider, and time is stepped forward where a waiting period has to pass. Robots
 * are registered with the CharacterTracker so that a seeking arrow can find them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/melee/ArrowCutArea.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/WorldQueries.h"
#include "core/util/NumberUtils.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "robots/CharacterTracker.h"
#include "tests/combat/melee/MeleeFixture.h"

namespace {

using engine::Vector3;
using meleetest::TestMover;

// A robot that notes its deflections.
class BlockingMover : public TestMover {
 public:
  int blockAnimations = 0;
  std::vector<int> deflected;
  Vector3 knockBack;
  // The overrides record the call in place of the base behaviour. The tests read a count of one as
  // a deflection that took place.
  void PlayBlockProjectileAnimation() override { ++blockAnimations; }
  void TrackAttackIDDeflected(int attackID) override { deflected.push_back(attackID); }
  void KnockBackCharacter(const Vector3& velocity, float) override { knockBack = velocity; }
  // Carries only that weapon and holds it.
  void Hold(WeaponType weapon) {
    // Replaces the whole equipped list, so a robot given the bow no longer has the sword from
    // MakeBlocker.
    _equippedWeapons = {weapon};
    _currentWeapon = weapon;  // no model to switch: the robot never starts in these tests
  }
};

class ProjectileTest : public meleetest::MeleeFixture {
 protected:
  void SetUp() override {
    MeleeFixture::SetUp();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    projectiles = engine::GameObject::Create("Projectiles")->AddComponent<ProjectileManager>();
    projectiles->ArrowPool.Template = ProjectileTemplates::Arrow("Projectiles/TestArrow");
  }
  // A robot facing +z at the origin, holding a sword, with a body collider.
  BlockingMover* MakeBlocker(bool canBlock, const Vector3& position = Vector3::zero(), float yaw = 0.0f) {
    engine::GameObject* object = engine::GameObject::Create("Blocker");
    object->transform()->SetPosition(position);
    object->transform()->SetEulerAngles({0, yaw, 0});
    // Kinematic, so that gravity and contacts do not move the robot while a test lets time pass.
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    object->AddComponent<engine::BoxCollider>();
    auto* robot = object->AddComponent<BlockingMover>();
    robot->Hold(WeaponType::Sword);
    // The angle is measured from the facing to either side: an arrow from 50 degrees is covered,
    // one from 120 is not.
    if (canBlock)
      meleetest::GiveUpgrade<BlockProjectilesUpgrade>(robot, UpgradeType::BlockArrows)->CoveredAngleFromCenter = 60.0f;
    tracker->TrackLivingCharacter(robot);
    return robot;
  }
  // An arrow from `from` flying along `direction` (unit), started now.
  ArrowProjectile* Shoot(const Vector3& from, const Vector3& direction, Character* owner = nullptr) {
    ArrowProjectile* arrow = projectiles->CreateInactiveArrow(false);
    arrow->StartFlying(from, direction, false, owner, false, Projectile::GetCurrentFrame(), 0.0f);
    return arrow;
  }

  CharacterTracker* tracker = nullptr;
  ProjectileManager* projectiles = nullptr;
};

TEST_F(ProjectileTest, TheFlightIsAFunctionOfTheFramesSinceItsStart) {
  engine::Time::SetFixedDeltaTime(0.02f);
  // The fixture's frame length is set to match the fixed step, so that one step() advances the
  // flight by one frame.
  frameSeconds = 0.02;
  ArrowProjectile* arrow = projectiles->CreateInactiveArrow(false);
  arrow->VelocityMagnitude = 30.0f;
  // The position is worked out during the coming step, when the frame counter is already one
  // higher. Starting ten frames before that one gives 10 * 0.02 s * 30 = 6 units.
  const int frameOfNextStep = Projectile::GetCurrentFrame() + 1;
  arrow->StartFlying({1, 2, 3}, {0, 0, 1}, false, nullptr, false, frameOfNextStep - 10, 0.0f);
  step();
  const Vector3 moved = arrow->transform()->position() - Vector3(1, 2, 3);
  EXPECT_NEAR(moved.magnitude(), 6.0f, 1e-4f) << "30 units a second for ten steps of 0.02 s";
  EXPECT_NEAR(moved.z, 6.0f, 1e-4f);
  // The fixed step is global state and would carry over into later tests. frameSeconds needs no
  // reset, because gtest builds a new fixture object for each test.
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
}

TEST_F(ProjectileTest, OnlyASwordBearerWithTheUpgradeDeflectsWhatComesFromInFront) {
  struct Case {
    bool canBlock;
    WeaponType weapon;
    float fromYaw;  // where the arrow comes from, relative to the robot's facing
    bool deflects;
  };
  const Case cases[] = {
      {false, WeaponType::Sword, 0.0f, false},  // no BlockArrows: never
      {true, WeaponType::Bow, 0.0f, false},     // not holding the sword
      {true, WeaponType::Sword, 0.0f, true},    {true, WeaponType::Sword, 50.0f, true},
      {true, WeaponType::Sword, 120.0f, false},  // from behind the covered angle
  };
  for (const Case& c : cases) {
    BlockingMover* robot = MakeBlocker(c.canBlock, {0, 0, 0});
    robot->Hold(c.weapon);
    // The arrow starts five units away in the given direction and is aimed at the robot, so this
    // yaw is the side it arrives from.
    const Vector3 from = WorldQueries::GetDirectionFromYRotation(c.fromYaw) * 5.0f;
    ArrowProjectile* arrow = Shoot(from, (Vector3::zero() - from).normalized());
    arrow->TryDeflectOnTriggerEnter(*robot->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(robot->blockAnimations == 1, c.deflects) << c.canBlock << " " << c.fromYaw;
    if (c.deflects) {
      // Mirrored about the facing: it leaves at -fromYaw.
      const float yaw = WorldQueries::GetRotationYFromDirection(arrow->GetVelocity());
      // An arrow from 50 degrees should leave at -50, making the sum 0. The clamp lets the same
      // heading given as 310 pass too, since 310 + 50 = 360 folds back to 0.
      EXPECT_NEAR(NumberUtils::ClampMinus180To180(yaw + c.fromYaw), 0.0f, 0.01f);
      EXPECT_EQ(arrow->GetOwner(), robot);
      EXPECT_EQ(robot->deflected, std::vector<int>{arrow->GetAttackID()});
    }
    // The next case puts its robot at the same spot, so both objects are cleared away first.
    engine::Destroy(robot->gameObject());
    arrow->DestroyProjectile();
    step();
  }
}

TEST_F(ProjectileTest, DeflectionsAreSpacedAndObjectDeflectionsWaitForAny) {
  BlockingMover* first = MakeBlocker(true);
  // The second robot faces the other way because the first sends the arrow back along +z. Seen
  // from a robot facing -z, that arrow again comes from the front.
  BlockingMover* second = MakeBlocker(true, {0, 0, 0}, 180.0f);
  ArrowProjectile* arrow = Shoot({0, 0, 5}, {0, 0, -1});
  engine::Collider& firstBody = *first->GetComponent<engine::BoxCollider>();
  arrow->TryDeflectOnTriggerEnter(firstBody);
  ASSERT_EQ(first->blockAnimations, 1);
  arrow->TryDeflectOnTriggerEnter(firstBody);
  EXPECT_EQ(first->blockAnimations, 1) << "the same robot within 0.2 s";
  arrow->TryDeflectOnTriggerEnter(*second->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(second->blockAnimations, 1) << "another robot may";
  // Taken after the second robot's deflection, so it is the heading that the later object
  // deflection has to keep.
  const Vector3 before = arrow->GetVelocity();
  arrow->FlyBackFromNonCharacterDeflection(nullptr, false);
  EXPECT_EQ(arrow->GetOwner(), second) << "an object deflection within 0.2 s of any deflection is refused";
  engine::Destroy(first->gameObject());  // out of the arrow's way while time passes
  engine::Destroy(second->gameObject());
  // Just over the 0.2 s spacing, so the same call that was refused above is now accepted.
  stepSeconds(0.25);
  arrow->FlyBackFromNonCharacterDeflection(nullptr, false);
  EXPECT_EQ(arrow->GetOwner(), nullptr);
  EXPECT_EQ(arrow->GetVelocity(), before);
  EXPECT_EQ(arrow->GetStartServerFrame(), Projectile::GetCurrentFrame()) << "a new straight flight from here";
}

TEST_F(ProjectileTest, SeekingDropsATargetOffItsHeadingAndSearchesTwiceASecond) {
  TestMover* archer = MakeRobot("Archer");
  // Puts the archer on the other side from the enemy made below, which makes that robot a valid
  // target. The archer is tracked as well, yet its own arrow must not choose it.
  archer->IsPlayerTeam = true;
  tracker->TrackLivingCharacter(archer);
  ArrowProjectile* arrow = Shoot({0, 0, 0}, {0, 0, 1}, archer);
  // At one unit a second the arrow covers well under a unit in this test, so an enemy 20 units
  // ahead stays ahead and only about 6 degrees off the heading.
  arrow->VelocityMagnitude = 1.0f;
  arrow->SetSeekTargetAtSpeed(90.0f);
  // This step uses up the first search while there is no enemy and starts the 0.5 s wait. After
  // 0.3 s the enemy is still unnoticed; after 0.6 s the next search has run.
  step();
  EXPECT_EQ(arrow->GetTargetCharacter(), nullptr);
  TestMover* enemy = MakeRobot("Enemy", {2, 0, 20});
  tracker->TrackLivingCharacter(enemy);
  stepSeconds(0.3);
  EXPECT_EQ(arrow->GetTargetCharacter(), nullptr) << "the next search is 0.5 s after the last";
  stepSeconds(0.3);
  ASSERT_EQ(arrow->GetTargetCharacter(), enemy);
  const Vector3 heading = arrow->GetVelocity();
  EXPECT_GT(heading.x, 0.0f) << "turning toward the target";
  // Placed to the side and slightly behind, about 96 degrees from +z. That is far beyond the 45
  // degree limit, so the target is dropped, not chased.
  enemy->transform()->SetPosition(arrow->transform()->position() + Vector3(-10, 0, -1));
  step();
  EXPECT_EQ(arrow->GetTargetCharacter(), nullptr) << "more than 45 degrees off";
}

TEST_F(ProjectileTest, ArmourEndsAnArrowAndAPartThatDestroysArrowsToo) {
  ArrowProjectile* arrow = Shoot({0, 0, 0}, {0, 0, 1});
  arrow->OnArrowCollidedWithArmor();
  EXPECT_FALSE(arrow->IsFlying() && arrow->gameObject()->activeSelf());
  ArrowProjectile* second = Shoot({0, 0, 0}, {0, 0, 1});
  meleetest::TestPart* soft = MakePart(nullptr);
  second->OnDamagedBodyPart(soft);
  EXPECT_TRUE(second->gameObject()->activeSelf());
  // The same arrow hits the same part twice, so this flag is the one difference between flying on
  // and ending.
  soft->DestroyArrowsOnDamage = true;
  second->OnDamagedBodyPart(soft);
  EXPECT_FALSE(second->gameObject()->activeSelf());
}

TEST_F(ProjectileTest, ADeflectedArrowChangesItsBladesSide) {
  BlockingMover* robot = MakeBlocker(true);
  TestMover* archer = MakeRobot("Archer");
  ArrowProjectile* arrow = Shoot({0, 0, 5}, {0, 0, -1}, archer);
  ArrowCutArea* blade = arrow->BladeCutArea.get();
  ASSERT_NE(blade, nullptr);
  EXPECT_TRUE(blade->IsImmune(archer));
  arrow->TryDeflectOnTriggerEnter(*robot->GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(blade->IsImmune(archer)) << "the archer can now be cut by its own arrow";
  EXPECT_EQ(blade->GetDamageOrigin(), robot);
  EXPECT_EQ(blade->GetDamageSourceType(), DamageSourceType::DeflectedArrow);
  // Waits out the 0.2 s after the robot's deflection; otherwise the object deflection would be
  // refused and the blade would keep its DeflectedArrow type.
  stepSeconds(0.3);
  arrow->FlyBackFromNonCharacterDeflection(nullptr, false);
  EXPECT_EQ(blade->GetDamageSourceType(), DamageSourceType::SpawnCampDeflectedArrow);
}

}  // namespace
