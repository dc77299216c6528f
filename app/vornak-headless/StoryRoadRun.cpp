// The story road of one chapter, played through the player's keys and mouse
// from the title screen: the single-player entry, the Story card and the
// chapter's restart button are clicked; in each of the chapter's levels the
// robot walks into the lift, rides up, waits out the level's scene, fights
// the enemies with the sword and rides down again; the chapter's ending is
// played to its panel (chapter 1: through the garbage shute; chapter 2:
// carried off by a garbage robot to the hideout), whose button is clicked,
// and the road ends in the next chapter's first level. Chapter 3, whose
// levels lead on by their own zones, is played by PlayTowerAssaultRoad up to
// its panel. A new human's robot
// that its construction has already sent up in the lift is not walked in. The road prints "road: <event>" lines: each
// level spawned, story progress, cutscene, speech sequence with its
// subtitles, panel shown and button clicked. Like the main road, an enemy
// the sword has not felled after a while is struck down by the director,
// and said so.
#include <string>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "RoadFighter.h"
#include "RoadHands.h"
#include "SpaceBattleRoad.h"
#include "StoryChapterRoads.h"
#include "app/common/GameRun.h"
#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Application.h"
#include "engine/Prelude.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/chapters/EndChapter2Panel.h"
#include "story/chapters/EndChapter3Panel.h"
#include "story/chapters/EndChapterPanel.h"
#include "story/chapters/GhostWinUI.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/StoryModeChapterSelect.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

int g_chapter = 1;

struct StoryRoadResult {
  bool chapterStarted = false;
  bool panelShown = false;
  bool panelClicked = false;
  std::string nextChapterLevel;
} g_story;

void say(const std::string& line) {
  SayRoad(line);
  Debug::Log("[StoryRoad] {:.1f} s: {}", Time::time(), line);
}

// What the story tells while the road plays: progress, cutscenes, speech.
void onProgressChanged() {
  if (const MetagameProgressManager* progress = MetagameProgressManager::Instance())
    say("progress " + std::to_string(static_cast<int>(progress->GetProgress())));
}
void onCutsceneEntered() { say("cutscene entered"); }
void onCutsceneExited() { say("cutscene exited"); }
void onSentenceStarted() {
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr || speech->GetCurrentSequence() == nullptr || speech->GetCurrentSentence() == nullptr) return;
  const SpeechSequence& sequence = *speech->GetCurrentSequence();
  if (speech->GetCurrentSentence() == sequence.GetSentence(0)) say("speech " + sequence.SequenceName);
  say("subtitle " + speech->GetCurrentSentence()->SpeechText);
}
void onEscapeBotPickedUpPlayer() { say("a garbage robot picks the player up"); }
void onPlayerEnteredHideoutShaft() { say("the player drops into the hideout"); }
bool g_forcefieldLowered = false;
void onForcefieldLowered() { g_forcefieldLowered = true; }

class StoryRoadDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

  void Update() override {
    if (!_listening)
      if (GlobalEventManager* events = GlobalEventManager::Instance()) {
        events->AddEventListener(GlobalEvents::CurrentMetagameProgressChanged,
                                 GlobalEventManager::Callback(&onProgressChanged));
        events->AddEventListener(GlobalEvents::CutsceneEntered, GlobalEventManager::Callback(&onCutsceneEntered));
        events->AddEventListener(GlobalEvents::CutsceneExited, GlobalEventManager::Callback(&onCutsceneExited));
        events->AddEventListener(GlobalEvents::SpeechSentenceStarted, GlobalEventManager::Callback(&onSentenceStarted));
        events->AddEventListener(GlobalEvents::EscapeBotPickedUpPlayer,
                                 GlobalEventManager::Callback(&onEscapeBotPickedUpPlayer));
        events->AddEventListener(GlobalEvents::PlayerEnteredHideoutShaft,
                                 GlobalEventManager::Callback(&onPlayerEnteredHideoutShaft));
        events->AddEventListener(GlobalEvents::GhostLoweredForcefieldForEscape,
                                 GlobalEventManager::Callback(&onForcefieldLowered));
        _listening = true;
      }
    if (const LevelManager* levels = LevelManager::Instance(); levels != nullptr) {
      if (levels->GetLastSpawnedLevelID() != _lastLevel && !levels->GetLastSpawnedLevelID().empty())
        say("level " + levels->GetLastSpawnedLevelID());
      _lastLevel = levels->GetLastSpawnedLevelID();
    }
    if (Time::time() >= _nextTrace) {
      _nextTrace = Time::time() + 5.0f;
      const CharacterTracker* tracker = CharacterTracker::Instance();
      std::string line;
      if (tracker != nullptr)
        for (Character* enemy : tracker->GetEnemyCharacters())
          line +=
              fmt::format(" | {} active {} alive {} ({:.1f} {:.1f} {:.1f})", enemy->CharacterName,
                          enemy->gameObject()->activeInHierarchy(), enemy->IsAlive(), enemy->transform()->position().x,
                          enemy->transform()->position().y, enemy->transform()->position().z);
      const Character* robot = player();
      if (robot != nullptr)
        line +=
            fmt::format(" | player alive {} ({:.1f} {:.1f} {:.1f})", robot->IsAlive(), robot->transform()->position().x,
                        robot->transform()->position().y, robot->transform()->position().z);
      Debug::Log("[StoryRoadTrace] {:.1f} enemies {} characters {} won {} started {}{}", Time::time(),
                 tracker != nullptr ? tracker->GetEnemyCharacters().size() : 0,
                 engine::FindObjectsOfType<Character>(true).size(),
                 GameFlowManager::Instance() != nullptr && GameFlowManager::Instance()->HasWonRound(),
                 GameFlowManager::Instance() != nullptr && GameFlowManager::Instance()->HasRoundStarted(), line);
    }
    const std::string panel = shownPanel();
    if (panel != _lastPanel && !panel.empty()) say("panel " + panel);
    _lastPanel = panel;
  }

 private:
  static Character* player() { return MainPlayerNow(); }
  RoadHands& hands() { return _fighter.Hands(); }

  // The chapter-end panel on screen, by its name, or empty.
  static std::string shownPanel() {
    const GameUIRoot* ui = GameUIRoot::Instance();
    if (ui == nullptr) return {};
    if (ui->GhostWinUI && ui->GhostWinUI->ContinuePanel && ui->GhostWinUI->ContinuePanel->activeInHierarchy())
      return "GhostWinUI";
    if (ui->EndChapter2Panel && ui->EndChapter2Panel->gameObject()->activeInHierarchy()) return "EndChapter2Panel";
    if (ui->EndChapter3Panel && ui->EndChapter3Panel->gameObject()->activeInHierarchy()) return "EndChapter3Panel";
    if (ui->EndChapter4Panel && ui->EndChapter4Panel->gameObject()->activeInHierarchy()) return "EndChapter4Panel";
    return {};
  }

  Routine ClickStoryChapter() {
    GameUIRoot* root = GameUIRoot::Instance();
    TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
    if (title == nullptr || !title->RootButtonsContainer) co_return;
    say("title screen");
    co_await ClickOnRect(
        hands(), static_cast<const engine::RectTransform*>(title->RootButtonsContainer->Find("SingleplayerButton")));
    GameModeSelectScreen* single = title->SingleplayerModeSelectScreen.get();
    if (single != nullptr)
      for (const auto& card : single->Buttons())
        if (card && card->Data().NameOfMode == "Story") {
          say("story card");
          co_await ClickOnRect(hands(), static_cast<const engine::RectTransform*>(card->transform()));
        }
    StoryModeChapterSelect* select = title->ChapterSelectUI.get();
    if (select == nullptr || !select->gameObject()->activeInHierarchy()) co_return;
    say("chapter select");
    const engine::Ref<GameObject>* buttons[] = {&select->RestartChapter1Button, &select->RestartChapter2Button,
                                                &select->RestartChapter3Button, &select->RestartChapter4Button,
                                                &select->RestartChapter5Button};
    const engine::Ref<GameObject>& button = *buttons[g_chapter - 1];
    if (!button || !button->activeInHierarchy()) {
      say("chapter " + std::to_string(g_chapter) + " is not offered");
      co_return;
    }
    say("chapter " + std::to_string(g_chapter));
    co_await ClickOnRect(hands(), static_cast<const engine::RectTransform*>(button->transform()));
    g_story.chapterStarted = true;
  }

  // Chapter 1's end: once the ghost has lowered the force field the robot walks into the garbage shute and on
  // to the quay, where the escape takes it over.
  Routine GarbageEscape() {
    const float until = Time::time() + 120.0f;
    while (!g_forcefieldLowered && Time::time() < until) co_await Wait::NextFrame();
    const GarbageManager* garbage = GarbageManager::Instance();
    const GarbageShute* shute = garbage != nullptr ? garbage->Shute.get() : nullptr;
    if (!g_forcefieldLowered || shute == nullptr) co_return;
    say("force field lowered");
    const engine::Transform* mouth = shute->transform();
    const auto where = [this](const char* step) {
      const Vector3 at = player() != nullptr ? player()->transform()->position() : Vector3::zero();
      Debug::Log("[StoryRoad] {}: player at ({:.1f} {:.1f} {:.1f}) yaw {:.0f} aim {:.0f}", step, at.x, at.y, at.z,
                 player() != nullptr ? player()->transform()->eulerAngles().y : 0.0f, _fighter.AimError());
    };
    where("to the shute");
    co_await _fighter.WalkTo(mouth->TransformPoint(Vector3(0.0f, 0.0f, -3.0f)), 0.8f, 30.0f);
    where("before the shute");
    co_await _fighter.WalkTo(mouth->TransformPoint(Vector3(0.0f, 0.0f, 3.0f)), 0.5f, 15.0f);
    where("in the shute");
  }

  // The panel of the chapter's end, its button clicked.
  Routine ClickThePanel() {
    const float until = Time::time() + 120.0f;
    while (shownPanel().empty() && Time::time() < until) co_await Wait::NextFrame();
    const GameUIRoot* ui = GameUIRoot::Instance();
    if (shownPanel().empty() || ui == nullptr) co_return;
    g_story.panelShown = true;
    co_await Wait::Seconds(1.0f);
    const engine::Transform* button = nullptr;
    if (shownPanel() == "GhostWinUI") {
      button = ui->GhostWinUI->ContinuePanel->transform()->Find("ContinueButton");
    } else if (shownPanel() == "EndChapter2Panel") {
      button = ui->EndChapter2Panel->transform()->Find("Frame/MainMenuButton");
    } else if (shownPanel() == "EndChapter3Panel") {
      button = ui->EndChapter3Panel->transform()->Find("Frame/MainMenuButton");
    } else if (shownPanel() == "EndChapter4Panel") {
      button = ui->EndChapter4Panel->transform()->Find("Frame/MainMenuButton");
    }
    if (button == nullptr) co_return;
    say("panel button clicked");
    co_await ClickOnRect(hands(), static_cast<const engine::RectTransform*>(button));
    g_story.panelClicked = true;
  }

  Routine Road() {
    co_await WaitForTitleScreen();
    co_await ClickStoryChapter();
    if (!g_story.chapterStarted) co_return;
    if (g_chapter == 5) {
      co_await PlaySpaceBattleRoad(hands());
      co_return;
    }
    GameFlowManager* flow = GameFlowManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    if (g_chapter == 3 || g_chapter == 4) {
      co_await (g_chapter == 3 ? PlayTowerAssaultRoad(_fighter) : PlayBattleCruiserRoad(_fighter));
      _endingLevel = levels->GetLastSpawnedLevelID();
      co_await ClickThePanel();
      co_await nextChapter();
      co_return;
    }
    while (player() == nullptr || flow->IsAsyncLoadingInProgress()) co_await Wait::NextFrame();
    co_await WaitForConstruction();
    co_await Wait::Seconds(1.0f);
    for (int level = 0; level < kMostLevels; ++level) {
      const std::string id = levels->GetLastSpawnedLevelID();
      co_await _fighter.RideLift("start area");
      co_await _fighter.Fight(kSwordSeconds);
      const float wonBy = Time::time() + 10.0f;
      while (!flow->HasWonRound() && Time::time() < wonBy) co_await Wait::NextFrame();
      if (!flow->HasWonRound()) {
        say("level " + id + " was not won");
        co_return;
      }
      say("level won " + id);
      if (levels->LastSpawnedLevelHasTag(LevelTags::GarbageEscape)) {
        _endingLevel = id;
        co_await GarbageEscape();
        co_await ClickThePanel();
        break;
      }
      // Chapter 2's end: a garbage robot comes for the player, who waits to be carried to the hideout.
      if (levels->LastSpawnedLevelHasTag(LevelTags::GarbageBotEscape)) {
        _endingLevel = id;
        co_await ClickThePanel();
        break;
      }
      co_await Wait::Seconds(1.2f);
      co_await _fighter.DownToTheNextLevel(id);
    }
    co_await nextChapter();
  }

  // After the panel's button: the next chapter's first level. The button may reload the scene: the managers are
  // asked for anew.
  Routine nextChapter() {
    if (!g_story.panelClicked) co_return;
    const float until = Time::time() + 60.0f;
    while (Time::time() < until) {
      const LevelManager* now = LevelManager::Instance();
      if (now != nullptr && !now->GetLastSpawnedLevelID().empty() && now->GetLastSpawnedLevelID() != _endingLevel) {
        g_story.nextChapterLevel = now->GetLastSpawnedLevelID();
        break;
      }
      co_await Wait::NextFrame();
    }
    say("next chapter begins in " + g_story.nextChapterLevel);
  }

  Routine Run() {
    co_await Road();
    engine::Application::Quit();
  }

  static constexpr int kMostLevels = 6;
  // Short: two swordsmen at once outfight the road's sword within a few seconds.
  static constexpr float kSwordSeconds = 4.0f;
  bool _listening = false;
  std::string _lastPanel;
  std::string _lastLevel;
  float _nextTrace = 0.0f;
  std::string _endingLevel;
  RoadFighter _fighter;
};

const HeadlessScenarioRegistration kScenario({
    "story-road",
    "a story chapter (1 to 5) from the title screen, played through the player's keys and mouse: the chapter "
    "select, the chapter's levels, scenes and speech with their subtitles, its end panel and on into the next "
    "chapter; the last chapter's space battle to its credits and back to the title (at most 1500 seconds; it ends "
    "with the road)",
    1500.0,
    nullptr,
    [] {
      g_story = StoryRoadResult();
      g_forcefieldLowered = false;
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("StoryRoadDirector");
      director->AddComponent<StoryRoadDirector>();
      DontDestroyOnLoad(director);
    },
    [] {
      if (g_chapter == 5) return g_story.chapterStarted && SpaceBattleRoadPlayed();
      return g_story.chapterStarted && g_story.panelClicked && !g_story.nextChapterLevel.empty();
    },
    [] { SingleplayerServerStarter::ShutDown(); },
    "the story road did not play its chapter from the title screen to its panel and into the next chapter",
    "<chapter>",
    [](const std::string& value) {
      if (value.size() != 1 || value[0] < '1' || value[0] > '5') return false;
      g_chapter = value[0] - '0';
      return true;
    },
});

}  // namespace
}  // namespace vornak::headless
