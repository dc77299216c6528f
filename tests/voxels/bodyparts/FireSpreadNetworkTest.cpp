// Fire over the network: a networked server hands the voxels a lit batch sets
// burning to the damage manager under the robot's id and part, and fire
// reaching an armoured joint replicates the broken armour to the clients; a
// client lights the parts a fire message names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arena/FireManager.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/DestroyArmorPieceEvent.h"
#include "net/schema/events/FireSpreadEvent.h"
#include "online/MultiplayerDamageManager.h"
#include "robots/Character.h"
#include "tests/arena/FireTables.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/bodyparts/ArmorPiece.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;
using engine::net::NetworkId;

namespace {

// Notes the armour breaks the client is told about.
struct ArmourWatcher : engine::net::NetworkCallbacks, IDestroyArmorPieceEventListener {
  std::vector<std::string> broken;
  void OnEvent(DestroyArmorPieceEvent& e) override {
    broken.push_back(e.BodyPartName() + "/" + std::to_string(e.BodyPartType()) + "/" +
                     std::to_string(e.ArmorOwnerNetworkID().entity) + "/" + std::to_string(e.ImpactDirection().y));
  }
};

class FireSpreadNetworkTest : public BodyPartFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Damage")->AddComponent<MultiplayerDamageManager>();
    peers.client.AddGlobalListener(client);
    ASSERT_TRUE(peers.Start(true));
    fire.FireType = FireType::Weapon2;
    fire.StartSpreadProbability = 1.0f;
    fire.MinSpreadProbability = 1.0f;
    fire.WaitBetweenSpreads = 0.01f;
    fire.WaitBeforeDestroy = 100.0f;
    firetest::Use(FireType::Weapon2, fire);
    robot = NewRobot();
  }
  // A robot that the server has on the network.
  Character* NewRobot() {
    auto* made = engine::GameObject::Create("Robot")->AddComponent<Character>();
    EXPECT_NE(engine::net::AttachObject(peers.server, NetTemplates::Mech_Player, *made->gameObject()), nullptr);
    return made;
  }
  void TearDown() override {
    peers.Stop();
    BodyPartFixture::TearDown();
  }
  // A part of the robot (its object under the robot's).
  MechBodyPart* RobotPart(int size, const char* name, MechBodyPartType type) {
    MechBodyPart* part = MakePart(size, size, size, name, type);
    part->transform()->parent()->SetParent(robot->transform());
    return part;
  }
  // Lets every pending fire batch go out, up to the closing one that disarms the send.
  void SendAllPendingFire() {
    engine::net::NetSession::Scope scope(peers.server);
    for (int i = 1; i <= 64 && MultiplayerDamageManager::GetTimeToSendNextFireEvent() >= 0.0f; ++i)
      MultiplayerDamageManager::Tick(engine::Time::time() + 1000.0f * static_cast<float>(i));
  }
  static std::size_t PendingVoxels(NetworkId robotID, const MechBodyPartID& part) {
    const auto& pending = MultiplayerDamageManager::GetPendingFireDamage();
    const auto robotIt = pending.find(robotID);
    if (robotIt == pending.end()) return 0;
    const auto partIt = robotIt->second.find(part);
    return partIt == robotIt->second.end() ? 0 : partIt->second.size();
  }

  ArmourWatcher client;
  onlinetest::LoopbackPeers peers{27143};
  FireSpreadDefinition fire;
  Character* robot = nullptr;
};

