// Every event of damage, motion, upgrades, speech, arrows, armour and fire,
// level hazards, melee contacts, lasers, matches, admin and debug, and the
// client damage reports, checked against its published table: id, key, sender
// rule, entity flag, property kinds and names in wire order (through the
// empty event's text form), the declared clamps and the wire form of the one
// quantised vector.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../SchemaFixture.h"
#include "net/schema/AllNetTypes.h"
#include "net/schema/NetTypeCatalogue.h"

using engine::net::PropertyKind;
using engine::net::SenderRule;
using engine::net::TypeDescriptor;

namespace {

// One expected line of the schema. Both ends must agree on these values to understand each other,
// so they are written out here as literals and not derived from the descriptor under test.
struct EventRow {
  // A reference to the type's single descriptor, not a copy; the catalogue check at the end of the
  // loop compares addresses and depends on that.
  const TypeDescriptor& meta;
  int id;
  engine::net::TypeKey key;
  SenderRule rule;
  // One letter per property in wire order, so a swapped, missing or extra property changes the
  // string even when the names still look right.
  const char* kinds;  // b bool, i int, f float, v vector, s string, n network id, t token
  // Expected ToString of an event nobody has written to. It pins the property names and their
  // order, which the letters in kinds cannot show.
  const char* emptyText;
};

// Turns a property kind into the letter used in the rows, so that a whole layout can be compared
// as one short string.
char KindCode(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Bool: return 'b';
    case PropertyKind::Int: return 'i';
    case PropertyKind::Float: return 'f';
    case PropertyKind::Vector: return 'v';
    case PropertyKind::String: return 's';
    case PropertyKind::NetworkId: return 'n';
    case PropertyKind::ProtocolToken: return 't';
    // No row contains a question mark, so a property of a kind not listed above makes the
    // comparison fail instead of passing unnoticed.
    default: return '?';
  }
}

// A fresh instance from the type's pool, given back when the test ends.
struct Instance {
  // Takes the object from the descriptor it will later go back to. Tests hold an Instance as a
  // local, so the object is returned even when a failed ASSERT leaves the test early.
  explicit Instance(const TypeDescriptor& meta) : meta(meta), object(meta.Create()) {}
  ~Instance() { meta.Return(object); }
  const TypeDescriptor& meta;
  // Typed as the common base, which is enough for access by property index; tests that need named
  // setters or ToString cast it to the concrete event.
  engine::net::NetObject* object;
};

