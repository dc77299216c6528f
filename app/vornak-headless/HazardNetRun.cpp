// The hazard test level over the network: a server and a loopback client in
// one process. The level is loaded while the frames run as the server's, so
// its objects start as the server's: the moving platform makes its timeline,
// the spawners make the networked saw blade, magnet and spike trap, the lift's
// arrival sets the platform going and activates the fire trap; nothing about
// them is sent after that. Then the frames are the client's: its platform is
// the level's own, bound to the replicated timeline by unique index, and its
// blade is the copy that places itself. Each second the run prints where each
// peer puts the platform and the blade for the same server time, which must
// agree within 1 cm. Then the level is won and the server collects the
// garbage in the garbage room beside the arena: the shute opens, the garbage
// robots go out and the shute closes again when the last one is back.
#include "HeadlessScenario.h"

#include "HeadlessPeers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ai/controllers/AIManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "arena/AutomatedLaserManager.h"
#include "arena/ConveyorBelt.h"
#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "arena/JumpPad.h"
#include "arena/Magnet.h"
#include "arena/MovingPlatform.h"
#include "arena/MovingPlatformStateHolder.h"
#include "arena/SawBlade.h"
#include "arena/hazards/AutomatedLaserBlast.h"
#include "arena/hazards/AutomatedLaserTrigger.h"
#include "arena/hazards/FireTrap.h"
#include "arena/hazards/FloorSpikePanel.h"
#include "arena/hazards/GarbageRoom.h"
#include "arena/hazards/LavaFloor.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Prelude.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/triggers/LevelSectionManager.h"
#include "net/schema/states/MovingPlatformState.h"
#include "net/schema/states/SawBladeState.h"
#include "online/MultiplayerMatchEventRouter.h"
#include "robots/CharacterTracker.h"

namespace vornak::headless {
namespace {

constexpr std::uint16_t kPort = 27510;
constexpr int kSamples = 6;
constexpr float kMostApart = 0.01f;

// The server and the client, ticked at each fixed step.
HeadlessPeersModule g_net;

constexpr const char* kLevelPath = "Data/HazardLevels/HazardTest";

// The garbage room beside the arena, where the game has it, handed to the manager.
GarbageManager* BuildGarbageRoom() {
  GameObject* managerObject = GameObject::Create("GarbageManager");
  managerObject->SetActive(false);
  auto* garbage = managerObject->AddComponent<GarbageManager>();
  GarbageRoom::BuildShipped(*garbage);
  garbage->EndLevelWaitBeforeCollecting = 1.0f;
  managerObject->SetActive(true);
  return garbage;
}

// The hazards a level object of each kind left in the scene once it started.
std::string HazardsFound() {
  std::string found;
  const auto note = [&found](const char* what, bool there) {
    if (!there) return;
    if (!found.empty()) found += ", ";
    found += what;
  };
  note("a moving platform", engine::FindObjectOfType<MovingPlatform>() != nullptr);
  note("a saw blade", engine::FindObjectOfType<SawBlade>() != nullptr);
  note("a jump pad", engine::FindObjectOfType<JumpPad>() != nullptr);
  note("a magnet", engine::FindObjectOfType<Magnet>() != nullptr);
  note("a spike trap", engine::FindObjectOfType<FloorSpikePanel>() != nullptr);
  note("a fire trap", engine::FindObjectOfType<FireTrap>() != nullptr);
  note("lava", engine::FindObjectOfType<LavaFloor>() != nullptr);
  note("a conveyor belt", engine::FindObjectOfType<ConveyorBelt>() != nullptr);
  note("a laser zone", engine::FindObjectOfType<AutomatedLaserTrigger>() != nullptr);
  note("a laser source", engine::FindObjectOfType<AutomatedLaserBlastSource>() != nullptr);
  return found;
}

// The entity of `T` that the server owns (the client's copies are separate objects).
template <class T>
engine::net::NetEntity* ServerEntityOf(engine::net::NetSession& server) {
  for (T* behaviour : engine::FindObjectsOfType<T>()) {
    engine::net::NetEntity* entity = behaviour->entity();
    if (entity != nullptr && server.FindEntity(entity->networkId()) == entity) return entity;
  }
  return nullptr;
}

class HazardNetDirector : public Behaviour {
 public:
  GarbageManager* Garbage = nullptr;

