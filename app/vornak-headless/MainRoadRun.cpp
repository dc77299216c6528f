// The main road of the real game: from the title screen into endless level 1,
// won, down the lift to a level with another id; a death with a clone left
// goes on in that clone; the last death ends on the endless result screen
// with a new high-score row. The director below stands in for the player's
// hands only: it presses the title screen's endless entry, steps into and out
// of the lift (and keeps the robot on the lift's floor while it travels, as
// the robot's own footing does not ride moving platforms yet), strikes the
// enemies down one by one and, once, lets the player fall.
#include <string>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "app/common/GameRun.h"
#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Prelude.h"
#include "engine/core/SceneManager.h"
#include "flow/CloneManager.h"
#include "flow/EndlessResultScreen.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/root/GameUIRoot.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace vornak::headless {
namespace {

struct RoadResult {
  std::string firstLevel;
  std::string secondLevel;
  bool cloneUsed = false;
  bool resultScreenShown = false;
  std::size_t highScoresBefore = 0;
  std::size_t highScoresAfter = 0;
} g_road;

class MainRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  static ArenaLift* lift() { return ArenaLiftNow(); }
  static Character* player() { return MainPlayerNow(); }

  // Walks into the resting lift and rides it to its end.
  Routine RideLift(const char* where) {
    while (lift() == nullptr || lift()->IsMoving()) co_await Wait::NextFrame();
    Debug::Log("[MainRoad] the player steps into the lift ({}) at {:.1f} s", where, Time::time());
    co_await CarryPlayerOnLift();
    if (Character* robot = player()) robot->transform()->SetPosition(lift()->transform()->position());
    co_await Wait::Seconds(0.3f);
  }

  // Steps out of the lift onto the floor it stands at.
  Routine StepOut() {
    if (Character* robot = player())
      robot->transform()->SetPosition(lift()->transform()->position() + Vector3(8.0f, 0.0f, 0.0f));
    co_await Wait::Seconds(0.5f);
  }

  // Strikes the enemies down one by one; `leave` of them are left standing.
  Routine StrikeEnemies(std::size_t leave) {
    CharacterTracker* tracker = CharacterTracker::Instance();
    while (tracker->GetEnemyCharacters().size() > leave) {
      Character* enemy = tracker->GetEnemyCharacters().front();
      enemy->Kill(player(), DamageSourceType::Sword, -1);
      co_await Wait::Seconds(0.4f);
    }
  }

  Routine Run() {
    // The title screen of the game's first start.
    while (GameFlowManager::Instance() == nullptr || !GameFlowManager::Instance()->IsOnTitleScreen())
      co_await Wait::NextFrame();
    co_await Wait::Seconds(0.5f);
    GameFlowManager* flow = GameFlowManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    Debug::Log("[MainRoad] endless chosen on the title screen");
    flow->StartEndlessModeGame();
    if (const std::vector<HighScoreData>* scores = data->GetHighScores()) g_road.highScoresBefore = scores->size();
    while (player() == nullptr || flow->IsAsyncLoadingInProgress()) co_await Wait::NextFrame();
    LevelManager* levels = LevelManager::Instance();
    g_road.firstLevel = levels->GetLastSpawnedLevelID();
    Debug::Log("[MainRoad] built in the start room for {}", g_road.firstLevel);
    // A clone in the clone area, as the debug menu's "add a clone" gives one.
    CloneManager::Instance()->CreateClone(false);
    co_await Wait::Seconds(1.5f);

    co_await RideLift("start area");
    Debug::Log("[MainRoad] in the arena; combat {}", flow->HasRoundStarted() ? "started" : "not started");
    co_await StepOut();
    co_await StrikeEnemies(1);
    // The player falls once; the clone takes over in the upgrade room.
    player()->Kill(nullptr, DamageSourceType::None, -1);
    while (!g_road.cloneUsed) {
      g_road.cloneUsed = !flow->IsWaitingToSpawnClone() && player() != nullptr && player()->IsAlive();
      co_await Wait::NextFrame();
    }
    Debug::Log("[MainRoad] the clone carries on");
    co_await Wait::Seconds(1.2f);
    co_await RideLift("upgrade room");
    co_await StepOut();
    co_await StrikeEnemies(0);
    while (!flow->HasWonRound()) co_await Wait::NextFrame();
    Debug::Log("[MainRoad] the level is won; the next one is {}", levels->GetCurrentLevelID());
    co_await Wait::Seconds(1.2f);
    co_await RideLift("arena");
    while (levels->GetLastSpawnedLevelID() == g_road.firstLevel || flow->HasWonRound()) co_await Wait::NextFrame();
    g_road.secondLevel = levels->GetLastSpawnedLevelID();
    Debug::Log("[MainRoad] back in the upgrade room with level {}", g_road.secondLevel);

    // No clone is left: the last death ends the run.
    co_await StepOut();
    player()->Kill(nullptr, DamageSourceType::None, -1);
    co_await Wait::Seconds(0.5f);
    const GameUIRoot* ui = GameUIRoot::Instance();
    g_road.resultScreenShown = ui != nullptr && ui->EndlessResultScreen && ui->EndlessResultScreen->IsShowing();
    if (const std::vector<HighScoreData>* scores = data->GetHighScores()) g_road.highScoresAfter = scores->size();
    Debug::Log("[MainRoad] the run is over: result screen {}, high scores {} -> {}", g_road.resultScreenShown,
               g_road.highScoresBefore, g_road.highScoresAfter);
  }
};

bool succeeded() {
  return !g_road.firstLevel.empty() && !g_road.secondLevel.empty() && g_road.secondLevel != g_road.firstLevel &&
         g_road.cloneUsed && g_road.resultScreenShown && g_road.highScoresAfter == g_road.highScoresBefore + 1;
}

const HeadlessScenarioRegistration kScenario({
    "main-road",
    "the game from the title screen: endless level 1 won, down to the next level, a clone used, the run lost "
    "(60 seconds)",
    60.0,
    nullptr,
    [] {
      g_road = RoadResult();
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("MainRoadDirector");
      director->AddComponent<MainRoadDirector>();
      DontDestroyOnLoad(director);
    },
    &succeeded,
    [] { SingleplayerServerStarter::ShutDown(); },
    "the main road did not run from the title screen through a won level, a clone and a lost run",
});

}  // namespace
}  // namespace vornak::headless
