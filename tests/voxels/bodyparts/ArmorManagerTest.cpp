// Fitting armour onto robots, the saved list of the player's armoured kinds,
// the fullness questions and the armour-applied event once a robot has an id.
#include "voxels/bodyparts/ArmorManager.h"

#include <gtest/gtest.h>

#include "core/persistence/GameDataManager.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/events/AllArmorDestroyedFromEMPEvent.h"
#include "net/schema/events/ArmorAppliedEvent.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/voxels/bodyparts/ArmorFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/bodyparts/ArmorOverride.h"
#include "voxels/bodyparts/DamageSourceType.h"

using bodypartstest::ArmorFixture;
using bodypartstest::ArmourBreakEffect;
using bodypartstest::ArmourTestRobot;
using engine::Vector3;
using engine::net::NetworkId;

namespace {

class ArmorManagerTest : public ArmorFixture {
 protected:
  void SetUp() override {
    ArmorFixture::SetUp();
    manager = engine::GameObject::Create("Armour")->AddComponent<ArmorManager>();
    data = engine::GameObject::Create("Data")->AddComponent<GameDataManager>();
  }
  // A robot with a torso and a left arm.
  ArmourTestRobot* MakeTwoPartRobot() {
    // The members torso and arm point to the parts of the latest robot made here; a second call
    // overwrites them.
    ArmourTestRobot* robot = MakeRobot();
    torso = MakePartUnder(robot->transform(), "Torso", MechBodyPartType::Torso);
    // The arm hangs under the torso's parent object at x = 2. The EMP test works out its expected
    // points from this position.
    arm = MakePartUnder(torso->transform()->parent(), "Arm", MechBodyPartType::LeftArm, {2, 0, 0});
    bodypartstest::JoinParts(torso, arm, 0);
    return robot;
  }
  // Appends in the order given. That order matters, since the first template that fits a part
  // takes it.
  void UseDefaults(std::initializer_list<ArmorPiece*> templates) {
    for (ArmorPiece* t : templates) manager->ArmorTemplates.emplace_back(t);
  }

