// A kick probe: its sphere with and without the size upgrade, what it reports
// to its robot, and switching itself off once the robot died.
#include "robots/KickTriggerProbe.h"

#include <gtest/gtest.h>

#include "ai/enemies/EnemyFactory.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// Drives one kick probe by hand against a robot that only records what it is told. The fixture
// hangs a probe with a small trigger sphere under that robot and leaves it inactive, so a test
// decides when it is enabled. Contacts are delivered by calling the probe's trigger callback
// directly, and its reports end up in the robot's counter and last-seen flags. The final test
// needs none of that rig and checks templates from the enemy factory instead.
class KickingRobot : public FirstPersonMover {
 public:
  bool big = false;
  int kicked = 0;
  bool lastRelative = false, lastNoGarbage = false;
  bool HasUpgrade(UpgradeType type) const override { return big && type == UpgradeType::Size; }
  void OnKickProbeCollidedWith(engine::Collider*, bool relative, bool noGarbage) override {
    ++kicked;
    lastRelative = relative;
    lastNoGarbage = noGarbage;
  }
};

class KickTriggerProbeTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    ASSERT_TRUE(network.Start(engine));
    robot = engine::GameObject::Create("Kicker")->AddComponent<KickingRobot>();
    network.Attach(robot);
    engine::GameObject* object = engine::GameObject::Create("Probe", robot->transform());
    sphere = object->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    // This radius and centre are the baseline that the first test expects back once the upgrade is
    // gone.
    sphere->SetRadius(0.3f);
    sphere->SetCenter({0, 0.2f, 0});
    probe = object->AddComponent<KickTriggerProbe>();
    probe->SendFlyingRelativeProbePos = true;
    probe->Initialize(robot);
    // Left inactive so that SetActive(true) in a test is a real change from off to on, the moment
    // at which the sphere's size is expected to be settled.
    object->SetActive(false);
  }
  void TearDown() override {
    network.Stop(engine);
    EngineFixture::TearDown();
  }
  // Runs the callback at once, so a test can check the count on the next line without a physics
  // step.
  void Touch(engine::Collider& other) { engine::LifecycleAccess::OnTriggerEnter(*probe, other); }

  robotstest::RobotNetwork network;
  KickingRobot* robot = nullptr;
  engine::SphereCollider* sphere = nullptr;
  KickTriggerProbe* probe = nullptr;
};

TEST_F(KickTriggerProbeTest, TheSizeUpgradeGivesTheBigSphereAtEveryEnableAndTheBaselineComesBack) {
  robot->big = true;
  // The second round catches growth that piles up: scaling the current radius by 2.5 would give
  // 0.75 first, then 1.875.
  for (int i = 0; i < 2; ++i) {
    probe->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.75f);
    EXPECT_EQ(sphere->center(), Vector3(0.5f, 0.75f, 0));
    probe->gameObject()->SetActive(false);
  }
  robot->big = false;
  probe->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(sphere->radius(), 0.3f);
  EXPECT_EQ(sphere->center(), Vector3(0, 0.2f, 0));
}

TEST_F(KickTriggerProbeTest, OnlyBodiesAreReportedAndNothingOnceTheOwnerDied) {
  probe->gameObject()->SetActive(true);
  auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
  Touch(*wall);
  EXPECT_EQ(robot->kicked, 0) << "no rigid body";
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  crate->AddComponent<engine::Rigidbody>();
  auto* box = crate->AddComponent<engine::BoxCollider>();
  Touch(*box);
  EXPECT_EQ(robot->kicked, 1);
  EXPECT_TRUE(robot->lastRelative);
  EXPECT_FALSE(robot->lastNoGarbage);

  robot->Kill(nullptr, DamageSourceType::None, -1);
  // The same box was reported a moment ago, so only the death can explain a count that stays at 1.
  // No frame has run yet, which means the probe must already be silent before it switches off.
  Touch(*box);
  EXPECT_EQ(robot->kicked, 1);
  step();
  EXPECT_FALSE(probe->gameObject()->activeSelf()) << "off the frame after its owner died";
}

TEST_F(KickTriggerProbeTest, TheFactoryProbesAreTriggerSpheres) {
  for (const engine::Template* probeTemplate :
       {&EnemyFactory::KickTriggerProbeTemplate, &EnemyFactory::ShieldKickTriggerProbeTemplate,
        &EnemyFactory::TailKickTriggerProbeTemplate}) {
    engine::GameObject* made = engine::Instantiate(*probeTemplate);
    // These asserts end the whole test at the first bad template, because the lines after them
    // dereference the result.
    ASSERT_NE(made, nullptr) << probeTemplate->name();
    ASSERT_NE(made->GetComponent<KickTriggerProbe>(), nullptr);
    ASSERT_NE(made->GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_TRUE(made->GetComponent<engine::SphereCollider>()->isTrigger());
  }
}

}  // namespace
