/*
 * Checks the mapping between layer names and numbers and the masks built from it. A known layer
 * lies between 0 and 31, so it fits one bit of an int; an unknown name gives -1 and a number
 * without a name the empty string.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LayerMaskTest, GameLayersHaveNumbersAndRoundTrip) {
  for (const char* name :
       {"Default", "Ignore Raycast", "Environment", "EnvironmentRigidBodies", "UnderArea", "CharacterOnlyCollider",
        "BodyPart", "BodyPartHitBox", "BattlecruiserShield", "IgnoreDuringTwitchSpawnRaycast"}) {
    const int layer = LayerMask::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    ASSERT_LT(layer, 32) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
}

TEST(LayerMaskTest, UnknownNamesAndLayers) {
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  // 3 is within the range but has no name, so it answers like a number outside it.
  EXPECT_EQ(LayerMask::LayerToName(3), "");
}

TEST(LayerMaskTest, GetMaskSetsOneBitPerKnownName) {
  const int env = LayerMask::NameToLayer("Environment");
  const int part = LayerMask::NameToLayer("BodyPart");
  // The unknown name adds no bit; its -1 must not be used as a shift count, which would be
  // undefined.
  EXPECT_EQ(LayerMask::GetMask("Environment", "BodyPart", "Nope"), (1 << env) | (1 << part));
  EXPECT_EQ(LayerMask::GetMask("Nope"), 0);
  EXPECT_EQ(Layers::kDefaultRaycastLayers & (1 << LayerMask::NameToLayer("Ignore Raycast")), 0);
}

}  // namespace
}  // namespace engine