  bool Succeeded() const {
    return _levelLoaded && _samples >= kSamples && _mostApart <= kMostApart && _shuteOpened && _shuteClosed;
  }

 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  // The client's copies, once they have arrived.
  Transform* clientBlade() const {
    const engine::net::NetEntity* copy = g_net.peers->client.FindEntity(BladeId);
    GameObject* object = copy != nullptr ? copy->gameObject() : nullptr;
    return object != nullptr ? object->transform() : nullptr;
  }
  bool clientHasCopies() const {
    const engine::net::NetEntity* holder = g_net.peers->client.FindEntity(HolderId);
    const GameObject* object = holder != nullptr ? holder->gameObject() : nullptr;
    const auto* copy = object != nullptr ? object->GetComponent<MovingPlatformStateHolder>() : nullptr;
    return copy != nullptr && copy->GetOwner() == ClientPlatform.get() && clientBlade() != nullptr;
  }

  // The level, loaded at once while the frames are the server's.
  Routine LoadLevel() {
    LevelEditorLevelData level;
    try {
      level = LevelEditorDataManager::ParseLevelText(engine::Resources::LoadText(kLevelPath));
    } catch (const std::exception& e) {
      Debug::LogError("[HazardNet] {} could not be read: {}", kLevelPath, e.what());
      co_return;
    }
    LevelEditorDataManager* manager = LevelEditorDataManager::Instance();
    auto result = std::make_shared<LevelInstantiationResult>();
    manager->StartRoutine(
        manager->DeserializeInto(GameObject::Create("HazardTest")->transform(), level, false, result));
    for (int frame = 0; frame < 600 && !result->Finished; ++frame) co_await Wait::NextFrame();
    if (!result->Finished || result->Failed) {
      Debug::LogError("[HazardNet] the hazard test level did not load: {}", result->Error);
      co_return;
    }
    // Its objects start on the next frame, still as the server's.
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    ClientPlatform = engine::FindObjectOfType<MovingPlatform>();
    const engine::net::NetEntity* holder = ServerEntityOf<MovingPlatformStateHolder>(g_net.peers->server);
    const engine::net::NetEntity* blade = ServerEntityOf<SawBlade>(g_net.peers->server);
    if (ClientPlatform.get() == nullptr || holder == nullptr || blade == nullptr) {
      Debug::LogError("[HazardNet] the level made no platform timeline or no saw blade on the server");
      co_return;
    }
    HolderId = holder->networkId();
    BladeId = blade->networkId();
    Debug::Log("[HazardNet] the server loaded the hazard test level ({} objects): {}", result->Placed, HazardsFound());
    // The lift has brought the players: the platform sets off, the fire trap starts.
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
    _levelLoaded = true;
  }

  void sample(int second) {
    // The client's clock runs a tick ahead of the server's in this process
    // (it adds half the measured round trip), so each peer is asked for the
    // same server time: the one the client's copies were placed for.
    const float clientTime = g_net.peers->client.ServerTime();
    const int ticksApart = g_net.peers->client.ServerFrame() - g_net.peers->server.ServerFrame();
    Vector3 serverPlatform, serverBlade;
    {
      engine::net::NetSession::Scope scope(g_net.peers->server);
      const float now = clientTime;
      const engine::net::NetEntity* holderEntity = g_net.peers->server.FindEntity(HolderId);
      const engine::net::NetEntity* bladeEntity = g_net.peers->server.FindEntity(BladeId);
      const auto* holder =
          holderEntity != nullptr ? dynamic_cast<const MovingPlatformState*>(holderEntity->state()) : nullptr;
      const auto* blade = bladeEntity != nullptr ? dynamic_cast<const SawBladeState*>(bladeEntity->state()) : nullptr;
      if (holder == nullptr || blade == nullptr) {
        Debug::LogError("[HazardNet] the server lost the platform's or the blade's state");
        return;
      }
      serverPlatform = MovingPlatform::GetPositionForTime(*holder, now + MovingPlatform::NetworkFrameDuration(),
                                                          ClientPlatform->EaseInOut);
      serverBlade = SawBlade::GetPlacementForTime(*blade, now, MovingPlatform::NetworkFrameDuration()).position;
    }
    const MovingPlatform* platform = ClientPlatform.get();
    const Transform* blade = clientBlade();
    if (platform == nullptr || blade == nullptr) {
      Debug::LogError("[HazardNet] the client lost its platform or its saw blade");
      return;
    }
    const Vector3 clientPlatform = platform->transform()->position();
    const Vector3 clientBladeAt = blade->position();
    const float platformApart = Vector3::Distance(serverPlatform, clientPlatform);
    const float bladeApart = Vector3::Distance(serverBlade, clientBladeAt);
    Debug::Log(
        "[HazardNet] {} s (server time {:.3f}, the clocks {} tick apart): platform server ({:.3f}, {:.3f}, {:.3f}) "
        "client ({:.3f}, {:.3f}, {:.3f}) {:.2f} cm apart; "
        "saw blade server ({:.3f}, {:.3f}, {:.3f}) client ({:.3f}, {:.3f}, {:.3f}) {:.2f} cm apart",
        second, clientTime, ticksApart, serverPlatform.x, serverPlatform.y, serverPlatform.z, clientPlatform.x,
        clientPlatform.y, clientPlatform.z, platformApart * 100.0f, serverBlade.x, serverBlade.y, serverBlade.z,
        clientBladeAt.x, clientBladeAt.y, clientBladeAt.z, bladeApart * 100.0f);
    _mostApart = std::max(_mostApart, std::max(platformApart, bladeApart));
    ++_samples;
  }

