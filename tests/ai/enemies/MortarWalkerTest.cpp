// The mortar walker on the local server: the shells of a volley fly ever
// farther, launch tubes take turns (the first of a volley fires one shell,
// the next ones one more), shells leave the spawn point along its up axis once
// every tube is shot off, the machine gun fires only after its warm-up, the
// last power crystal takes the walker with it, and the head's recentring.
#include "ai/enemies/MortarWalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "combat/projectiles/Grenade.h"
#include "combat/projectiles/ProjectileManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/states/MortarWalkerState.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Builds a mortar walker out of plain parts on a running network. SetUp leaves the walker
// inactive, a test adds its tubes, crystals or head, and Start() then brings it to life, so the
// walker starts with its full body.
class MortarWalkerTest : public bodypartstest::BodyPartFixture {
 protected:
  void SetUp() override {
    // The projectile manager is created before the walker, so it is there when the first shell is
    // fired.
    projectiles = GameObject::Create("Projectiles")->AddComponent<ProjectileManager>();
    GameObject* object = GameObject::Create("Spidertron");
    object->SetActive(false);
    walker = object->AddComponent<MortarWalker>();
    spawn = GameObject::Create("ProjectileSpawnPoint", object->transform())->transform();
    spawn->SetLocalPosition({0, 2, 0});
    // Turning by -90 degrees about z carries (0, 1, 0) to (1, 0, 0). A shell's launch speed can
    // then be read from the x velocity alone, which gravity does not change.
    spawn->SetLocalEulerAngles({0, 0, -90});  // its up axis points along +x
    walker->ProjectileSpawnPoint = spawn;
    walker->DefaultVelocity = 30.0f;
    walker->NumProjectiles = 3;
    // Three shells with 0.1 between them leave within about 0.2 seconds, well inside the half
    // second that the first test watches.
    walker->WaitBetweenProjectiles = 0.1f;
    // The body and head keep still unless a test asks for turning, so launch points and directions
    // stay where they were put.
    walker->ResetRotation = false;
    ASSERT_TRUE(net.Start(engine));
  }
  // The network is stopped while the objects attached to it still exist, before the base fixture
  // takes the scene down.
  void TearDown() override {
    net.Stop(engine);
    BodyPartFixture::TearDown();
  }
  // Called once a test has finished its setup. The walker becomes active first, then joins the
  // network and is put under control, and the step lets this take effect before any key is
  // pressed.
  void Start() {
    walker->gameObject()->SetActive(true);
    if (engine::net::NetEntity* entity = net.Attach(walker, NetTemplates::Spidertron5000)) entity->TakeControl();
    step();
  }
  // A launch tube on the walker's body, facing along `forward`.
  MechBodyPart* Tube(const Vector3& at) {
    MechBodyPart* tube = MakePart(1, 1, 1, "Tube", MechBodyPartType::None);
    // A made part sits under a holder object, so the holder is moved below the walker and the part
    // comes along with it.
    tube->transform()->parent()->SetParent(walker->transform(), false);
    tube->transform()->SetPosition(at);
    // The tube is joined to hull, so a test has to make the hull before it calls this. The
    // severing test later cuts exactly this connection.
    bodypartstest::JoinParts(hull, tube, 0);
    // The order of the calls is the order of the tubes in the walker's list, which the turn-taking
    // checks rely on.
    walker->BodyPartsToFireGrenadesFrom.emplace_back(tube);
    return tube;
  }
  // One press starts a whole volley; the remaining shells follow by themselves as frames pass.
  void Fire() { walker->SetAttackKeyDown(true); }
  // Shells as they appear, each with the launch position and the speed it was thrown with.
  struct Shell {
    Vector3 position;
    Vector3 velocity;
  };
  // Steps one frame at a time and looks for new shells after each, so a shell is recorded close to
  // where it was launched. Time becomes frames at 60 a second: 0.5 gives 30 steps.
  std::vector<Shell> StepAndCollect(double seconds) {
    std::vector<Shell> shells;
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      step();
      for (Grenade* g : engine::FindObjectsOfType<Grenade>()) {
        // The list of seen shells belongs to the fixture and outlives the call, so a second volley
        // reports its own shells and not those of the first that are still about.
        if (std::find(seen.begin(), seen.end(), g) != seen.end()) continue;
        seen.push_back(g);
        const auto* body = g->GetComponent<engine::Rigidbody>();
        // A shell without a body is still counted, with a zero velocity, so it fails the speed
        // checks and does not crash the helper.
        shells.push_back({g->transform()->position(), body != nullptr ? body->velocity() : Vector3::zero()});
      }
    }
    return shells;
  }

  ProjectileManager* projectiles = nullptr;
  MortarWalker* walker = nullptr;
  Transform* spawn = nullptr;
  MechBodyPart* hull = nullptr;
  std::vector<Grenade*> seen;
  robotstest::RobotNetwork net;
};

