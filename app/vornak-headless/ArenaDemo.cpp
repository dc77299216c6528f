// The arena lift on a single-player local server without any device: the
// player walks into the lift in the upgrade room, the lift carries him up and
// its arrival starts the round; the round is won, he steps back in and the
// lift takes him down. Every lift event is printed as it is dispatched, and
// the arena's overview camera and crowd (the game's own, from our data) log
// each view change and each reaction they play.
#include "HeadlessScenario.h"

#include <memory>
#include <string>
#include <vector>

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "arena/ArenaScene.h"
#include "arena/GarbageManager.h"
#include "arena/cameras/ArenaCameraManager.h"
#include "arena/lift/AudienceManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Prelude.h"
#include "engine/core/Engine.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

namespace vornak::headless {
namespace {

// Scripts one round trip of the arena lift and checks it by its events. The scene builder starts a
// local session, registers the listeners, creates the managers and the lift, and last adds a
// watcher for the crowd and a director that moves the player. The listeners and the watcher write
// their findings to the globals here, which the success check reads after the run. The scene has
// to be registered before it is loaded, and the session is stopped through the same global that
// owns it.
std::unique_ptr<engine::net::NetworkModule> g_network;
std::vector<std::string> g_heard;
engine::Ref<AudienceManager> g_crowd;
engine::Ref<ArenaCameraManager> g_arenaCamera;
bool g_cheered = false;

// The whole log must equal this list, so order, repeats and extra events all count: one placing,
// five beats up, one exit, five beats down, twelve in all. The director therefore leaves the
// player in the lift at the end, as another exit would add a thirteenth entry.
const std::vector<std::string> kExpected = {
    "ArenaLiftPositionSet", "ArenaLiftStartedUp",          "ArenaLiftStarted", "ArenaLiftPassedHalfwayPoint",
    "ArenaLiftArrived",     "ArenaLiftArrivedAtArena",     "PlayerExitedLift", "ArenaLiftStartedDown",
    "ArenaLiftStarted",     "ArenaLiftPassedHalfwayPoint", "ArenaLiftArrived", "ArenaLiftArrivedAtUpgradeRoom"};

// The stop gets no parent, so it keeps its place while the lift moves towards it.
Transform* Stop(const char* name, const Vector3& at) {
  GameObject* object = GameObject::Create(name);
  object->transform()->SetPosition(at);
  return object->transform();
}

class ArenaDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  // Takes the lift and flow managers without a null check, so both must exist before this object
  // starts.
  Routine Run() {
    ArenaLiftManager* lifts = ArenaLiftManager::Instance();
    GameFlowManager* flow = GameFlowManager::Instance();
    Character* player = GameObject::Create("Player")->AddComponent<Character>();
    player->IsPlayerTeam = true;
    engine::net::AttachObject(g_network->session(), NetTemplates::Mech_Player, *player->gameObject());
    // Eight units to the side of the lift at the same height, so that stepping in is a separate
    // move later.
    player->transform()->SetPosition(Vector3(8, -20, 0));
    lifts->SetToUpgradeRoom();
    co_await Wait::Seconds(1.2f);
    Debug::Log("[ArenaDemo] the player walks into the lift");
    player->transform()->SetPosition(Vector3(0, -20, 0));
    // Gives the lift time to notice him and set off; were it still at rest after this wait, the
    // loop below would end at once and he would not be carried.
    co_await Wait::Seconds(0.4f);
    // He rides it: the controller keeps him on the floor; here the director does.
    while (lifts->Lift->IsMoving()) {
      player->transform()->SetPosition(lifts->Lift->transform()->position());
      co_await Wait::NextFrame();
    }
    Debug::Log("[ArenaDemo] in the arena; the round has {}started", flow->HasRoundStarted() ? "" : "not ");
    // Stepping out is what yields the expected PlayerExitedLift, and it must come before he steps
    // in again for the ride down.
    player->transform()->SetPosition(Vector3(8, 0, 0));
    co_await Wait::Seconds(1.0f);
    // No enemy is left standing: the game flow's win test finds the round won and celebrates it.
    flow->RefreshIsLevelWon();
    Debug::Log("[ArenaDemo] the round is {}won; the player steps back into the lift",
               flow->HasWonRound() ? "" : "not ");
    player->transform()->SetPosition(Vector3(0, 0, 0));
    co_await Wait::Seconds(0.4f);
    while (lifts->Lift->IsMoving()) {
      player->transform()->SetPosition(lifts->Lift->transform()->position());
      co_await Wait::NextFrame();
    }
    Debug::Log("[ArenaDemo] back in the upgrade room at height {:.1f}", lifts->Lift->transform()->position().y);
  }
};

// Prints each reaction the crowd plays as it changes.
class CrowdWatcher : public Behaviour {
 protected:
  // Polls once a frame and acts only on a change, so a reaction that lasts several frames is
  // printed once. The cheer is latched in a flag because a later reaction may replace it before
  // the result is read.
  void Update() override {
    const AudienceManager* crowd = g_crowd.get();
    if (crowd == nullptr || crowd->GetCurrentReaction() == _last) return;
    _last = crowd->GetCurrentReaction();
    if (_last == AudienceReactionType::VictoryCheer) g_cheered = true;
    Debug::Log("[ArenaDemo] the audience plays reaction {} at {:.2f} s", static_cast<int>(_last), Time::time());
  }

