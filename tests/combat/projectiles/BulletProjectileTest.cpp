/*
 * Drives bullets from the manager's shrapnel pool into body parts, armour and sword blocks and
 * checks what comes of the contact. A contact is staged by calling the bullet's trigger handler
 * directly; the damage is then read after a following step(). Tests therefore fire, place a part,
 * enter it, step, and then look at the recorded stabs or shatters and at whether the bullet is
 * still active. The last test needs no contact and asks the deflection rule directly.
 */
#include <gtest/gtest.h>

#include "combat/melee/SwordHitArea.h"
#include "combat/projectiles/BulletProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "engine/physics/BoxCollider.h"
#include "flow/GameFlowManager.h"
#include "robots/SwordBlockArea.h"
#include "tests/combat/melee/MeleeFixture.h"
#include "tests/robots/RobotPeers.h"

namespace {

using engine::Vector3;
using meleetest::TestMover;
using meleetest::TestPart;

class BulletProjectileTest : public meleetest::MeleeFixture {
 protected:
  void SetUp() override {
    MeleeFixture::SetUp();
    projectiles = engine::GameObject::Create("Projectiles")->AddComponent<ProjectileManager>();
    projectiles->MortarExplosionShrapnelPool.Template = ProjectileTemplates::Bullet("Projectiles/Bullet/Test");
  }
  // Shots go along +x while the tests put their parts higher up the y axis, so hits are staged
  // through enter(). The owner may be null, for a shot that belongs to nobody.
  BulletProjectile* Fire(Character* owner, const Vector3& from = {0, 50, 0}) {
    BulletProjectile* bullet = projectiles->CreateMortarShrapnel(from, {1, 0, 0}, owner);
    bullet->CheckForChunkCollision = true;
    return bullet;
  }
  void enter(BulletProjectile* bullet, BaseBodyPart* part) {
    // The contact handler as the bullet's trigger would call it.
    struct Access : BulletProjectile {
      // Naming the handler through a derived struct satisfies the access rule for protected
      // members. The resulting member pointer can then be applied to a plain BulletProjectile,
      // with no cast to Access.
      static void Enter(BulletProjectile* b, engine::Collider& c) { (b->*(&Access::onTriggerEnter))(c); }
    };
    Access::Enter(bullet, ColliderOf(part));
  }

