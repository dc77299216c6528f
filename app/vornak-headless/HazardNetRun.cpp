// Hazards over the network: a server and a loopback client in one process.
// The server writes a moving platform's timeline and a saw blade's path once;
// nothing else about them is sent. Each second the run prints where each peer
// puts them: the server from its own state and clock, the client from its
// replicated copies (its platform object bound to the holder by unique index,
// its blade placing itself), which must agree within 1 cm. Then the level is
// won and the server collects the garbage: the shute opens, the garbage
// robots go out and the shute closes again.
#include "HeadlessScenario.h"

#include "HeadlessPeers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "arena/MovingPlatform.h"
#include "arena/SawBlade.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/TimeManager.h"
#include "core/util/TweenMover.h"
#include "core/util/TwoPositionMover.h"
#include "engine/Prelude.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/states/MovingPlatformState.h"
#include "net/schema/states/SawBladeState.h"
#include "robots/CharacterTracker.h"

namespace vornak::headless {
namespace {

constexpr std::uint16_t kPort = 27510;
constexpr int kSamples = 6;
constexpr float kMostApart = 0.01f;

// The server and the client, ticked at each fixed step.
HeadlessPeersModule g_net;

// A door of the garbage room: its object slides to an end marker with a tween.
TwoPositionMover* SlidingPart(const char* name, const Vector3& at, const Vector3& end, float seconds) {
  GameObject* object = GameObject::Create(name);
  object->transform()->SetPosition(at);
  object->AddComponent<TweenMover>();
  auto* mover = object->AddComponent<TwoPositionMover>();
  mover->EndPosIndicator = GameObject::Create(std::string(name) + "End")->transform();
  mover->EndPosIndicator->SetPosition(end);
  mover->MoveToEndHash.TimeToTravel = seconds;
  mover->MoveToStartHash.TimeToTravel = seconds;
  return mover;
}

// The garbage room beside the arena: the shute's sliding door and belt, the
// static door shown while it is shut, the robots' way out and the drop points.
GarbageManager* BuildGarbageRoom() {
  // The sliding parts first: they take their start positions before the
  // shute puts its doors away.
  TwoPositionMover* door = SlidingPart("ShuteDoor", Vector3(30, 0, 0), Vector3(30, 4, 0), 1.0f);
  TwoPositionMover* belt = SlidingPart("ShuteBelt", Vector3(32, 0, 0), Vector3(28, 0, 0), 1.0f);
  GameObject* room = GameObject::Create("GarbageRoom");
  room->transform()->SetPosition(Vector3(30.0f, 0.0f, 0.0f));
  auto* shute = room->AddComponent<GarbageShute>();
  shute->DoorMover = door;
  shute->ConveyorBeltMover = belt;
  shute->StaticDoor = GameObject::Create("ShuteStaticDoor", room->transform());
  GameObject* managerObject = GameObject::Create("GarbageManager");
  managerObject->SetActive(false);
  auto* garbage = managerObject->AddComponent<GarbageManager>();
  garbage->Shute = shute;
  garbage->EndLevelWaitBeforeCollecting = 1.0f;
  for (int i = 0; i < 2; ++i) {
    garbage->GarbageRobotSpawnLocations.emplace_back(
        GameObject::Create("GarbageRobotSpawn", room->transform())->transform());
    garbage->GarbageDropPoints.emplace_back(GameObject::Create("GarbageDropPoint", room->transform())->transform());
  }
  managerObject->SetActive(true);
  return garbage;
}

class HazardNetDirector : public Behaviour {
 public:
  engine::net::NetworkId HolderId;
  engine::net::NetworkId BladeId;
  Ref<MovingPlatform> ClientPlatform;
  GarbageManager* Garbage = nullptr;

  bool Succeeded() const { return _samples >= kSamples && _mostApart <= kMostApart && _shuteOpened && _shuteClosed; }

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
    const MovingPlatform* platform = ClientPlatform.get();
    return platform != nullptr && platform->HasState() && clientBlade() != nullptr;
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
      serverPlatform = MovingPlatform::GetPositionForTime(*holder, now + MovingPlatform::NetworkFrameDuration(), false);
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
    Debug::Log("[HazardNet] {} garbage robots go out", Garbage->GetNumGarbageRobots());
    while (shute->IsOpen()) co_await Wait::NextFrame();
    _shuteClosed = true;
    Debug::Log("[HazardNet] the garbage shute is closed");
  }

  int _samples = 0;
  float _mostApart = 0.0f;
  bool _shuteOpened = false;
  bool _shuteClosed = false;
};

HazardNetDirector* g_director = nullptr;

void StartHazardNet() {
  SceneManager::RegisterScene("HazardNet", [](Scene&) {
    GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    GarbageManager* garbage = BuildGarbageRoom();

    // The client's copy of the level's platform (index 0, as unplaced objects have).
    GameObject* platformObject = GameObject::Create("MovingPlatform");
    auto* platform = platformObject->AddComponent<MovingPlatform>();

    g_net.peers = std::make_unique<HeadlessPeers>(11);
    HeadlessPeers& peers = *g_net.peers;
    if (!peers.StartAndConnect(kPort, "HazardNet")) return;

    g_director = GameObject::Create("Director")->AddComponent<HazardNetDirector>();
    g_director->ClientPlatform = platform;
    g_director->Garbage = garbage;
    engine::net::NetSession::SetActive(&peers.server);
    const float now = TimeManager::GetNetworkServerTime();
    // The platform's timeline: 10 m along x in 3 s, back and forth.
    engine::net::NetEntity* holder = peers.server.Instantiate(NetTemplates::MovingPlatformStateHolder, Vector3::zero());
    auto* timeline = holder != nullptr ? dynamic_cast<MovingPlatformState*>(holder->state()) : nullptr;
    // The blade's path: 8 m along z in 4 s, starting a quarter of the way.
    engine::net::NetEntity* blade = peers.server.Instantiate(NetTemplates::SawBlade, Vector3::zero());
    auto* path = blade != nullptr ? dynamic_cast<SawBladeState*>(blade->state()) : nullptr;
    if (timeline == nullptr || path == nullptr) {
      Debug::LogError("[HazardNet] the server could not make the platform's or the blade's state");
      return;
    }
    timeline->SetStartPosition(Vector3(-5.0f, 1.0f, 10.0f));
    timeline->SetEndPosition(Vector3(5.0f, 1.0f, 10.0f));
    timeline->SetHasStoredPositions(true);
    timeline->SetUniqueIndex(platform->GetUniqueIndex());
    MovingPlatform::OverrideTimeAndStartMoving(*timeline, 3.0f, now, false);
    path->SetStartPosition(Vector3(0.0f, 0.5f, -4.0f));
    path->SetEndPosition(Vector3(0.0f, 0.5f, 4.0f));
    path->SetMoveTime(4.0f);
    path->SetStartOffsetFraction(0.25f);
    path->SetStartServerTime(now);
    g_director->HolderId = holder->networkId();
    g_director->BladeId = blade->networkId();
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
    "a moving platform and a saw blade on a server and a loopback client, each peer's position printed every "
    "second (within 1 cm), then the won level's garbage collection: the shute opens and closes (12 seconds)",
    12.0,
    nullptr,
    &StartHazardNet,
    &HazardNetSucceeded,
    &StopHazardNet,
    "the peers' platform or saw blade were more than 1 cm apart, or the garbage shute did not open and close",
});

}  // namespace
}  // namespace vornak::headless
