// A humanoid standing over a lava trigger has the first part of the order
// that it has set on fire; in the air, or over a trigger that is not lava,
// nothing happens. A mortar walker over lava dies, but only when its ray
// length is set (left at -1 it is never tested).
#include <gtest/gtest.h>

#include <memory>

#include "ai/enemies/MortarWalker.h"
#include "arena/hazards/CharacterOverLavaChecker.h"
#include "arena/hazards/LavaFloor.h"
#include "core/CacheManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "net/schema/NetTemplates.h"
#include "tests/arena/FireTables.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/robots/HumanoidFixture.h"
#include "tests/voxels/bodyparts/SolidPart.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Vector3;

namespace {

class CharacterOverLavaCheckerTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    firetest::UseLastingLava();
  }
  // A trigger pool under the origin, named as lava pools are.
  void Pool(const char* name) {
    engine::GameObject* pool = MakeBox(name, {0, 0.1f, 0}, {4, 0.4f, 4});
    pool->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    pool->AddComponent<LavaFloor>();
  }
  // A small arm part on the robot.
  MechBodyPart* Arm(FirstPersonMover* robot) {
    engine::GameObject* object = engine::GameObject::Create("ArmPart", robot->transform());
    MechBodyPart* part = bodypartstest::AddSolidPart(
        object, 2, 2, 2, 0.1f, [](MechBodyPart& arm) { arm.PartType = MechBodyPartType::LeftArm; });
    robot->OnNewBodyPartCreated();
    return part;
  }
  CharacterOverLavaChecker* Checker(FirstPersonMover* robot) {
    auto* checker = robot->gameObject()->AddComponent<CharacterOverLavaChecker>();
    checker->TimeBetweenChecks = {100.0f, 100.0f};
    checker->BodyPartToSetOnFireOrder = {MechBodyPartType::Head, MechBodyPartType::LeftArm};
    return checker;
  }
};

TEST_F(CharacterOverLavaCheckerTest, AHumanoidOnTheGroundOverLavaHasItsFirstListedPartLit) {
  Pool("LavaPool");
  FirstPersonMover* robot = Spawn({0, 0, 0});
  MechBodyPart* arm = Arm(robot);
  CharacterOverLavaChecker* checker = Checker(robot);
  stepSeconds(0.5);
  ASSERT_TRUE(robot->IsOnGroundServer());
  checker->Check();
  EXPECT_TRUE(arm->HasVoxelsToSetOnFire()) << "no head: the arm, next in the order";
}

// Fire from lava is the server's to decide: a client's copy of the same robot
// over the same pool lights nothing.
TEST_F(CharacterOverLavaCheckerTest, OnAClientTheCheckLightsNothing) {
  Pool("LavaPool");
  FirstPersonMover* robot = Spawn({0, 0, 0});
  MechBodyPart* arm = Arm(robot);
  CharacterOverLavaChecker* checker = Checker(robot);
  stepSeconds(0.5);
  ASSERT_TRUE(robot->IsOnGroundServer());
  onlinetest::LoopbackPeers peers{27467};
  ASSERT_TRUE(peers.Start(true));
  {
    engine::net::NetSession::Scope scope(peers.client);
    checker->Check();
  }
  EXPECT_FALSE(arm->HasVoxelsToSetOnFire());
  {
    engine::net::NetSession::Scope scope(peers.server);
    checker->Check();
  }
  EXPECT_TRUE(arm->HasVoxelsToSetOnFire()) << "the server's check lights it";
  peers.Stop();
  NetworkInternal_User::ClearSetupSteps();
}

TEST_F(CharacterOverLavaCheckerTest, ATriggerNotNamedLavaOrARobotInTheAirIsLeftAlone) {
  Pool("Water");
  FirstPersonMover* robot = Spawn({0, 0, 0});
  MechBodyPart* arm = Arm(robot);
  CharacterOverLavaChecker* checker = Checker(robot);
  stepSeconds(0.5);
  checker->Check();
  EXPECT_FALSE(arm->HasVoxelsToSetOnFire());

  Pool("LavaPool");
  robot->transform()->SetPosition(Vector3(0, 3, 0));
  robot->SetVelocity(Vector3(0, 20, 0));
  step();
  ASSERT_FALSE(robot->IsOnGroundServer());
  checker->Check();
  EXPECT_FALSE(arm->HasVoxelsToSetOnFire()) << "checked only on the ground";
}

TEST_F(CharacterOverLavaCheckerTest, AMortarWalkerOverLavaDiesOnlyWithItsRayLengthSet) {
  Pool("LavaPool");
  for (const float rayLength : {-1.0f, 8.0f}) {
    engine::GameObject* object = engine::GameObject::Create("Spidertron");
    object->SetActive(false);
    auto* walker = object->AddComponent<MortarWalker>();
    walker->ProjectileSpawnPoint = engine::GameObject::Create("ProjectileSpawnPoint", object->transform())->transform();
    auto* checker = object->AddComponent<CharacterOverLavaChecker>();
    checker->TimeBetweenChecks = {100.0f, 100.0f};
    checker->OverrideRaycastDistance = rayLength;
    object->SetActive(true);
    ASSERT_NE(network.Attach(walker, NetTemplates::Spidertron5000), nullptr);
    step();
    ASSERT_TRUE(walker->IsAlive());
    checker->Check();
    EXPECT_EQ(walker->IsAlive(), rayLength < 0.0f) << "ray length " << rayLength;
  }
}

}  // namespace
