// The upgrade room between two levels: the upgrade robot, the player's robot
// eight metres in front of it, the game's catalogue and one skill point. A
// scripted driver turns the input script's keys into the player's actions
// (W walks up, E uses, 1 buys the first upgrade on offer, Escape leaves);
// the robot grabs him, the purchase goes into the current game data and he
// is set down again.
#include "HeadlessScenario.h"

#include <memory>
#include <string>

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "combat/upgrades/UpgradeUI.h"
#include "combat/upgrades/UpgradeUIIcon.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Prelude.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/render/WorldTextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/InputManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"

namespace vornak::headless {
namespace {

bool g_grabbed = false;
bool g_released = false;
bool g_bought = false;

// The room's network: the single-player local server every game runs on.
engine::net::NetworkModule& network() {
  static engine::net::NetworkModule module;
  return module;
}

// Turns the scripted keys into what the player's controls would do: W walks
// toward the robot, E presses use, 1 clicks the first upgrade that can be
// bought, Escape leaves the menu.
class UpgradeRoomDriver : public Behaviour {
 public:
  Ref<FirstPersonMover> Player;
  Ref<UpgradeStation> Station;

 protected:
  void Update() override {
    FirstPersonMover* player = Player.get();
    UpgradeStation* station = Station.get();
    if (player == nullptr || station == nullptr) return;
    // The robot's sign is text standing in the world above it.
    if (const engine::WorldTextRenderer* sign = station->UpgradeLabel.get(); sign != nullptr && sign->text() != _sign) {
      _sign = sign->text();
      if (_sign.empty())
        Debug::Log("[UpgradeRoom] the sign over the robot is blank");
      else
        Debug::Log("[UpgradeRoom] the sign over the robot reads \"{}\"", _sign);
    }
    if (engine::Input::GetKey(engine::KeyCode::W) && !station->IsHoldingPlayer()) {
      Vector3 position = player->transform()->position();
      position.z -= 3.0f * Time::deltaTime();
      player->transform()->SetPosition(position);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) {
      Debug::Log("[UpgradeRoom] use pressed {:.1f} m from the robot",
                 station->GetHorizontalActivationDistanceToPlayer(player->transform()->position()));
      if (GlobalEventManager* events = GlobalEventManager::Instance())
        events->Dispatch<FirstPersonMover*>(GlobalEvents::PlayerPressUseKey, player);
    }
    const GameUIRoot* root = GameUIRoot::Instance();
    UpgradeUI* menu = root != nullptr ? root->UpgradeUI.get() : nullptr;
    if (menu == nullptr || !menu->IsVisible()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) {
      for (const Ref<UpgradeUIIcon>& icon : menu->GetIcons()) {
        if (!icon || !icon->GetCanUpgradeRightNow(std::string())) continue;
        Debug::Log("[UpgradeRoom] buying {}", UpgradeTypeName(icon->GetDescription()->UpgradeType));
        icon->OnButtonClicked();
        break;
      }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) menu->HideIfExitButtonActive();
  }

 private:
  std::string _sign;
};

void onGrabbed() {
  g_grabbed = true;
  Debug::Log("[UpgradeRoom] PlayerGrabbedForUpgrade");
}

void onReleased() {
  g_released = true;
  Debug::Log("[UpgradeRoom] PlayerReleasedFromUpgradeGrip");
}

void onUpgradeCompleted(UpgradeDescription* upgrade) {
  GameDataManager* data = GameDataManager::Instance();
  if (upgrade == nullptr || data == nullptr) return;
  const int saved = data->GetPlayerUpgradeDictionary()[upgrade->UpgradeType];
  g_bought = saved > 0;
  Debug::Log("[UpgradeRoom] {} level {} is in the current game data; {} skill points left",
             UpgradeTypeName(upgrade->UpgradeType), saved, data->GetAvailableSkillPoints());
}

}  // namespace

void RegisterUpgradeRoomScene() {
  SceneManager::RegisterScene("UpgradeRoom", [](Scene&) {
    g_grabbed = g_released = g_bought = false;
    auto* events = GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    events->AddEventListener(GlobalEvents::PlayerGrabbedForUpgrade, GlobalEventManager::Callback(&onGrabbed));
    events->AddEventListener(GlobalEvents::PlayerReleasedFromUpgradeGrip, GlobalEventManager::Callback(&onReleased));
    events->AddEventListener<UpgradeDescription*>(
        GlobalEvents::UpgradeCompleted, GlobalEventManager::TypedCallback<UpgradeDescription*>(&onUpgradeCompleted));
    GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
    GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    GameObject::Create("Input")->AddComponent<InputManager>()->Initialize();
    auto* settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();
    auto* upgrades = GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
    upgrades->Initialize();
    auto* data = GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    data->SetAvailableSkillPoints(1);
    engine::RectTransform* rootRect = engine::RectTransform::Create("GameUIRoot");
    auto* root = rootRect->gameObject()->AddComponent<GameUIRoot>();
    root->UpgradeUI = UpgradeUI::Create(rootRect);
    auto* tracker = GameObject::Create("Tracker")->AddComponent<CharacterTracker>();

    NetworkInternal_User::Install();
    engine::Engine::Current().RegisterModule(network());
    network().session().StartSinglePlayer();
    auto* player = GameObject::Create("Player")->AddComponent<FirstPersonMover>();
    player->IsPlayerTeam = true;
    player->transform()->SetPosition(Vector3(0.0f, 0.0f, 8.0f));
    engine::net::AttachObject(network().session(), NetTemplates::Mech_Player, *player->gameObject());
    tracker->SetPlayer(player);
    // The main player's camera is on (the game flow turns it on at spawn): the
    // station flies it over before the menu opens.
    player->SetPlayerCameraEnabled(true);

    UpgradeStation* station = UpgradeStation::Create(Vector3::zero(), 0.0f);
    station->MaxActivationDistance = 4.0f;
    upgrades->UpgradeStation = station;
    auto* driver = GameObject::Create("Driver")->AddComponent<UpgradeRoomDriver>();
    driver->Player = player;
    driver->Station = station;
  });
}

void ShutDownUpgradeRoom() {
  if (!network().session().IsRunning()) return;
  network().session().Shutdown();
  if (engine::Engine::HasCurrent()) engine::Engine::Current().UnregisterModule(network());
  engine::net::NetSession::SetActive(nullptr);
}

bool UpgradeRoomSucceeded() { return g_grabbed && g_released && g_bought; }

namespace {

const HeadlessScenarioRegistration kScenario({
    "upgrade-room",
    "load the upgrade room: walk up, be grabbed, buy, be set down (its own input script unless --input is given; 10 "
    "seconds)",
    10.0,
    "headless/upgrade_room.input",
    [] {
      RegisterUpgradeRoomScene();
      engine::SceneManager::LoadScene("UpgradeRoom");
    },
    &UpgradeRoomSucceeded,
    &ShutDownUpgradeRoom,
    "the upgrade room did not run its course",
});

}  // namespace

}  // namespace vornak::headless
