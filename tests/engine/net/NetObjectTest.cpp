/*
 * Tests the typed property objects behind network states and events: storing values, marking
 * changes, writing to and reading from packets, and pooling. Properties are addressed by index,
 * and the type's descriptor supplies names, ranges and the pool. Values pass through a setter,
 * which may clamp them, and then the packet, which may coarsen them, so the tests check the stored
 * and the received value separately. Tokens need their types registered before a packet can carry
 * them.
 */
#include "engine/net/NetObject.h"

#include <gtest/gtest.h>

#include "TestTypes.h"

namespace engine::net {
namespace {

using testing::PingEvent;
using testing::PingEventMeta;
using testing::RobotState;
using testing::RobotStateMeta;

// Must follow the property order of PingEvent, the same order its text form shows.
enum PingIndex { Value, Text, Level, Direction, Extra, Who };

// Writes every property, reads them into a fresh instance of the same type.
template <class T>
void RoundTrip(const T& from, T& to) {
  Packet packet;
  from.WriteAll(packet);
  ASSERT_TRUE(packet.ok());
  // Reads from a second packet made from the written bytes, so nothing but the bytes carries over.
  Packet reader(packet.bytes());
  ASSERT_TRUE(to.ReadAll(reader));
}

TEST(NetObject, EveryKindRoundTripsThroughTheWire) {
  testing::RegisterTokens();
  RobotState a(RobotStateMeta()), b(RobotStateMeta());
  a.SetTransform(RobotState::Transform, Vector3(1.5f, -2.0f, 3.25f), Quaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
  a.SetInt(RobotState::Health, 99);
  a.SetFloat(RobotState::Speed, -0.125f);
  a.SetFloat(RobotState::Aim, 359.5f);
  // The literal is split because b is a hex digit and would otherwise be taken into the escape
  // before it.
  a.SetString(RobotState::Name,
              "R\xC3\xB6"
              "bo");
  // 70000 needs more than 16 bits, so a narrower field on the wire would show.
  a.SetNetworkId(RobotState::Target, NetworkId{2, 70000});
  a.SetToken(RobotState::Badge, std::make_shared<testing::NameToken>("gold"));
  // Slots is a run of properties, and an offset from its first index picks one of them.
  a.SetInt(RobotState::Slots + 2, -5);
  RoundTrip(a, b);
  EXPECT_EQ(b.GetVector(RobotState::Transform).y, -2.0f);
  EXPECT_EQ(b.GetQuaternion(RobotState::Transform).w, 0.7071068f);
  EXPECT_EQ(b.GetInt(RobotState::Health), 99);
  // Compared exactly: these floats must cross the wire without rounding.
  EXPECT_EQ(b.GetFloat(RobotState::Speed), -0.125f);
  EXPECT_EQ(b.GetFloat(RobotState::Aim), 359.5f);
  EXPECT_EQ(b.GetString(RobotState::Name),
            "R\xC3\xB6"
            "bo");
  EXPECT_EQ(b.GetNetworkId(RobotState::Target), (NetworkId{2, 70000}));
  auto* badge = dynamic_cast<testing::NameToken*>(b.GetToken(RobotState::Badge));
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->name, "gold");
  EXPECT_EQ(b.GetInt(RobotState::Slots + 2), -5);
}

TEST(NetObject, PredictedBitsMatchWhatIsWritten) {
  // State updates carry a length computed from PropertyBits: it must be exact.
  testing::RegisterTokens();
  RobotState s(RobotStateMeta());
  PingEvent e(PingEventMeta());
  // Writes each property alone into an empty packet, so the bit position is exactly its length.
  const auto check = [](const NetObject& object) {
    for (int i = 0; i < object.propertyCount(); ++i) {
      Packet packet;
      object.WriteProperty(packet, i);
      EXPECT_EQ(packet.bitPosition(), object.PropertyBits(i)) << object.meta().property(i).name;
    }
  };
  // First with nothing set: empty text, no token and zero ids must be predicted correctly too.
  check(s);
  check(e);
  s.SetString(RobotState::Name, std::string(300, 'n'));
  // 128 is the first value past seven bits, 16384 below the first past fourteen, and 0xFFFFFFFF
  // fills all 32. A length that depends on the size of the number must hold at such edges.
  s.SetNetworkId(RobotState::Target, NetworkId{128, 0xFFFFFFFFu});
  s.SetToken(RobotState::Badge, std::make_shared<testing::NameToken>("badge"));
  e.SetNetworkId(Who, NetworkId{16384, 127});
  e.SetToken(Extra, std::make_shared<testing::IntListToken>());
  check(s);
  check(e);
}

TEST(NetObject, UnsetValuesArriveEmpty) {
  PingEvent a(PingEventMeta()), b(PingEventMeta());
  // The receiver starts with old values, so an unset one has to overwrite them and not merely be
  // skipped.
  b.SetString(Text, "stale");
  b.SetNetworkId(Who, NetworkId{1, 1});
  RoundTrip(a, b);
  EXPECT_EQ(b.GetString(Text), "");
  EXPECT_EQ(b.GetToken(Extra), nullptr);
  EXPECT_TRUE(b.GetNetworkId(Who).IsZero());
}

TEST(NetObject, SettersClampDeclaredRangesAndQuantisedValuesTruncateToTheLowerStep) {
  PingEvent e(PingEventMeta()), received(PingEventMeta());
  e.SetInt(Level, 12);
  EXPECT_EQ(e.GetInt(Level), 10);  // maximum below what 4 bits hold
  e.SetInt(Level, -3);
  EXPECT_EQ(e.GetInt(Level), 0);

  e.SetVector(Direction, Vector3(25.0f, -30.0f, 0.004f));
  EXPECT_EQ(e.GetVector(Direction).x, 20.0f);
  EXPECT_EQ(e.GetVector(Direction).y, -20.0f);
  // The setter clamps to 20 either way but does not quantise; the coarser step appears only after
  // the round trip, where 0.004 becomes 0.
  EXPECT_EQ(e.GetVector(Direction).z, 0.004f);  // stored as given
  RoundTrip(e, received);
  EXPECT_NEAR(received.GetVector(Direction).x, 20.0f, 1e-4f);
  EXPECT_NEAR(received.GetVector(Direction).y, -20.0f, 1e-4f);
  EXPECT_NEAR(received.GetVector(Direction).z, 0.0f, 1e-4f);

  // The step is 0.01 and rounding goes down, not towards zero: -0.1201 becomes -0.13 and 19.999
  // becomes 19.99.
  e.SetVector(Direction, Vector3(0.7001f, -0.1201f, 19.999f));
  RoundTrip(e, received);
  EXPECT_NEAR(received.GetVector(Direction).x, 0.70f, 1e-4f);
  EXPECT_NEAR(received.GetVector(Direction).y, -0.13f, 1e-4f);
  EXPECT_NEAR(received.GetVector(Direction).z, 19.99f, 1e-4f);
}

TEST(NetObject, NarrowIntsStayWholeInEventsAndNarrowInStates) {
  PingEvent e(PingEventMeta());
  e.SetInt(Level, 10);
  // Level runs from 0 to 10 and would fit in 4 bits, but an event still sends the full 32.
  EXPECT_EQ(e.PropertyBits(Level), 32);
  RobotState s(RobotStateMeta());
  // Seven bits reach 127, enough for the maximum of 100 to which 250 is clamped below.
  EXPECT_EQ(s.PropertyBits(RobotState::Health), 7);
  s.SetInt(RobotState::Health, 250);
  EXPECT_EQ(s.GetInt(RobotState::Health), 100);
}

TEST(NetObject, ChangeTestsFollowEachKind) {
  RobotState s(RobotStateMeta());
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*apply)(RobotState&);
    bool pending;
  };
  // Each kind has its own test for a change. Ints are compared after clamping, so -7 becomes 0 and
  // changes nothing, while floats notice even 1e-30. Positions tolerate 0.000009 but not 0.00002.
  // Strings count as changed when equal text comes in a new string; only passing the stored one
  // back leaves them untouched.
  const Case cases[] = {
      {"same int", [](RobotState& r) { r.SetInt(RobotState::Health, 0); }, false},
      {"other int", [](RobotState& r) { r.SetInt(RobotState::Health, 1); }, true},
      {"clamped to the same", [](RobotState& r) { r.SetInt(RobotState::Health, -7); }, false},
      {"same float", [](RobotState& r) { r.SetFloat(RobotState::Speed, 0.0f); }, false},
      {"tiny float", [](RobotState& r) { r.SetFloat(RobotState::Speed, 1e-30f); }, true},
      {"position within tolerance",
       [](RobotState& r) { r.SetTransform(RobotState::Transform, Vector3(0.000009f, 0, 0), Quaternion(0, 0, 0, 1)); },
       false},
      {"position beyond tolerance",
       [](RobotState& r) { r.SetTransform(RobotState::Transform, Vector3(0.00002f, 0, 0), Quaternion(0, 0, 0, 1)); },
       true},
      {"rotation nearly equal",
       [](RobotState& r) {
         r.SetTransform(RobotState::Transform, Vector3(0, 0, 0), Quaternion(0.0001f, 0, 0, 0.99999999f));
       },
       false},
      {"rotation turned",
       [](RobotState& r) {
         // Still a unit quaternion, turned by about 11 degrees, so the change is in the rotation
         // and not the length.
         r.SetTransform(RobotState::Transform, Vector3(0, 0, 0), Quaternion(0.1f, 0, 0, 0.99498744f));
       },
       true},
      {"equal text built anew", [](RobotState& r) { r.SetString(RobotState::Name, std::string()); }, true},
      {"the stored string itself", [](RobotState& r) { r.SetString(RobotState::Name, r.GetString(RobotState::Name)); },
       false},
      {"same id", [](RobotState& r) { r.SetNetworkId(RobotState::Target, NetworkId{}); }, false},
      {"no token again", [](RobotState& r) { r.SetToken(RobotState::Badge, nullptr); }, false},
  };
  for (const auto& c : cases) {
    // Back to defaults with nothing pending, so no case sees the marks of the one before.
    s.ClearValues();
    c.apply(s);
    bool anyPending = false;
    for (int i = 0; i < s.propertyCount(); ++i) anyPending = anyPending || s.IsPending(i);
    EXPECT_EQ(anyPending, c.pending) << c.what;
  }
}