// Walks the table once and compares each descriptor with its row, then creates an event of that
// type to check its text form and looks the type up in the catalogue.
TEST(EventTablesTest, IdsKeysRulesKindsAndTextForms) {
  // A client report and the server event made from it have separate rows because their layouts
  // differ. BodyPartDamageEvent is "isntvinbibibi" and its client form "isntvinbibii", without the
  // OriginatedOnClient flag; the armour report instead has one bool more than its event,
  // SendFallingFromHammer. ArrowID is a float in FireArrowEvent but an int in the other arrow
  // events, so its letter there is f. A new event is compared with its table only once it has a
  // row here.
  const EventRow rows[] = {
      {BodyPartDamageEvent_Meta::Instance(), 3,
       NetKey(175, 218, 253, 60, 93, 116, 62, 73, 187, 18, 44, 45, 219, 17, 183, 142), SenderRule::ServerOnly,
       "isntvinbibibi",
       "[BodyPartDamageEvent BodyPartType=0 BodyPartName= OwnerID=0 VoxelPositionsToken= "
       "ImpactDirection=(0, 0, 0) AttackID=0 DamageOriginID=0 KnockBack=False FireType=0 "
       "IsCuttingDamage=False DamageSourceType=0 OriginatedOnClient=False ClientEventID=0]"},
      {UpgradeSelectionCompleteEvent_Meta::Instance(), 4,
       NetKey(177, 84, 188, 153, 178, 244, 164, 71, 187, 179, 247, 80, 76, 38, 79, 57), SenderRule::ClientOnly, "",
       "[UpgradeSelectionCompleteEvent]"},
      {ClientSelectedUpgradeEvent_Meta::Instance(), 5,
       NetKey(70, 97, 24, 41, 140, 194, 186, 68, 146, 188, 241, 167, 162, 61, 14, 214), SenderRule::ClientOnly, "ii",
       "[ClientSelectedUpgradeEvent UpgradeType=0 Level=0]"},
      {SendFallingEvent_Meta::Instance(), 6,
       NetKey(186, 107, 198, 48, 190, 213, 126, 66, 179, 45, 231, 155, 50, 140, 16, 85), SenderRule::EntityOwner, "v",
       "[SendFallingEvent NewVelocity=(0, 0, 0)]"},
      {AntiSpawnCampRepulsionEvent_Meta::Instance(), 7,
       NetKey(140, 171, 127, 199, 51, 1, 222, 76, 146, 44, 118, 29, 167, 150, 209, 243), SenderRule::EntityOwner, "vv",
       "[AntiSpawnCampRepulsionEvent VFXPosition=(0, 0, 0) VFXForwardDirection=(0, 0, 0)]"},
      {PlayCommentatorSpeechEvent_Meta::Instance(), 8,
       NetKey(253, 76, 251, 183, 240, 231, 214, 67, 177, 205, 204, 194, 96, 104, 206, 40), SenderRule::ServerOnly,
       "sbfb",
       "[PlayCommentatorSpeechEvent SequenceID= QueueIfAnyoneTalking=False DelayBeforeStart=0 "
       "IsOneOffAudioClip=False]"},
      {CreateKickVFXEvent_Meta::Instance(), 9,
       NetKey(150, 157, 30, 178, 75, 118, 122, 67, 190, 19, 132, 7, 200, 225, 208, 120), SenderRule::EntityOwner, "v",
       "[CreateKickVFXEvent VFXPosition=(0, 0, 0)]"},
      {HammerImpactEvent_Meta::Instance(), 10,
       NetKey(161, 55, 11, 235, 232, 196, 6, 73, 147, 229, 232, 3, 57, 252, 103, 48), SenderRule::ServerOnly,
       "isnviniiiiiivibi",
       "[HammerImpactEvent BodyPartType=0 BodyPartName= OwnerID=0 ImpactDirection=(0, 0, 0) AttackID=0 "
       "DamageOriginID=0 ImpactPointX=0 ImpactPointY=0 ImpactPointZ=0 NumPieces=0 FireType=0 "
       "EnvironmentMeleeAreaID=0 VFXImpactPosition=(0, 0, 0) DamageSourceType=0 OriginatedOnClient=False "
       "ClientEventID=0]"},
      {FireSpreadEvent_Meta::Instance(), 11,
       NetKey(166, 200, 103, 105, 250, 137, 35, 67, 145, 21, 2, 121, 6, 143, 81, 21), SenderRule::ServerOnly, "t",
       "[FireSpreadEvent FireSpreadToken=]"},
      {ArmorAppliedEvent_Meta::Instance(), 12,
       NetKey(78, 239, 93, 116, 21, 135, 216, 73, 177, 232, 91, 63, 222, 99, 20, 253), SenderRule::ServerOnly, "sn",
       "[ArmorAppliedEvent PlayFabID= NetworkID=0]"},
      {DestroyArmorPieceEvent_Meta::Instance(), 13,
       NetKey(208, 41, 123, 115, 234, 91, 74, 64, 186, 16, 225, 139, 76, 240, 132, 213), SenderRule::ServerOnly,
       "vnsin",
       "[DestroyArmorPieceEvent ImpactDirection=(0, 0, 0) ArmorOwnerNetworkID=0 BodyPartName= "
       "BodyPartType=0 MeleeAttackerNetworkID=0]"},
      {CreateAndDrawArrowEvent_Meta::Instance(), 14,
       NetKey(110, 2, 95, 165, 144, 174, 174, 69, 155, 114, 228, 124, 90, 201, 95, 123), SenderRule::ServerOnly, "in",
       "[CreateAndDrawArrowEvent ArrowID=0 OwnerCharacter=0]"},
      {FireArrowEvent_Meta::Instance(), 15,
       NetKey(77, 85, 62, 227, 18, 249, 20, 73, 168, 80, 223, 225, 75, 169, 158, 168), SenderRule::ServerOnly, "fnvvif",
       "[FireArrowEvent ArrowID=0 OwnerID=0 StartPosition=(0, 0, 0) StartFlyDirection=(0, 0, 0) "
       "StartServerFrame=0 StartRotationZ=0]"},
      {DestroyArrowEvent_Meta::Instance(), 16,
       NetKey(125, 179, 190, 219, 145, 130, 198, 67, 131, 133, 3, 123, 213, 150, 83, 52), SenderRule::ServerOnly, "vi",
       "[DestroyArrowEvent CollisionPosition=(0, 0, 0) ArrowID=0]"},
      {CancelArrowDrawEvent_Meta::Instance(), 17,
       NetKey(207, 233, 148, 179, 80, 179, 238, 69, 181, 118, 110, 255, 1, 72, 83, 115), SenderRule::ServerOnly, "n",
       "[CancelArrowDrawEvent PlayerID=0]"},
      {DeflectedArrowEvent_Meta::Instance(), 18,
       NetKey(99, 74, 9, 49, 38, 171, 77, 77, 187, 130, 127, 73, 207, 248, 200, 113), SenderRule::ServerOnly, "ivviifn",
       "[DeflectedArrowEvent ArrowID=0 StartPosition=(0, 0, 0) FlyDirection=(0, 0, 0) ServerFrame=0 "
       "NewFireType=0 RotationZ=0 DeflectingCharacter=0]"},
      {JumpPadEvent_Meta::Instance(), 19,
       NetKey(0, 138, 58, 243, 112, 164, 37, 76, 182, 244, 146, 170, 15, 195, 187, 172), SenderRule::ServerOnly,
       "nvvvbi",
       "[JumpPadEvent PlayerID=0 VFXPosition=(0, 0, 0) VFXEulerAngles=(0, 0, 0) NewPlayerVelocity=(0, 0, "
       "0) IsVFXForward=False JumpPadUniqueIndex=0]"},
      {ClientLoadedLevelEvent_Meta::Instance(), 20,
       NetKey(16, 49, 158, 103, 43, 148, 112, 71, 154, 130, 59, 31, 157, 149, 255, 254), SenderRule::ClientOnly, "",
       "[ClientLoadedLevelEvent]"},
      {FireTrapStartTimeEvent_Meta::Instance(), 21,
       NetKey(104, 13, 186, 202, 63, 113, 215, 75, 178, 84, 182, 190, 52, 204, 68, 221), SenderRule::ServerOnly, "if",
       "[FireTrapStartTimeEvent UniqueLevelID=0 StartServerTime=0]"},
      {TriggerActivatedEvent_Meta::Instance(), 22,
       NetKey(189, 99, 61, 130, 189, 157, 251, 74, 188, 13, 54, 8, 42, 248, 28, 235), SenderRule::ServerOnly, "s",
       "[TriggerActivatedEvent TriggerZoneID=]"},
      {ForcefieldRepulsionEvent_Meta::Instance(), 23,
       NetKey(177, 221, 97, 137, 152, 175, 31, 74, 180, 109, 252, 39, 164, 168, 247, 240), SenderRule::ServerOnly,
       "vvb",
       "[ForcefieldRepulsionEvent VFXPosition=(0, 0, 0) VFXFacingDirection=(0, 0, 0) "
       "IsRepulsingArrow=False]"},
      {ClientWantsToPlayAgainEvent_Meta::Instance(), 24,
       NetKey(118, 204, 136, 79, 63, 223, 215, 74, 173, 218, 12, 225, 112, 106, 134, 95), SenderRule::ClientOnly, "",
       "[ClientWantsToPlayAgainEvent]"},
      {BlockSwordEvent_Meta::Instance(), 25,
       NetKey(168, 125, 150, 1, 138, 146, 37, 72, 189, 233, 152, 123, 162, 105, 3, 19), SenderRule::ServerOnly,
       "nnbbiiv",
       "[BlockSwordEvent Player1ID=0 Player2ID=0 Player1BounceSword=False Player2BounceSword=False "
       "Player1BlockDirection=0 Player2BlockDirection=0 VFXPosition=(0, 0, 0)]"},
      {ClientCustomize1v1GameEvent_Meta::Instance(), 26,
       NetKey(235, 81, 146, 56, 98, 94, 107, 76, 164, 99, 129, 92, 95, 17, 62, 129), SenderRule::ClientOnly, "iii",
       "[ClientCustomize1v1GameEvent StartingSkillPoints=0 SkillPointsPerDeath=0 StartClones=0]"},
      {DashEvent_Meta::Instance(), 27,
       NetKey(92, 237, 123, 139, 196, 113, 172, 65, 144, 72, 179, 226, 203, 77, 62, 108), SenderRule::EntityOwner, "b",
       "[DashEvent IsShieldBash=False]"},
      {BattleRoyaleAdminCommandEvent_Meta::Instance(), 28,
       NetKey(140, 104, 241, 54, 211, 42, 62, 73, 153, 91, 93, 194, 65, 30, 150, 101), SenderRule::ClientOnly, "i",
       "[BattleRoyaleAdminCommandEvent CommandType=0]"},
      {CreateAutomatedLaserBlastEvent_Meta::Instance(), 29,
       NetKey(49, 245, 64, 77, 200, 162, 154, 75, 135, 138, 250, 82, 178, 244, 108, 122), SenderRule::ServerOnly,
       "nvbi",
       "[CreateAutomatedLaserBlastEvent TargetCharacterNetworkId=0 OriginPosition=(0, 0, 0) "
       "AbortOnExit=False LaserBlastServerID=0]"},
      {MultiplayerKillEvent_Meta::Instance(), 30,
       NetKey(20, 20, 118, 57, 153, 164, 96, 68, 141, 249, 220, 156, 186, 212, 181, 143), SenderRule::ServerOnly,
       "ssibss",
       "[MultiplayerKillEvent KillerName= VictimName= DamageType=0 WasKicked=False VictimPlayFabID= "
       "KillerPlayFabID=]"},
      {AllArmorDestroyedFromEMPEvent_Meta::Instance(), 31,
       NetKey(95, 227, 27, 71, 234, 36, 169, 77, 181, 96, 253, 173, 53, 235, 176, 217), SenderRule::ServerOnly, "vnnv",
       "[AllArmorDestroyedFromEMPEvent ImpactDirection=(0, 0, 0) ArmorOwnerNetworkID=0 "
       "MeleeAttackerNetworkID=0 ImpactPosition=(0, 0, 0)]"},
      {ActivateAutomatedLaserBlastEvent_Meta::Instance(), 32,
       NetKey(93, 5, 84, 242, 100, 164, 202, 79, 142, 116, 243, 94, 124, 112, 107, 128), SenderRule::ServerOnly, "i",
       "[ActivateAutomatedLaserBlastEvent LaserBlastServerID=0]"},
      {DismissAutomatedLaserBlastEvent_Meta::Instance(), 33,
       NetKey(185, 10, 91, 132, 54, 12, 233, 70, 165, 83, 73, 8, 58, 175, 208, 38), SenderRule::ServerOnly, "i",
       "[DismissAutomatedLaserBlastEvent LaserBlastServerID=0]"},
      {SwordVisualizationEvent_Meta::Instance(), 34,
       NetKey(1, 214, 119, 46, 8, 91, 91, 78, 168, 251, 225, 107, 162, 179, 121, 246), SenderRule::ServerOnly, "tt",
       "[SwordVisualizationEvent FromPoints= ToPoints=]"},
      {DebugServerLogEvent_Meta::Instance(), 35,
       NetKey(236, 177, 157, 14, 127, 186, 31, 70, 168, 193, 18, 143, 251, 22, 253, 231), SenderRule::ServerOnly, "s",
       "[DebugServerLogEvent Message=]"},
      {ServerToClientsAdminCommand_Meta::Instance(), 36,
       NetKey(240, 209, 19, 215, 244, 129, 163, 78, 176, 222, 203, 204, 44, 109, 46, 104), SenderRule::ServerOnly, "i",
       "[ServerToClientsAdminCommand CommandType=0]"},
      {BodyPartDamageClientEvent_Meta::Instance(), 37,
       NetKey(86, 79, 82, 78, 37, 1, 76, 72, 154, 49, 7, 210, 94, 17, 140, 55), SenderRule::ClientOnly, "isntvinbibii",
       "[BodyPartDamageClientEvent BodyPartType=0 BodyPartName= OwnerID=0 VoxelPositionsToken= "
       "ImpactDirection=(0, 0, 0) AttackID=0 DamageOriginID=0 KnockBack=False FireType=0 "
       "IsCuttingDamage=False DamageSourceType=0 ClientEventID=0]"},
      {DestroyArmorPieceClientEvent_Meta::Instance(), 38,
       NetKey(86, 79, 82, 78, 38, 1, 76, 72, 154, 49, 7, 210, 94, 17, 140, 56), SenderRule::ClientOnly, "vnsinb",
       "[DestroyArmorPieceClientEvent ImpactDirection=(0, 0, 0) ArmorOwnerNetworkID=0 BodyPartName= "
       "BodyPartType=0 MeleeAttackerNetworkID=0 SendFallingFromHammer=False]"},
      {HammerImpactClientEvent_Meta::Instance(), 39,
       NetKey(86, 79, 82, 78, 39, 1, 76, 72, 154, 49, 7, 210, 94, 17, 140, 57), SenderRule::ClientOnly,
       "isnviniiiiiivii",
       "[HammerImpactClientEvent BodyPartType=0 BodyPartName= OwnerID=0 ImpactDirection=(0, 0, 0) "
       "AttackID=0 DamageOriginID=0 ImpactPointX=0 ImpactPointY=0 ImpactPointZ=0 NumPieces=0 FireType=0 "
       "EnvironmentMeleeAreaID=0 VFXImpactPosition=(0, 0, 0) DamageSourceType=0 ClientEventID=0]"},
      {HammerHitShieldEvent_Meta::Instance(), 46,
       NetKey(86, 79, 82, 78, 46, 1, 76, 72, 154, 49, 7, 210, 94, 17, 140, 70), SenderRule::ServerOnly, "vn",
       "[HammerHitShieldEvent ImpactPosition=(0, 0, 0) HammerOwnerID=0]"},
  };
  for (const EventRow& row : rows) {
    // Adds the event name to each failure message below, since all rows share the same assertion
    // lines.
    SCOPED_TRACE(row.meta.name());
    EXPECT_EQ(row.meta.kind(), engine::net::TypeKind::Event);
    EXPECT_EQ(row.meta.typeId(), row.id);
    EXPECT_EQ(row.meta.typeKey(), row.key);
    EXPECT_EQ(row.meta.senderRule(), row.rule);
    // The entity flag has no column of its own because it must follow from the sender rule: true
    // for the EntityOwner rows, such as DashEvent, and false for ServerOnly and ClientOnly ones.
    EXPECT_EQ(row.meta.isEntityEvent(), row.rule == SenderRule::EntityOwner);
    std::string kinds;
    // Properties are visited in declaration order, which is also the order of the letters. For
    // DestroyArrowEvent the loop appends v for CollisionPosition and then i for ArrowID, giving
    // "vi".
    for (const auto& p : row.meta.properties()) {
      kinds += KindCode(p.kind);
      EXPECT_EQ(p.priority, 1) << p.name;
      // Both flags must be set, so an event property that would be withheld from either proxies or
      // the controller is reported by name.
      EXPECT_TRUE(p.replicateToProxies && p.replicateToController) << p.name;
    }
    EXPECT_EQ(kinds, row.kinds);
    Instance e(row.meta);
    // ToString is reached through NetEvent, while Create returns the more general NetObject. The
    // cast gives null if the descriptor builds something that is not an event, and the ASSERT
    // stops before it is used.
    auto* event = dynamic_cast<engine::net::NetEvent*>(e.object);
    ASSERT_NE(event, nullptr);
    // Nothing has been set on the object, so each value must print as its default: 0, False, (0,
    // 0, 0) or nothing after the equals sign. A value left behind by an earlier user of the pooled
    // object would show up here.
    EXPECT_EQ(event->ToString(), row.emptyText);
    // The catalogue finds each by id, so network start registers it.
    EXPECT_EQ(NetTypeCatalogue::FindById(row.id), &row.meta);
  }
}