 private:
  AudienceReactionType _last = AudienceReactionType::None;
};

}  // namespace

void RegisterArenaDemoScene() {
  SceneManager::RegisterScene("ArenaDemo", [](Scene&) {
    // Events left from an earlier load would make the exact comparison with the expected list
    // fail.
    g_heard.clear();
    NetworkInternal_User::Install();
    g_network = std::make_unique<engine::net::NetworkModule>();
    engine::Engine::Current().RegisterModule(*g_network);
    g_network->session().StartSinglePlayer();

    auto* events = GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    for (const char* name :
         {GlobalEvents::ArenaLiftPositionSet, GlobalEvents::ArenaLiftStartedUp, GlobalEvents::ArenaLiftStartedDown,
          GlobalEvents::ArenaLiftStarted, GlobalEvents::ArenaLiftPassedHalfwayPoint, GlobalEvents::ArenaLiftArrived,
          GlobalEvents::ArenaLiftArrivedAtUpgradeRoom, GlobalEvents::ArenaLiftArrivedAtArena,
          GlobalEvents::PlayerExitedLift}) {
      // Each listener captures its own copy of the name, which stays valid after the loop has
      // moved on.
      const std::string heard = name;
      events->AddEventListener(name, engine::Delegate<void()>::Bind(events, [heard] {
                                 g_heard.push_back(heard);
                                 Debug::Log("[ArenaDemo] {} at {:.2f} s", heard, Time::time());
                               }));
    }
    GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    LevelDescription level;
    level.LevelID = "ArenaDemoLevel";
    GameObject::Create("Levels")->AddComponent<LevelManager>()->SetLastSpawnedLevel(level);
    GameObject::Create("Garbage")->AddComponent<GarbageManager>();

    GameObject* liftObject = GameObject::Create("ArenaLift");
    liftObject->transform()->SetPosition(Vector3(0, -20, 0));
    auto* lift = liftObject->AddComponent<ArenaLift>();
    lift->UpPosition = Stop("LiftUp", Vector3(0, 0, 0));
    lift->UpgradeRoomPosition = Stop("LiftUpgradeRoom", Vector3(0, -20, 0));
    lift->StartPosition = Stop("LiftStartArea", Vector3(0, -40, 0));
    // Taken as seconds, 5 up and 4 down plus the director's waits of 1.2, 0.4, 1.0 and 0.4 come to
    // about 12, which fits the scenario's 16.
    lift->MoveUpHash.TimeToTravel = 5.0f;
    lift->MoveUpFromStartHash.TimeToTravel = 5.0f;
    lift->MoveDownHash.TimeToTravel = 4.0f;
    // A child of the lift, so it travels along: half a unit above the floor, at height -19.5 to
    // begin with.
    GameObject* spawn = GameObject::Create("PlayerSpawnPoint", liftObject->transform());
    spawn->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
    lift->PlayerSpawnPoint = spawn->transform();
    auto* manager = GameObject::Create("ArenaLiftManager")->AddComponent<ArenaLiftManager>();
    manager->Lift = lift;

    // The arena's cameras, crowd, looks and TVs as the game's scene has them (data/arena/ArenaScene.json).
    ArenaScene::BuildShipped();
    g_arenaCamera = ArenaCameraManager::Instance();
    AudienceManager* crowd = AudienceManager::Instance();
    crowd->InitializeAudienceDataForLevel(nullptr);
    g_crowd = crowd;
    g_cheered = false;
    GameObject::Create("CrowdWatcher")->AddComponent<CrowdWatcher>();
    // Created last, when the managers, the lift and its listeners that the director relies on are
    // in place.
    GameObject::Create("Director")->AddComponent<ArenaDirector>();
  });
}

bool ArenaDemoSucceeded() {
  const ArenaCameraManager* camera = g_arenaCamera.get();
  return g_heard == kExpected && g_cheered && camera != nullptr && camera->IsInArenaPreviewMode();
}

void StopArenaDemo() {
  // Without a loaded scene there is no module, and nothing to stop.
  if (!g_network) return;
  engine::net::StopNetworkModule(*g_network);
}

namespace {

const HeadlessScenarioRegistration kScenario({
    "arena",
    "ride the arena lift up into the arena and, after a won round, back down (16 seconds)",
    16.0,
    nullptr,
    [] {
      RegisterArenaDemoScene();
      engine::SceneManager::LoadScene("ArenaDemo");
    },
    &ArenaDemoSucceeded,
    &StopArenaDemo,
    "the arena lift did not go up and come back with its beats in order",
});

}  // namespace

}  // namespace vornak::headless
