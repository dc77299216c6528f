/*
 * Checks the components that work on volumes: frame animation, particle debris, collision
 * detection, explosions and gradual rebuilding. Most tests build a small volume at 0.1 units per
 * voxel, put a component on it or on a separate object, drive that component by hand and read back
 * voxels, particle counts or active flags. Where start-up matters, step must run before the
 * component is used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VoxelFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "voxels/BasicAnimator.h"
#include "voxels/CollisionDetector.h"
#include "voxels/Constructor.h"
#include "voxels/Exploder.h"
#include "voxels/VoxelParticleSystem.h"

namespace {

using Cubrix::BasicAnimator;
using Cubrix::Volume;
using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Vector3;
using voxeltest::Solid;

class VoxelComponentsTest : public voxeltest::VoxelFixture {
 protected:
  // The frames an animator shows over `steps` intervals.
  static std::vector<int> Play(BasicAnimator* animator, int steps) {
    std::vector<int> shown;
    for (int i = 0; i < steps; ++i) {
      // Advancing by exactly one interval gives one frame change per step. The frame is recorded
      // afterwards, so the starting frame 0 is not in the list.
      animator->Advance(animator->Interval);
      shown.push_back(animator->CurrentFrame);
    }
    return shown;
  }
  BasicAnimator* Animated(bool loop, bool pingPong) {
    Volume* volume = MakeVolume(2, 2, 2, 16, 3);
    BasicAnimator* animator = volume->gameObject()->AddComponent<BasicAnimator>();
    animator->Loop = loop;
    animator->PingPong = pingPong;
    return animator;
  }
};

TEST_F(VoxelComponentsTest, PingPongLoopShowsTheEndsTwice) {
  BasicAnimator* animator = Animated(true, true);
  EXPECT_EQ(animator->NumFrames, 3);
  // Frame 2 holds for two intervals when the direction turns, while frame 0 appears once between
  // two 1s.
  EXPECT_EQ(Play(animator, 8), (std::vector<int>{1, 2, 2, 1, 0, 1, 2, 2}));
  // The volume itself must show the animator's last frame, not just the animator's own counter.
  EXPECT_EQ(animator->voxelObject->CurrentFrame, 2);
}

TEST_F(VoxelComponentsTest, AForwardRunWithoutLoopStopsAtItsStart) {
  BasicAnimator* animator = Animated(false, false);
  // The run goes back to frame 0 and stops there; the two further intervals below must leave it in
  // place.
  EXPECT_EQ(Play(animator, 3), (std::vector<int>{1, 2, 0}));
  EXPECT_FALSE(animator->IsPlaying);
  EXPECT_EQ(Play(animator, 2), (std::vector<int>{0, 0}));
}

TEST_F(VoxelComponentsTest, BakedAnimatorsSwitchTheirFrameChildren) {
  engine::GameObject* root = engine::GameObject::Create("Baked");
  // The children must exist before the component is added, because their count is checked straight
  // afterwards. "Frame A" and "frame B" count as frames despite the different case, and "Other"
  // does not.
  for (const char* name : {"Frame A", "frame B", "Other"}) engine::GameObject::Create(name, root->transform());
  BasicAnimator* animator = root->AddComponent<BasicAnimator>();
  EXPECT_TRUE(animator->isBakedVolume);
  EXPECT_EQ(animator->NumFrames, 2);
  animator->Advance(animator->Interval);
  EXPECT_FALSE(root->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(root->transform()->GetChild(1)->gameObject()->activeSelf());
  // A child that is not a frame stays active when the frames switch.
  EXPECT_TRUE(root->transform()->GetChild(2)->gameObject()->activeSelf());
}

TEST_F(VoxelComponentsTest, SpawnBatchThinsToTheLimit) {
  engine::GameObject* object = engine::GameObject::Create("Debris");
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  // Well above the largest batch of 250, so the particle system's own cap cannot hide how
  // SpawnBatch thins.
  particles->SetMaxParticles(10000);
  auto* system = object->AddComponent<Cubrix::VoxelParticleSystem>();
  // Lets the component start up, after which Instance returns it.
  step(1);
  ASSERT_EQ(Cubrix::VoxelParticleSystem::Instance(), system);
  struct Case {
    int voxels, limit, expected;
  } cases[] = {{250, 100, 125}, {250, -1, 125}, {50, 100, 50}, {7, 0, 7}};
  for (const Case& c : cases) {
    // Particles would otherwise add up across cases and spoil the count.
    particles->Clear();
    system->MaxBatchParticles = c.limit;
    Cubrix::Batch batch(nullptr);
    // Each voxel's x equals its index, so the callback's positions show which ones were picked.
    for (int i = 0; i < c.voxels; ++i) batch.Add(Solid(), i, 0, 0, Vector3(float(i), 0, 0));
    std::vector<float> xs;
    system->SpawnBatch(batch, [&](const Vector3& p) {
      xs.push_back(p.x);
      return Vector3::zero();
    });
    EXPECT_EQ(static_cast<int>(xs.size()), c.expected) << c.voxels << " voxels, limit " << c.limit;
    EXPECT_EQ(particles->particleCount(), c.expected);
    if (c.voxels == 250) {
      // With every second voxel taken from 0, the last index is 248.
      EXPECT_EQ(xs.back(), 248.0f);
    }
  }
  // A second system removes itself.
  engine::GameObject* second = engine::GameObject::Create("Second");
  second->AddComponent<Cubrix::VoxelParticleSystem>();
  step(2);
  EXPECT_EQ(Cubrix::VoxelParticleSystem::Instance(), system);
  // The whole game object goes, not just the component.
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

TEST_F(VoxelComponentsTest, DestructTurnsEveryActiveVoxelIntoTintedDebris) {
  engine::GameObject* debris = engine::GameObject::Create("Debris");
  auto* particles = debris->AddComponent<engine::ParticleSystem>();
  particles->SetMaxParticles(1000);
  debris->AddComponent<Cubrix::VoxelParticleSystem>();
  step(1);
  Volume* volume = MakeVolume(4, 4, 4);
  volume->Material->SetColor("_Tint", engine::Color(0.5f, 0.5f, 0.5f, 1));
  volume->SetVoxelAtArrayPosition(0, 0, 0, Solid(engine::Color32(200, 100, 50, 255)));
  volume->SetVoxelAtArrayPosition(3, 3, 3, Solid());
  // With false, debris is spawned but the voxels stay active.
  volume->Destruct(1.0f, false);
  EXPECT_EQ(particles->particleCount(), 2);
  EXPECT_TRUE(volume->GetVoxelAtArrayPosition(0, 0, 0)->Active());
  volume->Destruct(1.0f, true);
  const Voxel gone = *volume->GetVoxelAtArrayPosition(0, 0, 0);
  EXPECT_EQ(gone.State, VoxelState::Hidden);
  // Halving each channel gives 100, 50 and 25. A tint already stored by the first call would have
  // led to 50, 25 and 12 or 13.
  EXPECT_EQ(gone.Color, engine::Color32(100, 50, 25, 255));
  // Particles from both calls add up: 2 + 2.
  EXPECT_EQ(particles->particleCount(), 4);
  volume->Destruct(1.0f, true);  // nothing active is left
  EXPECT_EQ(particles->particleCount(), 4);
}

TEST_F(VoxelComponentsTest, DetectCollisionSeesOnlyActiveVoxelsOfTaggedObjects) {
  Volume* volume = MakeVolume(4, 4, 4);
  volume->gameObject()->SetTag("CubrixObject");
  volume->SetVoxelAtArrayPosition(1, 1, 1, Solid());
  // Hidden, so the lookup at x = 0.25, which falls in voxel 2, must miss it.
  volume->SetVoxelAtArrayPosition(2, 1, 1, Voxel(VoxelState::Hidden, 1, voxeltest::kGrey));
  auto* detector = engine::GameObject::Create("Probe")->AddComponent<Cubrix::CollisionDetector>();
  Voxel voxel;
  Volume* hit = nullptr;
  EXPECT_TRUE(detector->DetectCollision(Vector3(0.15f, 0.15f, 0.15f), voxel, hit));
  EXPECT_EQ(hit, volume);
  EXPECT_TRUE(voxel.Active());
  EXPECT_FALSE(detector->DetectCollision(Vector3(0.25f, 0.15f, 0.15f), voxel, hit));
  // Both outputs still hold the earlier hit here, so a miss must reset them to null and a default
  // voxel.
  EXPECT_EQ(hit, nullptr);
  EXPECT_EQ(voxel, Voxel());
}

TEST_F(VoxelComponentsTest, CollisionDetectorReportsTheFirstHitPointPerVolume) {
  Volume* volume = MakeVolume(4, 4, 4);
  volume->gameObject()->SetTag("CubrixVolume");
  volume->SetVoxelAtArrayPosition(1, 1, 1, Solid());
  volume->SetVoxelAtArrayPosition(2, 1, 1, Solid());
  engine::GameObject* probe = engine::GameObject::Create("Probe");
  probe->transform()->SetPosition(Vector3(0.15f, 0.15f, 0.15f));
  auto* detector = probe->AddComponent<Cubrix::CollisionDetector>();
  // Points are offsets from the probe. The first lands at x = 2.15, outside the 0.4-wide grid; the
  // second hits voxel 1 at 0.15; the third would hit voxel 2 at 0.25, but this volume has already
  // been reported.
  detector->DetectionPoints = {Vector3(2, 0, 0), Vector3(0, 0, 0), Vector3(0.1f, 0, 0)};
  struct Listener {
    int hits = 0;
    Vector3 where;
    void OnHit(Volume*, Voxel, Vector3 p) {
      ++hits;
      where = p;
    }
  } listener;
  detector->Collided.AddListener(engine::Delegate<void(Volume*, Voxel, Vector3)>::Bind(&listener, &Listener::OnHit));
  detector->Detect();
  EXPECT_EQ(listener.hits, 1);
  EXPECT_EQ(listener.where, Vector3(0.15f, 0.15f, 0.15f));
  detector->ClearEvents();
  // With the listener removed, a second detection must leave the count at 1.
  detector->Detect();
  EXPECT_EQ(listener.hits, 1);
}

TEST_F(VoxelComponentsTest, AnExploderInsideAGridExplodesItEvenWhenTheBoxIsFar) {
  Volume* big = MakeVolume(8, 8, 8);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      for (int z = 0; z < 8; ++z) big->SetVoxelAtArrayPosition(x, y, z, Solid());
  Volume* far = MakeVolume(2, 2, 2);
  far->transform()->SetPosition(Vector3(50, 0, 0));
  far->SetVoxelAtArrayPosition(0, 0, 0, Solid());
  engine::GameObject* bomb = engine::GameObject::Create("Bomb");
  bomb->transform()->SetPosition(Vector3(0.45f, 0.45f, 0.45f));
  auto* exploder = bomb->AddComponent<Cubrix::Exploder>();
  // The nearest side of the 0.8-wide grid is 0.35 from the bomb, beyond this radius, so being
  // inside the grid has to count as a hit.
  exploder->ExplosionRadius = 0.15f;
  exploder->Explode();
  EXPECT_EQ(big->GetVoxelAtArrayPosition(4, 4, 4)->State, VoxelState::Hidden);
  EXPECT_TRUE(far->GetVoxelAtArrayPosition(0, 0, 0)->Active());
}

TEST_F(VoxelComponentsTest, ConstructorGrowsTheVolumeBackFromItsPosition) {
  Volume* volume = MakeVolume(8, 1, 1);
  for (int x = 0; x < 8; ++x) volume->SetVoxelAtArrayPosition(x, 0, 0, Solid());
  engine::GameObject* builder = engine::GameObject::Create("Builder");
  auto* constructor = builder->AddComponent<Cubrix::Constructor>();
  // Needed before the step below, in which this volume is emptied.
  constructor->CubrixVolume = volume;
  constructor->StepDelay = 0.1f;
  constructor->StartRadius = 0.0f;
  constructor->StopRadius = 0.45f;
  step(1);  // Start: the volume is emptied and the builder hides itself
  EXPECT_FALSE(builder->activeSelf());
  EXPECT_FALSE(volume->GetVoxelAtArrayPosition(0, 0, 0)->Active());
  // The builder switched itself off at start; turning it on again begins the rebuild.
  builder->SetActive(true);
  const auto activeCount = [&] {
    int n = 0;
    for (int x = 0; x < 8; ++x) n += volume->GetVoxelAtArrayPosition(x, 0, 0)->Active() ? 1 : 0;
    return n;
  };
  constructor->Advance(0.1f);  // reach 0.1: the voxel centred at 0.05
  EXPECT_EQ(activeCount(), 1);
  constructor->Advance(0.1f);  // reach 0.2
  EXPECT_EQ(activeCount(), 2);
  // Reach goes to 0.3, 0.4 and 0.5, and 0.5 is the first beyond the stop radius of 0.45. Five
  // voxels, centred at x = 0.05 to 0.45, show that this last step still builds before the builder
  // hides.
  for (int i = 0; i < 3; ++i) constructor->Advance(0.1f);
  EXPECT_FALSE(builder->activeSelf());  // reach passed the stop radius
  EXPECT_EQ(activeCount(), 5);
}

}  // namespace