  ArmorManager* manager = nullptr;
  GameDataManager* data = nullptr;
  MechBodyPart* torso = nullptr;
  MechBodyPart* arm = nullptr;
};

TEST_F(ArmorManagerTest, MainPlayerGetsOnlyItsSavedKindsUnlessForced) {
  UseDefaults({MakeTemplate("Torso_Plate", MechBodyPartType::Torso),
               MakeTemplate("Arm_Plate", MechBodyPartType::LeftArm),
               MakeTemplate("Arm", MechBodyPartType::LeftArm)});  // no "_": fits nothing
  ArmourTestRobot* robot = MakeTwoPartRobot();
  // Makes this robot the main player. Without it the saved list would not limit what the robot
  // gets.
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>()->SetPlayer(robot);
  data->GetPlayerArmorList() = {MechBodyPartType::LeftArm};

  manager->ApplyArmorTo(robot, false);
  EXPECT_EQ(torso->GetArmor(), nullptr);
  ASSERT_NE(arm->GetArmor(), nullptr);
  EXPECT_EQ(robot->GetBodyPartTypesCoveredByArmor(), std::set<MechBodyPartType>{MechBodyPartType::LeftArm});
  EXPECT_EQ(robot->placementReports, 1);  // no model override: one pass
  // Placed under the part's parent object at its origin, bound to the part.
  const ArmorPiece* plate = arm->GetArmor();
  EXPECT_EQ(plate->transform()->parent(), arm->transform()->parent());
  EXPECT_EQ(plate->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(plate->bodyPart(), arm);
  EXPECT_EQ(plate->owner(), robot);

  // Forcing passes over the saved list. The arm is already covered, so only the torso plate is
  // added.
  manager->ApplyArmorTo(robot, true);
  EXPECT_NE(torso->GetArmor(), nullptr);
  EXPECT_EQ(robot->GetArmorPiecesShieldingPart(MechBodyPartType::LeftArm).size(), 1u);  // not fitted twice
  EXPECT_EQ(robot->GetBodyPartTypesCoveredByArmor().size(), 2u);
}

TEST_F(ArmorManagerTest, ModelTemplatesGoFirstAndAnotherRobotGetsEverythingThatFits) {
  UseDefaults(
      {MakeTemplate("Torso_Plate", MechBodyPartType::Torso), MakeTemplate("Arm_Plate", MechBodyPartType::LeftArm)});
  ArmourTestRobot* robot = MakeTwoPartRobot();
  auto* modelArmor = robot->gameObject()->AddComponent<ArmorOverride>();
  ArmorPiece* spiked = MakeTemplate("Arm_Spiked", MechBodyPartType::LeftArm);
  // Both the model's spiked piece and the default plate fit the arm. The model's comes first, so
  // the default finds the arm taken and only fills the torso.
  modelArmor->ArmorPieces = {spiked};
  data->GetPlayerArmorList().clear();  // only the main player reads it
  manager->ApplyArmorTo(robot, false);
  // One report for the pass over the model's templates and one for the pass over the defaults.
  EXPECT_EQ(robot->placementReports, 2);
  ASSERT_NE(arm->GetArmor(), nullptr);
  // The name shows which template the worn copy was made from.
  EXPECT_EQ(arm->GetArmor()->gameObject()->name(), "Arm_Spiked(Clone)");
  EXPECT_NE(torso->GetArmor(), nullptr);
}

TEST_F(ArmorManagerTest, PlacedCopyThrowsItsOwnSubModelsAndLeavesTheTemplateWhole) {
  ArmorPiece* plate = MakeTemplate("Arm_Plate", MechBodyPartType::LeftArm);
  // A scale other than one, so that losing it while the copy is placed would be seen.
  plate->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
  engine::GameObject* shard = engine::GameObject::Create("Shard", plate->transform());
  shard->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  // The list points at a child of the template. Placement has to redirect it to the matching child
  // of the copy, or breaking a worn piece would tear the shard off the template.
  plate->PiecesToDetach = {shard->transform()};
  UseDefaults({plate});
  ArmourTestRobot* robot = MakeTwoPartRobot();
  manager->ApplyArmorTo(robot, true);
  ArmorPiece* worn = arm->GetArmor();
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  ASSERT_EQ(worn->PiecesToDetach.size(), 1u);
  engine::Transform* copy = worn->PiecesToDetach[0].get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shard->transform());
  EXPECT_EQ(copy->parent(), worn->transform());
  const auto* copiedCollider = copy->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(copiedCollider, nullptr);
  // The shard's collider is off while the piece is worn.
  EXPECT_FALSE(copiedCollider->enabled());

  arm->DestroyArmor({0, 1, 0}, false, false);
  // Breaking the worn piece turns its own shard into a loose body. The template's shard keeps its
  // parent and gets no Rigidbody, so the template can be copied again.
  EXPECT_NE(copy->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(shard->transform()->parent(), plate->transform());
  EXPECT_EQ(shard->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_FALSE(plate->HasBeenDestroyed());
}

TEST_F(ArmorManagerTest, OnePieceAtATimeUntilFullThenNothing) {
  ArmourTestRobot* robot = MakeTwoPartRobot();
  auto* modelArmor = robot->gameObject()->AddComponent<ArmorOverride>();
  // Three templates but two kinds: the first call fits the arm plate, the second the torso plate,
  // and the third finds nothing left to do.
  modelArmor->ArmorPieces = {MakeTemplate("Arm_Plate", MechBodyPartType::LeftArm),
                             MakeTemplate("Torso_Plate", MechBodyPartType::Torso),
                             MakeTemplate("Arm_Bracer", MechBodyPartType::LeftArm)};
  EXPECT_FALSE(ArmorManager::HasFullArmor(robot));
  // The answer follows template order, and the arm plate is listed first.
  EXPECT_EQ(ArmorManager::GetNextBodyPartTypeLackingArmor(robot), MechBodyPartType::LeftArm);

  const std::vector<ArmorPiece*> first = manager->AddOneArmorPieceTo(robot);
  ASSERT_EQ(first.size(), 1u);  // the bracer finds the arm already covered
  EXPECT_EQ(first[0], arm->GetArmor());
  EXPECT_EQ(robot->placementReports, 1);
  const std::vector<ArmorPiece*> second = manager->AddOneArmorPieceTo(robot);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], torso->GetArmor());
  EXPECT_TRUE(ArmorManager::HasFullArmor(robot));
  EXPECT_TRUE(ArmorManager::HasAnyArmor(robot));

  // None is the answer when no kind with a template is left uncovered.
  EXPECT_EQ(ArmorManager::GetNextBodyPartTypeLackingArmor(robot), MechBodyPartType::None);
  EXPECT_TRUE(manager->AddOneArmorPieceTo(robot).empty());
  EXPECT_EQ(robot->placementReports, 2);  // nothing else happens

  robot->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_FALSE(ArmorManager::HasFullArmor(robot));
}

TEST_F(ArmorManagerTest, FullnessQuestionsWithoutTemplatesOrRobot) {
  UseDefaults({MakeTemplate("Arm_Plate", MechBodyPartType::LeftArm)});
  ArmourTestRobot* robot = MakeTwoPartRobot();  // not humanoid, no override: no templates
  manager->ApplyArmorTo(robot, true);
  // The two questions look at different things. HasAnyArmor is true because the arm wears a
  // default plate; HasFullArmor also needs templates of the robot's own to measure against, and
  // with none it answers false, not true.
  EXPECT_TRUE(ArmorManager::HasAnyArmor(robot));
  EXPECT_FALSE(ArmorManager::HasFullArmor(robot));
  EXPECT_FALSE(ArmorManager::HasFullArmor(nullptr));
  EXPECT_FALSE(ArmorManager::HasAnyArmor(nullptr));
  EXPECT_TRUE(manager->AddOneArmorPieceTo(nullptr).empty());

  // A humanoid robot without a model override uses the defaults.
  auto* humanoid = engine::GameObject::Create("Humanoid")->AddComponent<FirstPersonMover>();
  MakePartUnder(humanoid->transform(), "Arm", MechBodyPartType::LeftArm);
  EXPECT_EQ(humanoid->GetArmorTemplatesUsed().size(), 1u);
  EXPECT_FALSE(ArmorManager::HasFullArmor(humanoid));
  // No tracker names this robot the main player, so it gets everything that fits without being
  // forced.
  manager->ApplyArmorTo(humanoid, false);
  EXPECT_TRUE(ArmorManager::HasFullArmor(humanoid));
}

TEST_F(ArmorManagerTest, RemovalBreaksEveryPieceUpwardsSilentlyWithTheEffect) {
  UseDefaults(
      {MakeTemplate("Torso_Plate", MechBodyPartType::Torso), MakeTemplate("Arm_Plate", MechBodyPartType::LeftArm)});
  ArmourTestRobot* robot = MakeTwoPartRobot();
  manager->ApplyArmorTo(robot, true);
  ArmorManager::RemoveArmorFrom(robot);
  EXPECT_FALSE(ArmorManager::HasAnyArmor(robot));
  EXPECT_EQ(torso->GetArmor(), nullptr);
  EXPECT_EQ(arm->GetArmor(), nullptr);
  EXPECT_EQ(SoundsPlaying(), 0);
  // One effect for each of the two pieces worn.
  EXPECT_EQ(Effects<ArmourBreakEffect>().size(), 2u);
  // Only the direction of the last break is kept, and it points straight up.
  EXPECT_EQ(robot->lastShatterDirection, Vector3(0, 1, 0));
}

TEST_F(ArmorManagerTest, SavedListGainsMissingKindsInTemplateOrderAndLosesOne) {
  UseDefaults(
      {MakeTemplate("Torso_Plate", MechBodyPartType::Torso), MakeTemplate("Arm_Plate", MechBodyPartType::LeftArm),
       MakeTemplate("Arm_Bracer", MechBodyPartType::LeftArm), MakeTemplate("Head_Helmet", MechBodyPartType::Head)});
  // LeftArm is already in the list, so both arm templates add nothing. Torso and Head are appended
  // behind it, which gives LeftArm, Torso, Head.
  data->GetPlayerArmorList() = {MechBodyPartType::LeftArm};
  manager->AddArmorToPlayerData();
  EXPECT_EQ(
      data->GetPlayerArmorList(),
      (std::vector<MechBodyPartType>{MechBodyPartType::LeftArm, MechBodyPartType::Torso, MechBodyPartType::Head}));
  ArmorManager::RemoveArmorFromPlayerData(MechBodyPartType::Torso);
  ArmorManager::RemoveArmorFromPlayerData(MechBodyPartType::RightLeg);  // absent: no change
  EXPECT_EQ(data->GetPlayerArmorList(),
            (std::vector<MechBodyPartType>{MechBodyPartType::LeftArm, MechBodyPartType::Head}));
  ArmorManager::ClearPlayerArmorData();
  EXPECT_TRUE(data->GetPlayerArmorList().empty());
}

// A server and one client over a loopback network; the client notes the
// armour events it receives.
class ArmorEventsTest : public ArmorManagerTest,
                        public engine::net::NetworkCallbacks,
                        public IArmorAppliedEventListener,
                        public IAllArmorDestroyedFromEMPEventListener {
 protected:
  void SetUp() override {
    ArmorManagerTest::SetUp();
    NetworkInternal_User::Install();
    ASSERT_TRUE(server.StartServer(network.CreateEndpoint(), kPort));
    ASSERT_TRUE(client.StartClient(network.CreateEndpoint()));
    client.Connect("loopback", kPort);
    // Only the client listens, so whatever lands in the two vectors has crossed the network.
    client.AddGlobalListener(*this);
    // Stops as soon as the client is connected; the limit of 600 rounds turns a failed connection
    // into a failed assertion instead of an endless loop.
    for (int i = 0; i < 600 && !client.IsConnected(); ++i) Pump(1);
    ASSERT_TRUE(client.IsConnected());
    // Armour code called from a test body then acts as the server. Pump switches sessions only for
    // the length of each tick.
    engine::net::NetSession::SetActive(&server);
  }
  void TearDown() override {
    // The listener is this fixture, so it is taken off before the session shuts down.
    client.RemoveGlobalListener(*this);
    client.Shutdown();
    server.Shutdown();
    engine::net::ClearProcessNetworkState();
    ArmorManagerTest::TearDown();
  }
  void Pump(int rounds = 40) {
    for (int i = 0; i < rounds; ++i)
      for (engine::net::NetSession* s : {&server, &client}) {
        // Both sessions live in one process, so each is made the active one while it ticks. The
        // server goes first, which lets the client pick up its messages in the same round.
        engine::net::NetSession::Scope scope(*s);
        s->Tick();
      }
  }
  // The robot becomes an entity of the server's.
  void Attach(Character* robot) {
    // ASSERT_NE works only in a function returning void, and a failure here leaves Attach, not the
    // calling test.
    ASSERT_NE(engine::net::AttachObject(server, NetTemplates::Mech_Player, *robot->gameObject()), nullptr);
  }
  void Advance(double seconds) {
    // Game time moves first so that waiting routines can send; the pumping afterwards carries
    // their events to the client.
    stepSeconds(seconds);
    Pump();
  }
  void OnEvent(ArmorAppliedEvent& e) override { applied.push_back({e.PlayFabID(), e.NetworkID()}); }
  void OnEvent(AllArmorDestroyedFromEMPEvent& e) override {
    // Copies the fields out, so the checks do not need the event after the callback has returned.
    emp.push_back({e.ImpactPosition(), e.ImpactDirection(), e.ArmorOwnerNetworkID(), e.MeleeAttackerNetworkID()});
  }

  static constexpr std::uint16_t kPort = 27161;
  // Declared before both sessions, so it is destroyed after them, as members go in reverse order.
  engine::net::LoopbackNetwork network{5};
  engine::net::NetSession server;
  engine::net::NetSession client;
  std::vector<std::pair<std::string, NetworkId>> applied;
  struct Emp {
    Vector3 position, direction;
    NetworkId owner, attacker;
  };
  std::vector<Emp> emp;
};

TEST_F(ArmorEventsTest, ArmourAppliedIsSentOnceTheRobotHasAnIdAndNeverForARobotThatWentAway) {
  ArmourTestRobot* waiting = MakeRobot("Waiting");
  ArmourTestRobot* leaving = MakeRobot("Leaving");
  Attach(waiting);
  Attach(leaving);
  manager->SendArmorAppliedInMultiplayerEventOnceWeHaveNetworkID(waiting);
  manager->SendArmorAppliedInMultiplayerEventOnceWeHaveNetworkID(leaving);
  ArmourTestRobot* unattached = MakeRobot("Unattached");  // never has an id: given up
  manager->SendArmorAppliedInMultiplayerEventOnceWeHaveNetworkID(unattached);
  Advance(0.4);
  EXPECT_TRUE(applied.empty());  // the first look comes after 0.5 s
  // Destroyed between the request and the first look, so its routine has to cope with a robot that
  // no longer exists.
  engine::Destroy(leaving->gameObject());
  // 0.4 + 0.2 = 0.6 s, just past the first look at 0.5 s. Only the waiting robot still exists and
  // has an id, so one event arrives.
  Advance(0.2);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].second, waiting->GetNetworkID());
  // Long enough for a second event to show up if the routine were still looking.
  Advance(1.0);
  EXPECT_EQ(applied.size(), 1u);  // the routine stopped after sending

  // This form takes the player's id directly and waits for nothing, so pumping without advancing
  // time is enough.
  ArmorManager::SendArmorAppliedInMultiplayerEvent(std::string("player-7"));
  Pump();
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[1].first, "player-7");
}