  Routine Run() {
    g_net.peers->framesAsServer = true;
    engine::net::NetSession::SetActive(&g_net.peers->server);
    co_await LoadLevel();
    g_net.peers->framesAsServer = false;
    engine::net::NetSession::SetActive(&g_net.peers->client);
    if (!_levelLoaded) co_return;
    while (!clientHasCopies()) co_await Wait::NextFrame();
    Debug::Log("[HazardNet] the client has bound its platform and placed its saw blade");
    for (int second = 1; second <= kSamples; ++second) {
      co_await Wait::Seconds(1.0f);
      sample(second);
    }
    Debug::Log("[HazardNet] the level is won; the garbage is collected in {:.0f} s",
               Garbage->EndLevelWaitBeforeCollecting);
    g_net.peers->framesAsServer = true;
    engine::net::NetSession::SetActive(&g_net.peers->server);
    Garbage->ScheduleGarbageCollection();
    const GarbageShute* shute = Garbage->Shute.get();
    while (!shute->IsOpen()) co_await Wait::NextFrame();
    _shuteOpened = true;
    Debug::Log("[HazardNet] the garbage shute opens");
    const int robots = Garbage->GetNumGarbageRobots();
    Debug::Log("[HazardNet] {} garbage robots go out", robots);
    int back = 0;
    while (shute->IsOpen()) {
      // Each robot back in the shute (or lost) is one fewer out.
      for (const int out = Garbage->GetNumGarbageRobots(); robots - out > back;)
        Debug::Log("[HazardNet] a garbage robot is back ({} of {})", ++back, robots);
      co_await Wait::NextFrame();
    }
    _shuteClosed = true;
    Debug::Log("[HazardNet] the garbage shute is closed");
  }

  engine::net::NetworkId HolderId;
  engine::net::NetworkId BladeId;
  Ref<MovingPlatform> ClientPlatform;
  bool _levelLoaded = false;
  int _samples = 0;
  float _mostApart = 0.0f;
  bool _shuteOpened = false;
  bool _shuteClosed = false;
};

HazardNetDirector* g_director = nullptr;

void StartHazardNet() {
  RuntimeJsonSettings::ApplyCustomConverters();
  SceneManager::RegisterScene("HazardNet", [](Scene&) {
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    GameObject::Create("Levels")->AddComponent<LevelManager>();
    GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
    GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    GameObject::Create("Sections")->AddComponent<LevelSectionManager>();
    GameObject::Create("Lasers")->AddComponent<AutomatedLaserManager>();
    // The garbage robots come from the enemy table; the match's news reaches the managers.
    GameObject::Create("AIManager")->AddComponent<AIManager>();
    EnemyTemplates::Register();
    GameObject::Create("EnemyFactory")
        ->AddComponent<EnemyFactory>()
        ->ApplyValues(EnemyFactory::MakeTemplate().values());
    GameObject::Create("Match")->AddComponent<MultiplayerMatchEventRouter>();
    GarbageManager* garbage = BuildGarbageRoom();

    g_net.peers = std::make_unique<HeadlessPeers>(11);
    HeadlessPeers& peers = *g_net.peers;
    if (!peers.StartAndConnect(kPort, "HazardNet")) return;
    g_director = GameObject::Create("Director")->AddComponent<HazardNetDirector>();
    g_director->Garbage = garbage;
    engine::net::NetSession::SetActive(&peers.client);
    g_net.Register();
  });
  SceneManager::LoadScene("HazardNet");
}

bool HazardNetSucceeded() { return g_director != nullptr && g_director->Succeeded(); }

void StopHazardNet() {
  g_net.Shutdown();
  g_director = nullptr;
}

const HeadlessScenarioRegistration kScenario({
    "hazard-net",
    "the hazard test level on a server and a loopback client: a moving platform's and a saw blade's position as "
    "each peer computes it printed every second (within 1 cm), then the won level's garbage collection in the "
    "garbage room: the shute opens, the garbage robots go out and the shute closes when they are back (30 "
    "seconds)",
    30.0,
    nullptr,
    &StartHazardNet,
    &HazardNetSucceeded,
    &StopHazardNet,
    "the hazard test level did not load, the peers' platform or saw blade were more than 1 cm apart, or the garbage "
    "shute did not open and close",
});

}  // namespace
}  // namespace vornak::headless