// Covers the whole catalogue and not just the events in the table above, so a key copied from any
// other registered type is found too.
TEST(EventTablesTest, KeysAreDistinctAcrossTheWholeSchema) {
  const auto all = NetTypeCatalogue::All();
  // The inner loop starts at i + 1, so each pair is compared once and no type is compared with
  // itself. For four types that makes 3 + 2 + 1 = 6 comparisons.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_NE(all[i]->typeKey(), all[j]->typeKey()) << all[i]->name() << " and " << all[j]->name();
}

// The declared ranges clamp in the setter; every other int is stored whole.
TEST(EventTablesTest, SettersClampTheDeclaredRanges) {
  // One write and the value expected back. Where written and stored are equal, the case shows that
  // the property has no clamp that would touch this value.
  struct Clamp {
    const TypeDescriptor& meta;
    const char* property;
    std::int32_t written;
    std::int32_t stored;
  };
  // The cases probe values just or far outside a range. FireType of a cut turns 12 into 10 and -3
  // into 0, and block directions turn -1 into 0 and 9 into 5. The unchanged ones matter as much:
  // EnvironmentMeleeAreaID and ArrowID must keep -1, and NewFireType keeps 99 although the
  // FireType of the damage events stops at 10.
  const Clamp cases[] = {
      {BodyPartDamageEvent_Meta::Instance(), "FireType", 12, 10},
      {BodyPartDamageEvent_Meta::Instance(), "FireType", -3, 0},
      {BodyPartDamageEvent_Meta::Instance(), "DamageSourceType", 40, 31},
      {HammerImpactEvent_Meta::Instance(), "NumPieces", 25, 20},
      {HammerImpactEvent_Meta::Instance(), "FireType", 11, 10},
      {HammerImpactEvent_Meta::Instance(), "EnvironmentMeleeAreaID", -1, -1},
      {BlockSwordEvent_Meta::Instance(), "Player1BlockDirection", -1, 0},
      {BlockSwordEvent_Meta::Instance(), "Player2BlockDirection", 9, 5},
      {MultiplayerKillEvent_Meta::Instance(), "DamageType", 64, 63},
      {BodyPartDamageClientEvent_Meta::Instance(), "FireType", 12, 10},
      {BodyPartDamageClientEvent_Meta::Instance(), "DamageSourceType", -2, 0},
      {HammerImpactClientEvent_Meta::Instance(), "NumPieces", 21, 20},
      {DeflectedArrowEvent_Meta::Instance(), "NewFireType", 99, 99},
      {CreateAndDrawArrowEvent_Meta::Instance(), "ArrowID", -1, -1},
      {ClientCustomize1v1GameEvent_Meta::Instance(), "StartClones", 1000, 1000},
  };
  for (const Clamp& c : cases) {
    // Names the type, the property and the value written, for example
    // "HammerImpactEvent.NumPieces=25", so that a failing case can be told from its neighbours.
    SCOPED_TRACE(std::string(c.meta.name()) + "." + c.property + "=" + std::to_string(c.written));
    Instance e(c.meta);
    const int index = c.meta.FindProperty(c.property);
    // FindProperty gives -1 for a name the type does not have, so a renamed property stops the
    // test here before -1 is used as an index.
    ASSERT_GE(index, 0);
    // Writes and reads by index through the base class, with no sending in between, so the clamp
    // has to happen at the moment of the write and not on the wire.
    e.object->SetInt(index, c.written);
    EXPECT_EQ(e.object->GetInt(index), c.stored);
  }
}