TEST_F(ArmorEventsTest, EmpStripReachesClientsWithThePointInFrontOfTheHitPartAndAnyAttacker) {
  ArmourTestRobot* robot = MakeTwoPartRobot();
  ArmourTestRobot* attacker = MakeRobot("Attacker");
  Attach(robot);
  Attach(attacker);
  ArmorManager::DispatchMultiplayerDestroyAllArmorFromEMPEvent(arm, robot, {1, 0, 0}, attacker);
  ArmorManager::DispatchMultiplayerDestroyAllArmorFromEMPEvent(arm, robot, {0, 0, 1}, nullptr);
  Pump();
  ASSERT_EQ(emp.size(), 2u);
  // The point lies 0.1 back from the arm against the impact direction: 2 - 0.1 = 1.9 on x.
  EXPECT_LT((emp[0].position - Vector3(1.9f, 0, 0)).magnitude(), 1e-4f);
  EXPECT_EQ(emp[0].direction, Vector3(1, 0, 0));
  EXPECT_EQ(emp[0].owner, robot->GetNetworkID());
  EXPECT_EQ(emp[0].attacker, attacker->GetNetworkID());
  // Two zero ids would also pass the owner comparison above, so the id must be shown to be real.
  EXPECT_FALSE(emp[0].owner.IsZero());
  // The same rule along z: the arm's (2,0,0) less 0.1 times (0,0,1) gives (2,0,-0.1).
  EXPECT_LT((emp[1].position - Vector3(2, 0, -0.1f)).magnitude(), 1e-4f);
  // A null attacker arrives as the zero id, which is how a receiver can tell that there was none.
  EXPECT_TRUE(emp[1].attacker.IsZero());
}

}  // namespace
