// One network tick of a humanoid robot: the keys packed into one command per
// tick (one-shot keys into exactly one), the move direction the command
// gives, the pose answer of a robot that may not act, and a correction that
// restores the owner's result.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "combat/abilities/EnergySource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "tests/robots/HumanoidFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// The fields of one executed command's input this test reads.
struct Packed {
  std::vector<bool> flags;
  float vertical = 0, horizontal = 0;
};

// A robot that shows its keys and flags and records the input of every
// command it executes (owner and controller are the same here, so each
// command runs once).
class TickRobot : public FirstPersonMover {
 public:
  // Predicates run against the input of each recorded command. Their results form one row of seen
  // in the same order, so seen[1][0] is the first predicate's answer for the second command.
  std::vector<std::function<bool(IFPMoveCommandInput&)>> watched;
  std::vector<std::vector<bool>> seen;

  // Reads the input before handing the command to the base class, so the row shows what arrived
  // and not what the robot made of it. A correction (resetState true) restores a result instead of
  // applying input, so it gets no row; other command types pass straight through.
  void ExecuteCommand(engine::net::NetCommand& command, bool resetState) override {
    if (auto* move = dynamic_cast<FPMoveCommand*>(&command); move != nullptr && !resetState) {
      std::vector<bool> values;
      for (auto& read : watched) values.push_back(read(*move->Input()));
      seen.push_back(values);
    }
    // The base class must still run the command: without it the robot would neither move nor fill
    // in the result that other tests here read.
    FirstPersonMover::ExecuteCommand(command, resetState);
  }
  // These two expose protected movement flags of the robot, which are read after a tick to see
  // which direction the command set.
  bool MovingForward() const { return _isMovingForward; }
  bool MovingRight() const { return _isMovingRight; }
  // The press functions of the key table take a Character, so the robot is handed to them as its
  // base class.
  Character& keys() { return *this; }
  // The raw key flags, to see what queueing clears.
  bool AttackDownKey() const { return _attackKeyDown; }
  float HorizontalCursorKey() const { return _horizontalCursorMovement; }
  // Sets the mount directly, without going through any mounting steps, so that a test changes just
  // the one fact that a correction looks at. Passing nullptr ends the ride.
  void SetRiding(FirstPersonMover* mount) { _characterWeAreRiding = mount; }
  void Die() { Kill(nullptr, DamageSourceType::None, -1); }
};

class FirstPersonMoverTickTest : public robotstest::HumanoidFixture {};

// A key, the command field that carries it, and whether queueing clears it.
struct KeyRow {
  const char* name;
  // Called once per robot, between two ticks, and never undone by the test: whatever disappears
  // from the second command was cleared by the robot itself.
  std::function<void(Character&)> press;
  // For a numeric field this compares with the exact value that press set. Values such as 0.25 and
  // 0.5 have an exact binary form, so == holds as long as the command carries them unchanged.
  std::function<bool(IFPMoveCommandInput&)> carried;
  // True for one-shot input, which the second command must no longer carry; false for state that
  // stays until someone sets it again.
  bool clearedAfterQueueing;
};

