/*
 * Checks who may give admin commands and what the debug tools do to the objects of a scene. A JSON
 * text is parsed into ids, the ids go into a server or a client list, and Judge or
 * TryDispatchAdminCommand decides against the list of its side. Those lists are static and outlive
 * a test, so a test sets the list it needs and the server list is emptied again at the end. The
 * scene tools are tried on objects built in the test, under an engine fixture.
 */
#include "platform/AdminCommands.h"

#include <gtest/gtest.h>

#include "arena/platforms/MoveGroup.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "levels/triggers/SectionMember.h"
#include "platform/DebugManager.h"
#include "platform/DebugMenu.h"
#include "platform/DebugSphereManager.h"
#include "platform/DestroyOnSelectedPlaftorm.h"

namespace {

TEST(AdminCommandsTest, TheAdminListIsAJsonListOfIdsAndNothingElseMakesAnAdmin) {
  // Entries that are not text, such as 7, and empty ids are dropped while the rest keep their
  // order. An object with the id as its key is not a list, so it yields no admins at all.
  EXPECT_EQ(AdminCommands::ParseAdminList(R"(["A1B2", "", 7, "C3D4"])"), (std::vector<std::string>{"A1B2", "C3D4"}));
  EXPECT_TRUE(AdminCommands::ParseAdminList("[]").empty());
  EXPECT_TRUE(AdminCommands::ParseAdminList("{\"A1B2\": true}").empty());
  EXPECT_TRUE(AdminCommands::ParseAdminList("not json").empty());
  AdminCommands::SetServerAdminList({"A1B2"});
  EXPECT_TRUE(AdminCommands::IsServerAdmin("A1B2"));
  EXPECT_FALSE(AdminCommands::IsServerAdmin(""));
  EXPECT_FALSE(AdminCommands::IsServerAdmin("a1b2")) << "ids compare exactly";
  EXPECT_FALSE(AdminCommands::IsClientAdmin("A1B2")) << "the two copies are apart";
  // The list is static, so leaving A1B2 in it would make that id an admin for the tests that run
  // after this one.
  AdminCommands::SetServerAdminList({});
}

TEST(AdminCommandsTest, ANonAdminClientSendsNothing) {
  AdminCommands::SetClientAdminList({});
  EXPECT_FALSE(AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::StartMatch));
}

class DebugToolsTest : public engine::testing::EngineFixture {};

TEST_F(DebugToolsTest, AServerCarriesOutOnlyAnAdminsCommandAndWarnsOncePerConnection) {
  auto* debug = engine::GameObject::Create("Debug")->AddComponent<DebugManager>();
  // Warnings are held to one per connection, so the count below needs a start where neither
  // connection has been warned about.
  AdminCommands::ResetRefusals();
  AdminCommands::SetServerAdminList({"ADMIN1"});
  engine::LogCapture log(true);
  EXPECT_FALSE(AdminCommands::Judge("PLAYER2", "connection 3", BattleRoyaleAdminCommandType::TurnOnServerLogging));
  EXPECT_FALSE(AdminCommands::Judge("PLAYER2", "connection 3", BattleRoyaleAdminCommandType::TurnOnServerLogging));
  EXPECT_FALSE(AdminCommands::Judge("", "connection 4", BattleRoyaleAdminCommandType::TurnOnServerLogging))
      << "a connection bound to no record is nobody";
  EXPECT_FALSE(debug->IsServerLoggingEnabled()) << "a refused command changes nothing";
  // Three commands were refused, two from connection 3 and one from connection 4, which makes two
  // warnings. Each comparison adds 0 or 1 to the sum.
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
  // This button has to come before the start button: the panel must still be open here for its
  // closing below to prove anything.
  menu->OnTurnOnServerDebugLoggingClicked();
  EXPECT_TRUE(panel->activeSelf()) << "admin buttons other than start and spectate leave the panel open";
  menu->OnStartBRMatchClicked();
  EXPECT_FALSE(panel->activeSelf());
}

