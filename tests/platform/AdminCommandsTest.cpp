#include "platform/AdminCommands.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "platform/DebugManager.h"
#include "platform/DebugMenu.h"

namespace {

TEST(AdminCommandsTest, TheAdminListIsAJsonListOfIdsAndNothingElseMakesAnAdmin) {
  EXPECT_EQ(AdminCommands::ParseAdminList(R"(["A1B2", "", 7, "C3D4"])"), (std::vector<std::string>{"A1B2", "C3D4"}));
  EXPECT_TRUE(AdminCommands::ParseAdminList("[]").empty());
  EXPECT_TRUE(AdminCommands::ParseAdminList("{\"A1B2\": true}").empty());
  EXPECT_TRUE(AdminCommands::ParseAdminList("not json").empty());
  AdminCommands::SetServerAdminList({"A1B2"});
  EXPECT_TRUE(AdminCommands::IsServerAdmin("A1B2"));
  EXPECT_FALSE(AdminCommands::IsServerAdmin(""));
  EXPECT_FALSE(AdminCommands::IsServerAdmin("a1b2")) << "ids compare exactly";
  EXPECT_FALSE(AdminCommands::IsClientAdmin("A1B2")) << "the two copies are apart";
  AdminCommands::SetServerAdminList({});
}

TEST(AdminCommandsTest, ANonAdminClientSendsNothing) {
  AdminCommands::SetClientAdminList({});
  EXPECT_FALSE(AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::StartMatch));
}

class DebugToolsTest : public engine::testing::EngineFixture {};

TEST_F(DebugToolsTest, AServerCarriesOutOnlyAnAdminsCommandAndWarnsOncePerConnection) {
  auto* debug = engine::GameObject::Create("Debug")->AddComponent<DebugManager>();
  AdminCommands::ResetRefusals();
  AdminCommands::SetServerAdminList({"ADMIN1"});
  engine::LogCapture log(true);
  EXPECT_FALSE(AdminCommands::Judge("PLAYER2", "connection 3", BattleRoyaleAdminCommandType::TurnOnServerLogging));
  EXPECT_FALSE(AdminCommands::Judge("PLAYER2", "connection 3", BattleRoyaleAdminCommandType::TurnOnServerLogging));
  EXPECT_FALSE(AdminCommands::Judge("", "connection 4", BattleRoyaleAdminCommandType::TurnOnServerLogging))
      << "a connection bound to no record is nobody";
  EXPECT_FALSE(debug->IsServerLoggingEnabled()) << "a refused command changes nothing";
  std::size_t warnings = 0;
  for (const engine::LogEntry& e : log.entries()) warnings += e.message.find("was refused") != std::string::npos;
  EXPECT_EQ(warnings, 2u) << "one per connection";
  EXPECT_TRUE(log.Contains("connection 3"));
  EXPECT_TRUE(AdminCommands::Judge("ADMIN1", "connection 5", BattleRoyaleAdminCommandType::TurnOnServerLogging));
  EXPECT_TRUE(debug->IsServerLoggingEnabled());
  AdminCommands::SetServerAdminList({});
}

TEST_F(DebugToolsTest, TheMenuStillClosesAndSpectatesForANonAdmin) {
  engine::GameObject* panel = engine::GameObject::Create("DebugMenu");
  auto* menu = panel->AddComponent<DebugMenu>();
  menu->Show();
  menu->OnTurnOnServerDebugLoggingClicked();
  EXPECT_TRUE(panel->activeSelf()) << "admin buttons other than start and spectate leave the panel open";
  menu->OnStartBRMatchClicked();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
