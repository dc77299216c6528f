/*
 * Puts a server and a client session in one process by making each the active session just before
 * it ticks, and builds the scene and the robot body that networked runs use. Connecting drives the
 * ticks itself, so it needs no registered module; once the module is registered, the fixed step
 * takes over the ticking. Code that runs between ticks sees whichever session was left active
 * last.
 */
#include "HeadlessPeers.h"

#include <string>
#include <vector>

#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetProcessState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "flow/GameFlowManager.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"

namespace vornak::headless {

bool HeadlessPeers::StartAndConnect(std::uint16_t port, const char* runTag) {
  // The network types go in before either session starts. The start calls short-circuit: when the
  // server fails, the client is not started.
  NetworkInternal_User::Install();
  if (!server.StartServer(network.CreateEndpoint(), port) || !client.StartClient(network.CreateEndpoint())) {
    engine::Debug::LogError("[{}] the peers did not start", runTag);
    return false;
  }
  client.Connect("loopback", port);
  // Connecting blocks inside this one call and gives up after 600 ticks. Both ends are checked
  // afterwards, since the server must also list the connection.
  for (int i = 0; i < 600 && !client.IsConnected(); ++i) Tick();
  if (!client.IsConnected() || server.connections().empty()) {
    engine::Debug::LogError("[{}] the client did not connect", runTag);
    return false;
  }
  return true;
}

void HeadlessPeers::Tick() {
  for (engine::net::NetSession* session : {&server, &client}) {
    engine::net::NetSession::SetActive(session);
    session->Tick();
  }
  // The loop ends with the client active, so only a run that wants its frames to be the server's
  // needs a switch here.
  if (framesAsServer) engine::net::NetSession::SetActive(&server);
}

void HeadlessPeersModule::Register() { engine::Engine::Current().RegisterModule(*this); }

void HeadlessPeersModule::Shutdown() {
  // Unregistering comes first, so no fixed step can tick sessions that are shutting down. The
  // peers may be null when a run ends before making them, and they are destroyed last.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().UnregisterModule(*this);
  if (peers) {
    peers->client.Shutdown();
    peers->server.Shutdown();
  }
  engine::net::ClearProcessNetworkState();
  NetworkInternal_User::ClearSetupSteps();
  peers.reset();
}

void BuildNetRobotScene(const char* runTag, float floorSize) {
  using engine::GameObject;
  GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
  engine::Instantiate(PhysicsManager::MakeTemplate());  // the game's world tuning
  engine::Instantiate(AttackManager::MakeTemplate());
  auto* upgrades = GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
  std::vector<std::string> errors;
  // Catalogue errors only become warnings; the scene is still built with whatever was loaded.
  UpgradeCatalogue::Load(*upgrades, UpgradeCatalogue::DefaultPath, errors);
  for (const std::string& error : errors) engine::Debug::LogWarning("[{}] upgrade catalogue: {}", runTag, error);
  upgrades->Initialize();
  GameObject* floor = GameObject::Create("Floor");
  floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  // The box is 1 high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0.
  floor->transform()->SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(floorSize, 1.0f, floorSize));
}

const engine::Template& PlainRobotBodyTemplate() {
  // Made on the first call and kept for the life of the process, so the returned reference stays
  // valid for callers.
  static const engine::Template body("PlainRobotBody", [](engine::GameObject& root, const engine::TemplateValues&) {
    using engine::GameObject;
    auto* model = root.AddComponent<CharacterModel>();
    GameObject* legs = GameObject::Create("Legs", root.transform());
    GameObject* spine = GameObject::Create("Spine", root.transform());
    GameObject* torso = GameObject::Create("Torso", spine->transform());
    torso->transform()->SetLocalPosition(engine::Vector3(0.0f, 1.4f, 0.0f));
    GameObject* chest = GameObject::Create("Chest", torso->transform());
    model->LegsTransform = legs->transform();
    model->SpineTransform = spine->transform();
    model->TorsoTransform = torso->transform();
    model->ChestSpawnPoint = chest->transform();
  });
  return body;
}

}  // namespace vornak::headless
