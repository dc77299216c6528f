// The states of levels, hazards, small robots, player records, duels and the
// online modes, and the network object of burning voxels: ids, keys, property
// order and settings against their published tables; the declared clamps; the
// arrays; and the states that extend the character state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../SchemaFixture.h"
#include "net/schema/AllNetTypes.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/StateSerializerTypeIds.h"

using engine::net::PropertyDescriptor;
using engine::net::PropertyKind;
using engine::net::StringEncoding;
using engine::net::TypeDescriptor;
using engine::net::TypeKind;

namespace {

// One expected property: name, kind and, for ints, the declared range.
struct Prop {
  std::string name;
  PropertyKind kind;
  // 32 doubles as the mark of an int without a range: the table test expects `ranged` to be false
  // for it and skips the limits.
  int bits = 32;
  // The limits are compared only when bits is not 32.
  int minimum = 0;
  int maximum = 0;
};
// The one-letter builders keep each table row close to the wire layout it describes. All but R
// leave the width and limits at their defaults.
Prop B(std::string n) { return {std::move(n), PropertyKind::Bool}; }
Prop I(std::string n) { return {std::move(n), PropertyKind::Int}; }
// For ints with a declared range, such as R("NumClones", 8, 0, 255). A width of 32 here would be
// taken as unranged and the limits would go unchecked.
Prop R(std::string n, int bits, int lo, int hi) { return {std::move(n), PropertyKind::Int, bits, lo, hi}; }
Prop F(std::string n) { return {std::move(n), PropertyKind::Float}; }
Prop V(std::string n) { return {std::move(n), PropertyKind::Vector}; }
Prop Q(std::string n) { return {std::move(n), PropertyKind::Quaternion}; }
Prop S(std::string n) { return {std::move(n), PropertyKind::String}; }
Prop N(std::string n) { return {std::move(n), PropertyKind::NetworkId}; }
Prop K(std::string n) { return {std::move(n), PropertyKind::ProtocolToken}; }
// Takes no name because every transform property in these tables is called "Transform".
Prop T() { return {"Transform", PropertyKind::Transform}; }

// Puts the five shared character properties ahead of a robot's own, so the first own property
// lands on wire index 5. For the mortar walker that gives RootRotation 5, HeadRotation 6 and
// FiredProjectileCount 7; the cruiser passes an empty list and ends at index 4.
std::vector<Prop> Character(std::initializer_list<Prop> own) {
  // The order matters: the robot test below reads PlayFabID at raw index 3 and SpawnWithArmor at
  // 4.
  std::vector<Prop> all = {T(), B("IsAIControlled"), B("HasBeenKilled"), S("PlayFabID"), B("SpawnWithArmor")};
  all.insert(all.end(), own);
  return all;
}

// One state's expected descriptor. The row keeps a reference to the singleton, so the loop can
// compare addresses as well as values.
struct StateRow {
  const TypeDescriptor& meta;
  int id;
  engine::net::TypeKey key;
  // In these rows the width is enough to hold the property count itself, not merely the last
  // index: the mortar walker's 8 properties take 4 bits although indices 0 to 7 would fit in 3,
  // and the level state's 2 take 2. Adding a property can therefore change this number too.
  int indexBits;
  std::vector<Prop> props;
};

// Covers the states without arrays. Id 72 is left to the array test, which also covers the network
// object with id 85.
TEST(MatchAndWorldStatesTest, IdsKeysAndPropertiesInWireOrder) {
  const StateRow rows[] = {
      {BattleCruiserState_Meta::Instance(), 62,
       NetKey(169, 32, 120, 5, 198, 229, 115, 68, 158, 3, 79, 180, 245, 1, 112, 80), 3, Character({})},
      {GarbageBotState_Meta::Instance(), 63,
       NetKey(101, 212, 223, 12, 104, 194, 185, 76, 131, 148, 60, 102, 145, 85, 227, 239), 3,
       Character({B("IsHoldingGarbage"), V("GarbageTargetLocation")})},
      {PlayerInfoState_Meta::Instance(),
       64,
       NetKey(169, 45, 252, 12, 75, 186, 82, 64, 152, 237, 147, 14, 167, 223, 173, 35),
       5,
       {S("PlayFabID"),
        S("DisplayName"),
        R("NumClones", 8, 0, 255),
        B("HasConfirmedUpgrades"),
        I("SkillPoints"),
        I("TeamIndex"),
        I("Ping"),
        K("Upgrades"),
        I("FavouriteColor"),
        B("IsDisconnected"),
        B("DisconnectedBeforeMatchStarted"),
        F("TimeStartedSelectingUpgrades"),
        I("Kills"),
        I("GamePlacement"),
        I("LastBotStandingWins"),
        I("EmoteVoiceID"),
        F("EmoteVoicePitchAdjustment"),
        I("CharacterModelIndex"),
        B("HasReceivedCustomizationEvent"),
        I("PlatformID"),
        S("MatchGUID"),
        B("IsHost")}},
      {GameFlow1v1ManagerState_Meta::Instance(),
       65,
       NetKey(68, 159, 229, 18, 214, 114, 204, 74, 153, 130, 200, 152, 186, 10, 211, 199),
       2,
       {R("MatchProgress", 4, 0, 10), S("WinnerName"), F("TimeUntilAutoShutDown")}},
      {MultiplayerUpgradeBotState_Meta::Instance(),
       66,
       NetKey(51, 119, 112, 20, 14, 13, 24, 69, 138, 145, 81, 53, 71, 170, 239, 124),
       2,
       {R("GrabState", 3, 0, 5), S("GrabbedPlayfabID"), I("UpgradeStationID")}},
      {MultiplayerSpawnSpoint_Meta::Instance(),
       67,
       NetKey(207, 3, 6, 22, 157, 223, 90, 67, 186, 109, 172, 223, 192, 203, 96, 122),
       3,
       {B("IsShowingUpgradeScreen"), I("TeamIndex"), T(), B("IsAntiCampingSphereActive"),
        B("IsAntiCampingSphereVisible"), B("IsHidden"), S("SectionID")}},
      {BattleRoyaleFinalZoneState_Meta::Instance(),
       68,
       NetKey(198, 126, 191, 31, 175, 113, 229, 70, 156, 157, 240, 91, 76, 75, 111, 198),
       3,
       {T(), F("TotalTimeToClose"), F("BorderStartScaleX"), F("BorderStartScaleZ"), F("ClosingStartTime"),
        V("LocalScale")}},
      {GrenadeState_Meta::Instance(),
       69,
       NetKey(193, 233, 174, 43, 138, 55, 78, 69, 131, 220, 133, 172, 231, 177, 36, 145),
       2,
       {T(), B("HasExploded"), B("HasLanded")}},
      {MagnetState_Meta::Instance(),
       70,
       NetKey(50, 80, 5, 55, 7, 117, 41, 75, 163, 159, 90, 28, 146, 175, 224, 7),
       3,
       {B("IsActive"), F("Range"), F("Acceleration"), T(), B("OverrideVelocityEachPulse")}},
      {ArenaCoopManagerState_Meta::Instance(),
       71,
       NetKey(129, 56, 205, 55, 236, 74, 135, 73, 174, 148, 213, 123, 221, 213, 194, 103),
       4,
       {I("NumLevelsWon"), B("HasRoundStarted"), B("HasWonRound"), B("HasLostGame"), I("SharedNumClones"),
        B("IsGarbageDoorOpen"), B("IsWaitingForInviteConfiguration"), B("IsFriendlyFireOn"), B("IsCloneUpgradeAllowed"),
        B("IsWaitingForPlayersToJoin"), B("ArenaPreviewCameraActive"), F("UpgradeTimerStartTime"),
        S("ActiveChallengeID")}},
      {MovingPlatformState_Meta::Instance(),
       74,
       NetKey(247, 81, 132, 101, 121, 54, 114, 64, 156, 191, 134, 108, 25, 247, 62, 239),
       3,
       {V("StartPosition"), V("EndPosition"), B("HasStoredPositions"), F("TimeToTravel"), F("StartTime"), F("EndTime"),
        I("UniqueIndex")}},
      {LevelState_Meta::Instance(),
       75,
       NetKey(193, 91, 138, 142, 179, 164, 89, 65, 161, 34, 14, 127, 136, 84, 4, 78),
       2,
       {S("CurrentLevelID"), B("IsStreamingWorkShopLevel")}},
      {MortarWalkerState_Meta::Instance(), 76,
       NetKey(57, 86, 30, 152, 242, 28, 215, 67, 191, 202, 62, 86, 227, 209, 84, 73), 4,
       Character({Q("RootRotation"), Q("HeadRotation"), I("FiredProjectileCount")})},
      {BattleRoyaleManagerState_Meta::Instance(),
       77,
       NetKey(34, 252, 171, 167, 49, 221, 132, 76, 159, 74, 29, 50, 76, 15, 114, 64),
       3,
       {I("MatchProgress"), I("MinPlayersToStartGame"), S("WinnerName"), F("TimeUntilAutoShutDown"),
        F("TimeToGameStart")}},
      {BattleRoyaleTransportBotState_Meta::Instance(),
       78,
       NetKey(250, 64, 113, 177, 177, 94, 238, 69, 185, 202, 77, 234, 158, 148, 115, 76),
       3,
       {T(), N("PickedUpCharacterId"), B("HasPickedUpTarget"), I("LastBotStandingWinCount")}},
      {SawBladeState_Meta::Instance(),
       79,
       NetKey(77, 96, 171, 191, 129, 64, 222, 77, 139, 3, 213, 21, 173, 165, 117, 3),
       3,
       {V("StartPosition"), V("EndPosition"), F("MoveTime"), F("StartOffsetFraction"), V("Rotation"),
        F("StartServerTime"), S("SectionID")}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.meta.name());
    EXPECT_EQ(row.meta.kind(), TypeKind::State);
    EXPECT_EQ(row.meta.typeId(), row.id);
    EXPECT_EQ(row.meta.typeKey(), row.key);
    EXPECT_EQ(row.meta.propertyIndexBits(), row.indexBits);
    // States without an array report one object; the two types with arrays, tested further down,
    // report two.
    EXPECT_EQ(row.meta.objectCount(), 1);
    EXPECT_EQ(NetTypeCatalogue::FindById(row.id), &row.meta);
    const auto* byInterface = StateSerializerTypeIds::Find("I" + row.meta.name());
    ASSERT_NE(byInterface, nullptr);
    EXPECT_EQ(*byInterface, row.key);
    // Stops here on a mismatch, because the loop would otherwise index row.props beyond its end.
    ASSERT_EQ(row.meta.propertyCount(), static_cast<int>(row.props.size()));
    for (int i = 0; i < row.meta.propertyCount(); ++i) {
      const PropertyDescriptor& d = row.meta.property(i);
      const Prop& want = row.props[static_cast<std::size_t>(i)];
      // Nested inside the state's trace, so a failure reports both the state and the property.
      SCOPED_TRACE(want.name);
      EXPECT_EQ(d.name, want.name);
      EXPECT_EQ(d.kind, want.kind);
      // Without arrays, a property's wire index is simply its position in the list.
      EXPECT_EQ(d.wireIndex, i);
      EXPECT_EQ(d.priority, 1);
      EXPECT_TRUE(d.replicateToProxies && d.replicateToController);
      EXPECT_FALSE(d.isAngle);
      if (want.kind == PropertyKind::Int) {
        EXPECT_EQ(d.intSettings.bits, want.bits);
        // A range and a narrowed width go together: an int has a range exactly when its width is
        // not 32.
        EXPECT_EQ(d.intSettings.ranged, want.bits != 32);
        if (want.bits != 32) {
          EXPECT_EQ(d.intSettings.minimum, want.minimum);
          EXPECT_EQ(d.intSettings.maximum, want.maximum);
        }
      }
      // Transforms are left out on purpose; their smoothing differs from state to state and is
      // checked in the next test.
      if (want.kind == PropertyKind::Float || want.kind == PropertyKind::Vector) {
        EXPECT_FALSE(d.axis[0].quantised);  // raw 32-bit floats throughout
        EXPECT_FALSE(d.interpolate);
      }
      if (want.kind == PropertyKind::String) {
        // Only the display name may hold characters beyond ASCII; the range test sends one through
        // to prove it.
        EXPECT_EQ(d.encoding, want.name == "DisplayName" ? StringEncoding::UTF8 : StringEncoding::ASCII);
      }
    }
  }
}

// Which transform slots carry a rotation and which are smoothed.
TEST(MatchAndWorldStatesTest, TransformSlotSettings) {
  struct Row {
    const TypeDescriptor& meta;
    // The slot isn't always 0: the spawn point has two properties before its transform and the
    // magnet three.
    int index;
    bool rotation;
    bool interpolate;
  };
  const Row rows[] = {
      {BattleCruiserState_Meta::Instance(), 0, false, true},
      {GarbageBotState_Meta::Instance(), 0, false, true},
      {MortarWalkerState_Meta::Instance(), 0, false, true},
      {MultiplayerSpawnSpoint_Meta::Instance(), 2, true, false},
      {BattleRoyaleFinalZoneState_Meta::Instance(), 0, true, false},
      {GrenadeState_Meta::Instance(), 0, true, true},
      {MagnetState_Meta::Instance(), 3, false, false},
      {BattleRoyaleTransportBotState_Meta::Instance(), 0, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.meta.name());
    const auto& d = row.meta.property(row.index);
    // Guards the table itself: if a property is inserted ahead of the transform, this stops the
    // test before settings of some other kind are compared.
    ASSERT_EQ(d.kind, PropertyKind::Transform);
    EXPECT_EQ(d.transformRotation, row.rotation);
    EXPECT_EQ(d.interpolate, row.interpolate);
    // The snap distance is checked only for smoothed slots.
    if (row.interpolate) {
      EXPECT_EQ(d.snapMagnitude, 10.0f);
    }
  }
  // Each state's transform getter names its own slot.
  MultiplayerSpawnSpoint pad(MultiplayerSpawnSpoint_Meta::Instance());
  // Called through the interface, the way code that knows only the interface would reach the slot.
  EXPECT_EQ(static_cast<IMultiplayerSpawnSpoint&>(pad).Transform().wireIndex(), 2);
  MagnetState magnet(MagnetState_Meta::Instance());
  EXPECT_EQ(static_cast<IMagnetState&>(magnet).Transform().wireIndex(), 3);
}

// The robots' states answer the five character values at wire indices 0 to 4.
TEST(MatchAndWorldStatesTest, RobotStatesAnswerAsCharacterStates) {
  BattleCruiserState cruiser(BattleCruiserState_Meta::Instance());
  GarbageBotState garbage(GarbageBotState_Meta::Instance());
  MortarWalkerState walker(MortarWalkerState_Meta::Instance());
  // Held as plain NetState pointers so that the cast in the loop has to find the character
  // interface at run time.
  engine::net::NetState* const states[] = {&cruiser, &garbage, &walker};
  for (engine::net::NetState* state : states) {
    SCOPED_TRACE(state->meta().name());
    // Yields null if the state doesn't implement the interface, hence the ASSERT before it is
    // used.
    auto* character = dynamic_cast<ICharacterState*>(state);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->Transform().wireIndex(), 0);
    character->SetPlayFabID("P-1");
    character->SetSpawnWithArmor(true);
    // Written through the interface and read back by raw index, which shows that both reach the
    // same storage and that the shared properties keep their places in all three robots.
    EXPECT_EQ(state->GetString(3), "P-1");
    EXPECT_TRUE(state->GetBool(4));
    // Never written, so it reads as the default, false.
    EXPECT_EQ(character->IsAIControlled(), false);
  }
  garbage.SetIsHoldingGarbage(true);
  // Index 5 is the first after the five shared properties.
  EXPECT_TRUE(garbage.GetBool(5));
  EXPECT_EQ(garbage.GarbageTargetLocation(), engine::Vector3(0.0f, 0.0f, 0.0f));  // never written: zero
  walker.SetFiredProjectileCount(3);
  // Five shared properties and two rotations come first, which puts the count at 7.
  EXPECT_EQ(walker.GetInt(7), 3);
  EXPECT_NE(dynamic_cast<IMortarWalkerState*>(static_cast<engine::net::NetState*>(&walker)), nullptr);
}

