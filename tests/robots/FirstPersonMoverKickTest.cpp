// Kicks and falls of a humanoid robot: the kick direction from the movement
// keys, a damaged leg or tail forbidding the kick, and a robot knocked over
// that stays down without input and rolls back up forward, moving only after
// a moment; the sparks a stunned robot shows at its chest, on a client too.
#include <gtest/gtest.h>

#include <vector>

#include "combat/melee/AttackManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "tests/robots/HumanoidFixture.h"
#include "tests/robots/RobotPeers.h"

using engine::Vector3;

namespace {

// Lets the tests read which direction the mover chose for its kick.
class KickRobot : public FirstPersonMover {
 public:
  FacingDirection KickDirection() const { return _kickDirection; }
  int KickFrame() const { return _latestKickServerFrameRendered; }
};

class FirstPersonMoverKickTest : public robotstest::HumanoidFixture {
 protected:
  // Returns a settled robot that is able to kick. A test that expects no kick can therefore put it
  // down to the condition it adds, not to a missing upgrade.
  KickRobot* Kicker(const Vector3& at = {0, 0, 0}) {
    KickRobot* robot = Spawn<KickRobot>(at, {{UpgradeType::KickUnlock, 1}});
    robot->KickAnimationDuration = 0.5f;
    step(10);
    return robot;
  }
};

TEST_F(FirstPersonMoverKickTest, KickDirectionFromTheMovementKeys) {
  struct Case {
    float vertical;
    float horizontal;
    FacingDirection expected;
  };
  // Positive vertical is forward and positive horizontal is right, so {-1, 1} gives BackRight.
  // With no movement key the kick goes forward, the same as with forward alone.
  const Case cases[] = {
      {0, 0, FacingDirection::Forward},      {1, 0, FacingDirection::Forward},    {1, -1, FacingDirection::ForwardLeft},
      {1, 1, FacingDirection::ForwardRight}, {-1, 1, FacingDirection::BackRight}, {-1, -1, FacingDirection::BackLeft},
      {-1, 0, FacingDirection::Back},        {0, -1, FacingDirection::Left},      {0, 1, FacingDirection::Right},
  };
  for (const Case& c : cases) {
    // A fresh robot for each case, because a kick still running from the case before would blur
    // the result.
    KickRobot* robot = Kicker();
    robot->SetVerticalMovement(c.vertical);
    robot->SetHorizontalMovement(c.horizontal);
    robot->SetSecondAttackKeyDown(true);
    step(1);
    EXPECT_TRUE(robot->IsKicking()) << c.vertical << ", " << c.horizontal;
    EXPECT_EQ(robot->KickDirection(), c.expected) << c.vertical << ", " << c.horizontal;
    // Removed at once, since the next robot is spawned at the same spot.
    engine::DestroyImmediate(robot->gameObject());
  }
}

TEST_F(FirstPersonMoverKickTest, ADamagedLegOrTailCannotKick) {
  for (MechBodyPartType part : {MechBodyPartType::LeftLeg, MechBodyPartType::RightLeg, MechBodyPartType::Tail}) {
    KickRobot* robot = Kicker();
    // Losing a leg must not kill the robot here: a dead robot would not kick either, and the test
    // would pass for the wrong reason.
    robot->KillIfNoLegs = false;
    robot->SetBodyPartDamaged(part);
    robot->SetSecondAttackKeyDown(true);
    step(1);
    EXPECT_FALSE(robot->IsKicking()) << static_cast<int>(part);
    engine::DestroyImmediate(robot->gameObject());
  }
  // Spawned directly, because Kicker would grant the upgrade whose absence is tested here.
  KickRobot* unlocked = Spawn<KickRobot>({0, 0, 0});
  unlocked->SetSecondAttackKeyDown(true);
  step(1);
  EXPECT_FALSE(unlocked->IsKicking()) << "without the kick upgrade";
}

TEST_F(FirstPersonMoverKickTest, AFelledRobotStaysDownWithoutInputAndRollsUpForwardAfterAMoment) {
  // Stands five units behind the robot that falls and is named as the cause of the fall. It never
  // kicks; SendFalling below stands in for the hit.
  KickRobot* kicker = Kicker({0, 0, -5});
  KickRobot* robot = Kicker();
  robot->KickedVelocityMagnitude = 4.0f;
  robot->KickedTimeToStayDown = 1.0f;
  robot->SendFalling({0, 0, 1}, 1.0f, 1.0f, 0.5f, kicker);
  step(1);
  EXPECT_TRUE(robot->HasFallenDown());
  EXPECT_TRUE(robot->IsDownFromKickByOtherCharacter());
  // Twice the stay-down time of 1 s, so time alone could have raised the robot by now if no input
  // were needed.
  stepSeconds(2.0);
  EXPECT_TRUE(robot->IsOnFloorFromKick()) << "past the stay-down time, but nothing pressed";
  EXPECT_FALSE(robot->IsFalling()) << "the fall ended on the floor";

  // Taken after the fall has ended, so the distances below measure the roll alone and not the
  // slide from the kick.
  const Vector3 lying = robot->transform()->position();
  // The attack key serves here as the input that makes the robot get up.
  robot->SetAttackKeyDown(true);
  step(1);
  EXPECT_TRUE(robot->IsGettingUpFromKick());
  // Counted from the key press, the checks fall at about 0.5 s, 0.8 s and 1.3 s: before the 0.6 s
  // wait is over, during the roll, and after the robot stands again.
  stepSeconds(0.5);
  EXPECT_LT(Vector3::Distance(robot->transform()->position(), lying), 0.05f) << "the roll waits 0.6 s";
  stepSeconds(0.3);
  EXPECT_GT(Vector3::Distance(robot->transform()->position(), lying), 0.5f);
  stepSeconds(0.5);
  EXPECT_FALSE(robot->IsOnFloorFromKick()) << "standing a second after the roll began";
  EXPECT_FALSE(robot->IsGettingUpFromKick());
}

// Adds a pool of sparks to the kick fixture, so the tests can count how many sets are out and see
// whether the same object is reused.
class StunSparksTest : public FirstPersonMoverKickTest {
 protected:
  void SetUp() override {
    FirstPersonMoverKickTest::SetUp();
    attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    // An empty object is enough, because only its transform, its parent and the active count are
    // examined.
    attacks->StunIdleParticlesPool.Template = engine::Template("Sparks", [](engine::GameObject&, auto&) {});
  }
  int SparksOut() const { return attacks->StunIdleParticlesPool.GetNumActiveObjects(); }
  AttackManager* attacks = nullptr;
};

TEST_F(StunSparksTest, AStunShowsOneSetOfSparksAtTheChestUntilItEnds) {
  KickRobot* robot = Kicker();
  robot->SetStunned(1.5f);
  engine::Transform* sparks = robot->GetStunnedIdleParticles();
  ASSERT_NE(sparks, nullptr);
  // As a child of the robot's own transform the sparks move along with it.
  EXPECT_EQ(sparks->parent(), robot->transform());
  EXPECT_LT(Vector3::Distance(sparks->position(), robot->GetCenterOfChestPosition()), 1e-4f);
  EXPECT_EQ(SparksOut(), 1);

  // The second stun starts at 0.7 s and so ends at 2.2 s. The check at 1.9 s is past the end of
  // the first stun, at 1.5 s, and must still find sparks; the one at 2.4 s must find none.
  stepSeconds(0.7);
  robot->SetStunned(1.5f);  // stunned again while stunned
  // A repeated stun keeps the set already shown. Taking a second one would leave the first without
  // an owner to return it.
  EXPECT_EQ(robot->GetStunnedIdleParticles(), sparks);
  EXPECT_EQ(SparksOut(), 1);
  stepSeconds(1.2);
  EXPECT_NE(robot->GetStunnedIdleParticles(), nullptr) << "the second stun runs 1.5 s from its start";
  stepSeconds(0.5);
  EXPECT_EQ(robot->GetStunnedIdleParticles(), nullptr);
  EXPECT_EQ(SparksOut(), 0) << "back in the pool";

  robot->SetStunned(1.5f);
  EXPECT_EQ(robot->GetStunnedIdleParticles(), sparks) << "the pooled sparks serve again";
}

TEST_F(StunSparksTest, DeathGivesTheSparksBackAndTheyOutliveTheBody) {
  KickRobot* robot = Kicker();
  // Long enough that the stun cannot run out during the test, so the death is what returns the
  // sparks.
  robot->SetStunned(5.0f);
  engine::Transform* sparks = robot->GetStunnedIdleParticles();
  ASSERT_NE(sparks, nullptr);
  robot->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_EQ(SparksOut(), 0);
  EXPECT_EQ(robot->GetStunnedIdleParticles(), nullptr);
  // The body goes only after the sparks were given back. Had they stayed its children they would
  // be destroyed with it, and the next robot could not receive the same object.
  engine::Destroy(robot->gameObject());
  step(2);
  KickRobot* next = Kicker({3, 0, 0});
  next->SetStunned(1.0f);
  EXPECT_EQ(next->GetStunnedIdleParticles(), sparks) << "the pool kept them";
}

// A robot with a small model of its own, as a peer builds it from the template.
class SparkedRobot : public FirstPersonMover {
 public:
  SparkedRobot() {
    // Static, because each robot keeps only a pointer to the template; it is built once and
    // outlives them all.
    static const engine::Template model("SparkedRobotModel", [](engine::GameObject& root, const auto&) {
      auto* characterModel = root.AddComponent<CharacterModel>();
      engine::GameObject* torso = engine::GameObject::Create("Torso", root.transform());
      torso->transform()->SetLocalPosition({0, 1.4f, 0});
      characterModel->TorsoTransform = torso->transform();
    });
    CharacterModelTemplate = &model;
  }
};

class StunOnAClientTest : public robotstest::ClientRobotFixture<SparkedRobot> {
 protected:
  StunOnAClientTest() : ClientRobotFixture(27663) {}
  void SetUp() override {
    ClientRobotFixture::SetUp();
    // The sparks need the same pool as in the tests above, but this fixture descends from the
    // client one and has to set it up itself.
    auto* attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    attacks->StunIdleParticlesPool.Template = engine::Template("Sparks", [](engine::GameObject&, auto&) {});
  }
};

TEST_F(StunOnAClientTest, AClientsCopyShowsTheSparksWhileTheServerSaysItIsStunned) {
  engine::net::NetEntity* entity = peers.SpawnOnServer();
  SparkedRobot* copy = peers.ClientCopyOf(entity);
  ASSERT_NE(copy, nullptr);
  // Gives the copy time to build its model, which the next line requires, and shows that it starts
  // without sparks.
  ClientFrames(0.1);
  ASSERT_NE(copy->GetCharacterModel(), nullptr);
  EXPECT_EQ(copy->GetStunnedIdleParticles(), nullptr);
  {
    // The server's session applies only inside these braces, so the stun is a server action and
    // the client's frames run after the scope has ended.
    engine::net::NetSession::Scope scope(peers.server);
    peers.ServerRobotOf(entity)->SetStunned(1.0f);
  }
  ClientFrames(0.3);
  EXPECT_NE(copy->GetStunnedIdleParticles(), nullptr);
  {
    engine::net::NetSession::Scope scope(peers.server);
    // Clears the flag about 0.3 s into a stun of 1 s. The last check comes at about 0.6 s, before
    // the stun would end by itself, so the sparks can only have gone because of the flag.
    peers.ServerRobotOf(entity)->GetState()->SetIsStunned(false);
  }
  ClientFrames(0.3);
  EXPECT_EQ(copy->GetStunnedIdleParticles(), nullptr) << "the server's flag cleared";
}

}  // namespace