TEST_F(MortarWalkerTest, AVolleysShellsFlyEverFartherAlongTheSpawnPointsUpAxis) {
  Start();
  Fire();
  const std::vector<Shell> shells = StepAndCollect(0.5);
  ASSERT_EQ(shells.size(), 3u);
  const float speeds[] = {10.0f, 20.0f, 30.0f};  // factors 1/3, 2/3 and 1
  // The tolerance leaves room for the frame that passes between the launch and the reading.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(shells[i].velocity.x, speeds[i], 0.3f) << "shell " << i;
  EXPECT_FALSE(walker->IsFiringGrenades());
  const auto* walkerState = dynamic_cast<const IMortarWalkerState*>(walker->state());
  ASSERT_NE(walkerState, nullptr);
  // Three shells left, but the count is 1: it goes up once per volley and not once per shell.
  EXPECT_EQ(walkerState->FiredProjectileCount(), 1);
}

TEST_F(MortarWalkerTest, TubesTakeTurnsAndAVolleyNeedsAllTubesGoneToUseTheSpawnPoint) {
  // The hull comes first because Tube() joins each tube to it.
  hull = MakePart(1, 1, 1, "Hull", MechBodyPartType::Torso);
  hull->transform()->parent()->SetParent(walker->transform(), false);
  const Vector3 tubes[] = {{-3, 1, 0}, {0, 1, 0}, {3, 1, 0}};
  std::vector<MechBodyPart*> parts;
  for (const Vector3& at : tubes) parts.push_back(Tube(at));
  // Four shells are split as 1, 2 and 1: the first tube fires one, the second fires two, and the
  // third gets the one that is left.
  walker->NumProjectiles = 4;
  walker->NumProjectilesBeforeNextFireLocation = 1;
  Start();
  Fire();
  std::vector<Shell> shells = StepAndCollect(0.6);
  ASSERT_EQ(shells.size(), 4u);
  std::vector<int> order;  // the tube each shell left from (the nearest; a shell may have flown a step)
  for (const Shell& s : shells)
    for (int t = 0; t < 3; ++t)
      if ((s.position - parts[t]->transform()->position()).magnitude() < 1.0f) order.push_back(t);
  // Tubes stand 3 apart, so a shell within 1 of a tube can match just that one. A size of 4
  // therefore also says that each shell was matched to a tube.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_NE(order[0], order[1]);
  EXPECT_EQ(order[1], order[2]) << "the volley's first tube fires one shell, the next ones two";
  EXPECT_NE(order[2], order[3]);
  // The test does not fix which tube begins, just that the turn passes to the next one and wraps.
  // Beginning with tube 2, the order would be 2, 0, 0, 1.
  EXPECT_EQ((order[0] + 1) % 3, order[1]);
  EXPECT_EQ((order[1] + 1) % 3, order[3]);

  // Severing marks the connection and leaves the list of tubes alone. The walker has to notice the
  // cut itself, and by the end of the next volley it has emptied the list.
  for (MechBodyPart* tube : parts) tube->ParentConnection->MarkSevered();
  Fire();
  shells = StepAndCollect(0.6);
  ASSERT_EQ(shells.size(), 4u);
  for (const Shell& s : shells) {
    // The fastest shell flies 30 units a second, which is 0.5 in one frame, so a shell seen one
    // frame after its launch is still within 1 of the spawn point.
    EXPECT_LT((s.position - spawn->position()).magnitude(), 1.0f);
    EXPECT_GT(s.velocity.x, 0.0f) << "along the spawn point's up axis";
    EXPECT_NEAR(s.velocity.y, 0.0f, 0.5f);
  }
  EXPECT_TRUE(walker->BodyPartsToFireGrenadesFrom.empty());
}

