// The energy laser over a link with loss and latency: a server and a loopback
// client in one process, the link dropping 5 % of its datagrams and taking
// 80 ms each way. The client controls a robot that owns the energy laser and
// presses the use-ability key once; the client starts the laser at once from
// its own command and the server when that command reaches it. Both copies
// must schedule the warm-up, the firing and the end at the same server frames
// (each derived from the command's frame, never from a peer's clock), and both
// must stop.
#include "HeadlessScenario.h"

#include "HeadlessPeers.h"

#include <cmath>
#include <memory>

#include "combat/abilities/EnergyLaserAbility.h"
#include "combat/abilities/EnergySource.h"
#include "combat/abilities/NetworkFrames.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "engine/Prelude.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/StateSerializerTypeIds.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"

namespace vornak::headless {
namespace {

constexpr std::uint16_t kPort = 27520;

// A laser's schedule in server frames, as one copy of the robot has it.
struct LaserFrames {
  int warmup = -1;
  int firing = -1;
  int end = -1;
  bool operator==(const LaserFrames&) const = default;
};

struct LaserNetLog {
  LaserFrames server;
  LaserFrames client;
  bool serverStopped = false;
  bool clientStopped = false;
};
LaserNetLog g_log;

LaserFrames FramesOf(const EnergyLaserAbility& laser) {
  const auto frame = [](float seconds) { return static_cast<int>(std::lround(seconds / NetworkFrames::FrameTime())); };
  return {frame(laser.GetStartLaserWarmupTime()), frame(laser.GetStartLaserTime()), frame(laser.GetEndLaserTime())};
}

// The player's robot with a doubled store and the energy laser.
const engine::Template kLaserRobot("AbilitiesNetLaserRobot", [](GameObject& root, const engine::TemplateValues&) {
  auto* controller = root.AddComponent<engine::CharacterController>();
  controller->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
  controller->SetRadius(0.4f);
  controller->SetHeight(2.0f);
  controller->SetSkinWidth(0.01f);
  root.AddComponent<EnergySource>();
  root.AddComponent<PreconfiguredUpgradeCollection>()->Upgrades = {{UpgradeType::EnergyCapacity, 1},
                                                                   {UpgradeType::EnergyLaser, 1}};
  auto* robot = root.AddComponent<FirstPersonMover>();
  RobotTemplates::ApplyHumanoidValues(*robot, RobotTemplates::Mech_Player.values());
  robot->CharacterName = "laser robot";
  robot->CharacterModelTemplate = &PlainRobotBodyTemplate();
  // The server's robot and the client's copy share this one scene.
  robot->CollisionRadius = 0.0f;
});

HeadlessPeersModule g_net;

class LaserNetDriver : public Behaviour {
 public:
  engine::net::NetworkId Id;
  Ref<FirstPersonMover> Server;
  Ref<FirstPersonMover> Client;

 protected:
  void Update() override {
    if (!g_net.peers) return;
    if (!Client) {
      if (engine::net::NetEntity* copy = g_net.peers->client.FindEntity(Id); copy != nullptr && copy->gameObject())
        Client = copy->gameObject()->GetComponent<FirstPersonMover>();
      if (Client && Server)
        engine::Physics::IgnoreCollision(Server->GetComponent<engine::CharacterController>(),
                                         Client->GetComponent<engine::CharacterController>());
      return;
    }
    if (_controlledAt < 0.0f) {
      if (!Client->IsInitialized() || !Client->HasLocalControl() || Client->GetAbility<EnergyLaserAbility>() == nullptr)
        return;
      _controlledAt = Time::time();
      g_net.peers->network.SetConditions({0.05f, 0.08f, 0.0f, 0.0f, 0.0f});
      Debug::Log("[AbilitiesNet] the client controls the laser robot; 5 % loss, 80 ms each way");
      return;
    }
    if (!_pressed && Time::time() - _controlledAt > 1.0f) {
      _pressed = true;
      Client->SetUseAbilityButtonDown(true);
      Debug::Log("[AbilitiesNet] the client presses the use-ability key");
    }
    watch(*Server, "server", g_log.server, g_log.serverStopped);
    watch(*Client, "client", g_log.client, g_log.clientStopped);
  }

 private:
  static void watch(const FirstPersonMover& robot, const char* peer, LaserFrames& frames, bool& stopped) {
    const auto* laser = robot.GetAbility<EnergyLaserAbility>();
    if (laser == nullptr) return;
    if (laser->GetIsUsingAbilityFlag() && frames.warmup < 0) {
      frames = FramesOf(*laser);
      Debug::Log("[AbilitiesNet] {}: the laser warms up at frame {}, fires at frame {}, ends at frame {}", peer,
                 frames.warmup, frames.firing, frames.end);
    }
    if (!laser->GetIsUsingAbilityFlag() && frames.warmup >= 0 && !stopped) {
      stopped = true;
      Debug::Log("[AbilitiesNet] {}: the laser has stopped", peer);
    }
  }

  float _controlledAt = -1.0f;
  bool _pressed = false;
};

void StartAbilitiesNet() {
  SceneManager::RegisterScene("AbilitiesNet", [](Scene&) {
    g_log = LaserNetLog{};
    BuildNetRobotScene("AbilitiesNet", 60.0f);
    g_net.peers = std::make_unique<HeadlessPeers>(11);
    NetworkInternal_User::Install();
    NetworkInternal_User::AddSetupStep([](engine::net::NetSession& session) {
      const engine::net::TypeKey& state = *StateSerializerTypeIds::Find("IFirstPersonMoverState");
      engine::net::RegisterObjectTemplate(session, NetTemplates::Mech_Player, state, kLaserRobot);
    });
    HeadlessPeers& peers = *g_net.peers;
    if (!peers.StartAndConnect(kPort, "AbilitiesNet")) return;
    auto* driver = GameObject::Create("Driver")->AddComponent<LaserNetDriver>();
    engine::net::NetSession::SetActive(&peers.server);
    engine::net::NetEntity* entity = peers.server.Instantiate(NetTemplates::Mech_Player, Vector3::zero());
    if (entity == nullptr || entity->gameObject() == nullptr) {
      Debug::LogError("[AbilitiesNet] the laser robot could not be built on the server");
      return;
    }
    entity->AssignControl(*peers.server.connections().front());
    driver->Id = entity->networkId();
    driver->Server = entity->gameObject()->GetComponent<FirstPersonMover>();
    engine::net::NetSession::SetActive(&peers.client);
    g_net.Register();
  });
  SceneManager::LoadScene("AbilitiesNet");
}

bool AbilitiesNetSucceeded() {
  const bool same = g_log.server.warmup >= 0 && g_log.server == g_log.client;
  Debug::Log("[AbilitiesNet] the peers' schedules {}; stopped on the server {}, on the client {}",
             same ? "agree" : "differ", g_log.serverStopped, g_log.clientStopped);
  return same && g_log.serverStopped && g_log.clientStopped;
}

const HeadlessScenarioRegistration kScenario({
    "abilities-net",
    "a loopback client's robot fires its energy laser with 5 % loss and 80 ms latency; the server and the client "
    "schedule its warm-up, firing and end at the same server frames (8 seconds)",
    8.0,
    nullptr,
    &StartAbilitiesNet,
    &AbilitiesNetSucceeded,
    [] { g_net.Shutdown(); },
    "the server and the client did not schedule the laser's phases at the same server frames, or it did not stop",
});

}  // namespace
}  // namespace vornak::headless
