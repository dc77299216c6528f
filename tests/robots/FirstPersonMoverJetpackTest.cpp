// Jetpack and dash of a humanoid robot: a held key dashes once and a new
// press after the cool-down dashes again, the cool-down around the dash's
// own frame, a dash without input goes forward, the jet waits a moment
// after a rotation lock, and which dashes show the dash's burst.
#include <gtest/gtest.h>

#include "arena/JetpackVFX.h"
#include "combat/abilities/EnergySource.h"
#include "combat/melee/AttackManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "engine/render/ParticleSystem.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

// Opens the mover's protected dash and rotation-lock state to the tests, so the cool-down
// arithmetic can be checked at exact frames and a lock's end can be set up without running a real
// lock.
class JetRobot : public FirstPersonMover {
 public:
  int LastDashFrame() const { return _lastServerFrameDashed; }
  // Overwrites the frame that the cool-down check compares a command with, without performing a
  // dash.
  void SetLastDashFrame(int frame) { _lastServerFrameDashed = frame; }
  bool DashOnCooldown(IFPMoveCommandInput& input) const { return isDashOnCooldown(input); }
  // Stamps the current engine time, so the jet's wait counts from the moment of this call.
  void MarkRotationLockEnded() { _timeRecoveredFromRotationLock = engine::Time::time(); }
};

class FirstPersonMoverJetpackTest : public robotstest::HumanoidFixture {
 protected:
  // The robot starts at the origin with just the given upgrades. Infinite energy rules out an
  // empty energy source as the reason why a dash or the jet fails to start, which leaves the key,
  // the upgrades and the timing.
  JetRobot* SpawnWith(std::vector<UpgradeTypeAndLevel> owned) {
    JetRobot* robot = Spawn<JetRobot>({0, 0, 0}, std::move(owned));
    robot->Character::GetEnergySource()->HasInfiniteEnergy = true;
    step(10);  // settle on the floor
    return robot;
  }
};

TEST_F(FirstPersonMoverJetpackTest, AHeldKeyDashesOnceAndANewPressAfterTheCooldownDashesAgain) {
  JetRobot* robot = SpawnWith({{UpgradeType::Dash, 1}});
  int dashes = 0;
  // Whatever value the robot has after settling is the baseline, so it is not mistaken for a first
  // dash.
  int lastFrame = robot->LastDashFrame();
  // A dash is recognised by a change of the last dash frame. The value is sampled after every
  // single step, because a longer stride could merge two dashes into one. Both counters are
  // captured by reference, so the count runs on across calls and no dash is counted twice.
  auto countDashes = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      step(1);
      if (robot->LastDashFrame() != lastFrame) {
        ++dashes;
        lastFrame = robot->LastDashFrame();
      }
    }
  };
  robot->SetJetPackKeyHeld(true);
  // If a held key repeated its dash every 36 frames, these 90 frames would show three dashes
  // rather than one.
  countDashes(90);  // 1.5 s held, more than twice the 0.6 s cool-down
  EXPECT_EQ(dashes, 1) << "holding the key dashes once";

  // The key has to be seen up for a moment before the next press counts as new. The first dash
  // came at the start of the 90 frames, so its cool-down is long over.
  robot->SetJetPackKeyHeld(false);
  countDashes(2);
  robot->SetJetPackKeyHeld(true);
  countDashes(2);
  EXPECT_EQ(dashes, 2) << "a new press after the cool-down dashes again";

  // This press follows the second dash by only a few frames, far fewer than the 36 of the
  // cool-down, so the count must stay at 2.
  robot->SetJetPackKeyHeld(false);
  countDashes(2);
  robot->SetJetPackKeyHeld(true);
  countDashes(2);
  EXPECT_EQ(dashes, 2) << "a press within the cool-down does not";
  EXPECT_FALSE(robot->IsJetpackEngaged()) << "without the jetpack upgrade the key never starts the jet";
}

TEST_F(FirstPersonMoverJetpackTest, TheDashesOwnFrameIsNotOnCooldownButTheFramesAroundItAre) {
  JetRobot* robot = SpawnWith({{UpgradeType::Dash, 1}});
  engine::net::NetSession& session = network.session();
  // The cool-down check needs the input of a real command, because it compares the command's own
  // server frame with the last dash frame. The session creates it from the type key, and the cast
  // gives the concrete type.
  auto* command = dynamic_cast<FPMoveCommand*>(session.CreateCommand(FPMoveCommand_Meta::Instance().typeKey()));
  ASSERT_NE(command, nullptr);
  const int frame = command->serverFrame();
  // Offsets are relative to the command's frame. 35 and 37 frames back lie on either side of the
  // 36-frame limit. Only an equal frame counts as the command's own dash; a command one frame
  // older than the last dash is refused.
  struct Case {
    int lastDashFrame;
    bool onCooldown;
  };
  // Cool-down 0.6 s: 36 frames at 60 Hz.
  const Case cases[] = {
      {frame, false},       // re-executing the dash's own command
      {frame - 1, true},    // just after it
      {frame - 35, true},   // still inside the cool-down
      {frame - 37, false},  // after it
      {frame + 1, true},    // a frame before the last dash
  };
  // Each pass overwrites the last dash frame, so the cases do not depend on their order. EXPECT
  // rather than ASSERT lets the loop run to its end, so the command is still released after a
  // failed case.
  for (const Case& c : cases) {
    robot->SetLastDashFrame(c.lastDashFrame);
    EXPECT_EQ(robot->DashOnCooldown(*command->Input()), c.onCooldown) << "last dash at " << c.lastDashFrame - frame;
  }
  session.ReleaseCommand(command);
}

