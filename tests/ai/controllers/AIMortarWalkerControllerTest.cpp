// The mortar walker's AI: the ballistic launch speed, aiming before a volley
// and firing for about half a second, the aiming that waits 0.5 s when the
// aim time is longer than the wait, no aiming without AimGrenadesAtPlayer,
// the target's velocity estimate (vertical included) and machine-gun bursts.
#include "ai/controllers/AIMortarWalkerController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ai/enemies/MortarWalker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "tests/ai/AIFixture.h"

using aitest::Side;
using engine::Vector3;

namespace {

// A walker whose keys the test can read.
class KeyedMortarWalker : public MortarWalker {
 public:
  bool AttackDown() const { return _attackKeyDown; }
  bool GunHeld() const { return _secondAttackKeyHeld; }
};

// The player stands 30 m along +z and Walker() builds its enemy at the origin, so the target is
// straight ahead of the walker. The walker pointer stays null until a test has called Walker().
class AIMortarWalkerControllerTest : public aitest::AIFixture {
 protected:
  void SetUp() override {
    AIFixture::SetUp();
    // The expected launch speeds are worked out with 9.81, so the gravity is set here and not left
    // to a default.
    engine::Physics::SetGravity({0, -9.81f, 0});
    player = Robot(Side::Player, {0, 0, 30}, "Player");
  }
  // A walker at the origin facing +z whose shells leave at 45 degrees.
  AIMortarWalkerController* Walker(void (*tune)(AIMortarWalkerController&)) {
    engine::GameObject* object = engine::GameObject::Create("MortarWalker");
    // The object is inactive while it is wired up. The tune callback runs after the default waits,
    // so a test can override them, and before activation, so the controller becomes active with
    // its final values.
    object->SetActive(false);
    walker = object->AddComponent<KeyedMortarWalker>();
    walker->IsPlayerTeam = false;
    engine::Transform* spawn = engine::GameObject::Create("ProjectileSpawnPoint", object->transform())->transform();
    spawn->SetLocalEulerAngles({45, 0, 0});  // up axis tilted forward: 45 degrees up along +z
    walker->ProjectileSpawnPoint = spawn;
    auto* ai = object->AddComponent<AIMortarWalkerController>();
    ai->WaitBetweenAttacks = {2.0f, 2.0f};
    ai->AimTimeBeforeAttack = {1.0f, 1.0f};
    tune(*ai);
    object->SetActive(true);
    return ai;
  }

