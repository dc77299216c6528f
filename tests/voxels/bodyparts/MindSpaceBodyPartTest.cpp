#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/Rigidbody.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"

using engine::Vector3;

namespace {

class MindSpaceBodyPartTest : public engine::testing::EngineFixture {
 protected:
  MindSpaceBodyPart* MakePiece(const char* name, MindSpaceBodyPart* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    object->SetActive(false);
    auto* piece = object->AddComponent<MindSpaceBodyPart>();
    piece->ParentBodyPart = parent;
    object->SetActive(true);
    return piece;
  }
};

TEST_F(MindSpaceBodyPartTest, KnockingOffAMiddlePieceTakesItsSubtreeOnce) {
  MindSpaceBodyPart* torso = MakePiece("Torso", nullptr);
  MindSpaceBodyPart* arm = MakePiece("Arm", torso);
  MindSpaceBodyPart* hand = MakePiece("Hand", arm);
  int raised = 0;
  arm->BodyPartDamaged.AddListener([&raised](int, Vector3, Character*, DamageSourceType) { ++raised; });
  const Vector3 p(0, 0, 0);
  EXPECT_TRUE(arm->TryCutVolume(p, p, p, p, 3, true, nullptr, DamageSourceType::Sword, nullptr, false));
  EXPECT_TRUE(arm->IsDisconnectedFromBody());
  EXPECT_TRUE(hand->IsDisconnectedFromBody());
  EXPECT_FALSE(torso->IsDisconnectedFromBody());
  EXPECT_FALSE(torso->HasAnyConnectionToChildBodyParts());
  EXPECT_EQ(raised, 1);
  // Zero summed movement: straight up at 5.
  EXPECT_EQ(arm->gameObject()->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 5, 0));
  // Already off: answers false; a would-cut test is still true.
  EXPECT_FALSE(arm->TryCutVolume(p, p, p, p, 4, true, nullptr, DamageSourceType::Sword, nullptr, false));
  EXPECT_TRUE(arm->WouldCutVolume(p, p, p, p));
  EXPECT_EQ(arm->GetLastDamageByAttackID(), 3);
}

}  // namespace
