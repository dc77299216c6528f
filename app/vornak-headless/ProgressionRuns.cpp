// What a run leaves behind: an endless run ends on the result screen with its
// row ranked among the rows stored before it, and the built-in challenge
// "Gauntlet", played through both its levels, stays completed after the
// scene is reloaded for the main menu. The director below stands in for the
// player's hands only: it presses the title screen's entries and the result
// screens' buttons, rides the lift (keeping the robot on its floor, as the
// robot's footing does not ride moving platforms yet), strikes the enemies
// down and, once, lets the player fall.
#include <string>
#include <vector>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "app/common/GameRun.h"
#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Prelude.h"
#include "flow/EndlessResultScreen.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeCompleteScreen.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/EndlessHighScoreDisplay.h"
#include "levels/data/LevelEditorDataManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/root/GameUIRoot.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace vornak::headless {
namespace {

struct ProgressionResult {
  int ourRank = 0;  // the rank the result screen gave our row
  bool rankedAmongStored = false;
  bool challengeCompleted = false;
  bool completedAfterReload = false;
} g_progression;

class ProgressionDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  static ArenaLift* lift() { return ArenaLiftNow(); }
  static Character* player() { return MainPlayerNow(); }

  Routine WaitForTitleScreen(const GameFlowManager* previous) {
    while (GameFlowManager::Instance() == nullptr || GameFlowManager::Instance() == previous ||
           !GameFlowManager::Instance()->IsOnTitleScreen())
      co_await Wait::NextFrame();
    co_await Wait::Seconds(0.5f);
  }

  Routine RideLift() {
    co_await CarryPlayerOnLift();
    if (Character* robot = player()) robot->transform()->SetPosition(lift()->transform()->position());
    co_await Wait::Seconds(0.3f);
  }

  Routine StepOutAndStrikeAll() {
    if (Character* robot = player())
      robot->transform()->SetPosition(lift()->transform()->position() + Vector3(0.0f, 0.0f, 8.0f));
    co_await Wait::Seconds(0.5f);
    CharacterTracker* tracker = CharacterTracker::Instance();
    const float until = Time::time() + 5.0f;  // the level's own spawners may still be placing robots
    while (tracker->GetEnemyCharacters().empty() && Time::time() < until) co_await Wait::NextFrame();
    Debug::Log("[Progression] {} enemies stand in {} (difficulty {}); round started {}",
               tracker->GetEnemyCharacters().size(), LevelManager::Instance()->GetLastSpawnedLevelID(),
               LevelManager::Instance()->GetCurrentWorkshopLevelDifficultyIndex(),
               GameFlowManager::Instance()->HasRoundStarted());
    while (!tracker->GetEnemyCharacters().empty()) {
      tracker->GetEnemyCharacters().front()->Kill(player(), DamageSourceType::Sword, -1);
      co_await Wait::Seconds(0.4f);
    }
  }

  Routine EndlessRunRankedAmongStoredRows() {
    GameFlowManager* flow = GameFlowManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    flow->SetCurrentGameMode(GameMode::Endless);
    // Three runs of earlier players: levels 6, 2 and 1.
    std::vector<HighScoreData>* scores = data->GetHighScores();
    for (const int reached : {6, 2, 1}) {
      HighScoreData row;
      row.LevelReached = reached;
      row.HumanFacts = std::make_shared<HumanFactSet>();
      row.HumanFacts->FirstName = "Earlier";
      row.HumanFacts->LastName = std::to_string(reached);
      scores->push_back(row);
    }
    data->SaveHighScoreDataWithoutModifyingIt();
    Debug::Log("[Progression] endless chosen with {} stored high scores", scores->size());
    flow->StartEndlessModeGame();
    while (player() == nullptr || flow->IsAsyncLoadingInProgress()) co_await Wait::NextFrame();
    co_await Wait::Seconds(1.0f);
    player()->Kill(nullptr, DamageSourceType::None, -1);  // no clone: the run ends on level 1
    co_await Wait::Seconds(6.0f);
    EndlessResultScreen* screen = GameUIRoot::Instance()->EndlessResultScreen.get();
    if (screen == nullptr || !screen->IsShowing()) co_return;
    // Level 1 ties with the stored level-1 row and lands after it: rank 4.
    for (std::size_t i = 0; i < screen->HighScoreDisplays.size(); ++i) {
      const EndlessHighScoreDisplay* display = screen->HighScoreDisplays[i].get();
      if (display == nullptr || !display->gameObject()->activeSelf() || !display->HumanNameLabel) continue;
      const std::string& label = display->HumanNameLabel->text();
      if (label.find("Earlier") == std::string::npos && !label.empty()) g_progression.ourRank = static_cast<int>(i) + 1;
    }
    const std::vector<HighScoreData>& list = *data->GetHighScores();
    g_progression.rankedAmongStored = list.size() == 4 && g_progression.ourRank == 4 && list[3].LevelReached == 1;
    Debug::Log("[Progression] the result screen ranks our run {} of {}", g_progression.ourRank, list.size());
    const GameFlowManager* before = flow;
    screen->OnMainMenuClicked();
    co_await WaitForTitleScreen(before);
  }

