/*
 * Checks what starting a network session sets up: types found by id and key, templates tied to
 * their state types, and extra setup steps. The fixture installs the schema and starts a
 * single-player session before each of its tests, and these look at that session's registry or
 * spawn through it. The last test reads fixed name tables and needs no session.
 */
#include "net/schema/NetworkInternal_User.h"

#include <gtest/gtest.h>

#include "SchemaFixture.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/StateSerializerTypeIds.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "net/schema/commands/MoveCommand.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "net/schema/states/TestBallState.h"
#include "online/VoxelPositionsToken.h"

namespace {

using NetworkInternal_UserTest = SchemaSession;

TEST_F(NetworkInternal_UserTest, NetworkStartRegistersFactoriesByIdButNoCommandData) {
  auto& registry = session.registry();
  EXPECT_EQ(registry.FindById(2), &FPMoveCommand_Meta::Instance());
  EXPECT_EQ(registry.FindById(1), &MoveCommand_Meta::Instance());
  EXPECT_EQ(registry.FindById(73), &FirstPersonMoverState_Meta::Instance());
  EXPECT_EQ(registry.FindByKey(FirstPersonMoverState_Meta::Instance().typeKey()),
            &FirstPersonMoverState_Meta::Instance());
  // These six ids belong to the input and result types of the two commands, which are reached
  // through the command instead.
  for (int id = 86; id <= 91; ++id) EXPECT_EQ(registry.FindById(id), nullptr) << id;
  // Tokens are registered in their fixed order with the types.
  EXPECT_EQ(engine::net::ProtocolTokenRegistry::IdOf(VoxelPositionsToken()), 3);
}

TEST_F(NetworkInternal_UserTest, TemplatesNameTheirStatesAndRunTheExtraSteps) {
  EXPECT_EQ(NetTemplates::SawBlade, 1);
  EXPECT_EQ(NetTemplates::Mech_Zombie4, 93);
  const auto all = NetTemplates::All();
  ASSERT_EQ(all.size(), 93u);
  // Ids run from 1 without gaps, so the entry at position 0 has id 1 and the one at position 92
  // has id 93.
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].id, static_cast<int>(i) + 1);

  const auto* player = session.registry().FindTemplate(NetTemplates::Mech_Player);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->stateKey, FirstPersonMoverState_Meta::Instance().typeKey());
  EXPECT_EQ(player->name, "Mech_Player");
  const auto* ball = session.registry().FindTemplate(NetTemplates::TestPlayer);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->stateKey, TestBallState_Meta::Instance().typeKey());

  int steps = 0;
  // The step holds a reference to the local counter, so it must be cleared before this test
  // returns, or a later session start would write to a dead variable.
  NetworkInternal_User::AddSetupStep([&](engine::net::NetSession&) { ++steps; });
  engine::net::NetSession other;
  ASSERT_TRUE(other.StartSinglePlayer());
  // The fixture's session had started before the step was added, so the single run comes from the
  // second session.
  EXPECT_EQ(steps, 1);
  other.Shutdown();
  NetworkInternal_User::ClearSetupSteps();
  // The active session is shared by the process, so it is pointed back at the fixture's session
  // once the second one has shut down.
  engine::net::NetSession::SetActive(&session);
}

TEST_F(NetworkInternal_UserTest, AServerSpawnsAHumanoidRobotWithItsState) {
  engine::net::NetEntity* robot = session.Instantiate(NetTemplates::Mech_Player, engine::Vector3(1, 2, 3));
  ASSERT_NE(robot, nullptr);
  auto* state = dynamic_cast<IFirstPersonMoverState*>(robot->state());
  ASSERT_NE(state, nullptr);
  // A negative value shows that the property's range reaches below zero.
  state->SetActiveEmoteIndex(-1);
  EXPECT_EQ(state->ActiveEmoteIndex(), -1);
  session.Destroy(robot);
}

TEST(NetRegistryTables, StateKeysByInterfaceNameAndNameConstants) {
  const auto* key = StateSerializerTypeIds::Find("IFirstPersonMoverState");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(*key, FirstPersonMoverState_Meta::Instance().typeKey());
  EXPECT_EQ(StateSerializerTypeIds::Find("FirstPersonMoverState"), nullptr);
  EXPECT_EQ(StateSerializerTypeIds::Find("IFPMoveCommand"), nullptr);

  EXPECT_EQ(NetAssets::Combine("a", "b"), "a.b");
  EXPECT_EQ(NetAssets::Combine("a", "b", "c"), "a.b.c");
  EXPECT_STREQ(NetAssets::FirstPersonMoverState::IsWaitingForConstruction, "IsWaitingForConstruction");
  EXPECT_STREQ(NetAssets::FirstPersonMoverState::HoldAttackDirection, "HoldAttackDirection");
  EXPECT_STREQ(NetAssets::CharacterState::Transform, "Transform");
  EXPECT_STREQ(NetAssets::FPMoveCommand::Input::LockedTargetNetworkID, "LockedTargetNetworkID");
  EXPECT_EQ(NetAssets::FPMoveCommand::TypeName, "FPMoveCommand");
}

}  // namespace