TEST_F(FirstPersonMoverJetpackTest, ADashWithoutInputGoesAlongTheRobotsForward) {
  JetRobot* robot = SpawnWith({{UpgradeType::Dash, 1}});
  // A quarter turn moves the robot's forward off the axis it spawned with, so a dash along a fixed
  // world axis would fail the direction check below.
  robot->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  robot->SetJetPackKeyHeld(true);
  step(1);
  const Vector3 burst = robot->GetTemporaryKnockBackVelocity();
  // Checked first, because the direction of a near-zero velocity would mean nothing.
  ASSERT_GT(burst.magnitude(), 1.0f) << "the robot dashed";
  const Vector3 forward = robot->transform()->forward();
  // The dot product of two unit vectors is the cosine of the angle between them, so this tolerance
  // allows about 2.5 degrees.
  EXPECT_NEAR(Vector3::Dot(burst.normalized(), forward), 1.0f, 1e-3f);
  EXPECT_NEAR(burst.magnitude(), 30.0f, 1e-3f) << "the dash speed";
}

TEST_F(FirstPersonMoverJetpackTest, TheJetWaitsAFifthOfASecondAfterARotationLockEnded) {
  JetRobot* robot = SpawnWith({{UpgradeType::Jetpack, 1}});
  // Stamped after the settling steps and right before the key press. The two checks then fall at
  // 0.1 s and 0.3 s, on either side of the 0.2 s wait; the ten settling frames alone would use up
  // most of it.
  robot->MarkRotationLockEnded();
  robot->SetJetPackKeyHeld(true);
  step(6);  // 0.1 s
  EXPECT_FALSE(robot->IsJetpackEngaged());
  step(12);  // 0.3 s in all
  EXPECT_TRUE(robot->IsJetpackEngaged());
  // Measured only once the jet runs, so the wait does not count. Over the next 30 frames, half a
  // second, the robot must average more than 4 units per second.
  const float startZ = robot->transform()->position().z;
  step(30);
  EXPECT_GT(robot->transform()->position().z - startZ, 2.0f) << "the jet carries the robot along its forward";
}

// A dash shows its burst at the jetpack, unless the robot has no jetpack
// effect, or is not a player and its jetpack effect is kept for players.
TEST_F(FirstPersonMoverJetpackTest, OnlyRobotsWhoseJetpackShowsItGetTheDashBurst) {
  auto* attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
  // The burst only has to be an object with a particle system, since the test looks at how many
  // are active and where they are.
  attacks->DashVFXPool.Template = engine::Template(
      "DashTestBurst",
      [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<engine::ParticleSystem>(); });
  struct Case {
    bool hasJetpack, disableForEnemies, playerTeam, burst;
  };
  // A burst is expected when there is a jetpack effect and either the robot is a player or the
  // effect is not kept for players. The last row uses a player, so the missing effect is the only
  // reason for showing nothing.
  const Case cases[] = {{true, false, true, true},
                        {true, false, false, true},
                        {true, true, true, true},
                        {true, true, false, false},
                        {false, false, true, false}};
  // The flag is captured by value, because the builder runs later, when a robot is spawned, after
  // this lambda has returned.
  const auto modelWithJetpack = [](bool disableForEnemies) {
    return engine::Template(
        "TestJetpackModel", [disableForEnemies](engine::GameObject& root, const engine::TemplateValues&) {
          CharacterModel* model = BuildTestModel(root);
          engine::GameObject* jetpack = engine::GameObject::Create("Jetpack", model->TorsoTransform.get());
          auto* vfx = jetpack->AddComponent<JetpackVFX>();
          vfx->DisableVFXForEnemies = disableForEnemies;
          // The dash finds the effect through the model, and its position is what the burst is
          // compared with at the end.
          model->JetpackVFX = vfx;
        });
  };
  // Named variables rather than temporaries, because modelTemplate holds only a pointer and the
  // template must still exist when a robot is spawned in the loop.
  const engine::Template withJetpack = modelWithJetpack(false), keptForPlayers = modelWithJetpack(true);
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    modelTemplate = !c.hasJetpack ? nullptr : (c.disableForEnemies ? &keptForPlayers : &withJetpack);
    robotstest::HumanoidTuning tuning;
    tuning.IsPlayerTeam = c.playerTeam;
    // Robots of earlier cases stay in the scene, so each new one stands 10 units further along x,
    // out of their way.
    auto* robot = Spawn<JetRobot>({10.0f * static_cast<float>(n), 0, 0}, {{UpgradeType::Dash, 1}}, tuning);
    robot->Character::GetEnergySource()->HasInfiniteEnergy = true;
    step(10);
    ASSERT_EQ(robot->IsPlayer(), c.playerTeam) << "case " << n;
    // Bursts from earlier cases may still be active, so only the difference across this dash is
    // compared.
    const int before = attacks->DashVFXPool.GetNumActiveObjects();
    const int lastDash = robot->LastDashFrame();
    robot->SetJetPackKeyHeld(true);
    step(3);
    // Without this check a robot that never dashed would pass the cases that expect no burst.
    ASSERT_NE(robot->LastDashFrame(), lastDash) << "case " << n << ": the robot dashed";
    EXPECT_EQ(attacks->DashVFXPool.GetNumActiveObjects() - before, c.burst ? 1 : 0) << "case " << n;
    if (c.burst) {
      const CharacterModel* model = robot->GetCharacterModel();
      ASSERT_NE(model, nullptr);
      const engine::Transform* burst = attacks->DashVFXPool.GetAllActiveObjects().back();
      EXPECT_LT((burst->position() - model->JetpackVFX->transform()->position()).magnitude(), 1e-3f)
          << "case " << n << ": the burst sits at the jetpack";
    }
  }
}

}  // namespace