TEST(MatchAndWorldStatesTest, DeclaredRangesClampAndOthersStoreAsGiven) {
  PlayerInfoState player(PlayerInfoState_Meta::Instance());
  GameFlow1v1ManagerState duel(GameFlow1v1ManagerState_Meta::Instance());
  MultiplayerUpgradeBotState bot(MultiplayerUpgradeBotState_Meta::Instance());
  // Setter and getter are wrapped so that one table can drive properties of three different
  // states. The lambdas capture the local states by reference, so the cases must not outlive this
  // test.
  struct Case {
    const char* what;
    std::function<void(int)> set;
    std::function<int()> get;
    int in;
    int stored;
  };
  // The limit applied is the declared maximum, not what the bits could hold: 12 becomes 10
  // although four bits reach 15, and 7 becomes 5 although three bits reach 7. Values below the
  // range stop at the minimum, so -1 clones are stored as 0 and don't wrap to 255. The last two
  // rows are unranged ints, where negative numbers must survive.
  const Case cases[] = {
      {"NumClones", [&](int v) { player.SetNumClones(v); }, [&] { return player.NumClones(); }, 300, 255},
      {"NumClones", [&](int v) { player.SetNumClones(v); }, [&] { return player.NumClones(); }, -1, 0},
      {"NumClones", [&](int v) { player.SetNumClones(v); }, [&] { return player.NumClones(); }, 7, 7},
      {"MatchProgress", [&](int v) { duel.SetMatchProgress(v); }, [&] { return duel.MatchProgress(); }, 12, 10},
      {"GrabState", [&](int v) { bot.SetGrabState(v); }, [&] { return bot.GrabState(); }, 7, 5},
      {"GrabState", [&](int v) { bot.SetGrabState(v); }, [&] { return bot.GrabState(); }, -2, 0},
      {"SkillPoints", [&](int v) { player.SetSkillPoints(v); }, [&] { return player.SkillPoints(); }, -40, -40},
      {"TeamIndex", [&](int v) { player.SetTeamIndex(v); }, [&] { return player.TeamIndex(); }, -1, -1},
  };
  for (const auto& c : cases) {
    c.set(c.in);
    EXPECT_EQ(c.get(), c.stored) << c.what << " set to " << c.in;
  }
  // A narrowed int travels in its declared bits and arrives as stored.
  PlayerInfoState received(PlayerInfoState_Meta::Instance());
  // The table left 7 here; 255 fills all eight bits, so a lost bit would show at the receiver.
  player.SetNumClones(255);
  // \xC3\xB6 is one two-byte UTF-8 character. The t that follows is not a hex digit, so the escape
  // ends where it should.
  player.SetDisplayName("Rob\xC3\xB6t");
  SendAll(player, received);
  EXPECT_EQ(received.NumClones(), 255);
  EXPECT_EQ(received.DisplayName(), "Rob\xC3\xB6t");
  // Unlike the ranged event int, which is written with 32 bits, a ranged int in a state is written
  // in its declared width.
  EXPECT_EQ(WireOf(player, 2).bits, 8);
  EXPECT_EQ(WireOf(duel, 0).bits, 4);
  EXPECT_EQ(WireOf(bot, 0).bits, 3);
}