TEST_F(FireSpreadNetworkTest, ALitBatchOnTheServerIsHandedOnWhileTheRobotLivesOrDiedLately) {
  struct Case {
    bool dies;
    float secondsDead;
    bool handedOn;
  };
  for (const Case c : {Case{false, 0.0f, true}, Case{true, 6.5f, true}, Case{true, 7.5f, false}}) {
    SendAllPendingFire();
    robot = NewRobot();
    if (c.dies) {
      engine::net::NetSession::Scope scope(peers.server);
      robot->Kill(nullptr, DamageSourceType::None, -1);
    }
    stepSeconds(c.secondsDead);
    MechBodyPart* part = RobotPart(3, "Torso", MechBodyPartType::Torso);
    part->TrySetOnFire(CubrixPoint(1, 1, 1), FireManager::GetFireSpreadDefinition(FireType::Weapon2),
                       DamageSourceType::FireTrap);
    {
      engine::net::NetSession::Scope scope(peers.server);
      part->UpdateMe();
    }
    // Past 5 s a dead robot has left the network, and its fire goes out under the empty id.
    EXPECT_EQ(PendingVoxels(robot->GetNetworkID(), part->GetBodyPartID()), c.handedOn ? 1u : 0u) << c.secondsDead;
    EXPECT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 1) << "the server burns it either way";
    engine::Destroy(part->transform()->parent()->gameObject());
    step();
  }
}

TEST_F(FireSpreadNetworkTest, WithoutANetworkedServerNothingIsHandedOn) {
  MechBodyPart* part = RobotPart(3, "Torso", MechBodyPartType::Torso);
  part->TrySetOnFire(CubrixPoint(1, 1, 1), FireManager::GetFireSpreadDefinition(FireType::Weapon2),
                     DamageSourceType::FireTrap);
  part->UpdateMe();  // no session in scope
  EXPECT_TRUE(MultiplayerDamageManager::GetPendingFireDamage().empty());
  EXPECT_LT(MultiplayerDamageManager::GetTimeToSendNextFireEvent(), 0.0f);
}

TEST_F(FireSpreadNetworkTest, FireAtAnArmouredJointBreaksTheArmourTellsTheClientsAndBlocksSpreadForTwoSeconds) {
  // A torso bar of two voxels, both joint voxels of the arm.
  MechBodyPart* torso = MakePart(2, 1, 1, "Torso", MechBodyPartType::Torso);
  torso->transform()->parent()->SetParent(robot->transform());
  MechBodyPart* arm = RobotPart(2, "Arm", MechBodyPartType::LeftArm);
  arm->ParentConnection->ParentBodyPart = torso;
  arm->ParentConnection->ChildBodyPart = arm;
  arm->ParentConnection->PositionsInParent = {0, 1};
  arm->ParentConnection->PositionsInChild = {0, 1};
  torso->OnChildPartStarted(arm->ParentConnection);
  auto* armour = engine::GameObject::Create("Armor")->AddComponent<ArmorPiece>();
  armour->Initialize(arm, nullptr);
  arm->SetArmor(armour);
  stepSeconds(0.1);
  torso->TrySetOnFire(0, FireManager::GetFireSpreadDefinition(FireType::Weapon2), DamageSourceType::FireTrap);
  {
    engine::net::NetSession::Scope scope(peers.server);
    torso->UpdateMe();  // lit
    stepSeconds(0.05);
    torso->UpdateMe();  // voxel 0 spreads: into voxel 1, and at the joint into the armour
    EXPECT_TRUE(armour->HasBeenDestroyed());
    EXPECT_FALSE(arm->HasVoxelsToSetOnFire()) << "the fire did not cross";
    EXPECT_TRUE(torso->IsVoxelWaitingToBeDestroyed({1, 0, 0}));
    stepSeconds(0.05);
    torso->UpdateMe();  // voxel 1 spreads while the arm is immune
    EXPECT_FALSE(arm->HasVoxelsToSetOnFire());
    EXPECT_FALSE(arm->IsAnyVoxelWaitingtoBeDestroyed());
  }
  ASSERT_TRUE(peers.Pump([&] { return !client.broken.empty(); }));
  EXPECT_EQ(client.broken,
            std::vector<std::string>{"Arm/" + std::to_string(static_cast<int>(MechBodyPartType::LeftArm)) + "/" +
                                     std::to_string(robot->GetNetworkID().entity) + "/1.000000"});
}

}  // namespace