TEST_F(MortarWalkerTest, TheMachineGunFiresOnlyAfterItsWarmUp) {
  auto* fire = GameObject::Create("GunFire", walker->transform())->AddComponent<engine::ParticleSystem>();
  walker->MachineGunFireVFX = fire;
  // The waits below are chosen around this half second: 0.3 is too short for the warm-up, and two
  // waits of 0.3 are enough.
  walker->MachineGunWarmupTime = 0.5f;
  walker->WaitBetweenMachineGunBullets = 0.1f;
  Start();
  walker->SetSecondAttackKeyHeld(true);
  stepSeconds(0.3);
  // The gun counts as on from the moment the key is held, while the fire effect waits for the
  // warm-up to end. The two are therefore checked apart.
  EXPECT_TRUE(walker->IsMachineGunOn());
  EXPECT_FALSE(fire->isPlaying()) << "still warming up";
  walker->SetSecondAttackKeyHeld(false);
  step(2);
  EXPECT_FALSE(walker->IsMachineGunOn());

  walker->SetSecondAttackKeyHeld(true);
  // The two holds add up to 0.6 seconds, more than the warm-up. If the release had kept the time
  // already gathered, the gun would be firing by now.
  stepSeconds(0.3);
  EXPECT_FALSE(fire->isPlaying()) << "released earlier: the warm-up starts again";
  // Now 0.6 seconds have passed without a break since the second press.
  stepSeconds(0.3);
  EXPECT_TRUE(fire->isPlaying());
}

TEST_F(MortarWalkerTest, CuttingTheLastOfTwoCrystalsKillsTheWalker) {
  // This switch ties the walker's life to its crystals.
  walker->KillOnAllEnergyCrystalsDestroyed = true;
  hull = MakePart(1, 1, 1, "Hull", MechBodyPartType::Torso);
  hull->transform()->parent()->SetParent(walker->transform(), false);
  MechBodyPart* first = MakePart(1, 1, 1, "CrystalA", MechBodyPartType::PowerCrystal);
  MechBodyPart* second = MakePart(1, 1, 1, "CrystalB", MechBodyPartType::PowerCrystal);
  for (MechBodyPart* crystal : {first, second}) {
    crystal->transform()->parent()->SetParent(walker->transform(), false);
    bodypartstest::JoinParts(hull, crystal, 0);
  }
  // The crystals are joined before the walker becomes active, so it starts with both of them in
  // its body.
  Start();
  // The test plays both halves of a cut itself: the connection is marked as severed, and then the
  // walker is told about it. The mark comes first, so the crystal is already off when the walker
  // handles the damage.
  first->ParentConnection->MarkSevered();
  walker->OnBodyPartsDamaged(hull, {first}, Vector3::forward(), 3, false, nullptr, DamageSourceType::Sword);
  // One crystal is still joined, so the walker lives on. Calling the death on the first cut would
  // fail here.
  EXPECT_TRUE(walker->IsAlive());
  second->ParentConnection->MarkSevered();
  walker->OnBodyPartsDamaged(hull, {second}, Vector3::forward(), 4, false, nullptr, DamageSourceType::Sword);
  EXPECT_FALSE(walker->IsAlive());
}

TEST_F(MortarWalkerTest, TheHeadTurnsTowardsTheAskedAnglesAndRecentresWhenIdle) {
  Transform* head = GameObject::Create("Head", walker->transform())->transform();
  walker->Head = head;
  walker->HeadRotationSpeed = 6.0f;
  walker->HeadRotationRestoreSpeed = 1.0f;
  walker->ResetRotation = true;
  // At 100 seconds between turns, no body rotation falls into the few seconds of this test, so the
  // head's angle changes for its own reasons alone.
  walker->TimeBetweenRotations = 100.0f;  // no body turn in this test
  walker->TimeToRotate = 1.0f;
  Start();
  // The request is repeated in each of the 30 frames, half a second in all. Once the requests end,
  // the head is free to recentre.
  for (int i = 0; i < 30; ++i) {
    walker->RotateHeadTowards(0.0f, 8.0f);
    step();
  }
  const float turned = walker->GetRelativeHeadRotationY();
  EXPECT_GT(turned, 4.0f);
  // The head may come close to the 8 degrees asked for, but it must not swing past them.
  EXPECT_LE(turned, 8.0f);
  // The angle the walker reports and the one set on the head's transform have to agree, so the
  // number is not just bookkeeping.
  EXPECT_NEAR(head->localEulerAngles().y, turned, 0.5f);
  stepSeconds(2.0);
  // With the head turned by 6 degrees, for example, it would have to be below 1.8 after these two
  // seconds without a request.
  EXPECT_LT(walker->GetRelativeHeadRotationY(), turned * 0.3f) << "recentres while no volley flies";
}

}  // namespace