TEST(NetObject, EventTextListsPropertiesInWireOrder) {
  PingEvent e(PingEventMeta());
  e.SetValue(5);
  e.SetText("hi");
  // A missing token prints as nothing and a zero id as 0, so the text keeps a place for each
  // property.
  EXPECT_EQ(e.ToString(), "[PingEvent Value=5 Text=hi Level=0 Direction=(0, 0, 0) Extra= Who=0]");
  testing::ServerNewsEvent empty(testing::ServerNewsEventMeta());
  EXPECT_EQ(empty.ToString(), "[ServerNewsEvent]");
}

TEST(NetObject, PooledInstancesComeBackClearedAndOnlyToTheirOwnPool) {
  const TypeDescriptor& meta = PingEventMeta();
  auto* first = static_cast<PingEvent*>(meta.Create());
  first->SetValue(42);
  first->SetToken(Extra, std::make_shared<testing::NameToken>("x"));
  // Watches the token without keeping it alive. The event holds the only other reference, so
  // expiry proves that Return let go of it.
  const std::weak_ptr<IProtocolToken> token = first->GetTokenPtr(Extra);
  meta.Return(first);
  EXPECT_TRUE(token.expired());  // released with the event
  auto* again = static_cast<PingEvent*>(meta.Create());
  // The very same object comes back, so the old 42 would show through if it had not been cleared.
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->Value(), 0);
  const int pooled = testing::ServerNewsEventMeta().pooledCount();
  // The refused object is neither pooled nor destroyed, so it can still go back to its own pool
  // afterwards.
  testing::ServerNewsEventMeta().Return(again);  // another type's pool takes nothing
  EXPECT_EQ(testing::ServerNewsEventMeta().pooledCount(), pooled);
  meta.Return(again);
}

}  // namespace
}  // namespace engine::net
