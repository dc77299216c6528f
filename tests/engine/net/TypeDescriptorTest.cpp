/*
 * Checks what a type descriptor promises about the wire (index width, property order, object
 * numbers), how the registry finds and refuses types, and how an event reaches its listeners. The
 * shared descriptors are single objects, so comparing addresses shows that the registry returns
 * the registered descriptor itself.
 */
#include "engine/net/TypeDescriptor.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestTypes.h"

namespace engine::net {
namespace {

// The width is the bit length of the count, not of the last index: a count of 4 takes 3 bits
// although indexes 0 to 3 would fit in 2. Every value from 0 up to the count itself can thus be
// written.
TEST(TypeDescriptor, PropertyIndexWidthIsTheBitLengthOfTheCount) {
  const std::pair<int, int> cases[] = {{1, 1},  {2, 2},  {3, 2},  {4, 3},  {7, 3},  {8, 4},    {15, 4},
                                       {16, 5}, {31, 5}, {32, 6}, {44, 6}, {63, 6}, {1023, 10}};
  for (const auto& [count, bits] : cases) EXPECT_EQ(BitsForCount(count), bits) << count;
}

TEST(TypeDescriptor, ArraysAndCommandDataAreLaidOutInWireOrder) {
  const TypeDescriptor& state = testing::RobotStateMeta();
  EXPECT_EQ(state.propertyCount(), 10);
  // The array is an object of its own beside the state.
  EXPECT_EQ(state.objectCount(), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(state.property(7 + i).name, "Slots[]");
    EXPECT_EQ(state.property(7 + i).elementIndex, i);
    EXPECT_EQ(state.property(7 + i).wireIndex, 7 + i);
  }
  // All three elements share the name, and the lookup gives the first.
  EXPECT_EQ(state.FindProperty("Slots[]"), 7);
  EXPECT_EQ(state.propertyIndexBits(), 4);

  const TypeDescriptor& command = testing::MoveCommandMeta();
  EXPECT_EQ(command.propertyCount(), 2 + 1 + 1);
  EXPECT_EQ(command.objectCount(), 4);
  // Object 0 is the command and object 1 the input, so the two results are 2 and 3.
  EXPECT_EQ(command.property(2).object, 2);
  EXPECT_EQ(command.property(3).object, 3);
}

TEST(TypeDescriptor, RegistryFindsTypesByIdAndKeyAndRejectsClashes) {
  TypeRegistry registry;
  ASSERT_TRUE(registry.Register(testing::PingEventMeta()));
  ASSERT_TRUE(registry.Register(testing::RobotStateMeta()));
  EXPECT_EQ(registry.FindById(3), &testing::PingEventMeta());
  EXPECT_EQ(registry.FindByKey(testing::Key(62)), &testing::RobotStateMeta());
  EXPECT_EQ(registry.FindById(86), nullptr);  // command data is reached through its command
  EXPECT_EQ(registry.FindById(-1), nullptr);
  EXPECT_EQ(registry.FindById(100000), nullptr);

  // Each descriptor clashes in one thing only: the first takes PingEvent's id with a fresh key,
  // the second its key with a fresh id.
  TypeMeta<NetObject> sameId(TypeKind::Object, 3, testing::Key(99), "Other");
  TypeMeta<NetObject> sameKey(TypeKind::Object, 90, testing::Key(3), "Other");
  EXPECT_FALSE(registry.Register(sameId));
  EXPECT_FALSE(registry.Register(sameKey));
  EXPECT_TRUE(registry.Register(testing::PingEventMeta()));  // the same descriptor again is fine
  registry.Clear();
  EXPECT_EQ(registry.FindById(3), nullptr);
}

// Listeners of several classes, one of them reached through either of its
// two listener bases, and one that does not hear the event: each event goes
// to exactly the listeners that implement its interface, the first time and
// every time after.
struct PingHearer : NetListener, testing::IPingEventListener {
  void OnEvent(testing::PingEvent& event) override { heard.push_back(event.Value()); }
  std::vector<int> heard;
};
struct Deaf : NetListener {
  int field = 7;
};
struct OtherBase : NetListener {
  int padding[3] = {};
};
// NetListener is inherited twice and not virtually, so one object holds two NetListener parts, and
// a cast has to name the base it goes through.
struct HearsThroughEitherBase : OtherBase, PingHearer {};

TEST(TypeDescriptor, AnEventReachesExactlyItsListenersWhicheverClassAndBaseTheyComeThrough) {
  PingHearer plain;
  Deaf deaf;
  HearsThroughEitherBase twice;
  NetListener& viaOther = static_cast<OtherBase&>(twice);
  NetListener& viaHearer = static_cast<PingHearer&>(twice);
  // Without distinct addresses the two references would not test different pointer adjustments.
  ASSERT_NE(static_cast<void*>(&viaOther), static_cast<void*>(&viaHearer));
  testing::PingEvent ping(testing::PingEventMeta());
  for (int round = 1; round <= 3; ++round) {
    ping.SetValue(round);
    for (NetListener* listener :
         {static_cast<NetListener*>(&plain), static_cast<NetListener*>(&deaf), &viaOther, &viaHearer})
      testing::PingEventMeta().Dispatch(ping, *listener);
  }
  EXPECT_EQ(plain.heard, (std::vector<int>{1, 2, 3}));
  // Each round dispatches twice to this object, once per base, and both calls land in the same
  // list.
  EXPECT_EQ(twice.heard, (std::vector<int>{1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(deaf.field, 7);
}

}  // namespace
}  // namespace engine::net
