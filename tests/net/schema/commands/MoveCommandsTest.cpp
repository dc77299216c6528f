/*
 * Covers the two movement commands from layout to limits. Create takes a command from the
 * session's pool and hands out its input, Of leads from that input back to the command, and
 * ReleaseCommand returns it for reuse. The offline tests build the data objects directly and check
 * clamping, the encoded size and the bounds put on a peer's input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../SchemaFixture.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "net/schema/commands/MoveCommand.h"
#include "net/schema/commands/NetInputLimits.h"

namespace {

using MoveCommandsTest = SchemaSession;

TEST_F(MoveCommandsTest, DescriptorsCopyTheirDataUnderObjectsOneToThree) {
  const struct {
    const engine::net::TypeDescriptor& meta;
    int input, result;
  } cases[] = {{FPMoveCommand_Meta::Instance(), 35, 8}, {MoveCommand_Meta::Instance(), 7, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meta.name());
    EXPECT_EQ(c.meta.objectCount(), 4);
    // For FPMoveCommand the input takes indexes 0 to 34, the result 35 to 42 and the local result
    // 43 to 50. For MoveCommand the parts start at 0, 7 and 9.
    EXPECT_EQ(c.meta.propertyCount(), c.input + 2 * c.result);
    EXPECT_EQ(c.meta.property(0).object, 1);
    EXPECT_EQ(c.meta.property(c.input).object, 2);
    EXPECT_EQ(c.meta.property(c.input + c.result).object, 3);
    EXPECT_EQ(c.meta.property(c.input + c.result).name, c.meta.property(c.input).name);
  }
}

TEST_F(MoveCommandsTest, CreateHandsOutThePooledCommandsInput) {
  IFPMoveCommandInput* input = FPMoveCommand::Create();
  ASSERT_NE(input, nullptr);
  FPMoveCommand* command = FPMoveCommand::Of(input);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->Input(), input);
  ASSERT_NE(command->Result(), nullptr);
  ASSERT_NE(command->LocalResult(), nullptr);
  // Compared as plain addresses: the two results must be separate objects, or writing one would
  // overwrite the other.
  EXPECT_NE(static_cast<void*>(command->Result()), static_cast<void*>(command->LocalResult()));

  input->SetJump(true);
  input->SetLockedTargetNetworkID(engine::net::NetworkId(1, 4));
  // Reaches the same object through its base, so the values can be read by index. That shows the
  // named setters write to slot 4 for Jump and slot 34 for LockedTargetNetworkID.
  auto* data = dynamic_cast<engine::net::NetObject*>(input);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->GetBool(4));
  EXPECT_EQ(data->GetNetworkId(34), engine::net::NetworkId(1, 4));
  EXPECT_FALSE(input->Forward());  // declared only, never written

  IMoveCommandInput* ball = MoveCommand::Create();
  ASSERT_NE(ball, nullptr);
  MoveCommand* ballCommand = MoveCommand::Of(ball);
  ASSERT_NE(ballCommand, nullptr);
  EXPECT_NE(ballCommand->Result(), nullptr);
  session.ReleaseCommand(command);
  session.ReleaseCommand(ballCommand);
}

TEST_F(MoveCommandsTest, TickCommandsComeBackFromThePoolCleared) {
  FPMoveCommand* first = FPMoveCommand::Of(FPMoveCommand::Create());
  ASSERT_NE(first, nullptr);
  // These pointers are kept across the release on purpose. Since the same command comes back, they
  // show whether its old values were cleared.
  IFPMoveCommandInput* input = first->Input();
  IFPMoveCommandResult* result = first->Result();
  ASSERT_TRUE(input && result);
  input->SetVerticalMovement(1.0f);
  result->SetIsJumping(true);
  session.ReleaseCommand(first);
  FPMoveCommand* next = FPMoveCommand::Of(FPMoveCommand::Create());
  EXPECT_EQ(next, first);  // recycled, not made anew
  EXPECT_EQ(input->VerticalMovement(), 0.0f);
  EXPECT_FALSE(result->IsJumping());
  session.ReleaseCommand(next);
}

TEST(MoveCommandsOffline, CreateWithoutANetworkGivesNothing) {
  // The active session is process-wide, so it is cleared first in case an earlier test left one
  // set.
  engine::net::NetSession::SetActive(nullptr);
  EXPECT_EQ(FPMoveCommand::Create(), nullptr);
  EXPECT_EQ(MoveCommand::Create(), nullptr);
  EXPECT_EQ(FPMoveCommand::Of(nullptr), nullptr);
}

TEST(MoveCommandsOffline, ResultSettersClampKnockBackAndTestVectorsWithTolerance) {
  FPMoveCommandResult r(FPMoveCommandResult_Meta::Instance());
  // Each axis is clamped to -100 to 100 separately: 150 becomes 100, -250 becomes -100, and 3
  // stays.
  r.SetTemporaryKnockBackVelocity(engine::Vector3(150.0f, -250.0f, 3.0f));
  EXPECT_EQ(r.TemporaryKnockBackVelocity().x, 100.0f);
  EXPECT_EQ(r.TemporaryKnockBackVelocity().y, -100.0f);
  EXPECT_EQ(r.TemporaryKnockBackVelocity().z, 3.0f);
  r.SetDistanceLeftToKnockBack(-101.0f);
  EXPECT_EQ(r.DistanceLeftToKnockBack(), -100.0f);

  // The result of a command travels through the package; quantised axes arrive cut to 0.01.
  r.SetPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
  // Rounding goes down, not towards zero: 0.705 arrives as 0.70, but -0.125 arrives as -0.13.
  r.SetTemporaryKnockBackVelocity(engine::Vector3(0.705f, -0.125f, 0.0f));
  FPMoveCommandResult got(FPMoveCommandResult_Meta::Instance());
  SendAll(r, got);
  EXPECT_EQ(got.Position().y, 2.0f);
  EXPECT_NEAR(got.TemporaryKnockBackVelocity().x, 0.70f, 1e-4f);
  EXPECT_NEAR(got.TemporaryKnockBackVelocity().y, -0.13f, 1e-4f);
  EXPECT_NEAR(got.DistanceLeftToKnockBack(), -100.0f, 1e-4f);
  // From -100 to 100 in steps of 0.01 there are 20001 values, which need 15 bits. The vector at
  // index 5 has three such axes, hence 45.
  EXPECT_EQ(WireOf(r, 6).bits, 15);
  EXPECT_EQ(WireOf(r, 5).bits, 45);
}

TEST(MoveCommandsOffline, PeerInputIsBoundedToWhatAControllerGives) {
  FPMoveCommandInput in(FPMoveCommandInput_Meta::Instance());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  in.SetVerticalMovement(7.0f);
  // Comparisons with NaN are false, so a plain range check would let it through. It is expected to
  // become 0.
  in.SetHorizontalMovement(nan);
  in.SetVerticalCursorMovement(-1e30f);
  in.SetHorizontalCursorMovement(12.5f);
  in.SetScrollWheelDelta(4.0f);
  FPMoveCommand::ClampPeerInput(in);
  EXPECT_EQ(in.VerticalMovement(), 1.0f);
  EXPECT_EQ(in.HorizontalMovement(), 0.0f);
  EXPECT_EQ(in.VerticalCursorMovement(), -NetInputLimits::MaxLookDeltaPerTick);
  // Already within the limit, so it must pass through unchanged, as must the scroll value below.
  EXPECT_EQ(in.HorizontalCursorMovement(), 12.5f);
  EXPECT_EQ(in.ScrollWheelDelta(), 4.0f);

  MoveCommandInput ball(MoveCommandInput_Meta::Instance());
  ball.SetMouseX(1e9f);
  ball.SetMouseY(-3.0f);
  MoveCommand::ClampPeerInput(ball);
  EXPECT_EQ(ball.MouseX(), NetInputLimits::MaxLookDeltaPerTick);
  EXPECT_EQ(ball.MouseY(), -3.0f);
}

}  // namespace