// The cut's direction travels in 12 bits per axis above -20 in steps of 0.01:
// clamped to the bounds, truncated to the step below. The hammer's travels whole.
TEST(EventTablesTest, CutDirectionIsQuantisedAndHammerDirectionIsWhole) {
  // The list needs elements of one type, hence the casts to the base pointer. The report and the
  // relayed event are held to the same wire form, so a direction loses no further precision when
  // the server passes it on.
  for (const TypeDescriptor* meta : {static_cast<const TypeDescriptor*>(&BodyPartDamageEvent_Meta::Instance()),
                                     static_cast<const TypeDescriptor*>(&BodyPartDamageClientEvent_Meta::Instance())}) {
    SCOPED_TRACE(meta->name());
    // Two separate objects: what is read from the second can only have come through the encoded
    // form.
    Instance from(*meta), to(*meta);
    const int index = meta->FindProperty("ImpactDirection");
    // The three axes cover three cases: above the upper bound, below the lower bound, and between
    // two steps.
    from.object->SetVector(index, engine::Vector3(25.0f, -30.0f, 0.7001f));
    // Before sending, only the bounds have been applied. The z of 0.7001 is still whole, because
    // the truncation to a step belongs to the encoding.
    EXPECT_EQ(from.object->GetVector(index), engine::Vector3(20.0f, -20.0f, 0.7001f));
    // Three axes of 12 bits make 36. From -20 to 20 there are 4000 steps of 0.01, so 4001 values,
    // which fit into the 4096 that 12 bits can hold but not into the 2048 of 11 bits.
    EXPECT_EQ(from.object->PropertyBits(index), 36);
    SendAll(*from.object, *to.object);
    const engine::Vector3 got = to.object->GetVector(index);
    EXPECT_NEAR(got.x, 20.0f, 1e-4f);
    EXPECT_NEAR(got.y, -20.0f, 1e-4f);
    // 0.7001 lies 20.7001 above the lower bound, which is 2070.01 steps; 2070 is sent and decodes
    // to 0.70. The tolerance is a hundredth of a step, so a neighbouring step would fail.
    EXPECT_NEAR(got.z, 0.70f, 1e-4f);
    // The negative y tells the ways of rounding apart. It lies 19.8799 above -20, or 1987.99
    // steps, so 1987 is sent and -0.13 comes back; rounding to the nearest step, or cutting the
    // value towards zero, would give -0.12.
    from.object->SetVector(index, engine::Vector3(0.0f, -0.1201f, -25.0f));
    SendAll(*from.object, *to.object);
    EXPECT_NEAR(to.object->GetVector(index).y, -0.13f, 1e-4f);
    EXPECT_NEAR(to.object->GetVector(index).z, -20.0f, 1e-4f);
  }
  Instance from(HammerImpactEvent_Meta::Instance()), to(HammerImpactEvent_Meta::Instance());
  // Index 3 is ImpactDirection, the v in fourth place of this event's layout "isnviniiiiiivibi".
  // Inserting a property ahead of it would shift the index.
  from.object->SetVector(3, engine::Vector3(25.0f, -0.123456f, 3.0f));
  SendAll(*from.object, *to.object);
  // Compared exactly, without a tolerance: 25 passes the bound that the cut's direction has, and
  // all the digits of -0.123456 must survive.
  EXPECT_EQ(to.object->GetVector(3), engine::Vector3(25.0f, -0.123456f, 3.0f));
}

