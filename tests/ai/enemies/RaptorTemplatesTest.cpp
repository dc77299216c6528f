// The shipped raptors, spawned through the enemy table on the local server:
// a ridable humanoid robot on a raptor's body (its head, tail and legs joined
// to the body, the tail carrying its kick probe) that takes a rider of the
// asked kind on its back.
#include <gtest/gtest.h>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/RidableCharacter.h"
#include "engine/core/GameObject.h"
#include "robots/FirstPersonMover.h"
#include "robots/RaptorCharacterModel.h"
#include "tests/ai/enemies/ShippedEnemiesFixture.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Vector3;

namespace {

class RaptorTemplatesTest : public aitest::ShippedEnemiesFixture {};

TEST_F(RaptorTemplatesTest, EachRaptorIsARidableRobotOnARaptorBodyThatCarriesItsRider) {
  for (const EnemyType kind : {EnemyType::FireRaptor, EnemyType::LaserRaptor}) {
    SCOPED_TRACE(static_cast<int>(kind));
    engine::Transform* spawned = factory->SpawnEnemy(kind, {0, 0, 0}, {0, 0, 10});
    ASSERT_NE(spawned, nullptr);
    auto* raptor = spawned->gameObject()->GetComponent<FirstPersonMover>();
    ASSERT_NE(raptor, nullptr);
    EXPECT_EQ(raptor->CharacterType, kind);
    auto* model = dynamic_cast<RaptorCharacterModel*>(raptor->GetCharacterModel());
    ASSERT_NE(model, nullptr) << "a raptor's model";
    ASSERT_TRUE(model->TailKickProbeParent);
    EXPECT_NE(model->GetTailKickProbe(), nullptr);
    ASSERT_TRUE(model->RiderContainer);
    EXPECT_GT(model->RiderContainer->position().y, 2.5f) << "the saddle is on its back";
    int joined = 0;
    for (MechBodyPart* part : spawned->gameObject()->GetComponentsInChildren<MechBodyPart>()) {
      if (part->PartType == MechBodyPartType::Torso) continue;
      EXPECT_NE(part->ParentConnection->ParentBodyPart, nullptr) << static_cast<int>(part->PartType);
      ++joined;
    }
    EXPECT_EQ(joined, 4) << "head, tail and two legs";

    auto* ridable = spawned->gameObject()->GetComponent<RidableCharacter>();
    ASSERT_NE(ridable, nullptr);
    FirstPersonMover* rider = ridable->SpawnRider(EnemyType::Swordsman1, false);
    ASSERT_NE(rider, nullptr);
    step(2);
    EXPECT_EQ(raptor->GetCharacterRidingUs(), rider);
    EXPECT_EQ(rider->GetCharacterWeAreRiding(), raptor);
  }
}

}  // namespace
