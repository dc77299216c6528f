/*
 * Checks what the small replicated states do to a value between its setter and the receiving copy.
 * Setters clamp or store and mark a property as pending, SendAll carries one state's properties
 * into a second object of the same type, and the type descriptors decide the wire width and
 * whether a transform's rotation travels. Each test builds its own states, so none depends on
 * another.
 */
#include <gtest/gtest.h>

#include "../SchemaFixture.h"
#include "net/schema/states/CharacterState.h"
#include "net/schema/states/SpikeTrapState.h"
#include "net/schema/states/TestBallState.h"
#include "net/schema/states/TimeAttackManagerState.h"
#include "net/schema/states/UpgradeDropRobotState.h"

namespace {

TEST(SmallStatesTest, UpgradeDropStatusIsClampedEverythingElseStoredAsGiven) {
  UpgradeDropRobotState s(UpgradeDropRobotState_Meta::Instance());
  // Status is held to 0 through 10: 11 and 99 become 10, and -1 becomes 0.
  const std::pair<int, int> cases[] = {{11, 10}, {99, 10}, {-1, 0}, {6, 6}};
  for (const auto& [in, stored] : cases) {
    s.SetStatus(in);
    EXPECT_EQ(s.Status(), stored) << in;
  }
  s.SetCountdownStartTime(-1.0f);
  EXPECT_EQ(s.CountdownStartTime(), -1.0f);
  TimeAttackManagerState t(TimeAttackManagerState_Meta::Instance());
  t.SetTimeLeft(-5);
  EXPECT_EQ(t.TimeLeft(), -5);
}

TEST(SmallStatesTest, RawValuesArriveExactly) {
  SpikeTrapState a(SpikeTrapState_Meta::Instance()), b(SpikeTrapState_Meta::Instance());
  // The values have more digits than a rounded format would keep, and the comparisons are exact,
  // so any quantising on the wire would fail here.
  a.SetPosition(engine::Vector3(1.2345678f, -9.87654f, 1e-7f));
  a.SetRotation(engine::Vector3(0.0f, 359.99f, -90.0f));
  a.SetSpikeUpStartTime(123.456789f);
  // The semicolon shows that text is not split at a separator.
  a.SetSectionID("A;B");
  SendAll(a, b);
  EXPECT_EQ(b.Position().x, 1.2345678f);
  EXPECT_EQ(b.Position().z, 1e-7f);
  EXPECT_EQ(b.Rotation().y, 359.99f);
  EXPECT_EQ(b.SpikeUpStartTime(), 123.456789f);
  EXPECT_EQ(b.SectionID(), "A;B");

  UpgradeDropRobotState c(UpgradeDropRobotState_Meta::Instance()), d(UpgradeDropRobotState_Meta::Instance());
  c.SetStatus(3);
  c.SetUpgradeDescriptionText("Sword +2");
  c.SetIsFinalUpgrade(true);
  c.SetTargetPlayerPlayfabID("P9");
  SendAll(c, d);
  EXPECT_EQ(d.Status(), 3);
  // Eleven possible values, 0 to 10, need 4 bits, as 3 bits reach only 7.
  EXPECT_EQ(WireOf(c, 0).bits, 4);
  EXPECT_EQ(d.UpgradeDescriptionText(), "Sword +2");
  EXPECT_TRUE(d.IsFinalUpgrade());
  EXPECT_FALSE(d.IsPowerUpgrade());
  EXPECT_EQ(d.TargetPlayerPlayfabID(), "P9");
}

TEST(SmallStatesTest, VectorsChangeOnlyBeyondTheTolerance) {
  SpikeTrapState s(SpikeTrapState_Meta::Instance());
  // These differences from the initial zero are too small to mark the property for sending, while
  // 0.0001 below is enough.
  s.SetPosition(engine::Vector3(0.000001f, 0.0f, -0.000002f));
  EXPECT_FALSE(s.IsPending("Position"));
  EXPECT_EQ(s.Position().x, 0.000001f);  // stored all the same
  s.SetRotation(engine::Vector3(0.0f, 0.0001f, 0.0f));
  EXPECT_TRUE(s.IsPending("Rotation"));
}

TEST(SmallStatesTest, TransformsReplicateRotationOnlyWhereDeclared) {
  EXPECT_TRUE(TestBallState_Meta::Instance().property(0).transformRotation);
  EXPECT_FALSE(CharacterState_Meta::Instance().property(0).transformRotation);
  // The two descriptors have different types, so both are cast to the base for the list to have
  // one element type.
  for (const auto* meta : {static_cast<const engine::net::TypeDescriptor*>(&TestBallState_Meta::Instance()),
                           static_cast<const engine::net::TypeDescriptor*>(&CharacterState_Meta::Instance())}) {
    EXPECT_TRUE(meta->property(0).interpolate);
    EXPECT_EQ(meta->property(0).snapMagnitude, 10.0f);
  }
}

TEST(SmallStatesTest, APlainCharacterStateSendsPositionButNoRotation) {
  const engine::Vector3 at(4.0f, -2.5f, 9.0f);
  // A quarter turn about y, clearly different from the identity rotation that the second copy must
  // keep.
  const engine::Quaternion turned(0.0f, 0.7071068f, 0.0f, 0.7071068f);
  TestBallState ball(TestBallState_Meta::Instance()), ballCopy(TestBallState_Meta::Instance());
  ball.SetTransform(0, at, turned);
  SendAll(ball, ballCopy);
  EXPECT_EQ(ballCopy.Transform().position().x, 4.0f);
  EXPECT_NEAR(ballCopy.Transform().rotation().y, 0.7071068f, 1e-6f);

  CharacterState robot(CharacterState_Meta::Instance()), robotCopy(CharacterState_Meta::Instance());
  robot.SetTransform(0, at, turned);
  SendAll(robot, robotCopy);
  EXPECT_EQ(robotCopy.Transform().position().z, 9.0f);
  EXPECT_EQ(robotCopy.Transform().rotation().y, 0.0f);
  EXPECT_EQ(robotCopy.Transform().rotation().w, 1.0f);
}

TEST(SmallStatesTest, EveryStateDeclaresThePacketLimits) {
  EXPECT_EQ(engine::net::TypeDescriptor::kMaxBitsPerEntity, 512);
  EXPECT_EQ(engine::net::TypeDescriptor::kMaxPropertiesPerEntity, 16);
  // A count of 16 needs five bits, since four reach only 15. Raising the property limit above 31
  // would need a wider count.
  EXPECT_EQ(engine::net::TypeDescriptor::kPropertyCountBits, 5);
}

}  // namespace