TEST(MatchAndWorldStatesTest, ValuesArriveExactlyAsWritten) {
  MovingPlatformState a(MovingPlatformState_Meta::Instance()), b(MovingPlatformState_Meta::Instance());
  // 1e-7 would be lost by any coarse rounding, so exact equality after the trip shows that the
  // floats are sent whole.
  a.SetStartPosition(engine::Vector3(1.25f, -3.5f, 1e-7f));
  a.SetEndPosition(engine::Vector3(10.0f, 0.0f, -2.0f));
  a.SetHasStoredPositions(true);
  a.SetTimeToTravel(3.3333333f);
  a.SetStartTime(1234.56789f);
  a.SetEndTime(-1.0f);
  a.SetUniqueIndex(77);
  // Copies a's properties into b by way of their wire form; the checks below then read only what
  // arrived.
  SendAll(a, b);
  EXPECT_EQ(b.StartPosition(), a.StartPosition());
  EXPECT_EQ(b.EndPosition(), a.EndPosition());
  EXPECT_TRUE(b.HasStoredPositions());
  EXPECT_EQ(b.TimeToTravel(), 3.3333333f);
  EXPECT_EQ(b.StartTime(), 1234.56789f);
  EXPECT_EQ(b.EndTime(), -1.0f);
  EXPECT_EQ(b.UniqueIndex(), 77);

  BattleRoyaleTransportBotState c(BattleRoyaleTransportBotState_Meta::Instance()),
      d(BattleRoyaleTransportBotState_Meta::Instance());
  // The packed value is wider than 32 bits, so an id cut to its low half would arrive as 0x42 and
  // fail the comparison.
  c.SetPickedUpCharacterId(engine::net::NetworkId::FromPacked(0x1234'0000'0042ull));
  c.SetHasPickedUpTarget(true);
  c.SetLastBotStandingWinCount(3);
  SendAll(c, d);
  EXPECT_EQ(d.PickedUpCharacterId(), c.PickedUpCharacterId());
  EXPECT_TRUE(d.HasPickedUpTarget());
  EXPECT_EQ(d.LastBotStandingWinCount(), 3);

  MortarWalkerState e(MortarWalkerState_Meta::Instance()), f(MortarWalkerState_Meta::Instance());
  // A quarter turn about the y axis: sine and cosine of 45 degrees in y and w.
  e.SetHeadRotation(engine::Quaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f));
  SendAll(e, f);
  EXPECT_EQ(f.HeadRotation().y, 0.70710677f);
  // Unwritten vectors read as zero, but an unwritten rotation must have w = 1, since all zeros is
  // not a rotation.
  EXPECT_EQ(f.RootRotation().w, 1.0f);  // unwritten: the identity
}

