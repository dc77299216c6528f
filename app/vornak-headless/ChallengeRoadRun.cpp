// The challenge road, played through the player's keys and mouse from the
// title screen: the single-player entry and the Challenges card open the
// challenge list, whose "Swords only" entry is played; in each of the
// challenge's levels the robot walks into the lift, rides up, fights the
// enemies with the sword and, the level won, rides down to the upgrade room
// and up into the next level, until the challenge is won and its complete
// screen shows. Its main-menu button leads back to the title screen, where
// the challenge list shows the challenge completed. Then the list's Back
// button and the Level editor card lead into the editor, whose Challenges
// window holds the challenge the editor road made; its Playtest challenge
// button exports it and plays it, and its level is fought until the
// playtest's complete screen shows. The road prints "road: <event>" lines:
// the title, the list, the challenge started, each level spawned and won, the
// challenge won, the complete screen, the title again, the list's word on the
// challenge, the editor, the exported challenge started and its complete
// screen. A player struck down goes on in
// the next clone; an enemy the sword has not felled after a while is struck
// down by the director, and said so.
#include <string>

#include "EditorHands.h"
#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "RoadFighter.h"
#include "RoadHands.h"
#include "app/common/GameRun.h"
#include "arena/ArenaLift.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/dialogs/ChallengePlaytestSuccessScreen.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Application.h"
#include "engine/Prelude.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/ChallengeDisplay.h"
#include "flow/ChallengeSelectionUI.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeCompleteScreen.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/WinLoseDialog.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

// The built-in challenge the road plays: three levels of its own, swordsmen and a hammer robot.
constexpr const char* kChallengeID = "SwordsOnly";

struct ChallengeRoadResult {
  bool started = false;
  bool won = false;
  bool completeScreenShown = false;
  bool backAtTitle = false;
  bool listedCompleted = false;
  bool exportedCompleted = false;
} g_challenge;

void onChallengeCompleted() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  if (challenges == nullptr || !challenges->HasActiveChallenge()) return;
  SayRoad("challenge won " + challenges->GetCurrentChallengeID());
  g_challenge.won = challenges->GetCurrentChallengeID() == kChallengeID;
}

const engine::RectTransform* rectOf(const engine::Transform* transform) {
  return static_cast<const engine::RectTransform*>(transform);
}

class ChallengeRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

  void Update() override {
    GlobalEventManager* events = GlobalEventManager::Instance();
    if (events != nullptr && events != _listeningTo) {
      events->AddEventListener(GlobalEvents::ChallengeCompleted, GlobalEventManager::Callback(&onChallengeCompleted));
      _listeningTo = events;
    }
    if (const LevelManager* levels = LevelManager::Instance(); levels != nullptr) {
      if (levels->GetLastSpawnedLevelID() != _lastLevel && !levels->GetLastSpawnedLevelID().empty())
        SayRoad("level " + levels->GetLastSpawnedLevelID());
      _lastLevel = levels->GetLastSpawnedLevelID();
    }
  }

 private:
  static TitleScreenUI* title() {
    GameUIRoot* root = GameUIRoot::Instance();
    return root != nullptr ? root->TitleScreenUI.get() : nullptr;
  }

  // The title's single-player entry, then the Challenges card; the list, when it opened.
  Routine OpenChallengeList() {
    TitleScreenUI* screen = title();
    if (screen == nullptr || !screen->RootButtonsContainer) co_return;
    co_await ClickOnRect(_fighter.Hands(), rectOf(screen->RootButtonsContainer->Find("SingleplayerButton")));
    if (GameModeSelectScreen* single = screen->SingleplayerModeSelectScreen.get())
      for (const auto& card : single->Buttons())
        if (card && card->Data().NameOfMode == "Challenges")
          co_await ClickOnRect(_fighter.Hands(), rectOf(card->transform()));
    ChallengeSelectionUI* list = screen->ChallengeSeclectionUI.get();
    if (list != nullptr && list->gameObject()->activeInHierarchy()) SayRoad("challenge list");
  }

  // The entry of the road's challenge in the open list, or null.
  static ChallengeDisplay* listEntry() {
    TitleScreenUI* screen = title();
    ChallengeSelectionUI* list = screen != nullptr ? screen->ChallengeSeclectionUI.get() : nullptr;
    if (list == nullptr || !list->gameObject()->activeInHierarchy() || !list->DisplayHolder) return nullptr;
    for (engine::Transform* child : list->DisplayHolder->children()) {
      if (!child->gameObject()->activeSelf()) continue;  // an old entry on its way out
      ChallengeDisplay* display = child->gameObject()->GetComponent<ChallengeDisplay>();
      if (display != nullptr && display->GetChallengeID() == kChallengeID) return display;
    }
    return nullptr;
  }

  Routine StartTheChallenge() {
    co_await OpenChallengeList();
    ChallengeDisplay* entry = listEntry();
    if (entry == nullptr || !entry->PlayButton) {
      SayRoad(std::string("the list offers no ") + kChallengeID);
      co_return;
    }
    co_await ClickOnRect(_fighter.Hands(), rectOf(entry->PlayButton->transform()));
    const ChallengeManager* challenges = ChallengeManager::Instance();
    if (!GameModeManager::IsChallenge() || challenges == nullptr ||
        challenges->GetCurrentChallengeIDOrEmpty() != kChallengeID)
      co_return;
    SayRoad(std::string("challenge started ") + kChallengeID);
    g_challenge.started = true;
  }

  static bool completeScreenShown() {
    const GameUIRoot* ui = GameUIRoot::Instance();
    return ui != nullptr && ui->ChallengeCompleteScreen &&
           ui->ChallengeCompleteScreen->gameObject()->activeInHierarchy();
  }

  // Up into the arena and the level fought until it is won; a player struck down rides up again in the next
  // clone. False when the level was not won.
  Routine WinTheLevel(const char* from, bool& won) {
    GameFlowManager* flow = GameFlowManager::Instance();
    const std::string id = LevelManager::Instance()->GetLastSpawnedLevelID();
    for (int life = 0; life < kMostLives && !flow->HasWonRound(); ++life) {
      Character* const robot = MainPlayerNow();
      co_await _fighter.RideLift(life == 0 ? from : "start area");
      co_await _fighter.Fight();
      const float wonBy = Time::time() + 10.0f;
      while (!flow->HasWonRound() && MainPlayerNow() == robot && robot->IsAlive() && Time::time() < wonBy)
        co_await Wait::NextFrame();
      if (flow->HasWonRound() || flow->HasLostRound()) break;
      if (MainPlayerNow() == robot && robot->IsAlive()) break;
      SayRoad("the player was struck down");
      co_await Wait::Seconds(1.0f);
      co_await WaitForPlayerOutOfBay();
    }
    won = flow->HasWonRound();
    SayRoad(won ? "level won " + id : "level " + id + " was not won");
  }

  static bool lossShown() {
    const GameUIRoot* ui = GameUIRoot::Instance();
    return ui != nullptr && ui->WinLoseDialog && ui->WinLoseDialog->gameObject()->activeInHierarchy();
  }

  // The challenge's levels in turn, until it is won; a run lost with its last clone is restarted from the loss
  // dialog, as a player tries again.
  Routine PlayTheChallenge() {
    for (int attempt = 0; attempt < kMostAttempts && !g_challenge.won; ++attempt) {
      co_await WaitForPlayerOutOfBay();
      bool lost = false;
      co_await PlayTheLevels(lost);
      if (!lost) co_return;
      const float until = Time::time() + 20.0f;
      while (!lossShown() && Time::time() < until) co_await Wait::NextFrame();
      if (!lossShown()) co_return;
      SayRoad("the run is lost");
      co_await Wait::Seconds(1.0f);
      const WinLoseDialog* dialog = GameUIRoot::Instance()->WinLoseDialog.get();
      if (!dialog->Button) co_return;
      SayRoad("restart clicked");
      co_await ClickOnRect(_fighter.Hands(), rectOf(dialog->Button->transform()));
      co_await Wait::Seconds(1.0f);
    }
  }

  Routine PlayTheLevels(bool& lost) {
    GameFlowManager* flow = GameFlowManager::Instance();
    const char* from = "start area";
    LevelManager* levels = LevelManager::Instance();
    for (int level = 0; level < kMostLevels; ++level) {
      const std::string id = levels->GetLastSpawnedLevelID();
      bool won = false;
      co_await WinTheLevel(from, won);
      if (!won) {
        lost = flow->HasLostRound();
        co_return;
      }
      co_await Wait::Seconds(1.2f);
      if (g_challenge.won || completeScreenShown()) co_return;
      co_await _fighter.DownToTheNextLevel(id);
      from = "upgrade room";
    }
  }

  // The complete screen, its main-menu button clicked, and the title screen of the reloaded scene.
  Routine BackToTheTitle() {
    const float until = Time::time() + 30.0f;
    while (!completeScreenShown() && Time::time() < until) co_await Wait::NextFrame();
    if (!completeScreenShown()) co_return;
    SayRoad("complete screen shown");
    g_challenge.completeScreenShown = true;
    co_await Wait::Seconds(1.0f);
    const ChallengeCompleteScreen* screen = GameUIRoot::Instance()->ChallengeCompleteScreen.get();
    const bool both = screen->ButtonDisplayBoth && screen->ButtonDisplayBoth->activeInHierarchy();
    const engine::Transform* button =
        both ? screen->ButtonDisplayBoth->transform()->Find("MainMenuButton")
             : (screen->ButtonDisplayOnlyMainMenu
                    ? screen->ButtonDisplayOnlyMainMenu->transform()->Find("OnlyMainMenuButton")
                    : nullptr);
    if (button == nullptr) co_return;
    SayRoad("main menu clicked");
    const GameFlowManager* before = GameFlowManager::Instance();
    co_await ClickOnRect(_fighter.Hands(), rectOf(button));
    const float backBy = Time::time() + 60.0f;
    while ((GameFlowManager::Instance() == nullptr || GameFlowManager::Instance() == before ||
            !GameFlowManager::Instance()->IsOnTitleScreen()) &&
           Time::time() < backBy)
      co_await Wait::NextFrame();
    if (GameFlowManager::Instance() == before || !GameFlowManager::Instance()->IsOnTitleScreen()) co_return;
    co_await Wait::Seconds(0.5f);
    SayRoad("back at the title screen");
    g_challenge.backAtTitle = true;
  }

  // The list again: the challenge's entry says it is completed.
  Routine SeeItCompleted() {
    co_await OpenChallengeList();
    const ChallengeDisplay* entry = listEntry();
    g_challenge.listedCompleted =
        entry != nullptr && entry->CompletedLabel && entry->CompletedLabel->activeInHierarchy();
    SayRoad(std::string("the list shows ") + kChallengeID +
            (g_challenge.listedCompleted ? " completed" : " not completed"));
  }

  // Back from the list to the single-player cards, into the level editor, and
  // the challenge the editor road exported played from its Challenges window
  // to its complete screen.
  Routine PlayTheEditorsChallenge() {
    TitleScreenUI* screen = title();
    ChallengeSelectionUI* list = screen != nullptr ? screen->ChallengeSeclectionUI.get() : nullptr;
    if (list != nullptr)
      for (engine::Button* button : list->GetComponentsInChildren<engine::Button>())
        if (button->gameObject()->name() == "ExitButton" && button->gameObject()->activeInHierarchy()) {
          co_await ClickOnRect(_fighter.Hands(), rectOf(button->transform()));
          break;
        }
    bool card = false;
    co_await EnterEditorFromTitle(_fighter.Hands(), card);
    if (!EditorShown()) {
      SayRoad("the level editor does not open");
      co_return;
    }
    SayRoad("level editor entered");
    co_await ClickOnRect(_fighter.Hands(), EditorToolbarButton("ChallengeConfigButton"));
    co_await Frames(5);
    const LevelEditorUI* editor = LevelEditorUI::Current();
    ChallengeConfigUI* window = editor != nullptr ? editor->ChallengeConfigUI.get() : nullptr;
    const LevelEditorChallengeDataPtr challenge = window != nullptr ? window->GetCurrentlyEditedChallenge() : nullptr;
    if (window == nullptr || !window->IsOpen() || !challenge) {
      SayRoad("the Challenges window holds no challenge");
      co_return;
    }
    const std::string name = challenge->Title.value_or("");
    SayRoad("the Challenges window shows \"" + name + "\"");
    co_await ClickOnRect(_fighter.Hands(),
                         rectOf(window->transform()->Find("ChallengeEditorWindow/PlaytestChallengeButton")));
    co_await WaitUntil(
        [] {
          const GameFlowManager* flow = GameFlowManager::Instance();
          return WorkshopChallengeManager::IsWorkshopChallengePlaytest() && flow != nullptr &&
                 !flow->IsAsyncLoadingInProgress();
        },
        30.0f);
    if (!WorkshopChallengeManager::IsWorkshopChallengePlaytest()) {
      SayRoad("Playtest challenge starts no challenge");
      co_return;
    }
    SayRoad("challenge started \"" + name + "\"");
    co_await WaitForPlayerOutOfBay();
    bool won = false;
    co_await WinTheLevel("start area", won);
    const float until = Time::time() + 30.0f;
    while (!workshopCompleteShown() && Time::time() < until) co_await Wait::NextFrame();
    g_challenge.exportedCompleted = won && workshopCompleteShown();
    SayRoad(std::string("the playtest's complete screen of \"") + name +
            (workshopCompleteShown() ? "\" shown" : "\" not shown"));
  }

  // A challenge played from the editor's Challenges window completes on its playtest's success screen.
  static bool workshopCompleteShown() {
    const GameUIRoot* ui = GameUIRoot::Instance();
    return ui != nullptr && ui->ChallengePlaytestSuccessScreen &&
           ui->ChallengePlaytestSuccessScreen->gameObject()->activeInHierarchy();
  }

  Routine Road() {
    co_await WaitForTitleScreen();
    SayRoad("title screen");
    co_await StartTheChallenge();
    if (!g_challenge.started) co_return;
    co_await PlayTheChallenge();
    co_await BackToTheTitle();
    if (!g_challenge.backAtTitle) co_return;
    co_await SeeItCompleted();
    co_await PlayTheEditorsChallenge();
  }

  Routine Run() {
    co_await Road();
    engine::Application::Quit();
  }

  static constexpr int kMostLevels = 5;
  static constexpr int kMostLives = 3;
  static constexpr int kMostAttempts = 5;
  const GlobalEventManager* _listeningTo = nullptr;
  std::string _lastLevel;
  RoadFighter _fighter;
};

const HeadlessScenarioRegistration kScenario({
    "challenge-road",
    "a built-in challenge from the title screen, played through the player's keys and mouse: the challenge list, "
    "the challenge's levels won, its complete screen and back to the title, where the list shows it completed; then "
    "the editor's challenge from its Challenges window played to its playtest's complete screen (at most 900 "
    "seconds; it ends with the road)",
    900.0,
    nullptr,
    [] {
      g_challenge = ChallengeRoadResult();
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("ChallengeRoadDirector");
      director->AddComponent<ChallengeRoadDirector>();
      DontDestroyOnLoad(director);
    },
    [] {
      return g_challenge.started && g_challenge.won && g_challenge.completeScreenShown && g_challenge.backAtTitle &&
             g_challenge.listedCompleted && g_challenge.exportedCompleted;
    },
    [] { SingleplayerServerStarter::ShutDown(); },
    "the challenge road did not play its challenge from the title screen to its complete screen and back, or the "
    "editor's challenge to its playtest's complete screen",
});

}  // namespace
}  // namespace vornak::headless