// The rows are built on the first call and live until the program ends, so the returned reference
// stays valid for each caller.
const std::vector<KeyRow>& keyTable() {
  // Down and Up keys are cleared once queued, while Held keys, the movement axes and the camera
  // target stay. The two cursor movements are deltas and are cleared too, since repeating them
  // would turn the robot twice. ScrollWheelDelta is the exception to remember: despite its name it
  // stays set.
  static const std::vector<KeyRow> rows = {
      {"AttackKeyDown", [](Character& c) { c.SetAttackKeyDown(true); },
       [](IFPMoveCommandInput& i) { return i.AttackKeyDown(); }, true},
      {"AttackKeyHeld", [](Character& c) { c.SetAttackKeyHeld(true); },
       [](IFPMoveCommandInput& i) { return i.AttackKeyHeld(); }, false},
      {"AttackKeyUp", [](Character& c) { c.SetAttackKeyUp(true); },
       [](IFPMoveCommandInput& i) { return i.AttackKeyUp(); }, true},
      {"VerticalMovement", [](Character& c) { c.SetVerticalMovement(0.25f); },
       [](IFPMoveCommandInput& i) { return i.VerticalMovement() == 0.25f; }, false},
      {"HorizontalMovement", [](Character& c) { c.SetHorizontalMovement(0.25f); },
       [](IFPMoveCommandInput& i) { return i.HorizontalMovement() == 0.25f; }, false},
      {"HorizontalCursorMovement", [](Character& c) { c.SetHorizontalCursorMovement(0.5f); },
       [](IFPMoveCommandInput& i) { return i.HorizontalCursorMovement() == 0.5f; }, true},
      {"JetpackHeld", [](Character& c) { c.SetJetPackKeyHeld(true); },
       [](IFPMoveCommandInput& i) { return i.JetpackHeld(); }, false},
      {"Jump", [](Character& c) { c.SetJumpKeyDown(true); }, [](IFPMoveCommandInput& i) { return i.Jump(); }, true},
      {"NextAbilityDown", [](Character& c) { c.SetNextAbilityButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.NextAbilityDown(); }, true},
      {"ScrollWheelDelta", [](Character& c) { c.SetScrollWheelDelta(1.0f); },
       [](IFPMoveCommandInput& i) { return i.ScrollWheelDelta() == 1.0f; }, false},
      {"SecondAttackDown", [](Character& c) { c.SetSecondAttackKeyDown(true); },
       [](IFPMoveCommandInput& i) { return i.SecondAttackDown(); }, true},
      {"SecondAttackHeld", [](Character& c) { c.SetSecondAttackKeyHeld(true); },
       [](IFPMoveCommandInput& i) { return i.SecondAttackHeld(); }, false},
      {"SecondAttackUp", [](Character& c) { c.SetSecondAttackKeyUp(true); },
       [](IFPMoveCommandInput& i) { return i.SecondAttackUp(); }, true},
      {"TransferConsciousnessDown", [](Character& c) { c.SetTransferConciousnessButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.TransferConsciousnessDown(); }, true},
      {"UseKeyDown", [](Character& c) { c.SetUseKeyDown(true); }, [](IFPMoveCommandInput& i) { return i.UseKeyDown(); },
       true},
      {"UseAbilityDown", [](Character& c) { c.SetUseAbilityButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.UseAbilityDown(); }, true},
      {"UseAbilityHeld", [](Character& c) { c.SetUseAbilityButtonHeld(true); },
       [](IFPMoveCommandInput& i) { return i.UseAbilityHeld(); }, false},
      {"VerticalCursorMovement", [](Character& c) { c.SetVerticalCursorMovement(0.5f); },
       [](IFPMoveCommandInput& i) { return i.VerticalCursorMovement() == 0.5f; }, true},
      {"Weapon1", [](Character& c) { c.SetWeapon1ButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.Weapon1(); }, true},
      {"Weapon2", [](Character& c) { c.SetWeapon2ButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.Weapon2(); }, true},
      {"Weapon3", [](Character& c) { c.SetWeapon3ButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.Weapon3(); }, true},
      {"Weapon4", [](Character& c) { c.SetWeapon4ButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.Weapon4(); }, true},
      {"Weapon5", [](Character& c) { c.SetWeapon5ButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.Weapon5(); }, true},
      {"NextWeapon", [](Character& c) { c.SetNextWeaponButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.NextWeapon(); }, true},
      {"IsEmoteKeyHeld", [](Character& c) { c.SetEmoteKeyHeld(true); },
       [](IFPMoveCommandInput& i) { return i.IsEmoteKeyHeld(); }, false},
      {"IsResetLookKeyDown", [](Character& c) { c.SetResetLookButtonDown(true); },
       [](IFPMoveCommandInput& i) { return i.IsResetLookKeyDown(); }, true},
      {"AttackDirection", [](Character& c) { c.SetAttackDirection(0.5f); },
       [](IFPMoveCommandInput& i) { return i.AttackDirection() == 0.5f; }, false},
      {"HaveCameraTarget", [](Character& c) { c.SetHaveCameraTarget(true); },
       [](IFPMoveCommandInput& i) { return i.HaveCameraTarget(); }, false},
      {"CameraTargetRotationX", [](Character& c) { c.SetCameraTargetRotationX(12.0f); },
       [](IFPMoveCommandInput& i) { return i.CameraTargetRotationX() == 12.0f; }, false},
      {"CameraTargetRotationY", [](Character& c) { c.SetCameraTargetRotationY(34.0f); },
       [](IFPMoveCommandInput& i) { return i.CameraTargetRotationY() == 34.0f; }, false},
      {"LockedTargetNetworkID", [](Character& c) { c.SetLockedTargetNetworkID(engine::net::NetworkId(3, 9)); },
       [](IFPMoveCommandInput& i) { return i.LockedTargetNetworkID() == engine::net::NetworkId(3, 9); }, false},
  };
  return rows;
}