TEST(MatchAndWorldStatesTest, ArraysDeclareOneElementPerSlot) {
  const auto& fire = BodyPartOnFire_Meta::Instance();
  EXPECT_EQ(fire.kind(), TypeKind::Object);
  EXPECT_EQ(fire.typeId(), 85);
  EXPECT_EQ(fire.typeKey(), NetKey(6, 106, 103, 18, 117, 241, 126, 79, 132, 1, 78, 119, 138, 169, 235, 90));
  // One hundred voxel slots plus MaxIndex after them.
  ASSERT_EQ(fire.propertyCount(), 101);
  EXPECT_EQ(fire.objectCount(), 2);
  for (int i = 0; i < 100; ++i) {
    // All elements share one name, brackets included; elementIndex is what tells them apart.
    EXPECT_EQ(fire.property(i).name, "VoxelsOnFire[]");
    EXPECT_EQ(fire.property(i).elementIndex, i);
  }
  EXPECT_EQ(fire.property(100).name, "MaxIndex");
  // -1 marks a property that belongs to no array.
  EXPECT_EQ(fire.property(100).elementIndex, -1);

  const auto& part = BodyPartState_Meta::Instance();
  EXPECT_EQ(part.typeId(), 72);
  EXPECT_EQ(part.typeKey(), NetKey(227, 234, 117, 69, 55, 38, 252, 78, 167, 50, 254, 180, 100, 36, 73, 181));
  // 1023 is the largest count that fits in ten bits, so one more element would widen the property
  // index checked on the next line.
  ASSERT_EQ(part.propertyCount(), 1023);
  EXPECT_EQ(part.propertyIndexBits(), 10);
  EXPECT_EQ(part.objectCount(), 2);
  EXPECT_EQ(part.property(1022).name, "NewProperty[]");
  EXPECT_EQ(part.property(1022).elementIndex, 1022);
  EXPECT_EQ(std::string(NetAssets::BodyPartState::NewProperty), "NewProperty[]");
  EXPECT_EQ(std::string(NetAssets::BodyPartOnFire::VoxelsOnFire), "VoxelsOnFire[]");

  // Elements are read and written by index; outside the array nothing is touched.
  BodyPartOnFire object(fire);
  // The array is a view onto the object, not a copy: the -5 set through it is read back below with
  // object.GetInt(99).
  NetIntArray voxels = object.VoxelsOnFire();
  EXPECT_TRUE(voxels.Set(99, -5));
  // Index 100 is one past the array, yet it is a real slot of the object, the one that holds
  // MaxIndex. The bound has to be the array's length, not the object's property count.
  EXPECT_FALSE(voxels.Set(100, 1));
  EXPECT_FALSE(voxels.Set(-1, 1));
  object.SetMaxIndex(42);
  EXPECT_EQ(voxels[99], -5);
  // Reads as 0 even though slot 100 holds 42 by now, so reads are bounded in the same way as
  // writes.
  EXPECT_EQ(voxels[100], 0);
  EXPECT_EQ(object.GetInt(99), -5);
  EXPECT_EQ(object.MaxIndex(), 42);
  BodyPartState state(part);
  // Here the array fills the whole state, so its last element is also the last property, 1022.
  EXPECT_TRUE(static_cast<IBodyPartState&>(state).NewProperty().Set(1022, 9));
  EXPECT_EQ(state.GetInt(1022), 9);
}

