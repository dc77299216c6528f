// Our robots over a bad link: a server and a loopback client in one process,
// the link dropping a tenth of its datagrams and taking 100 ms each way. The
// client controls two robots with the player's tuning: one walks, jumps and
// dashes, the other walks, jumps and flies its jetpack, from a timed key
// script for 8 s, then both stand still. The client predicts every command at
// once and takes the server's result for each; a result that moves a robot
// away from where the client had predicted it is printed as a correction. At
// the end both copies of each robot must stand within 1 cm of each other.
#include "HeadlessScenario.h"

#include "HeadlessPeers.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/abilities/EnergySource.h"
#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/PhysicsManager.h"
#include "engine/Prelude.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Template.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/net/ProtocolToken.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "flow/GameFlowManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/StateSerializerTypeIds.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"

namespace vornak::headless {
namespace {

constexpr std::uint16_t kPort = 27500;
constexpr float kScriptSeconds = 8.0f;

int g_corrections = 0;
bool g_finished = false;
bool g_withinOneCentimetre = false;

// A robot that remembers where it predicted itself for each of its last
// commands, so a result from the server that differs shows as a correction.
class PredictedRobot : public FirstPersonMover {
 public:
  void ExecuteCommand(engine::net::NetCommand& command, bool resetState) override {
    auto* moveCommand = dynamic_cast<FPMoveCommand*>(&command);
    const bool predicting = moveCommand != nullptr && !engine::net::Network::IsServer() && HasLocalControl();
    Slot& slot = _predicted[static_cast<std::size_t>(command.serverFrame()) % _predicted.size()];
    if (predicting && resetState && slot.frame == command.serverFrame()) {
      const float off = Vector3::Distance(moveCommand->Result()->Position(), slot.position);
      if (off > 0.001f) {
        ++g_corrections;
        Debug::Log("[RobotNet] correction: {} at frame {} moved {:.1f} cm", CharacterName, command.serverFrame(),
                   off * 100.0f);
      }
      slot.frame = -1;
    }
    FirstPersonMover::ExecuteCommand(command, resetState);
    if (predicting && !resetState && command.isFirstExecution()) {
      slot.frame = command.serverFrame();
      slot.position = transform()->position();
    }
  }

 private:
  struct Slot {
    int frame = -1;
    Vector3 position;
  };
  std::array<Slot, 128> _predicted{};
};

// A robot with the player's tuning and one movement upgrade.
void BuildRobot(GameObject& root, const char* name, UpgradeType upgrade) {
  auto* controller = root.AddComponent<engine::CharacterController>();
  controller->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
  controller->SetRadius(0.4f);
  controller->SetHeight(2.0f);
  controller->SetSkinWidth(0.01f);
  root.AddComponent<EnergySource>();
  root.AddComponent<PreconfiguredUpgradeCollection>()->Upgrades = {{upgrade, 1}};
  auto* robot = root.AddComponent<PredictedRobot>();
  RobotTemplates::ApplyHumanoidValues(*robot, RobotTemplates::Mech_Player.values());
  robot->CharacterName = name;
  robot->CharacterModelTemplate = &PlainRobotBodyTemplate();
  // The server's robot and the client's copy share this one scene, so they
  // must not push each other apart.
  robot->CollisionRadius = 0.0f;
}

const engine::Template kDasher("RobotNetDasher", [](GameObject& root, const engine::TemplateValues&) {
  BuildRobot(root, "dasher", UpgradeType::Dash);
});
const engine::Template kFlyer("RobotNetFlyer", [](GameObject& root, const engine::TemplateValues&) {
  BuildRobot(root, "flyer", UpgradeType::Jetpack);
});

// The two peers and the link between them, ticked at each fixed step.
HeadlessPeersModule g_net;

struct RobotPair {
  engine::net::NetworkId id;
  Ref<FirstPersonMover> server;
  Ref<FirstPersonMover> client;
};

// Finds the client's copies, then plays the key script on them.
class RobotNetDriver : public Behaviour {
 public:
  std::vector<RobotPair> Robots;

 protected:
  void Update() override {
    if (g_finished || !g_net.peers) return;
    if (_started < 0.0f) {
      for (RobotPair& pair : Robots) {
        if (pair.client) continue;
        if (engine::net::NetEntity* copy = g_net.peers->client.FindEntity(pair.id);
            copy != nullptr && copy->gameObject())
          pair.client = copy->gameObject()->GetComponent<FirstPersonMover>();
        if (pair.client && pair.server)
          engine::Physics::IgnoreCollision(pair.server->GetComponent<engine::CharacterController>(),
                                           pair.client->GetComponent<engine::CharacterController>());
      }
      for (const RobotPair& pair : Robots)
        if (!pair.client || !pair.client->IsInitialized() || !pair.client->HasLocalControl()) return;
      _started = Time::time();
      g_net.peers->network.SetConditions({0.1f, 0.1f, 0.0f, 0.0f, 0.0f});
      Debug::Log("[RobotNet] the client controls both robots; 10 % loss, 100 ms each way");
      return;
    }
    const float t = Time::time() - _started;
    bool jump = false;
    for (int i = 0; i < 2; ++i) {
      if (t > kJumpTimes[i] && !_jumped[i]) jump = _jumped[i] = true;
    }
    for (const RobotPair& pair : Robots) play(*pair.client, t, jump);
    if (t > kScriptSeconds && !_stoppedLogged) {
      _stoppedLogged = true;
      Debug::Log("[RobotNet] script over; {} corrections so far", g_corrections);
    }
  }

