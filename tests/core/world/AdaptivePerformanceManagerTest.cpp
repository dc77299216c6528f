/*
 * Tests the rules that decide how much fire and debris the game can afford, and the frame-rate
 * figures kept beside them. The fixture sets up a manager, a tracker with a living player and one
 * enemy, and a fake body part. Tests then vary who hits, who owns the part, how many robots live
 * and how far away the part is. Rules that involve chance are run 4000 times and compared with
 * their expected share.
 */
#include "core/AdaptivePerformanceManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/DamageSourceType.h"
#if __has_include("core/persistence/ExperimentalBranchManager.h")
#include "core/persistence/ExperimentalBranchManager.h"
// Defined only if the branch manager's header exists. Without it the tests that need the branch
// skip themselves, and the file still builds.
#define VORNAK_TEST_EXPERIMENTAL_BRANCH 1
#endif

using engine::GameObject;
using engine::Vector3;

namespace {

// A body part as the manager sees it: a position and whether it is the player's.
struct FakePart : engine::Behaviour {
  bool ownedByMainPlayer = false;
  bool IsOwnedByMainPlayer() const { return ownedByMainPlayer; }
};

// The manager takes the damage type as a plain int, so the enum values are converted once here.
constexpr int kSword = static_cast<int>(DamageSourceType::Sword);
constexpr int kLaser = static_cast<int>(DamageSourceType::Laser);
constexpr int kHammer = static_cast<int>(DamageSourceType::Hammer);

class AdaptivePerformanceManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    manager = GameObject::Create("Performance")->AddComponent<AdaptivePerformanceManager>();
    // Within 10 units of the camera focus debris is always made, and up to 30 only part of the
    // time. The distance test below is built on these two limits.
    manager->AlwaysGenerateGarbageInDistanceFromCameraFocus = 10.0f;
    manager->GenerateMinorGarbageInDistanceFromCameraFocus = 30.0f;
    tracker = GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    player = Robot();
    enemy = Robot();
    tracker->SetPlayer(player);
    part = GameObject::Create("Part")->AddComponent<FakePart>();
  }
  // A robot counts as alive only once it is tracked, so creating and tracking are kept together.
  Character* Robot() {
    auto* robot = GameObject::Create("Robot")->AddComponent<Character>();
    tracker->TrackLivingCharacter(robot);
    return robot;
  }
  // Tops up to the given number and never removes any. The player and the enemy from SetUp already
  // count as two.
  void AliveRobots(int count) {
    while (tracker->GetNumCharactersAlive() < count) Robot();
  }
  // The experimental branch with the player's camera at the origin looking along +z.
  bool UseExperimentalBranch() {
#ifdef VORNAK_TEST_EXPERIMENTAL_BRANCH
    GameObject::Create("Branch")->AddComponent<ExperimentalBranchManager>()->IsExperimentalBranch = true;
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->gameObject()->SetTag("MainCamera");
    // One frame lets the branch switch and the camera start before a test asks the manager
    // anything.
    step();
    return true;
#else
    return false;
#endif
  }
  AdaptivePerformanceManager* manager = nullptr;
  CharacterTracker* tracker = nullptr;
  Character* player = nullptr;
  Character* enemy = nullptr;
  FakePart* part = nullptr;
};

TEST_F(AdaptivePerformanceManagerTest, BurningVolumesWaitByTheLargestListedSizeNotAbove) {
  manager->MinWaitForChunkUpdatesFoGarbageOnFire = 2.0f;
  manager->MinWaitBetweenChunkUpdatesForSizes = {{50, 0.1f}, {200, 0.4f}};
  struct Case {
    int volume;
    bool ownerAlive;
    // Below the smallest listed size, 50, the owner decides: -1 if alive, 2 if dead. From 50 up
    // only the volume matters. A volume of 199 still takes the 0.1 listed for 50, and exactly 200
    // takes 0.4.
    float expected;
  } const cases[] = {
      {10, true, -1.0f},  {10, false, 2.0f}, {50, true, 0.1f},   {100, true, 0.1f},
      {199, false, 0.1f}, {200, true, 0.4f}, {5000, true, 0.4f},
  };
  for (const Case& c : cases) {
    Character* owner = Robot();
    if (!c.ownerAlive) owner->Kill(nullptr, DamageSourceType::None, -1);
    EXPECT_EQ(AdaptivePerformanceManager::GetMinWaitBetweenChunkUpdatesWhileOnFire(c.volume, owner), c.expected)
        << c.volume << " alive " << c.ownerAlive;
  }
  // A part without an owner is treated like one whose owner is dead.
  EXPECT_EQ(AdaptivePerformanceManager::GetMinWaitBetweenChunkUpdatesWhileOnFire(10, nullptr), 2.0f);
}

TEST_F(AdaptivePerformanceManagerTest, FireOnGarbageFavoursThePlayer) {
  int laserFires = 0;
  for (int i = 0; i < 4000; ++i) {
    // The sword has to succeed on every try, while the laser succeeds only by chance, so its hits
    // are counted.
    EXPECT_TRUE(AdaptivePerformanceManager::ShouldSetFireToGarbageFromWeaponImpact(part, player, kSword));
    laserFires += AdaptivePerformanceManager::ShouldSetFireToGarbageFromWeaponImpact(part, player, kLaser);
  }
  // A quarter of the laser hits set fire. Over 4000 tries the standard deviation is about 0.007,
  // so a margin of 0.04 almost never fails by bad luck.
  EXPECT_NEAR(laserFires / 4000.0, 0.25, 0.04);
  EXPECT_FALSE(AdaptivePerformanceManager::ShouldSetFireToGarbageFromWeaponImpact(part, enemy, kSword));
  player->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_FALSE(AdaptivePerformanceManager::ShouldSetFireToGarbageFromWeaponImpact(part, player, kSword))
      << "a dead player's hit counts as anyone's";
  // The player's own part burns whoever hits it, even though the player is dead by now.
  part->ownedByMainPlayer = true;
  EXPECT_TRUE(AdaptivePerformanceManager::ShouldSetFireToGarbageFromWeaponImpact(part, enemy, kHammer));
}