// A state that adds nothing still has its (empty) name constants; the others
// list the names they add.
TEST(MatchAndWorldStatesTest, NameConstants) {
  EXPECT_EQ(NetAssets::BattleCruiserState::TypeName, "BattleCruiserState");
  // Wrapped in std::string so that the text is compared; EXPECT_EQ on two char pointers would
  // compare addresses.
  EXPECT_EQ(std::string(NetAssets::GarbageBotState::IsHoldingGarbage), "IsHoldingGarbage");
  EXPECT_EQ(std::string(NetAssets::MultiplayerUpgradeBotState::GrabbedPlayfabID), "GrabbedPlayfabID");
  EXPECT_EQ(std::string(NetAssets::MultiplayerSpawnSpoint::Transform), "Transform");
  EXPECT_EQ(std::string(NetAssets::PlayerInfoState::IsHost), "IsHost");
  EXPECT_EQ(std::string(NetAssets::SendLevelDataEvent::BinaryLevelData), "BinaryLevelData");
}

// Needed for the running session only; the fixture adds no state of its own.
class MatchAndWorldStatesSession : public SchemaSession {};

// Network start registers every state of this set under its id, and the
// templates that name them.
TEST_F(MatchAndWorldStatesSession, RegisteredAtNetworkStart) {
  // The ids of the table test plus 72 and 85 from the array test. A state added to this set needs
  // its id here as well.
  for (const int id : {62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 74, 75, 76, 77, 78, 79, 85}) {
    const auto* d = session.registry().FindById(id);
    // Stops at the first id that isn't registered and names it.
    ASSERT_NE(d, nullptr) << id;
    // Registry and catalogue must share one descriptor object, so the pointers themselves are
    // compared.
    EXPECT_EQ(d, NetTypeCatalogue::FindById(id));
  }
}

}  // namespace
