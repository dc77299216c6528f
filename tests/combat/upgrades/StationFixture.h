#pragma once
// An upgrade room: the upgrade rules' scene with a single-player local
// server, the robot registry, a player robot on the network, the clones, the
// settings (for the tutorials seen) and a UI root holding the upgrade menu;
// the station stands at the origin facing +z.

#include <string>
#include <vector>

#include "combat/upgrades/UpgradeStation.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEvents.h"
#include "engine/ui/RectTransform.h"
#include "flow/CloneManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "tests/robots/RobotNetwork.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace upgradestest {

class StationFixture : public UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    ASSERT_TRUE(network.Start(engine));
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    clones = engine::GameObject::Create("Clones")->AddComponent<CloneManager>();
    armor = engine::GameObject::Create("Armor")->AddComponent<ArmorManager>();
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();
    engine::RectTransform* rootRect = engine::RectTransform::Create("GameUIRoot");
    root = rootRect->gameObject()->AddComponent<GameUIRoot>();
    engine::RectTransform* menuRect = engine::RectTransform::Create("UpgradeUI");
    menuRect->SetParent(rootRect, false);
    menu = menuRect->gameObject()->AddComponent<UpgradeUI>();
    root->UpgradeUI = menu;
    menu->gameObject()->SetActive(false);
    player = MakeRobot("Player", engine::Vector3(0.0f, 0.0f, 5.0f));
    // The player's camera is on, as the main player's is, so it can fly to the station.
    player->SetPlayerCameraEnabled(true);
    tracker->SetPlayer(player);
    for (const char* name : {GlobalEvents::PlayerGrabbedForUpgrade, GlobalEvents::PlayerReleasedFromUpgradeGrip}) {
      events->AddEventListener(name, [this, name]() { log.emplace_back(name); });
    }
    step();
  }
  void TearDown() override {
    UpgradeFixture::TearDown();
    network.Stop(engine);
  }

  FirstPersonMover* MakeRobot(const char* name, const engine::Vector3& position) {
    auto* robot = engine::GameObject::Create(name)->AddComponent<FirstPersonMover>();
    robot->transform()->SetPosition(position);
    robot->IsPlayerTeam = true;
    network.Attach(robot);
    return robot;
  }
  UpgradeStation* MakeStation(const engine::Vector3& position, int id = 0) {
    auto* station = engine::GameObject::Create("UpgradeStation")->AddComponent<UpgradeStation>();
    station->transform()->SetPosition(position);
    station->MaxActivationDistance = 6.0f;
    station->WaitBetweenGrabs = 1.0f;
    station->MultiplayerID = id;
    station->MoveToHandTime = 0.0f;
    return station;
  }
  // The robot presses use (what its controller dispatches).
  void PressUse(FirstPersonMover* robot) {
    events->Dispatch<FirstPersonMover*>(GlobalEvents::PlayerPressUseKey, robot);
  }
  // The camera reaches the close-up (the grab clip's event, then the flight).
  void CameraArrives(UpgradeStation* station) {
    station->ReparentPlayerCamera();
    stepSeconds(static_cast<double>(station->CameraMoveTime_Grab) + 0.1);
  }
  int Count(const char* line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  robotstest::RobotNetwork network;
  CharacterTracker* tracker = nullptr;
  CloneManager* clones = nullptr;
  ArmorManager* armor = nullptr;
  SettingsManager* settings = nullptr;
  GameUIRoot* root = nullptr;
  UpgradeUI* menu = nullptr;
  FirstPersonMover* player = nullptr;
  std::vector<std::string> log;
};

}  // namespace upgradestest
