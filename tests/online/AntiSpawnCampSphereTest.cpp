// The sphere of a spawn pad on a single-player server: a robot standing in it
// is knocked over away from the pad, the sphere shows and every peer is told,
// at most once every two seconds; a robot lying down or still waiting to be
// built is left alone; an arrow shot into it flies back at its archer and
// flame-breath shots inside it are sent back on every physics step. A robot
// is built on the pad half a second sooner when the pad's screen idles.
#include <gtest/gtest.h>

#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/BulletProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "core/CacheManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "net/schema/NetTemplates.h"
#include "online/AntiSpawnCampSphere.h"
#include "online/MultiplayerSpawnPoint.h"
#include "tests/robots/HumanoidFixture.h"

namespace {

using engine::LifecycleAccess;
using engine::Vector3;

int gRepulsionsShown = 0;

class AntiSpawnCampSphereTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    MultiplayerSpawnPoint::RegisterNetworkTemplate();
    HumanoidFixture::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    engine::GameObject* padObject = engine::Instantiate(MultiplayerSpawnPoint::ObjectTemplate(), kPad, {});
    ASSERT_NE(engine::net::AttachObject(network.session(), NetTemplates::MultiplayerSpawnPoint, *padObject), nullptr);
    pad = padObject->GetComponent<MultiplayerSpawnPoint>();
    // Each repulsion a peer shows leaves a mark.
    gRepulsionsShown = 0;
    pad->AntiCampingRepulseVFXTemplate = engine::Template(
        "RepulsionMark", [](engine::GameObject&, const engine::TemplateValues&) { ++gRepulsionsShown; });
    pad->StartSpawningTeamServer(0);
    stepSeconds(0.1);
    sphere = pad->AntiSpawnSphere.get();
    ASSERT_NE(sphere, nullptr);
    ASSERT_TRUE(sphere->gameObject()->activeInHierarchy());
  }
  // A robot standing in the sphere, with the body the sphere touches.
  FirstPersonMover* Camper(const Vector3& offset, engine::Collider** body) {
    FirstPersonMover* robot = Spawn(kPad + offset);
    robot->KickedVelocityMagnitude = 4.0f;
    robot->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* collider = robot->gameObject()->AddComponent<engine::BoxCollider>();
    collider->SetIsTrigger(true);
    *body = collider;
    return robot;
  }
  bool SphereVisible() const { return pad->state()->IsAntiCampingSphereVisible(); }

  static constexpr Vector3 kPad{10.0f, 0.0f, 0.0f};
  MultiplayerSpawnPoint* pad = nullptr;
  AntiSpawnCampSphere* sphere = nullptr;
};