namespace {

class FireSpreadReceiptTest : public BodyPartFixture {
 protected:
  void TearDown() override {
    for (auto& [meta, object] : _made) meta->Return(object);
    BodyPartFixture::TearDown();
  }
  FireSpreadEvent* MakeEvent(const FireSpreadToken::Dictionary& dictionary) {
    engine::net::NetObject* object = FireSpreadEvent_Meta::Instance().Create();
    _made.push_back({&FireSpreadEvent_Meta::Instance(), object});
    auto* e = static_cast<FireSpreadEvent*>(object);
    auto token = std::make_shared<FireSpreadToken>();
    token->FireSpreadDictionary = dictionary;
    e->SetFireSpreadToken(std::move(token));
    return e;
  }
  std::vector<std::pair<const engine::net::TypeDescriptor*, engine::net::NetObject*>> _made;
};

TEST_F(FireSpreadReceiptTest, AClientLightsTheNamedPartsAndLogsTheOnesItCannotFind) {
  auto* manager = engine::GameObject::Create("Damage")->AddComponent<MultiplayerDamageManager>();
  auto* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
  ASSERT_NE(AttachToNetwork(robot), nullptr);
  MechBodyPart* arm = MakePart(3, 3, 3, "Arm", MechBodyPartType::LeftArm);
  arm->transform()->parent()->SetParent(robot->transform());
  MechBodyPart* stranger = MakePart(3, 3, 3, "Arm", MechBodyPartType::LeftArm);  // no robot of that id

  std::vector<std::string> logged;
  const auto hook = engine::Debug::AddLogHook([&](const engine::LogEntry& entry) { logged.push_back(entry.message); });
  VoxelBeingDestroyed burning;
  burning.VoxelPoint = {1, 1, 1};
  burning.TimeToDestroy = 50.0f;
  FireSpreadToken::Dictionary dictionary;
  dictionary[robot->GetNetworkID()][arm->GetBodyPartID()] = {burning};
  dictionary[robot->GetNetworkID()][MakeMechBodyPartID("Leg", MechBodyPartType::LeftLeg)] = {burning};
  dictionary[NetworkId{1, 41}][stranger->GetBodyPartID()] = {burning};
  {
    // As a client gets it: no server of its own in charge.
    const NetworkId robotID = robot->GetNetworkID();
    EXPECT_FALSE(robotID.IsZero());
    engine::net::NetSession client;
    engine::net::NetSession::Scope scope(client);
    manager->OnEvent(*MakeEvent(dictionary));
  }
  engine::Debug::RemoveLogHook(hook);

  EXPECT_TRUE(arm->HasVoxelsToSetOnFire());
  EXPECT_FALSE(stranger->HasVoxelsToSetOnFire()) << "an unknown robot is skipped";
  const std::string missing = "ProcessFireSpreadEvent: Couldn't find bodypart!!!!!!!!! " +
                              ToString(MakeMechBodyPartID("Leg", MechBodyPartType::LeftLeg));
  EXPECT_EQ(std::count(logged.begin(), logged.end(), missing), 1);
  arm->UpdateMe();
  EXPECT_TRUE(arm->IsVoxelWaitingToBeDestroyed({1, 1, 1}));

  // Fire the server sends for a voxel this peer has hidden already leaves it hidden.
  FrameOf(arm).SetVoxelStateAtArrayPosition({0, 0, 0}, Cubrix::VoxelState::Hidden);
  burning.VoxelPoint = {0, 0, 0};
  arm->ProcessFireSpreadNetworkEvent({burning});
  arm->UpdateMe();
  EXPECT_EQ(FrameOf(arm).GetVoxelAtArrayPosition({0, 0, 0})->State, Cubrix::VoxelState::Hidden);
  EXPECT_FALSE(arm->IsVoxelWaitingToBeDestroyed({0, 0, 0}));
}

}  // namespace
