// The lobby, match-control, level-streaming and world events: ids, sender
// rules and properties in wire order, the one declared clamp, and how the
// sender rules apply in a single-player game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SchemaFixture.h"
#include "net/schema/AllNetTypes.h"
#include "net/schema/NetTypeCatalogue.h"

using engine::net::PropertyKind;
using engine::net::SenderRule;
using engine::net::TypeDescriptor;
using engine::net::TypeKind;

namespace {

// Hand-written expectations are compared with the event descriptors. Each row refers to one
// descriptor singleton and states the id, sender rule and property list it must report, and a
// single loop checks the rows in turn, so a renamed, reordered or missing property fails under the
// event's own name. The clamp test needs only a bare event instance. The sender-rule test runs
// inside the session fixture, because there events are created under a live session and handed
// back to it.
struct EventRow {
  const TypeDescriptor& meta;
  int id;
  SenderRule rule;
  std::vector<std::pair<std::string, PropertyKind>> props;
};

// These aliases keep the rows readable; the loop also uses kF, kV and kI to choose the checks that
// apply to a property's kind.
constexpr auto kB = PropertyKind::Bool;
constexpr auto kI = PropertyKind::Int;
constexpr auto kF = PropertyKind::Float;
constexpr auto kV = PropertyKind::Vector;
constexpr auto kS = PropertyKind::String;
constexpr auto kN = PropertyKind::NetworkId;
constexpr auto kT = PropertyKind::ProtocolToken;

// The rows run from id 40 to 61 with no row for 46, so a row's position can't stand in for its id.
// Adding a property to an event means adding it here at the same position.
TEST(LobbyAndWorldEventsTest, IdsRulesAndPropertiesInWireOrder) {
  const EventRow rows[] = {
      {ClientCustomizeBattleRoyaleEvent_Meta::Instance(),
       40,
       SenderRule::ClientOnly,
       {{"IncludeStandardLevels", kB}, {"WorkshopLevelIDs", kT}}},
      {ClientRequestStreamingLevelDownload_Meta::Instance(), 41, SenderRule::ClientOnly, {{"LevelID", kS}}},
      {ClientRequestsStartingLevelNowEvent_Meta::Instance(), 42, SenderRule::ClientOnly, {}},
      {ClientRequestsFinalZoneActivation_Meta::Instance(), 43, SenderRule::ClientOnly, {}},
      {SendLevelDataEvent_Meta::Instance(),
       44,
       SenderRule::None,
       {{"ChunkSize", kI}, {"ChunkIndex", kI}, {"TotalSize", kI}, {"Complete", kB}, {"BinaryLevelData", kT}}},
      {ServerReceivedLevelFromClient_Meta::Instance(), 45, SenderRule::ServerOnly, {}},
      {GenericStringForModdingEvent_Meta::Instance(), 47, SenderRule::None, {{"EventData", kS}}},
      {ClientRequestsUpgradeBotRelease_Meta::Instance(), 48, SenderRule::ClientOnly, {{"UseWelding", kB}}},
      {ArenaLiftStartedEvent_Meta::Instance(), 49, SenderRule::ServerOnly, {{"TargetIsArena", kB}}},
      {BombDropperStartEvent_Meta::Instance(), 50, SenderRule::ServerOnly, {{"OwnerNetworkID", kN}}},
      {ClientThinksEnemyDiedEvent_Meta::Instance(), 51, SenderRule::ClientOnly, {{"DeadRobotNetworkID", kN}}},
      {ClientGarbageInfoEvent_Meta::Instance(), 52, SenderRule::ClientOnly, {{"GarbageLocations", kT}}},
      {ServerRequestsGarbageInfoEvent_Meta::Instance(), 53, SenderRule::ServerOnly, {}},
      {ClientCustomizeCoopGameEvent_Meta::Instance(),
       54,
       SenderRule::ClientOnly,
       {{"FriendlyFire", kB}, {"StartSkillpoints", kI}, {"DifficultyTierIndex", kI}}},
      {CreateCoopSpawnVFXEvent_Meta::Instance(), 55, SenderRule::ServerOnly, {{"SpawnPosition", kV}}},
      {ClientEmoteEvent_Meta::Instance(), 56, SenderRule::ClientOnly, {{"EmoteIndex", kI}}},
      {ClientCustomizeCharacterEvent_Meta::Instance(),
       57,
       SenderRule::ClientOnly,
       {{"EmoteVoiceID", kI},
        {"EmoteVoicePitchAdjustment", kF},
        {"CharacterModelIndex", kI},
        {"MultiplayerFavColorIndex", kI}}},
      {ArenaLiftArrivedEvent_Meta::Instance(), 58, SenderRule::ServerOnly, {{"ArrivedAtArena", kB}}},
      {ClientPicksChallengeEvent_Meta::Instance(),
       59,
       SenderRule::ClientOnly,
       {{"ChallengeID", kS}, {"exclusivePlatformFlag", kS}}},
      {MatchInstance_Meta::Instance(),
       60,
       SenderRule::ServerOnly,
       {{"GameRequest", kI}, {"ShowWithCode", kB}, {"MatchID", kS}, {"LobbyID", kS}}},
      {DestructibleBlockDestroyedEvent_Meta::Instance(),
       61,
       SenderRule::ServerOnly,
       {{"MeleeAttackNetworkID", kN}, {"AttackDirection", kV}, {"UniqueLevelID", kI}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.meta.name());
    EXPECT_EQ(row.meta.kind(), TypeKind::Event);
    EXPECT_EQ(row.meta.typeId(), row.id);
    EXPECT_EQ(row.meta.senderRule(), row.rule);
    EXPECT_FALSE(row.meta.isEntityEvent());
    // Compares addresses: the catalogue must hand out the very singleton that Instance() returns,
    // not an equal copy.
    EXPECT_EQ(NetTypeCatalogue::FindById(row.id), &row.meta);
    // ASSERT rather than EXPECT, since the loop below indexes row.props by the descriptor's count
    // and would run past its end if the two differed. A mismatch ends the whole test, so later
    // rows go unchecked.
    ASSERT_EQ(row.meta.propertyCount(), static_cast<int>(row.props.size()));
    for (int i = 0; i < row.meta.propertyCount(); ++i) {
      const auto& d = row.meta.property(i);
      EXPECT_EQ(d.name, row.props[static_cast<std::size_t>(i)].first);
      EXPECT_EQ(d.kind, row.props[static_cast<std::size_t>(i)].second);
      EXPECT_EQ(d.priority, 1);
      if (d.kind == kF || d.kind == kV) {
        EXPECT_FALSE(d.axis[0].quantised) << d.name;  // whole floats
      }
      // GameRequest is the one int in the table that declares a range, so it is exempt here and
      // has its own test below.
      if (d.kind == kI && d.name != "GameRequest") {
        EXPECT_FALSE(d.intSettings.ranged) << d.name;
      }
    }
  }
}

// GameRequest is clamped to [0, 16] but, as every event int, travels whole.
TEST(LobbyAndWorldEventsTest, GameRequestClampsAndTravelsInThirtyTwoBits) {
  MatchInstance event(MatchInstance_Meta::Instance());
  // The in-range pair has to stay last: 11 is the value left in the event when its wire form is
  // read further down.
  const std::pair<int, int> cases[] = {{20, 16}, {-4, 0}, {11, 11}};
  for (const auto& [in, stored] : cases) {
    event.SetGameRequest(in);
    EXPECT_EQ(event.GameRequest(), stored) << in;
  }
  // Seventeen values (0 to 16) need five bits, as four reach only 15. The descriptor records that
  // width although the event is written with 32.
  EXPECT_EQ(MatchInstance_Meta::Instance().property(0).intSettings.bits, 5);
  EXPECT_EQ(WireOf(event, 0).bits, 32);
  EXPECT_EQ(WireOf(event, 0).value, 11u);
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class LobbyAndWorldEventsSession : public SchemaSession {};

// A single-player game runs a local server: the server events may be raised,
// the client events may not, and the two events without a rule always can.
TEST_F(LobbyAndWorldEventsSession, SenderRulesInASinglePlayerGame) {
  // The refusal comes from Create itself, so no event exists afterwards and there is nothing to
  // release.
  EXPECT_THROW(ClientRequestsStartingLevelNowEvent::Create(engine::net::GlobalTargets::OnlyServer),
               engine::net::NetException);
  EXPECT_THROW(ClientPicksChallengeEvent::Create(engine::net::GlobalTargets::OnlyServer), engine::net::NetException);
  // One server-only event and the two with no rule.
  engine::net::NetEvent* const made[] = {ArenaLiftArrivedEvent::Create(engine::net::GlobalTargets::Others),
                                         SendLevelDataEvent::Create(engine::net::GlobalTargets::Everyone),
                                         GenericStringForModdingEvent::Create()};
  for (engine::net::NetEvent* event : made) {
    EXPECT_NE(event, nullptr);
    // EXPECT_NE doesn't stop the test, so the pointer is tested again before it is dereferenced.
    // An event that is never sent is given back to the session by hand.
    if (event) session.ReleaseEvent(*event);  // made, never sent
  }
}

}  // namespace
