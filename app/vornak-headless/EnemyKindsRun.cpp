// The enemy kinds in the real game: an endless game is started from the title
// screen and, beside the arena, a test floor gets five level enemy spawners:
// a swordsman, a mortar walker, a spider walker, an analysis bot and a fire
// raptor with a swordsman rider. Each robot's kind is printed as it spawns;
// five seconds later every walker must stand on its legs with its body above
// the ground, and the rider must sit on its raptor.
#include <string>
#include <vector>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "ai/enemies/AILevelObjectTemplates.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "ai/enemies/MortarWalker.h"
#include "ai/enemies/SpiderBodyBalancer.h"
#include "app/common/GameRun.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Prelude.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

namespace vornak::headless {
namespace {

// Far from the arena and its lift: nothing else stands there.
const Vector3 kFloorCentre(300.0f, 0.0f, 0.0f);

struct Placed {
  Placed(const char* spawnerKind, float along, float up, int rider = 0)
      : kind(spawnerKind), x(along), y(up), riderType(rider) {}

  const char* kind;   // the spawner's kind
  float x;            // metres along the floor from its centre
  float y;            // height above the floor (walkers ride 1.4 m up on their legs)
  int riderType = 0;  // the rider's enemy kind (0: none)
  Ref<LevelEnemySpawner> spawner;
  Ref<Character> printed;
  Ref<Character> printedRider;
};

struct KindsResult {
  std::vector<Placed> placed;
  int spawned = 0;
  bool standing = false;
  bool riding = false;
  bool checked = false;
} g_kinds;

void printRobot(const Character& robot, const char* spawner, const char* riding) {
  ++g_kinds.spawned;
  Debug::Log("[EnemyKinds] spawned kind {} ({}) from the {} spawner{}{}", static_cast<int>(robot.CharacterType),
             robot.CharacterName, spawner, riding[0] != '\0' ? ", riding " : "", riding);
}

// Each new robot once, as its spawner announces it.
void onEnemySpawned() {
  for (Placed& placed : g_kinds.placed) {
    const LevelEnemySpawner* spawner = placed.spawner.get();
    Character* robot = spawner != nullptr ? spawner->GetCharacter() : nullptr;
    if (robot == nullptr) continue;
    if (!placed.printed) {
      placed.printed = robot;
      printRobot(*robot, placed.kind, "");
    }
    const auto* mount = dynamic_cast<const FirstPersonMover*>(robot);
    Character* rider = mount != nullptr ? mount->GetCharacterRidingUs() : nullptr;
    if (rider != nullptr && !placed.printedRider) {
      placed.printedRider = rider;
      printRobot(*rider, placed.kind, robot->CharacterName.c_str());
    }
  }
}

void buildTestFloor() {
  GameObject* floor = GameObject::Create("EnemyKindsFloor", LevelSpecificWorldRoot::GetTransform());
  floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  floor->transform()->SetPosition(kFloorCentre + Vector3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(60.0f, 1.0f, 30.0f));
}

// The spawners as a level places them: from their catalogue templates,
// their options set before their first frame.
void placeSpawners() {
  for (Placed& placed : g_kinds.placed) {
    const Vector3 at = kFloorCentre + Vector3(placed.x, placed.y, 0.0f);
    LevelEnemySpawner* spawner = nullptr;
    if (const engine::Template* made = engine::Template::Find(AILevelObjectTemplates::SpawnerPath(placed.kind))) {
      GameObject* object =
          engine::Instantiate(*made, LevelSpecificWorldRoot::GetTransform(), at, Quaternion::identity());
      spawner = object != nullptr ? object->GetComponent<LevelEnemySpawner>() : nullptr;
    }
    if (spawner == nullptr || spawner->EnemyTemplate == nullptr) {
      Debug::LogError("[EnemyKinds] no spawner for {}", placed.kind);
      continue;
    }
    spawner->RiderType = placed.riderType;
    // The endless game may continue a saved run at a later tier, whose level plays another difficulty group
    // than the spawners' first one: these spawn at every difficulty, as a level maker's shared spawner does.
    spawner->SharedAcrossDifficulties = true;
    placed.spawner = spawner;
  }
}

void checkWalkers() {
  g_kinds.checked = true;
  bool allStanding = true;
  int walkers = 0;
  for (const Placed& placed : g_kinds.placed) {
    const Character* robot = placed.printed.get();
    const auto* walker = dynamic_cast<const MortarWalker*>(robot);
    if (walker == nullptr) continue;
    ++walkers;
    const auto* body = walker->GetComponent<SpiderBodyBalancer>();
    const bool standing = body != nullptr && body->IsOnGround() && !body->IsHeadOnGround() &&
                          body->GetHeadDistanceToGround() > body->IsOnGroundBufferHead;
    Debug::Log("[EnemyKinds] {} after 5 s: head {:.2f} m above the ground, {}", walker->CharacterName,
               body != nullptr ? body->GetHeadDistanceToGround() : 0.0f,
               standing ? "standing on its legs" : "NOT standing");
    allStanding = allStanding && standing;
  }
  g_kinds.standing = walkers == 2 && allStanding;
  for (const Placed& placed : g_kinds.placed) {
    const auto* mount = dynamic_cast<const FirstPersonMover*>(placed.printed.get());
    if (placed.riderType != 0 && mount != nullptr && mount->GetCharacterRidingUs() != nullptr) g_kinds.riding = true;
  }
  Debug::Log("[EnemyKinds] {} robots spawned; every walker {}; the raptor {}", g_kinds.spawned,
             g_kinds.standing ? "stands with its head above the ground" : "does NOT stand",
             g_kinds.riding ? "carries its rider" : "has NO rider");
}

class EnemyKindsDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    co_await StartEndlessFromTitle();
    co_await Wait::Seconds(1.0f);
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->AddEventListener(GlobalEvents::EnemySpawnedFromLevelSpawnPoint,
                               GlobalEventManager::Callback(&onEnemySpawned));
    buildTestFloor();
    placeSpawners();
    Debug::Log("[EnemyKinds] {} spawners placed on the test floor", g_kinds.placed.size());
    co_await Wait::Seconds(5.0f);
    checkWalkers();
  }
};

const HeadlessScenarioRegistration kScenario({
    "enemy-kinds",
    "an endless game with five level spawners on a test floor: a swordsman, a mortar walker, a spider walker, an "
    "analysis bot and a fire raptor with its rider; each robot's kind is printed as it spawns and after 5 s every "
    "walker stands with its head above the ground (22 seconds: the player is built first)",
    22.0,
    nullptr,
    [] {
      g_kinds = KindsResult();
      g_kinds.placed = {{"Swordsman1", -20.0f, 0.0f},
                        {"Spidertron6000", -10.0f, 1.4f},
                        {"Spidertron5000", 0.0f, 1.4f},
                        {"AnalysisBot", 10.0f, 0.0f},
                        {"FireRaptor", 20.0f, 0.0f, static_cast<int>(EnemyType::Swordsman1)}};
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("EnemyKindsDirector");
      director->AddComponent<EnemyKindsDirector>();
      DontDestroyOnLoad(director);
    },
    [] { return g_kinds.checked && g_kinds.spawned == 6 && g_kinds.standing && g_kinds.riding; },
    [] { SingleplayerServerStarter::ShutDown(); },
    "not all five kinds and the rider spawned, a walker did not stand with its head above the ground after 5 s, "
    "or the raptor carried no rider",
});

}  // namespace
}  // namespace vornak::headless