// A marker lands where it was asked for even under a moved, turned and
// scaled manager, keeps its own size, and stays under the manager.
TEST_F(DebugToolsTest, ADebugSphereLandsAtItsWorldPositionUnderTheManagerAtItsOwnSize) {
  engine::GameObject* object = engine::Instantiate(DebugSphereManager::MakeTemplate());
  auto* spheres = object->GetComponent<DebugSphereManager>();
  ASSERT_EQ(DebugSphereManager::Instance(), spheres);
  // The manager gets a pose in which local and world values differ. Were the wanted point taken as
  // local, its height 2 would end up at 2 * 2 - 3 = 1.
  object->transform()->SetPosition({10, -3, 4});
  object->transform()->SetEulerAngles({0, 90, 0});
  object->transform()->SetLocalScale({2, 2, 2});

  const engine::Vector3 where(1.5f, 2, -7);
  engine::GameObject* sphere = spheres->SpawnDebugSphere(where);
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->transform()->parent(), object->transform());
  EXPECT_LT((sphere->transform()->position() - where).magnitude(), 1e-4f);
  // lossyScale is the size in the world; under a parent scaled by 2 the marker needs a local scale
  // of 0.5 to come out at 1.
  EXPECT_LT((sphere->transform()->lossyScale() - engine::Vector3::one()).magnitude(), 1e-4f);
  ASSERT_NE(sphere->GetComponent<engine::MeshFilter>(), nullptr);
  EXPECT_NE(sphere->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
  EXPECT_NE(sphere->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_NE(spheres->SpawnDebugSphere(where), sphere) << "each call drops its own marker";
  EXPECT_EQ(object->transform()->childCount(), 2);

  spheres->DebugSphereTemplate = engine::Template();
  EXPECT_EQ(spheres->SpawnDebugSphere(where), nullptr) << "no template, no marker";
}

TEST_F(DebugToolsTest, RemovingSectionsAndMoveGroupsEmptiesEveryMemberThatHadOneAndCountsThem) {
  // The tool counts members, not names: this one holds two sections yet adds 1 to the count, and
  // the one with no section adds nothing. That gives the 1 and 1 in the message.
  auto* inTwo = engine::GameObject::Create("Door")->AddComponent<SectionMember>();
  inTwo->Sections = "s1,s2";
  auto* inNone = engine::GameObject::Create("Floor")->AddComponent<SectionMember>();
  auto* riding = engine::GameObject::Create("Crate")->AddComponent<MoveGroupMember>();
  riding->MoveGroup = "G1";
  engine::LogCapture log(true);
  engine::GameObject::Create("Debug")->AddComponent<DebugManager>()->removeAllSectionsAndMoveGroups();
  EXPECT_TRUE(inTwo->Sections.empty());
  EXPECT_TRUE(inNone->Sections.empty());
  EXPECT_TRUE(riding->MoveGroup.empty());
  EXPECT_TRUE(log.Contains("Removed 1 sections and 1 move groups!"));
}

TEST_F(DebugToolsTest, OnlyATickedPlatformRemovesTheObject) {
  struct Case {
    BuildFlavour flavour;
    bool windows;
    bool gone;
  };
  const auto make = [] { return engine::GameObject::Create("Marked")->AddComponent<DestroyOnSelectedPlaftorm>(); };
  DestroyOnSelectedPlaftorm& ticked = *make();
  ticked._pc = ticked._ps4 = ticked._xBoxOne = ticked._nintendoSwitch = true;
  // The second value says whether the program runs on Windows. It decides the Steam case, which is
  // gone with true and stays with false, but it does not make an Android build count as a PC.
  // Mobile and Mac builds stay even with all four boxes ticked.
  for (const Case c : {Case{BuildFlavour::Windows, true, true}, Case{BuildFlavour::Steam, true, true},
                       Case{BuildFlavour::Steam, false, false}, Case{BuildFlavour::PS4, false, true},
                       Case{BuildFlavour::XboxOne, false, true}, Case{BuildFlavour::Switch, false, true},
                       Case{BuildFlavour::Android, false, false}, Case{BuildFlavour::Android, true, false},
                       Case{BuildFlavour::IOS, false, false}, Case{BuildFlavour::MacOS, false, false}})
    EXPECT_EQ(ticked.ShouldDestroy(c.flavour, c.windows), c.gone) << static_cast<int>(c.flavour) << " " << c.windows;
  const DestroyOnSelectedPlaftorm& none = *make();
  for (const BuildFlavour f : {BuildFlavour::Windows, BuildFlavour::PS4, BuildFlavour::XboxOne, BuildFlavour::Switch})
    EXPECT_FALSE(none.ShouldDestroy(f, true)) << static_cast<int>(f);
  // A tick counts for its own console and does not spill over to another one.
  DestroyOnSelectedPlaftorm& psOnly = *make();
  psOnly._ps4 = true;
  EXPECT_FALSE(psOnly.ShouldDestroy(BuildFlavour::XboxOne, false));
}

}  // namespace