TEST_F(AdaptivePerformanceManagerTest, OffTheExperimentalBranchEveryCutMakesDebris) {
  // Many robots and a part far away would both count against debris on the experimental branch.
  // Here neither may matter.
  AliveRobots(12);
  part->transform()->SetPosition({0, 0, 5000});
  EXPECT_TRUE(AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(part, enemy, kSword));
  step(3);
  EXPECT_EQ(manager->GetLongFrameCounts().Max, 0.0) << "no frame-rate sampling off the branch";
}

TEST_F(AdaptivePerformanceManagerTest, WithSevenRobotsDistanceFromTheFocusDecides) {
  if (!UseExperimentalBranch()) GTEST_SKIP() << "no experimental branch switch in this build";
  AliveRobots(6);
  part->transform()->SetPosition({0, 0, 500});
  EXPECT_TRUE(AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(part, enemy, kSword))
      << "six robots: debris anywhere";
  // The seventh robot is what switches the distance rule on. The same far hit that made debris a
  // moment ago now makes none.
  AliveRobots(7);
  EXPECT_FALSE(AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(part, enemy, kSword));
  // This and the next two checks each lift the refusal in one way: the player is the attacker,
  // there is no part, or the part is the player's. The null is cast because the part's type has to
  // be deduced from it.
  EXPECT_TRUE(AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(part, player, kSword));
  EXPECT_TRUE(AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(static_cast<FakePart*>(nullptr),
                                                                                  enemy, kSword));
  part->ownedByMainPlayer = true;
  EXPECT_TRUE(AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(part, enemy, kSword));
  // Reset because ownership would override the distance checks that follow.
  part->ownedByMainPlayer = false;

  // The focus is 3 units ahead of the camera: near within 10, minor within 30.
  EXPECT_NEAR(manager->GetDistanceToCameraFocus({0, 0, 3}), 0.0f, 1e-4f);
  // 12 - 3 = 9 units from the focus, inside the near limit of 10. The later z = 25 is 22 units
  // away, between the two limits, where three cuts in four make debris.
  part->transform()->SetPosition({0, 0, 12});
  EXPECT_TRUE(AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(part, enemy, kSword));
  part->transform()->SetPosition({0, 0, 25});
  int minor = 0;
  for (int i = 0; i < 4000; ++i)
    minor += AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(part, enemy, kSword);
  EXPECT_NEAR(minor / 4000.0, 0.75, 0.04);
}

TEST_F(AdaptivePerformanceManagerTest, FrameRateSamplesEveryHalfSecond) {
  if (!UseExperimentalBranch()) GTEST_SKIP() << "no experimental branch switch in this build";
  // Shortens the fixture's frame so that 120 frames fit into each half-second sample, which gives
  // 120 / 0.5 = 240 frames per second.
  frameSeconds = 0.5 / 120.0;
  stepSeconds(2.0);
  EXPECT_NEAR(manager->GetLongFrameCounts().Max, 240.0, 2.0);
  EXPECT_NEAR(manager->GetSampledFps(), 240, 2);
  EXPECT_GT(manager->GetRecentFrameTimeMs(), 0.0f) << "the measurer times the frames' real work";
  manager->ResetLongFrameCounts();
  EXPECT_EQ(manager->GetLongFrameCounts().Max, 0.0);
  // After a reset the minimum starts high and the maximum at 0, so the next sample replaces both.
  EXPECT_EQ(manager->GetLongFrameCounts().Min, 9999.0);
}

TEST(PerformanceMetricSamplesTest, CountsBelowThresholdsAndLowAverages) {
  PerformanceMetricSamples samples;
  samples.collectFrames = true;
  EXPECT_EQ(samples.Get1PercentLowFps(), 0.0);
  // With no frames the plain average throws, while the low averages return 0. Callers must have at
  // least one frame before they ask for the average.
  EXPECT_THROW(samples.GetAvgFps(), std::domain_error);
  for (double rate : {60.0, 59.0, 28.0, 27.0, 10.0, 9.0}) samples.AddFrame(rate);
  // The limits are strict: 60 itself is not below 60, which leaves five of the six. In the same
  // way 28 and 10 are not counted under their own limits.
  EXPECT_EQ(samples.FramesBelow60FPS, 5);
  EXPECT_EQ(samples.FramesBelow28FPS, 3);
  EXPECT_EQ(samples.FramesBelow10FPS, 1);
  EXPECT_EQ(samples.Min, 9.0);
  EXPECT_EQ(samples.Max, 60.0);

  PerformanceMetricSamples fifty;
  fifty.collectFrames = true;
  // The rates run from 100 to 149, so the average is 124.5 and the single lowest is 100. A tenth
  // of a percent of 50 frames also rounds up to one frame.
  for (int i = 0; i < 50; ++i) fifty.AddFrame(100.0 + i);
  EXPECT_EQ(fifty.Get1PercentLowFps(), 100.0) << "1 % of 50 rounds up to the single lowest";
  EXPECT_EQ(fifty.Get0Point1PercentLowFps(), 100.0);
  EXPECT_DOUBLE_EQ(fifty.GetAvgFps(), 124.5);
  // Collecting is off by default, and a frame added in that state is not stored in the list.
  PerformanceMetricSamples notCollecting;
  notCollecting.AddFrame(30);
  EXPECT_TRUE(notCollecting.frameTimes.empty());
}

}  // namespace
