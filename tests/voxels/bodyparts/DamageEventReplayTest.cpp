#include <gtest/gtest.h>

#include <memory>

#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/HammerImpactEvent.h"
#include "online/VoxelPositionsToken.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"

using bodypartstest::BodyPartFixture;

namespace {

class DamageEventReplayTest : public BodyPartFixture {
 protected:
  template <class Event, class Meta>
  Event* Make() {
    engine::net::NetObject* object = Meta::Instance().Create();
    made.push_back({&Meta::Instance(), object});
    return static_cast<Event*>(object);
  }
  void TearDown() override {
    for (auto& [meta, object] : made) meta->Return(object);
    BodyPartFixture::TearDown();
  }
  std::vector<std::pair<const engine::net::TypeDescriptor*, engine::net::NetObject*>> made;
};

TEST_F(DamageEventReplayTest, ReceivedCutStrikesOnlyIndicesInsideThePart) {
  MechBodyPart* part = MakePart(4, 4, 4);
  auto* e = Make<BodyPartDamageEvent, BodyPartDamageEvent_Meta>();
  e->SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(std::vector<std::int32_t>{-1, 2, 64, 63, 1 << 30}));
  e->SetAttackID(12);
  e->SetIsCuttingDamage(true);
  part->ProcessDamageEvent(*e, nullptr);
  ASSERT_EQ(part->lastStruckPositions().size(), 2u);
  EXPECT_TRUE(part->IsVoxelWaitingToBeDestroyed(FrameOf(part).GetVoxelArrayPosition(2)));
  EXPECT_TRUE(part->IsVoxelWaitingToBeDestroyed(FrameOf(part).GetVoxelArrayPosition(63)));
  EXPECT_EQ(part->GetLastDamageByAttackID(), 12);
}

TEST_F(DamageEventReplayTest, ReceivedCrackStartingOutsideThePartCracksNothing) {
  MechBodyPart* part = MakePart(4, 4, 4);
  auto* e = Make<HammerImpactEvent, HammerImpactEvent_Meta>();
  e->SetImpactPointX(4);
  e->SetNumPieces(3);
  part->ProcessHammerImpactEvent(*e, nullptr);
  EXPECT_EQ(part->GetNumTimesCut(), 0);
  e->SetImpactPointX(3);
  part->ProcessHammerImpactEvent(*e, nullptr);
  EXPECT_EQ(part->GetNumTimesCut(), 1);
}

}  // namespace