 private:
  // 0-2 s forward, 2-3 s forward and right, jumps at 1.0 and 3.5 s, the
  // movement key held from 4.5 to 6.5 s (a dash, or the jetpack), forward
  // again to 7.5 s, then nothing.
  static constexpr float kJumpTimes[2] = {1.0f, 3.5f};

  void play(FirstPersonMover& robot, float t, bool jump) {
    const float forward = (t < 3.0f || (t > 6.5f && t < 7.5f)) ? 1.0f : (t > 4.5f && t < 6.5f ? 0.6f : 0.0f);
    robot.SetVerticalMovement(t < kScriptSeconds ? forward : 0.0f);
    robot.SetHorizontalMovement(t > 2.0f && t < 3.0f ? 1.0f : 0.0f);
    robot.SetJetPackKeyHeld(t > 4.5f && t < 6.5f);
    if (jump) robot.SetJumpKeyDown(true);
  }

  float _started = -1.0f;
  bool _stoppedLogged = false;
  bool _jumped[2] = {false, false};
};

RobotNetDriver* g_driver = nullptr;

void StartRobotNet() {
  SceneManager::RegisterScene("RobotNet", [](Scene&) {
    g_corrections = 0;
    g_finished = g_withinOneCentimetre = false;
    BuildNetRobotScene("RobotNet", 200.0f);

    g_net.peers = std::make_unique<HeadlessPeers>(7);
    NetworkInternal_User::Install();
    NetworkInternal_User::AddSetupStep([](engine::net::NetSession& session) {
      const engine::net::TypeKey& state = *StateSerializerTypeIds::Find("IFirstPersonMoverState");
      engine::net::RegisterObjectTemplate(session, NetTemplates::Mech_Player, state, kDasher);
      engine::net::RegisterObjectTemplate(session, NetTemplates::Mech_Swordsman1, state, kFlyer);
    });
    HeadlessPeers& peers = *g_net.peers;
    if (!peers.StartAndConnect(kPort, "RobotNet")) return;
    g_driver = GameObject::Create("Driver")->AddComponent<RobotNetDriver>();
    engine::net::NetSession::SetActive(&peers.server);
    for (const auto& [templateId, x] :
         {std::pair{NetTemplates::Mech_Player, -3.0f}, std::pair{NetTemplates::Mech_Swordsman1, 3.0f}}) {
      engine::net::NetEntity* entity = peers.server.Instantiate(templateId, Vector3(x, 0.0f, 0.0f));
      if (entity == nullptr || entity->gameObject() == nullptr) {
        Debug::LogError("[RobotNet] a robot could not be built on the server");
        return;
      }
      entity->AssignControl(*peers.server.connections().front());
      g_driver->Robots.push_back({entity->networkId(), entity->gameObject()->GetComponent<FirstPersonMover>(), {}});
    }
    engine::net::NetSession::SetActive(&peers.client);
    g_net.Register();
  });
  SceneManager::LoadScene("RobotNet");
}

bool RobotNetSucceeded() {
  if (g_driver == nullptr || g_driver->Robots.empty()) return false;
  bool close = true;
  for (const RobotPair& pair : g_driver->Robots) {
    if (!pair.server || !pair.client) return false;
    const Vector3 s = pair.server->transform()->position();
    const Vector3 c = pair.client->transform()->position();
    const float apart = Vector3::Distance(s, c);
    Debug::Log("[RobotNet] {}: server ({:.3f}, {:.3f}, {:.3f}), client ({:.3f}, {:.3f}, {:.3f}), {:.2f} cm apart",
               pair.server->CharacterName, s.x, s.y, s.z, c.x, c.y, c.z, apart * 100.0f);
    close = close && apart <= 0.01f && s.magnitude() > 3.5f;
  }
  Debug::Log("[RobotNet] {} corrections in all", g_corrections);
  g_finished = true;
  g_withinOneCentimetre = close;
  return close;
}

void StopRobotNet() {
  g_net.Shutdown();
  g_driver = nullptr;
}

const HeadlessScenarioRegistration kScenario({
    "robot-net",
    "two robots walk, jump, dash and jet on a server and a loopback client with 10 % loss and 100 ms latency, "
    "the client's corrections printed; both copies end within 1 cm (10 seconds)",
    10.0,
    nullptr,
    &StartRobotNet,
    &RobotNetSucceeded,
    &StopRobotNet,
    "the client's and the server's robots did not end within 1 cm of each other",
});

}  // namespace
}  // namespace vornak::headless
