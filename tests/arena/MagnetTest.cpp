// Magnets placed by their spawner: the particles their state shows and the
// server's pulses on the living robots in range.
#include <gtest/gtest.h>

#include "arena/Magnet.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "robots/Character.h"
#include "tests/arena/ArenaTestScene.h"

using engine::Vector3;

namespace {

// A spawner turns into a networked magnet within a frame, and the magnet then changes the
// velocities of attached robots at fixed intervals. Spawn and Robot prepare the two sides, and the
// tests wait for a known number of pulses and read the bodies' velocities. Robots are made before
// the magnet, so they are there from its first pulse.
class MagnetTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    // The base fixture has already started the network, and setup steps take effect at a start, so
    // it is stopped and started again with the magnet registered.
    NetworkInternal_User::AddSetupStep(&Magnet::RegisterWith);
    network.Stop(engine);
    ASSERT_TRUE(network.Start(engine));
  }
  Magnet* Spawn(float acceleration, float wait, bool overrideVelocity = false) {
    auto* spawner = engine::GameObject::Create("MagnetSpawner")->AddComponent<MagnetSpawner>();
    spawner->transform()->SetPosition(Vector3(0, 0, 0));
    // The spawner's fields are filled in before the first frame, when it passes them on and
    // removes itself.
    spawner->StartActive = true;
    spawner->Range = 10.0f;
    spawner->AccelerationPerPulse = acceleration;
    spawner->WaitBetweenPulses = wait;
    spawner->OverrideVelocityEachPulse = overrideVelocity;
    const engine::Ref<MagnetSpawner> handle(spawner);
    step();
    EXPECT_FALSE(handle) << "the spawner removes itself";
    auto magnets = engine::FindObjectsOfType<Magnet>();
    return magnets.empty() ? nullptr : magnets.back();
  }
  engine::Rigidbody* Robot(const Vector3& at) {
    Character* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
    auto* body = robot->gameObject()->AddComponent<engine::Rigidbody>();
    // Without gravity a change of velocity can only come from the magnet.
    body->SetUseGravity(false);

    network.Attach(robot);
    robot->transform()->SetPosition(at);
    return body;
  }
};

TEST_F(MagnetTest, ARepellingMagnetPushesEveryLivingRobotInRangeEachPulse) {
  // The first pulse, at 0.5 s, sends this robot off at 5, so it is near x = 6.5 at the second,
  // still within the range of 10.
  engine::Rigidbody* near = Robot(Vector3(4, 0, 0));
  engine::Rigidbody* centre = Robot(Vector3(0, 0, 0));
  engine::Rigidbody* far = Robot(Vector3(0, 0, 12));
  Magnet* magnet = Spawn(-5.0f, 0.5f);
  ASSERT_NE(magnet, nullptr);
  EXPECT_FALSE(magnet->AttractionParticleSystem->gameObject()->activeSelf());
  EXPECT_TRUE(magnet->RepulsionParticleSystem->gameObject()->activeSelf());
  stepSeconds(1.05);
  // Two pulses in a second, each 5 away from the magnet.
  EXPECT_NEAR(near->velocity().x, 10.0f, 1e-3f);
  EXPECT_NEAR(near->velocity().y, 0.0f, 1e-3f);
  EXPECT_EQ(centre->velocity(), Vector3::zero()) << "at the centre: no direction";
  EXPECT_EQ(far->velocity(), Vector3::zero());
}

TEST_F(MagnetTest, AnOverridingMagnetSetsTheSpeedTowardsItAndATimedOneGoes) {
  engine::Rigidbody* robot = Robot(Vector3(0, 3, 0));
  // This sideways speed must vanish. Adding the pulse to it would give about 9.2, not 6.
  robot->SetVelocity(Vector3(7, 0, 0));
  Magnet* magnet = Spawn(6.0f, 0.5f, true);
  ASSERT_NE(magnet, nullptr);
  EXPECT_TRUE(magnet->AttractionParticleSystem->gameObject()->activeSelf());
  stepSeconds(0.5);
  // Whatever it had is replaced by 6 towards the magnet.
  const Vector3 towards = (Vector3::zero() - robot->transform()->position()).normalized();
  EXPECT_NEAR(robot->velocity().magnitude(), 6.0f, 1e-3f);
  EXPECT_GT(Vector3::Dot(robot->velocity().normalized(), towards), 0.99f);

  const engine::Ref<Magnet> handle(magnet);
  // The third value is the time to live: after 0.9 s the magnet is still there, and after 1.2 s it
  // is gone.
  magnet->Initialize(6.0f, 0.5f, 1.0f);
  stepSeconds(0.9);
  EXPECT_TRUE(handle);
  stepSeconds(0.3);
  EXPECT_FALSE(handle) << "gone once its time to live has passed";
}

}  // namespace