  Routine ChallengeCompletedAcrossAReload() {
    ChallengeManager* challenges = ChallengeManager::Instance();
    const ChallengeDefinition* gauntlet = challenges->GetChallengeDefinition("Gauntlet");
    if (gauntlet == nullptr) co_return;
    Debug::Log("[Progression] the Gauntlet challenge chosen");
    challenges->StartChallenge(*gauntlet, true);
    GameFlowManager* flow = GameFlowManager::Instance();
    while (player() == nullptr || flow->IsAsyncLoadingInProgress()) co_await Wait::NextFrame();
    co_await WaitForConstruction();
    LevelManager* levels = LevelManager::Instance();
    ChallengeCompleteScreen* complete = GameUIRoot::Instance()->ChallengeCompleteScreen.get();
    for (int level = 0; level < 2 && !challenges->HasCompletedChallenge("Gauntlet"); ++level) {
      co_await Wait::Seconds(1.2f);
      co_await RideLift();
      co_await StepOutAndStrikeAll();
      Debug::Log("[Progression] Gauntlet level {} ({}) struck clear", level + 1, levels->GetLastSpawnedLevelID());
      const float deadline = Time::time() + 8.0f;
      while (!flow->HasWonRound() && Time::time() < deadline) co_await Wait::NextFrame();
      if (level == 0) {
        co_await Wait::Seconds(1.2f);
        co_await RideLift();  // down to the upgrade room and the next level
        while (flow->HasWonRound()) co_await Wait::NextFrame();
        // Out of the lift once, so that stepping back in sends it up again.
        if (Character* robot = player())
          robot->transform()->SetPosition(lift()->transform()->position() + Vector3(0.0f, 0.0f, 8.0f));
        co_await Wait::Seconds(0.5f);
      }
    }
    co_await Wait::Seconds(1.0f);
    g_progression.challengeCompleted = challenges->HasCompletedChallenge("Gauntlet");
    Debug::Log("[Progression] Gauntlet completed: {}", g_progression.challengeCompleted);
    if (complete == nullptr || !complete->gameObject()->activeSelf()) co_return;
    const GameFlowManager* before = flow;
    complete->OnMainMenuClicked();
    co_await WaitForTitleScreen(before);
    g_progression.completedAfterReload = ChallengeManager::Instance()->HasCompletedChallenge("Gauntlet");
    Debug::Log("[Progression] after the reload Gauntlet is completed: {}", g_progression.completedAfterReload);
  }

  Routine Run() {
    co_await WaitForTitleScreen(nullptr);
    co_await EndlessRunRankedAmongStoredRows();
    co_await ChallengeCompletedAcrossAReload();
  }
};

bool succeeded() {
  return g_progression.rankedAmongStored && g_progression.challengeCompleted && g_progression.completedAfterReload;
}

const HeadlessScenarioRegistration kScenario({
    "progression",
    "an endless run ranked among stored high scores, then the Gauntlet challenge completed and still completed "
    "after the main menu's scene reload (90 seconds)",
    90.0,
    nullptr,
    [] {
      g_progression = ProgressionResult();
      // Level texts read and placed in the same frames on every run, however loaded the machine is.
      LevelManager::ReadsResourcesOnWorker = false;
      LevelEditorDataManager::PlacingClock = [] { return 0.0; };
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("ProgressionDirector");
      director->AddComponent<ProgressionDirector>();
      DontDestroyOnLoad(director);
    },
    &succeeded,
    [] { SingleplayerServerStarter::ShutDown(); },
    "the endless run was not ranked among the stored rows, or the challenge did not stay completed",
});

}  // namespace
}  // namespace vornak::headless