  ProjectileManager* projectiles = nullptr;
};

TEST_F(BulletProjectileTest, AnOwnerImmuneBulletStillHitsAnEnemyBehindItsOwnersPart) {
  TestMover* shooter = MakeRobot("Shooter");
  TestMover* enemy = MakeRobot("Enemy");
  BulletProjectile* bullet = Fire(shooter);
  bullet->OwnerImmuneToDamage = true;
  TestPart* own = MakePart(shooter, MechBodyPartType::RightArm, {0, 60, 0});
  TestPart* theirs = MakePart(enemy, MechBodyPartType::Head, {0, 70, 0});
  // The owner's part goes in first, within the same step as the enemy's. A bullet that ended or
  // stopped looking at its first contact would never stab the second part.
  enter(bullet, own);
  enter(bullet, theirs);
  step();
  EXPECT_TRUE(own->stabs.empty());
  ASSERT_EQ(theirs->stabs.size(), 1u);
  EXPECT_EQ(theirs->stabs[0].from, Vector3(0, 50, 0)) << "from two steps back";
  EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "it ended on the part it damaged";
}

TEST_F(BulletProjectileTest, ArmourBreaksAlongTheBulletsFlightAndEndsIt) {
  TestMover* enemy = MakeRobot("Enemy");
  TestPart* part = MakePart(enemy, MechBodyPartType::Torso, {0, 70, 0});
  const engine::Ref<ArmorPiece> plate(Wear(part, enemy));
  BulletProjectile* bullet = Fire(nullptr);
  enter(bullet, part);
  step();
  EXPECT_TRUE(Broken(plate));
  // The plate takes the whole hit: the part that wears it gets no stab from the same contact.
  EXPECT_TRUE(part->stabs.empty());
  ASSERT_EQ(enemy->shatters.size(), 1u);
  EXPECT_EQ(enemy->shatters[0], Vector3(1, 0, 0)) << "the bullet's own direction, not straight up";
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
}

TEST_F(BulletProjectileTest, FireResistanceSetsTheRadiusOfFireShots) {
  struct Case {
    int bulletRadius;
    bool fire;
    int spread;
    bool resistant;
    int expected;
  };
  // For a fire shot at a resistant robot the upgrade's spread replaces the bullet's radius, so 2
  // becomes 0 or 3. A spread of -1 means no replacement and leaves 2, as does a shot without fire
  // or a robot without the upgrade.
  const Case cases[] = {{2, true, 0, true, 0},
                        {2, true, -1, true, 2},
                        {2, true, 3, true, 3},
                        {2, false, 0, true, 2},
                        {2, true, 0, false, 2}};
  for (const Case& c : cases) {
    // The rule is checked on plain values first, then through a real hit, where the fire flag has
    // to come from FireType and the spread from the enemy's upgrade.
    EXPECT_EQ(BulletProjectile::GetStabRadius(c.bulletRadius, c.fire, c.spread, c.resistant), c.expected);
    TestMover* enemy = MakeRobot("Enemy");
    if (c.resistant)
      meleetest::GiveUpgrade<FireResistanceUpgrade>(enemy, UpgradeType::FireResistance)->FlameBreathVoxelSpread =
          c.spread;
    TestPart* part = MakePart(enemy, MechBodyPartType::Torso, {0, 70, 0});
    BulletProjectile* bullet = Fire(nullptr);
    bullet->VoxelDestructionRadius = c.bulletRadius;
    bullet->FireType = c.fire ? FireType::FlameBreathEnemy : FireType::None;
    enter(bullet, part);
    step();
    ASSERT_EQ(part->stabs.size(), 1u);
    EXPECT_EQ(part->stabs[0].radius, c.expected) << c.spread;
    // The next round places its part at the same {0, 70, 0}, so this robot has to be gone before
    // then.
    engine::Destroy(enemy->gameObject());
    step();
  }
}

TEST_F(BulletProjectileTest, APartThisPeerMayNotDamageStaysListedAndIsTriedAgain) {
  robotstest::RobotPeers<TestMover> peers(27321);
  ASSERT_TRUE(peers.Start());
  TestMover* enemy = peers.ClientCopyOf(peers.SpawnOnServer());
  ASSERT_NE(enemy, nullptr);
  {
    // While the scope lives, the client's session is the current one, so the hit is judged with
    // the client's rights. It closes before the peers are stopped.
    engine::net::NetSession::Scope scope(peers.client);
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::EndlessCoop);
    TestPart* part = MakePart(enemy, MechBodyPartType::Torso, {0, 70, 0});
    BulletProjectile* bullet = Fire(nullptr);
    enter(bullet, part);
    // Several steps show that a refused hit is not used up: after four the part is still listed
    // once, and the bullet has not ended.
    for (int i = 0; i < 4; ++i) step();
    EXPECT_TRUE(part->stabs.empty()) << "stabs on a living robot are the server's";
    EXPECT_EQ(bullet->GetBodyPartsHit().size(), 1u);
    EXPECT_TRUE(bullet->IsFlying());
  }
  peers.Stop();
}

TEST_F(BulletProjectileTest, ARobotsOwnBlockDoesNotSendBackItsOwnShots) {
  TestMover* shooter = MakeRobot("Shooter");
  TestMover* other = MakeRobot("Other");
  const auto blockOf = [](TestMover* robot) {
    auto* sword = engine::GameObject::Create("Sword", robot->transform())->AddComponent<SwordHitArea>();
    sword->SetOwner(robot);
    auto* block = engine::GameObject::Create("Block", robot->transform())->AddComponent<SwordBlockArea>();
    block->SwordHitArea = sword;
    return block;
  };
  BulletProjectile* bullet = Fire(shooter);
  EXPECT_FALSE(bullet->shouldBeDeflectedBySwordBlockArea(blockOf(shooter)));
  EXPECT_TRUE(bullet->shouldBeDeflectedBySwordBlockArea(blockOf(other)));
  // A block with no sword has no owner that could match the shooter, so it deflects like a
  // stranger's.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<SwordBlockArea>();
  EXPECT_TRUE(bullet->shouldBeDeflectedBySwordBlockArea(bare));
}

}  // namespace
