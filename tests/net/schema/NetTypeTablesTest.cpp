// Every type of the schema checked against its published table: id, key,
// kind, property count and the names in wire order; and every accessor
// table against the descriptor it reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/schema/AllNetTypes.h"
#include "net/schema/NetTypeCatalogue.h"

using engine::net::PropertyKind;
using engine::net::TypeDescriptor;
using engine::net::TypeKind;

namespace {

// One expected entry per type. Rows are filled by position, so the order of these fields must
// match the initialisers in the table below.
struct TypeRow {
  // A reference to the descriptor's single instance, not a copy, because the catalogue check
  // compares addresses.
  const TypeDescriptor& meta;
  TypeKind kind;
  int id;
  engine::net::TypeKey key;
  // The total number of properties, which can exceed the names listed: the FPMoveCommand row lists
  // 6 names for 51 properties.
  int count;
  // The widths fit the count itself, not just the highest index: 4 properties take 3 bits although
  // indexes 0 to 3 would fit in 2, and 44 take 6. Other kinds hold 0 here, which is not compared.
  int indexBits;                        // states only
  std::vector<std::string> firstNames;  // wire order from index 0
  // Pins the far end of the order when firstNames stops early. Together with the count it catches
  // a property added or dropped in the unlisted middle.
  std::string lastName;
};

// The names that both character states begin with. FirstPersonMoverState therefore has these at
// indexes 0 to 4 and its own first property at index 5.
const std::vector<std::string> kCharacter = {"Transform", "IsAIControlled", "HasBeenKilled", "PlayFabID",
                                             "SpawnWithArmor"};

// Takes head by value, so the shared list it is called with stays unchanged. For
// FirstPersonMoverState, 5 shared names and 39 of its own give the 44 in its row.
std::vector<std::string> With(std::vector<std::string> head, std::initializer_list<std::string> tail) {
  head.insert(head.end(), tail);
  return head;
}

// A command's properties are its input, then its result, then its local result, so names repeat.
// MoveCommand has 7 + 2 + 2 = 11, with Position at index 7 and again at index 9. FPMoveCommand has
// 35 + 8 + 8 = 51.
TEST(NetTypeTablesTest, IdsKeysCountsAndWireOrder) {
  // These values are written out by hand instead of being taken from the descriptors, so an
  // accidental change to an id, key or order shows up as a mismatch. Order matters because a
  // property is addressed by its index.
  const TypeRow rows[] = {
      {MoveCommand_Meta::Instance(),
       TypeKind::Command,
       1,
       NetKey(0x2a, 0xdd, 0xfc, 0x39, 0xdc, 0xce, 0xa7, 0x46, 0x9b, 0xaf, 0xd8, 0x21, 0x3e, 0x2c, 0xe5, 0x75),
       11,
       0,
       {"Left", "Right", "Up", "Down", "Jump", "MouseX", "MouseY", "Position", "Rotation", "Position"},
       "Rotation"},
      {FPMoveCommand_Meta::Instance(),
       TypeKind::Command,
       2,
       NetKey(0xb7, 0x2b, 0xb8, 0xdf, 0x7d, 0xad, 0x29, 0x4b, 0x99, 0x5b, 0x13, 0xc2, 0x27, 0x8b, 0xdd, 0xc9),
       51,
       0,
       {"Forward", "Back", "Left", "Right", "Jump", "VerticalCursorMovement"},
       "IsJumping"},
      {MoveCommandInput_Meta::Instance(),
       TypeKind::CommandData,
       86,
       NetKey(146, 130, 3, 236, 225, 95, 223, 64, 171, 174, 129, 98, 124, 158, 221, 1),
       7,
       0,
       {"Left", "Right", "Up", "Down", "Jump", "MouseX", "MouseY"},
       "MouseY"},
      {MoveCommandResult_Meta::Instance(),
       TypeKind::CommandData,
       87,
       NetKey(150, 212, 61, 182, 53, 122, 32, 72, 162, 66, 117, 79, 111, 137, 5, 165),
       2,
       0,
       {"Position", "Rotation"},
       "Rotation"},
      {MoveCommandLocalResult_Meta::Instance(),
       TypeKind::CommandData,
       88,
       NetKey(85, 31, 220, 68, 172, 4, 30, 77, 147, 144, 133, 233, 159, 142, 52, 103),
       2,
       0,
       {"Position", "Rotation"},
       "Rotation"},
      {FPMoveCommandInput_Meta::Instance(),
       TypeKind::CommandData,
       89,
       NetKey(9, 83, 137, 161, 133, 3, 16, 78, 144, 172, 225, 230, 62, 76, 234, 201),
       35,
       0,
       {"Forward",
        "Back",
        "Left",
        "Right",
        "Jump",
        "VerticalCursorMovement",
        "HorizontalCursorMovement",
        "AttackKeyDown",
        "AttackKeyUp",
        "AttackKeyHeld",
        "SecondAttackDown",
        "SecondAttackUp",
        "SecondAttackHeld",
        "JetpackHeld",
        "ScrollWheelDelta",
        "UseAbilityDown",
        "UseAbilityHeld",
        "NextAbilityDown",
        "UseKeyDown",
        "TransferConsciousnessDown",
        "Weapon1",
        "Weapon2",
        "Weapon3",
        "Weapon4",
        "Weapon5",
        "NextWeapon",
        "VerticalMovement",
        "HorizontalMovement",
        "IsEmoteKeyHeld",
        "IsResetLookKeyDown",
        "AttackDirection",
        "HaveCameraTarget",
        "CameraTargetRotationX",
        "CameraTargetRotationY",
        "LockedTargetNetworkID"},
       "LockedTargetNetworkID"},
      {FPMoveCommandResult_Meta::Instance(),
       TypeKind::CommandData,
       90,
       NetKey(235, 213, 243, 215, 19, 84, 19, 73, 153, 146, 203, 219, 99, 12, 225, 254),
       8,
       0,
       {"Position", "RotationY", "RotationX", "Velocity", "EnergyLevel", "TemporaryKnockBackVelocity",
        "DistanceLeftToKnockBack", "IsJumping"},
       "IsJumping"},
      {FPMoveCommandLocalResult_Meta::Instance(),
       TypeKind::CommandData,
       91,
       NetKey(156, 18, 131, 250, 15, 91, 67, 64, 186, 80, 79, 53, 18, 85, 70, 188),
       8,
       0,
       {"Position", "RotationY", "RotationX", "Velocity", "EnergyLevel", "TemporaryKnockBackVelocity",
        "DistanceLeftToKnockBack", "IsJumping"},
       "IsJumping"},
      {CharacterState_Meta::Instance(), TypeKind::State, 84,
       NetKey(0x75, 0x32, 0xa6, 0xe5, 0xac, 0x8a, 0xa0, 0x47, 0xa7, 0xf6, 0xe6, 0x94, 0x19, 0x74, 0xb5, 0x3d), 5, 3,
       kCharacter, "SpawnWithArmor"},
      {FirstPersonMoverState_Meta::Instance(), TypeKind::State, 73,
       NetKey(0xfd, 0x1a, 0x90, 0x4a, 0xb2, 0x66, 0x2d, 0x47, 0x9f, 0x2e, 0x24, 0x8f, 0xd9, 0x8f, 0xed, 0x48), 44, 6,
       With(kCharacter, {"IsWaitingForConstruction",
                         "HasConstructionFinished",
                         "IsMoving",
                         "IsMovingBack",
                         "TorsoTiltX",
                         "RotationY",
                         "CharacterModelRotationY",
                         "IsJumping",
                         "LatestAttackServerFrame",
                         "LatestKickServerFrame",
                         "AttackDirection",
                         "IsAirCleaving",
                         "IsJetpackEngaged",
                         "IsFalling",
                         "TimeToRecoverFromFall",
                         "EquippedWeaponType",
                         "HammerIdleRight",
                         "IsUsingCurrentAbility",
                         "NockedArrowRotation",
                         "CharacterWeAreRidingID",
                         "HasInitialNetworkPackageBeenSent",
                         "IsStunned",
                         "TimeToRecoverFromStunned",
                         "DanglingX",
                         "DanglingZ",
                         "CurrentAbilityIndex",
                         "BeingSummonedBy",
                         "GetUpCount",
                         "GetUpFacingDirection",
                         "ActiveEmoteIndex",
                         "IsOnFloorFromKick",
                         "LockedTorsoAngleYForMeleeAttack",
                         "HasRestrictedYRotationForMeleeAttack",
                         "LookForPlayerState",
                         "LookForPlayerFillAmount",
                         "PlayerStartedAttack",
                         "LastMeleeAttackWasHeavy",
                         "PlayerStartedAttackTime",
                         "HoldAttackDirection"}),
       "HoldAttackDirection"},
      {SpikeTrapState_Meta::Instance(),
       TypeKind::State,
       80,
       NetKey(60, 122, 148, 193, 98, 206, 197, 68, 147, 18, 166, 10, 101, 41, 83, 21),
       4,
       3,
       {"Position", "Rotation", "SpikeUpStartTime", "SectionID"},
       "SectionID"},
      {UpgradeDropRobotState_Meta::Instance(),
       TypeKind::State,
       81,
       NetKey(238, 236, 252, 193, 252, 61, 212, 71, 152, 57, 183, 200, 188, 57, 19, 114),
       7,
       3,
       {"Status", "CountdownStartTime", "UpgradeDescriptionText", "CurrentPlayerIncompatible", "IsPowerUpgrade",
        "IsFinalUpgrade", "TargetPlayerPlayfabID"},
       "TargetPlayerPlayfabID"},
      {TimeAttackManagerState_Meta::Instance(),
       TypeKind::State,
       82,
       NetKey(22, 211, 81, 204, 55, 76, 89, 73, 174, 1, 212, 253, 190, 195, 170, 93),
       2,
       2,
       {"TimeLeft", "HasCountdownStarted"},
       "HasCountdownStarted"},
      {TestBallState_Meta::Instance(),
       TypeKind::State,
       83,
       NetKey(71, 138, 203, 209, 80, 133, 254, 74, 130, 211, 113, 45, 177, 61, 5, 195),
       1,
       1,
       {"Transform"},
       "Transform"},
  };
  for (const auto& row : rows) {
    // Adds the type's name to any failure inside the loop, which otherwise would not tell which
    // row it came from.
    SCOPED_TRACE(row.meta.name());
    EXPECT_EQ(row.meta.kind(), row.kind);
    EXPECT_EQ(row.meta.typeId(), row.id);
    EXPECT_EQ(row.meta.typeKey(), row.key);
    // Fatal, because the reads below index by the expected count and names and could run past a
    // shorter descriptor. A mismatch ends the whole test, so later rows are not looked at.
    ASSERT_EQ(row.meta.propertyCount(), row.count);
    if (row.kind == TypeKind::State) {
      EXPECT_EQ(row.meta.propertyIndexBits(), row.indexBits);
    }
    // Compares only as many names as the row lists, so a failure gives the first wire index where
    // the order went wrong.
    for (std::size_t i = 0; i < row.firstNames.size(); ++i)
      EXPECT_EQ(row.meta.property(static_cast<int>(i)).name, row.firstNames[i]) << "wire index " << i;
    // Index count - 1 is the last property, for example 50 for FPMoveCommand. Where the row lists
    // every name, this repeats the final comparison of the loop.
    EXPECT_EQ(row.meta.property(row.count - 1).name, row.lastName);
    // Command data is reached through its command, never registered on its own.
    EXPECT_EQ(NetTypeCatalogue::FindById(row.id), row.kind == TypeKind::CommandData ? nullptr : &row.meta);
  }
}

// Every accessor reads and writes the slot of the property it is named after,
// with a value type that matches the descriptor's kind.
TEST(NetTypeTablesTest, AccessorTablesMatchTheirDescriptors) {
  // Called once per entry of an accessor table. It compares the name, index and kind the accessor
  // was generated from with what the descriptor holds at that index.
  struct Check {
    const TypeDescriptor& meta;
    // Counts the entries visited, so a test can tell that a table has not lost or gained any. An
    // empty table would otherwise pass unnoticed.
    int checked = 0;
    void operator()(const char* name, int index, PropertyKind kind) {
      ++checked;
      // Guards the two reads below. A fatal assertion returns only from this call, so the
      // remaining entries of the table are still checked.
      ASSERT_LT(index, meta.propertyCount()) << name;
      EXPECT_EQ(meta.property(index).name, name) << meta.name() << " index " << index;
      // A matching name is not enough: an accessor of another kind would treat the slot's value as
      // the wrong type.
      EXPECT_EQ(meta.property(index).kind, kind) << meta.name() << "." << name;
    }
  };
// The property tables are macros that apply the macro they are given to each entry. This one turns
// the name into a string, pastes the kind onto NET_KIND_ and calls whatever variable named check
// is in scope. It brings its own semicolon, as the entries have none between them.
#define CHECK_ENTRY(Kind, Name, Index) check(#Name, Index, NET_KIND_##Kind);
  {
    // The table has 4 entries while the descriptor has 5 properties, so the expected count is one
    // below the property count.
    Check check{CharacterState_Meta::Instance()};
    CHARACTER_STATE_PROPERTIES(CHECK_ENTRY)
    EXPECT_EQ(check.checked, 4);
  }
  {
    // Both tables run against the derived descriptor, which shows that the inherited accessors
    // keep their indexes there. The counter adds up across them: 4 shared entries and 39 own ones
    // give 43.
    Check check{FirstPersonMoverState_Meta::Instance()};
    CHARACTER_STATE_PROPERTIES(CHECK_ENTRY)
    FIRST_PERSON_MOVER_STATE_PROPERTIES(CHECK_ENTRY)
    EXPECT_EQ(check.checked, 43);
  }
// The braces give each use its own check variable, so the macro can be repeated in one function.
#define CHECK_TABLE(Meta, TABLE)   \
  {                                \
    Check check{Meta::Instance()}; \
    TABLE(CHECK_ENTRY)             \
  }
  // The command data tables are checked against their own descriptors, where indexes start at 0
  // for each part, not against the command that joins the parts together.
  CHECK_TABLE(SpikeTrapState_Meta, SPIKE_TRAP_STATE_PROPERTIES)
  CHECK_TABLE(UpgradeDropRobotState_Meta, UPGRADE_DROP_ROBOT_STATE_PROPERTIES)
  CHECK_TABLE(TimeAttackManagerState_Meta, TIME_ATTACK_MANAGER_STATE_PROPERTIES)
  CHECK_TABLE(MoveCommandInput_Meta, MOVE_COMMAND_INPUT_PROPERTIES)
  CHECK_TABLE(MoveCommandResult_Meta, MOVE_COMMAND_RESULT_PROPERTIES)
  CHECK_TABLE(MoveCommandLocalResult_Meta, MOVE_COMMAND_LOCAL_RESULT_PROPERTIES)
  CHECK_TABLE(FPMoveCommandInput_Meta, FP_MOVE_COMMAND_INPUT_PROPERTIES)
  CHECK_TABLE(FPMoveCommandResult_Meta, FP_MOVE_COMMAND_RESULT_PROPERTIES)
  CHECK_TABLE(FPMoveCommandLocalResult_Meta, FP_MOVE_COMMAND_LOCAL_RESULT_PROPERTIES)
  EXPECT_EQ(TestBallState_Meta::Instance().property(0).kind, PropertyKind::Transform);
#undef CHECK_TABLE
#undef CHECK_ENTRY
}

}  // namespace