  aitest::KeyedRobot* player = nullptr;
  KeyedMortarWalker* walker = nullptr;
};

TEST_F(AIMortarWalkerControllerTest, TheLaunchSpeedCarriesAShellAtTheFireAngleThroughThePoint) {
  AIMortarWalkerController* ai = Walker([](AIMortarWalkerController&) {});
  ASSERT_NEAR(walker->GetFireDirection().y, std::sqrt(0.5f), 1e-3f);
  // Only the horizontal distance d and the height h matter, so {6, 0, 8} needs the same speed as
  // {0, 0, 10}. For d = 10 and h = 5: 9.81 * 100 / 2 / 5 = 98.1, its root is 9.9045, and divided
  // by cos 45 that gives 14.007. With h = 12 the divisor is |10 - 12| = 2, which gives about 22.1.
  struct Case {
    Vector3 offset;
    float speed;
  };
  // At 45 degrees v = sqrt(g d / 2 / (d - h)) / cos 45; a point above the
  // line of fire counts by |d - h|.
  for (const Case c : {Case{{0, 0, 10}, 9.9045f}, Case{{6, 0, 8}, 9.9045f}, Case{{0, 5, 10}, 14.007f},
                       Case{{0, 12, 10}, std::sqrt(100.0f * 9.81f * 0.5f / 2.0f) / std::sqrt(0.5f)}}) {
    EXPECT_NEAR(ai->GetLaunchSpeed(c.offset), c.speed, 1e-2f * c.speed) << c.offset.y;
  }
}

TEST_F(AIMortarWalkerControllerTest, ItAimsBeforeTheVolleyAndHoldsTheAttackKeyForHalfASecond) {
  AIMortarWalkerController* ai = Walker([](AIMortarWalkerController&) {});
  step();
  // The times are read after one step, and the rest of the test is measured from this planned
  // start of the volley.
  const float start = ai->GetNextAttackTime();
  EXPECT_NEAR(ai->GetNextStartAimTime(), start - 1.0f, 1e-4f);
  while (engine::Time::time() < start - 0.5f) step();
  EXPECT_FALSE(walker->AttackDown());
  EXPECT_GT(walker->GetProjectileVelocity(), 0.0f) << "aiming sets the launch speed";
  // The count begins half a second before the volley and runs to one second after its start, so
  // the whole burst lies inside the window and a key held too long would show as well.
  int held = 0;
  while (engine::Time::time() < start + 1.0f) {
    step();
    held += walker->AttackDown() ? 1 : 0;
  }
  EXPECT_NEAR(held, 30, 3) << "about half a second of frames";
  // The next wait counts from the end of the burst: 0.5 s of firing, then the fixed 2 s wait.
  EXPECT_NEAR(ai->GetNextAttackTime(), start + 0.5f + 2.0f, 0.1f);
}

TEST_F(AIMortarWalkerControllerTest, AnAimTimeLongerThanTheWaitStartsAimingHalfASecondAfterTheReschedule) {
  AIMortarWalkerController* ai = Walker([](AIMortarWalkerController& c) {
    c.WaitBetweenAttacks = {1.0f, 1.0f};
    c.AimTimeBeforeAttack = {3.0f, 3.0f};
  });
  step();
  // The loop below runs past the half second of firing, and one more step follows, so the next
  // attack has been scheduled by the time the aim time is read.
  const float start = ai->GetNextAttackTime();
  while (engine::Time::time() <= start + 0.5f) step();
  step();
  const float now = engine::Time::time();
  // Subtracting the 3 s aim time from the 1 s wait would put the start of aiming 2 s in the past.
  // The tolerance of 0.05 s covers about three frames.
  EXPECT_NEAR(ai->GetNextStartAimTime(), now + 0.5f, 0.05f) << "not now + 1 - 3";
}

TEST_F(AIMortarWalkerControllerTest, WithoutAimingAtThePlayerTheSpeedStaysAsItWas) {
  Walker([](AIMortarWalkerController& c) { c.AimGrenadesAtPlayer = false; });
  step();
  // The speed is set after the first step, so a later change can only come from the frames that
  // follow.
  walker->SetProjectileVelocity(12.5f);
  // Aiming would start about 1 s in and the volley about 2 s in, so 1.8 s covers most of the
  // aiming time without reaching the volley.
  stepSeconds(1.8);
  EXPECT_EQ(walker->GetProjectileVelocity(), 12.5f);
}

TEST_F(AIMortarWalkerControllerTest, TheVelocityEstimateFollowsTheTargetUpAndAcross) {
  AIMortarWalkerController* ai = Walker([](AIMortarWalkerController& c) {
    c.UsePredictiveAiming = true;
    c.WaitBetweenAimMeasurements = 0.1f;
  });
  for (int i = 0; i < 60; ++i) {
    const float t = engine::Time::time();
    // The position is linear in time, so the true velocity is (2, 3, 0) throughout. Ten or so
    // measurements, 0.1 s apart, fit into the 60 frames.
    player->transform()->SetPosition(Vector3(2.0f * t, 3.0f * t, 30.0f));
    step();
  }
  EXPECT_NEAR(ai->GetEstimatedPlayerVelocity().x, 2.0f, 0.3f);
  EXPECT_NEAR(ai->GetEstimatedPlayerVelocity().y, 3.0f, 0.3f) << "the vertical part counts";
  EXPECT_NEAR(ai->GetEstimatedPlayerVelocity().z, 0.0f, 0.3f);
}

TEST_F(AIMortarWalkerControllerTest, TheMachineGunFiresInBursts) {
  Walker([](AIMortarWalkerController& c) {
    c.ThrowBombsAtTarget = false;
    c.UseMachineGunAtTarget = true;
    c.WaitBetweenSecondaryAttacks = {1.0f, 1.0f};
    c.MachineGunFireDuration = {0.5f, 0.5f};
  });
  // With a 1 s wait and a 0.5 s burst the gun should fire from about 1.0 s to 1.5 s. The checks
  // fall at 0.9 s, 1.2 s and 1.7 s: before, during and after it.
  stepSeconds(0.9);
  EXPECT_FALSE(walker->GunHeld());
  stepSeconds(0.3);
  EXPECT_TRUE(walker->GunHeld());
  stepSeconds(0.5);
  EXPECT_FALSE(walker->GunHeld()) << "the burst is over; the next one is a second away";
  // Bombs are switched off, so the main attack key stays up even though the gun has fired.
  EXPECT_FALSE(walker->AttackDown());
}

}  // namespace
