// A player's replicated record over a loopback server and client: every
// change of his upgrades and skill points is heard on both peers, and his
// robot on each peer reads the record's current table and re-applies it
// through every purchase the server credits; a robot spawned before it is
// named its player takes up his table once named.
//
// Both peers run in one process and so share one player registry; each
// peer's robot is looked at while the registry holds that peer's record.
#include "online/MultiplayerPlayerInfoState.h"

#include <gtest/gtest.h>

#include <map>

#include "combat/melee/WeaponModel.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/StateSerializerTypeIds.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/UpgradeCollectionToken.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "tests/online/LoopbackPeers.h"

namespace {

// A model with a sword and a bow to take up.
const engine::Template& armedModel() {
  static const engine::Template model("TestArmedModel", [](engine::GameObject& root, const engine::TemplateValues&) {
    auto* characterModel = root.AddComponent<CharacterModel>();
    engine::GameObject* spine = engine::GameObject::Create("Spine", root.transform());
    characterModel->LegsTransform = engine::GameObject::Create("Legs", root.transform())->transform();
    characterModel->SpineTransform = spine->transform();
    characterModel->TorsoTransform = engine::GameObject::Create("Torso", spine->transform())->transform();
    for (const WeaponType type : {WeaponType::Sword, WeaponType::Bow}) {
      auto* weapon = engine::GameObject::Create("Weapon", root.transform())->AddComponent<WeaponModel>();
      weapon->WeaponType = type;
      characterModel->WeaponModels.emplace_back(weapon);
    }
  });
  return model;
}

const engine::Template& playerRobot() {
  static const engine::Template robot("TestPlayerRobot", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<PlayerUpgradeCollection>();
    root.AddComponent<FirstPersonMover>()->CharacterModelTemplate = &armedModel();
  });
  return robot;
}

class MultiplayerPlayerInfoStateTest : public upgradestest::UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    Enter(GameMode::EndlessCoop);
    for (const auto& d : upgrades->UpgradeDescriptions) d->IsAvailableInCoop = true;
    MultiplayerPlayerInfoState::RegisterNetworkTemplate();
    static bool robotRegistered = false;
    if (!robotRegistered) {
      robotRegistered = true;
      NetworkInternal_User::AddSetupStep([](engine::net::NetSession& session) {
        engine::net::RegisterObjectTemplate(session, NetTemplates::Mech_Player,
                                            *StateSerializerTypeIds::Find("IFirstPersonMoverState"), playerRobot());
      });
    }
    for (const char* name : {GlobalEvents::MultiplayerUpgradesUpdated, GlobalEvents::MultiplayerSkillPointsUpdated})
      events->AddEventListener(name, engine::Delegate<void()>([this, name] {
                                 ++heard[{name, engine::net::NetSession::Active() == &peers.client}];
                               }));
    ASSERT_TRUE(peers.Start(true));
  }
  void TearDown() override {
    peers.Stop();
    MultiplayerPlayerInfoManager::Clear();
    MultiplayerLoginManager::_playFabID.clear();
    UpgradeFixture::TearDown();
  }
  // The registry holds this peer's record of the player.
  void Hold(IPlayerInfoState* record) {
    for (IPlayerInfoState* other : {serverRecord, clientRecord})
      if (other != record) MultiplayerPlayerInfoManager::RemovePlayerInfoState(other);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(record);
  }
  template <class T>
  T* ClientCopy(engine::net::NetEntity* entity) {
    engine::net::NetEntity* copy = peers.client.FindEntity(entity->networkId());
    return copy != nullptr ? dynamic_cast<T*>(copy->state()) : nullptr;
  }
  int Heard(const char* name, bool onClient) const {
    const auto found = heard.find({name, onClient});
    return found == heard.end() ? 0 : found->second;
  }

  onlinetest::LoopbackPeers peers{27463};
  IPlayerInfoState* serverRecord = nullptr;
  IPlayerInfoState* clientRecord = nullptr;
  std::map<std::pair<std::string, bool>, int> heard;
};