// Fills in a few events to fix how each kind of value is printed, which the empty forms leave
// open: text without quotes, bools as True or False, and floats without trailing zeros.
TEST(EventTablesTest, TextFormsCarryTheValues) {
  Instance trigger(TriggerActivatedEvent_Meta::Instance());
  static_cast<TriggerActivatedEvent*>(trigger.object)->SetTriggerZoneID("5f0c-aa");
  EXPECT_EQ(static_cast<TriggerActivatedEvent*>(trigger.object)->ToString(),
            "[TriggerActivatedEvent TriggerZoneID=5f0c-aa]");

  Instance speech(PlayCommentatorSpeechEvent_Meta::Instance());
  // The static cast is valid because the object was created by this very type's descriptor; the
  // descriptor and the cast have to be changed together.
  auto* s = static_cast<PlayCommentatorSpeechEvent*>(speech.object);
  s->SetSequenceID("AnnounceAccessDenied");
  s->SetQueueIfAnyoneTalking(true);
  s->SetDelayBeforeStart(1.5f);
  EXPECT_EQ(s->ToString(),
            "[PlayCommentatorSpeechEvent SequenceID=AnnounceAccessDenied QueueIfAnyoneTalking=True "
            "DelayBeforeStart=1.5 IsOneOffAudioClip=False]");

  Instance fire(FireArrowEvent_Meta::Instance());
  auto* f = static_cast<FireArrowEvent*>(fire.object);
  // This id is a float on the wire, and 16777216 is 2 to the power 24, the end of the range in
  // which a float holds every whole number; 16777217 would already be stored as 16777216. It must
  // print in full, with no exponent or decimal point.
  f->SetArrowID(16777216.0f);
  f->SetStartPosition(engine::Vector3(1.0f, 2.5f, -3.0f));
  // A negative frame must keep its sign in storage and in the text.
  f->SetStartServerFrame(-1);
  EXPECT_EQ(f->ToString(),
            "[FireArrowEvent ArrowID=16777216 OwnerID=0 StartPosition=(1, 2.5, -3) StartFlyDirection=(0, 0, 0) "
            "StartServerFrame=-1 StartRotationZ=0]");
}

}  // namespace