TEST_F(FirstPersonMoverTickTest, EachKeyReachesTheNextCommandAndOneShotKeysOnlyThatOne) {
  // The loop can only check rows that are present, so the count guards against a row being lost.
  // Change it together with the table.
  ASSERT_EQ(keyTable().size(), 31u);
  for (const KeyRow& row : keyTable()) {
    // Each row gets a fresh robot, because keys that are not cleared would otherwise carry over
    // into the next row.
    auto* robot = Spawn<TickRobot>({0, 0, 0});
    robot->watched = {row.carried};
    // Spawn has already run a frame, at which time watched was still empty. A row recorded then
    // would hold no values, and reading seen[0][0] from it would be out of range.
    robot->seen.clear();
    row.press(robot->keys());  // set between two ticks
    step(2);
    // Exactly one command per tick is part of what is tested, and the fatal assertion also
    // protects the indexing below.
    ASSERT_EQ(robot->seen.size(), 2u) << row.name;
    EXPECT_TRUE(robot->seen[0][0]) << row.name << " reaches the first command";
    // Jump has clearedAfterQueueing true, so the second command must read false; JetpackHeld has
    // it false, so the second command must still read true.
    EXPECT_EQ(robot->seen[1][0], !row.clearedAfterQueueing) << row.name << " in the second command";
    // Removes the robot at once, so that the next one does not spawn inside its capsule at the
    // same position.
    engine::DestroyImmediate(robot->gameObject());
  }
}

TEST_F(FirstPersonMoverTickTest, ForwardAndRightWalkTheNormalisedDiagonal) {
  auto* robot = Spawn<TickRobot>({0, 0, 0});
  step(10);  // settle on the floor
  const Vector3 start = robot->transform()->position();
  robot->SetVerticalMovement(1.0f);
  robot->SetHorizontalMovement(1.0f);
  step(30);
  const Vector3 moved = robot->transform()->position() - start;
  // Both flags are read while both axes are still held. Forward takes precedence in the flags even
  // though the robot really moves along both axes.
  EXPECT_TRUE(robot->MovingForward());
  EXPECT_FALSE(robot->MovingRight()) << "the sideways flag stays off while moving forward";
  // The robot has not been turned, so its forward is world z and its right is world x. Equal input
  // on both axes must therefore give equal distances.
  EXPECT_NEAR(moved.x, moved.z, 1e-3f);
  // Normalised: the diagonal covers walking speed, not sqrt(2) of it.
  const float expected = 30.0f / 60.0f * 6.0f;
  // Thirty steps of 1/60 s at 6 units per second make 3.0 units, give or take 0.15. Each axis
  // contributes about 2.12; without normalising, each would give 3.0 and the diagonal about 4.24.
  EXPECT_NEAR(Vector3(moved.x, 0, moved.z).magnitude(), expected, 0.05f * expected);
}

TEST_F(FirstPersonMoverTickTest, AnAxisMustPassHalfToCountAndPartialSpeedScalesTheWalk) {
  struct Case {
    float forward;
    bool partial;
    float fractionOfSpeed;
  };
  // The threshold is strict: 0.5 does not move the robot, but 0.51 does, and at full speed when
  // partial speed is off. With partial speed on, 0.6 gives 0.6 * 6 = 3.6 units per second, while
  // 0.4 still gives nothing, because the threshold applies there as well.
  const Case cases[] = {
      {0.5f, false, 0.0f}, {0.51f, false, 1.0f}, {0.6f, true, 0.6f}, {0.4f, true, 0.0f}, {1.0f, true, 1.0f},
  };
  for (const Case& c : cases) {
    robotstest::HumanoidTuning tuning;
    tuning.SupportPartialMoveSpeed = c.partial;
    auto* robot = Spawn<TickRobot>({0, 0, 0}, {}, tuning);
    step(10);
    const float startZ = robot->transform()->position().z;
    robot->SetVerticalMovement(c.forward);
    // Sixty steps are one second, so the distance covered can be compared directly with a speed.
    step(60);
    const float expected = c.fractionOfSpeed * tuning.MaxSpeed;
    // The fixed 0.05 keeps the check usable when the expected distance is zero, and the 3% grows
    // with the distance: for 6 units the tolerance is 0.05 + 0.18 = 0.23.
    EXPECT_NEAR(robot->transform()->position().z - startZ, expected, 0.05f + 0.03f * expected)
        << "forward " << c.forward << (c.partial ? " partial" : "");
    engine::DestroyImmediate(robot->gameObject());
  }
}