TEST_F(AntiSpawnCampSphereTest, ACamperIsKnockedAwayAndOnlyOneRepulsionInTwoSecondsIsShown) {
  engine::Collider* firstBody = nullptr;
  FirstPersonMover* first = Camper({2, 0, 0}, &firstBody);
  EXPECT_FALSE(SphereVisible());
  LifecycleAccess::OnTriggerStay(*sphere, *firstBody);
  EXPECT_TRUE(first->GetState()->IsFalling());
  EXPECT_TRUE(SphereVisible()) << "shown from its first push on";
  stepSeconds(0.05);
  EXPECT_GT(first->GetVelocity().x, 0.0f) << "away from the pad";
  EXPECT_EQ(gRepulsionsShown, 1);
  EXPECT_TRUE(sphere->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Show"));

  engine::Collider* secondBody = nullptr;
  FirstPersonMover* second = Camper({0, 0, -2}, &secondBody);
  LifecycleAccess::OnTriggerEnter(*sphere, *secondBody);
  stepSeconds(0.05);
  EXPECT_TRUE(second->GetState()->IsFalling()) << "pushed all the same";
  EXPECT_LT(second->GetVelocity().z, 0.0f);
  EXPECT_EQ(gRepulsionsShown, 1) << "within two seconds of the last";

  stepSeconds(2.0);
  engine::Collider* thirdBody = nullptr;
  Camper({-2, 0, 0}, &thirdBody);
  LifecycleAccess::OnTriggerStay(*sphere, *thirdBody);
  stepSeconds(0.05);
  EXPECT_EQ(gRepulsionsShown, 2);
}

TEST_F(AntiSpawnCampSphereTest, ARobotLyingDownOrWaitingToBeBuiltIsLeftAlone) {
  engine::Collider* lyingBody = nullptr;
  FirstPersonMover* lying = Camper({2, 0, 0}, &lyingBody);
  lying->SendFalling({0, 0, 1}, 1.0f, 1.0f, 0.0f, nullptr);
  step();
  ASSERT_TRUE(lying->HasFallenDown());
  const Vector3 kicked = lying->GetVelocity();
  LifecycleAccess::OnTriggerStay(*sphere, *lyingBody);
  step();
  EXPECT_LE(lying->GetVelocity().x, kicked.x + 0.001f) << "not pushed towards +x";

  engine::Collider* waitingBody = nullptr;
  FirstPersonMover* waiting = Camper({-2, 0, 0}, &waitingBody);
  waiting->GetState()->SetIsWaitingForConstruction(true);
  LifecycleAccess::OnTriggerStay(*sphere, *waitingBody);
  EXPECT_FALSE(waiting->GetState()->IsFalling());
  EXPECT_FALSE(SphereVisible());
  step();
  EXPECT_EQ(gRepulsionsShown, 0);
}

TEST_F(AntiSpawnCampSphereTest, ArrowsFlyBackAtTheArcherAndFlamesInsideAreSentBackEachStep) {
  auto* projectiles = engine::GameObject::Create("Projectiles")->AddComponent<ProjectileManager>();
  projectiles->ArrowPool.Template = ProjectileTemplates::Arrow("Projectiles/TestArrow");
  FirstPersonMover* archer = Spawn({30, 0, 0});
  ArrowProjectile* arrow = projectiles->CreateInactiveArrow(false);
  arrow->StartFlying(kPad + Vector3(3, 1, 0), {-1, 0, 0}, false, archer, false, Projectile::GetCurrentFrame(), 0.0f);
  engine::Collider* arrowBody = arrow->GetComponentInChildren<engine::Collider>();
  ASSERT_NE(arrowBody, nullptr);
  LifecycleAccess::OnTriggerEnter(*sphere, *arrowBody);
  EXPECT_GT(arrow->GetVelocity().x, 0.0f) << "back towards the archer";
  EXPECT_EQ(arrow->GetOwner(), nullptr);
  EXPECT_TRUE(SphereVisible());

  // A flame shot inside is sent back on the next physics step, without being touched again.
  engine::GameObject* flameObject = engine::GameObject::Create("Flame");
  flameObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* flameBody = flameObject->AddComponent<engine::BoxCollider>();
  flameBody->SetIsTrigger(true);
  auto* flame = flameObject->AddComponent<BulletProjectile>();
  flame->DamageSourceType = DamageSourceType::FlameBreath;
  flame->StartFlying(kPad + Vector3(0, 1, 3), {0, 0, -1}, false, archer);
  LifecycleAccess::OnTriggerEnter(*sphere, *flameBody);
  ASSERT_EQ(sphere->GetFlameProjectilesInside().size(), 1u);
  EXPECT_EQ(flame->GetOwner(), archer) << "not yet";
  LifecycleAccess::FixedUpdate(*sphere);
  EXPECT_EQ(flame->GetOwner(), nullptr);
  EXPECT_GT(flame->GetVelocity().x, 0.0f);
  LifecycleAccess::OnTriggerExit(*sphere, *flameBody);
  EXPECT_TRUE(sphere->GetFlameProjectilesInside().empty());
}

// The pad's screen idle, the construction plays on it and the body shows after
// half a second; with the screen still open, after a second.
TEST_F(AntiSpawnCampSphereTest, ARobotIsBuiltSoonerFromAnIdleScreen) {
  struct Case {
    bool screenOpen;
    double shownAfter;
  };
  for (const Case c : {Case{false, 0.5}, Case{true, 1.0}}) {
    SCOPED_TRACE(c.screenOpen);
    pad->state()->SetIsShowingUpgradeScreen(c.screenOpen);
    stepSeconds(0.6);  // any closing is over
    FirstPersonMover* robot = Spawn({0, 0, 0});
    CharacterModel* model = robot->GetCharacterModel();
    model->HideAllBodyPartsandArmor();
    ASSERT_TRUE(model->IsModelTemporarilyHidden());
    pad->PlayConstructionSequenceForPlayer(robot);
    EXPECT_EQ(pad->ScreenAnimator->GetCurrentAnimatorStateInfo(0).IsName("Constructing"), !c.screenOpen);
    stepSeconds(c.shownAfter - 0.1);
    EXPECT_TRUE(model->IsModelTemporarilyHidden()) << "not yet";
    stepSeconds(0.2);
    EXPECT_FALSE(model->IsModelTemporarilyHidden());
    stepSeconds(3.5);
    EXPECT_TRUE(pad->ScreenAnimator->GetCurrentAnimatorStateInfo(0).IsName(
        c.screenOpen ? "Open" : MultiplayerSpawnPoint::IdleScreenState));
  }
}

// The server's sphere is switched off together with the pad's team, not at
// the state's next send: in between a sphere without its team would knock
// over the robot still being built at its centre.
TEST_F(AntiSpawnCampSphereTest, TheServersSphereGoesAndComesWithThePadsTeamAtOnce) {
  pad->DisableSpawnCampSphereServer();
  EXPECT_EQ(pad->GetCurrentlySpawningTeamIndex(), -1);
  EXPECT_FALSE(sphere->gameObject()->activeInHierarchy());
  pad->StartSpawningTeamServer(1);
  EXPECT_TRUE(sphere->gameObject()->activeInHierarchy());
  step();
  EXPECT_TRUE(sphere->gameObject()->activeInHierarchy()) << "and stays as the state says";
}

TEST(AntiSpawnCampSpherePushTest, ThePushIsLevelAndNoneOverTheCentre) {
  const Vector3 centre{1, 1, 1};
  const Vector3 push = AntiSpawnCampSphere::GetPushDirection(centre, {4, 5, 5});
  EXPECT_NEAR(push.x, 0.6f, 1e-6f);
  EXPECT_EQ(push.y, 0.0f);
  EXPECT_NEAR(push.z, 0.8f, 1e-6f);
  EXPECT_EQ(AntiSpawnCampSphere::GetPushDirection(centre, {1, 9, 1}), Vector3::zero());
}

}  // namespace