TEST_F(MultiplayerPlayerInfoStateTest, ARobotKeepsReadingAndApplyingItsPlayersUpgradesThroughThreeCredits) {
  engine::net::NetEntity* recordEntity = nullptr;
  engine::net::NetEntity* robotEntity = nullptr;
  {
    engine::net::NetSession::Scope scope(peers.server);
    recordEntity = peers.server.Instantiate(NetTemplates::PlayerInfoState);
    ASSERT_NE(recordEntity, nullptr);
    serverRecord = dynamic_cast<IPlayerInfoState*>(recordEntity->state());
    auto start = std::make_shared<UpgradeCollectionToken>();
    start->UpgradeCollection = {{UpgradeType::SwordUnlock, 1}};
    serverRecord->SetUpgrades(start);
    // One point more than three purchases cost: the server's check here also
    // sees the price the client's shared upgrade manager holds back.
    serverRecord->SetSkillPoints(4);
    serverRecord->SetHasReceivedCustomizationEvent(true);
    serverRecord->SetPlayFabID("Me");
    robotEntity = peers.server.Instantiate(NetTemplates::Mech_Player);
    ASSERT_NE(robotEntity, nullptr);
    dynamic_cast<IFirstPersonMoverState*>(robotEntity->state())->SetPlayFabID("Me");
  }
  ASSERT_TRUE(peers.Pump([&] {
    clientRecord = ClientCopy<IPlayerInfoState>(recordEntity);
    const auto* robotCopy = ClientCopy<IFirstPersonMoverState>(robotEntity);
    return clientRecord != nullptr && clientRecord->PlayFabID() == "Me" && robotCopy != nullptr &&
           robotCopy->PlayFabID() == "Me";
  }));
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerInfoState("Me"), clientRecord) << "the record registers itself";
  heard.clear();  // the first values may be announced too
  MultiplayerLoginManager::_playFabID = "Me";
  MultiplayerPlayerInfoManager::BindConnection(*peers.server.connections()[0], "Me");

  // Each peer's robot as its set-up leaves it: a model, its table bound, its upgrades applied.
  FirstPersonMover* const robots[2] = {
      robotEntity->gameObject()->GetComponent<FirstPersonMover>(),
      peers.client.FindEntity(robotEntity->networkId())->gameObject()->GetComponent<FirstPersonMover>()};
  IPlayerInfoState* const records[2] = {serverRecord, clientRecord};
  for (int peer = 0; peer < 2; ++peer) {
    Hold(records[peer]);
    robots[peer]->CreateCharacterModel(&armedModel());
    robots[peer]->GetUpgradeCollection()->InitializeUpgrades();
    robots[peer]->RefreshUpgrades();
    ASSERT_TRUE(robots[peer]->HasWeapon(WeaponType::Sword));
  }

  const UpgradeType bought[] = {UpgradeType::KickUnlock, UpgradeType::BlockSwords, UpgradeType::BowUnlock};
  for (int credit = 0; credit < 3; ++credit) {
    SCOPED_TRACE(testing::Message() << "credit " << credit + 1);
    Hold(serverRecord);  // the server judges and credits against its own record
    {
      engine::net::NetSession::Scope scope(peers.client);
      ASSERT_TRUE(upgrades->TryRequestMultiplayerUpgradeFromServer(Get(bought[credit]), false));
    }
    ASSERT_TRUE(peers.Pump([&] {
      return Heard(GlobalEvents::MultiplayerUpgradesUpdated, true) == credit + 1 &&
             Heard(GlobalEvents::MultiplayerSkillPointsUpdated, true) == credit + 1;
    }));
    EXPECT_EQ(Heard(GlobalEvents::MultiplayerUpgradesUpdated, false), credit + 1) << "the server hears its credit";
    EXPECT_EQ(Heard(GlobalEvents::MultiplayerSkillPointsUpdated, false), credit + 1);
    EXPECT_EQ(clientRecord->SkillPoints(), 3 - credit);
    for (int peer = 0; peer < 2; ++peer) {
      SCOPED_TRACE(peer == 0 ? "server" : "client");
      Hold(records[peer]);
      step(2);  // the robots tick, reading their tables, and re-apply what changed
      const UpgradeCollection* table = robots[peer]->GetUpgradeCollection();
      for (int owned = 0; owned <= credit; ++owned) EXPECT_TRUE(table->HasUpgrade(bought[owned]));
      EXPECT_EQ(table->GetUpgradeLevel(UpgradeType::SwordUnlock), 1);
      EXPECT_EQ(robots[peer]->HasWeapon(WeaponType::Bow), credit == 2) << "the bow comes with its unlock";
    }
  }
}

// A match server spawns a robot and names its player afterwards (a transport bot's new robot, a duel's): its table,
// unbound at its set-up, is bound once the id is set, and the start sword comes with it. It used to stay unbound,
// without a weapon, until some purchase announced new upgrades.
TEST_F(MultiplayerPlayerInfoStateTest, ARobotNamedItsPlayerAfterItsSetUpTakesUpHisTable) {
  FirstPersonMover* robot = nullptr;
  {
    engine::net::NetSession::Scope scope(peers.server);
    engine::net::NetEntity* recordEntity = peers.server.Instantiate(NetTemplates::PlayerInfoState);
    ASSERT_NE(recordEntity, nullptr);
    serverRecord = dynamic_cast<IPlayerInfoState*>(recordEntity->state());
    auto start = std::make_shared<UpgradeCollectionToken>();
    start->UpgradeCollection = {{UpgradeType::SwordUnlock, 1}};
    serverRecord->SetUpgrades(start);
    serverRecord->SetPlayFabID("Me");
    Hold(serverRecord);
    engine::net::NetEntity* robotEntity = peers.server.Instantiate(NetTemplates::Mech_Player);
    ASSERT_NE(robotEntity, nullptr);
    robot = robotEntity->gameObject()->GetComponent<FirstPersonMover>();
    robot->CreateCharacterModel(&armedModel());
    robot->GetUpgradeCollection()->InitializeUpgrades();
    robot->RefreshUpgrades();
    ASSERT_FALSE(robot->HasWeapon(WeaponType::Sword)) << "no player yet, no table";
    dynamic_cast<IFirstPersonMoverState*>(robotEntity->state())->SetPlayFabID("Me");
  }
  // The server's tick runs the state's change callbacks.
  EXPECT_TRUE(peers.Pump([&] {
    engine::net::NetSession::Scope scope(peers.server);
    return robot->GetUpgradeCollection()->HasUpgrade(UpgradeType::SwordUnlock);
  }));
  engine::net::NetSession::Scope scope(peers.server);
  robot->RefreshUpgrades();  // as the robot's tick does once its table changed
  EXPECT_TRUE(robot->HasWeapon(WeaponType::Sword));
}

}  // namespace