TEST_F(FirstPersonMoverTickTest, ARobotThatMayNotActAnswersWithItsPose) {
  auto* robot = Spawn<TickRobot>({0, 0, 0});
  step(10);
  // Gives the robot a velocity of its own, so the zero expected in the result cannot simply be
  // copied from a robot at rest.
  robot->SetVelocity({1, 2, 3});
  engine::net::NetSession& session = network.session();
  // The command is created by hand and passed to ExecuteCommand directly, outside the tick. No
  // frame runs in between, so any change of position would have to come from the command itself.
  // It has to go back to the session at the end.
  auto* command = dynamic_cast<FPMoveCommand*>(session.CreateCommand(FPMoveCommand_Meta::Instance().typeKey()));
  ASSERT_NE(command, nullptr);
  command->Input()->SetVerticalMovement(1.0f);

  robot->GetState()->SetIsWaitingForConstruction(true);
  const Vector3 before = robot->transform()->position();
  robot->ExecuteCommand(*command, false);
  EXPECT_EQ(command->Result()->Position(), before);
  EXPECT_EQ(command->Result()->Velocity(), Vector3::zero());
  EXPECT_FALSE(command->Result()->IsJumping());
  EXPECT_EQ(robot->transform()->position(), before) << "the input is not applied";

  // Waiting is switched off again, so that in the second half death alone is what keeps the robot
  // from acting.
  robot->GetState()->SetIsWaitingForConstruction(false);
  robot->Die();
  // Puts a recognisable value over the first answer. A zero afterwards shows that the second call
  // wrote the result anew rather than leaving the old one.
  command->Result()->SetVelocity({9, 9, 9});
  robot->ExecuteCommand(*command, false);
  EXPECT_EQ(command->Result()->Velocity(), Vector3::zero());
  session.ReleaseCommand(command);
}

TEST_F(FirstPersonMoverTickTest, ACorrectionWhileRidingRestoresAllButThePosition) {
  auto* robot = Spawn<TickRobot>({0, 0, 0});
  step(10);
  engine::net::NetSession& session = network.session();
  auto* command = dynamic_cast<FPMoveCommand*>(session.CreateCommand(FPMoveCommand_Meta::Instance().typeKey()));
  ASSERT_NE(command, nullptr);
  // A correction reads the result half of the command, so the test fills in that half and leaves
  // the input alone.
  IFPMoveCommandResult& result = *command->Result();
  result.SetPosition({5, 0, 5});
  result.SetRotationY(90.0f);
  result.SetRotationX(10.0f);
  result.SetVelocity({1, 0, 0});
  result.SetEnergyLevel(0.25f);
  result.SetTemporaryKnockBackVelocity({2, 0, 0});
  result.SetDistanceLeftToKnockBack(3.0f);
  result.SetIsJumping(true);

  // Spawning runs a frame for the first robot too, so the mount must exist before the position is
  // noted and the correction applied.
  auto* mount = Spawn<TickRobot>({10, 0, 0});
  robot->SetRiding(mount);
  const Vector3 before = robot->transform()->position();
  robot->ExecuteCommand(*command, true);
  EXPECT_EQ(robot->transform()->position(), before);
  // The result's two angles go to different places: RotationY turns the whole robot, while
  // RotationX tilts just the torso.
  EXPECT_NEAR(robot->transform()->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(robot->GetTorsoRotationX(), 10.0f, 1e-3f);
  EXPECT_EQ(robot->GetVelocity(), Vector3(1, 0, 0));
  // The qualified call picks the version declared in Character, even if the derived class has a
  // member of the same name.
  EXPECT_FLOAT_EQ(robot->Character::GetEnergySource()->GetCurrentEnergy(), 0.25f);
  EXPECT_EQ(robot->GetTemporaryKnockBackVelocity(), Vector3(2, 0, 0));
  EXPECT_FLOAT_EQ(robot->GetDistanceLeftToKnockBack(), 3.0f);
  EXPECT_TRUE(robot->IsJumping());

  robot->SetRiding(nullptr);
  // The same command is applied again with its result untouched, so the missing mount is the one
  // thing that can make the position change this time.
  robot->ExecuteCommand(*command, true);
  EXPECT_EQ(robot->transform()->position(), Vector3(5, 0, 5)) << "not riding: the position is restored too";
  session.ReleaseCommand(command);
}

}  // namespace
