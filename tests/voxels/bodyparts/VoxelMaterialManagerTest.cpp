// The pool of material copies and the pulsing glow materials.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "voxels/bodyparts/VoxelMaterialManager.h"

namespace {

class VoxelMaterialManagerTest : public engine::testing::EngineFixture {
 protected:
  VoxelMaterialManager* MakeManager() {
    return engine::GameObject::Create("Materials")->AddComponent<VoxelMaterialManager>();
  }
};

TEST_F(VoxelMaterialManagerTest, CopiesArePooledPerOriginalAndTheLastReturnedComesBackFirst) {
  VoxelMaterialManager* manager = MakeManager();
  auto eyes = std::make_shared<engine::Material>();
  auto body = std::make_shared<engine::Material>();
  // Set before the first copy is made, so the copy's 3 shows that property values are carried
  // over.
  eyes->SetFloat("_GlowAmount", 3.0f);

  const auto fresh = manager->GetCachedCopyOfMaterial(eyes);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, eyes);
  EXPECT_EQ(fresh->GetFloat("_GlowAmount"), 3.0f);

  const auto other = manager->GetCachedCopyOfMaterial(eyes);
  // Returned in the order fresh, other, so the pool must give them back as other, fresh.
  manager->PutMaterialBackIntoObjectPool(eyes, fresh);
  manager->PutMaterialBackIntoObjectPool(eyes, other);
  // Asked while other lies on top of the pool for eyes, so one pool shared by all originals would
  // fail here.
  EXPECT_NE(manager->GetCachedCopyOfMaterial(body), other);  // pools are per original
  EXPECT_EQ(manager->GetCachedCopyOfMaterial(eyes), other);
  EXPECT_EQ(manager->GetCachedCopyOfMaterial(eyes), fresh);
  const auto third = manager->GetCachedCopyOfMaterial(eyes);  // pool empty again: a new copy
  EXPECT_NE(third, fresh);
  EXPECT_NE(third, other);
}

TEST_F(VoxelMaterialManagerTest, GlowPulseRisesClampsAtTheEndsAndTurnsBack) {
  VoxelMaterialManager* manager = MakeManager();
  auto glow = std::make_shared<engine::Material>();
  VoxelMaterialGlowPulse pulse;
  pulse.SharedMaterial = glow;
  pulse.GlowIntensity1 = 10.0f;
  pulse.GlowIntensity2 = 2.0f;
  pulse.PulseDuration = 1.0f;
  // The vector stores a copy of pulse, so the direction must be read from PulsingMaterials[0]. The
  // material itself is shared, and glow sees each change.
  manager->PulsingMaterials.push_back(pulse);
  // A quarter second against a duration of 1 moves v by 0.25 a step. Two steps give 0.5 and a glow
  // of 6. Three more pass 0.75 and 1 and are held at 1. Five more go down to 0 and are held there.
  frameSeconds = 0.25;

  step(2);  // v = 0.5
  EXPECT_FLOAT_EQ(glow->GetFloat("_GlowAmount"), 0.5f * 10.0f + 2.0f * 0.5f);
  step(3);  // v would pass 1: held at 1, now falling
  EXPECT_FLOAT_EQ(glow->GetFloat("_GlowAmount"), 10.0f);
  EXPECT_EQ(manager->PulsingMaterials[0]._pulseDirection, -1);
  step(5);  // down past 0: held at 0, rising again
  EXPECT_FLOAT_EQ(glow->GetFloat("_GlowAmount"), 2.0f);
  EXPECT_EQ(manager->PulsingMaterials[0]._pulseDirection, 1);
}

}  // namespace
