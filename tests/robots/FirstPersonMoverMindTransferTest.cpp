// The player's mind in the story's third and fourth chapters: in the third it
// passes to the story ally (on death, or at the transfer key while the ally's
// AI runs), else the camera shows the death; in the fourth the world stands
// still behind the chapter's message until the player closes it. And the main
// player's garbage pusher, which follows the player's setting.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ai/controllers/AIController.h"
#include "ai/controllers/AISwordsmanController.h"
#include "ai/enemies/EnemyTemplates.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterTracker.h"
#include "robots/GarbagePusher.h"
#include "robots/RobotTemplates.h"
#include "story/chapters/Chapter4BluescreenMessageUI.h"
#include "tests/robots/HumanoidFixture.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

class FirstPersonMoverMindTransferTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    time = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    GameUIRoot* ui = engine::GameObject::Create("UI")->AddComponent<GameUIRoot>();
    message = engine::GameObject::Create("Chapter4Message")->AddComponent<Chapter4BluescreenMessageUI>();
    message->Hide();
    ui->Chapter4BluescreenMessageUI = message;
    for (const char* name : {GlobalEvents::PlayerDied, GlobalEvents::ConsciousnessTransferStarted,
                             GlobalEvents::ConsciousnessTransferComplete})
      GlobalEventManager::Instance()->AddEventListener(name, [this, name] { ++heard[name]; });
  }

  // The story at that progress, the player's robot as the main player and its ally.
  void Story(MetagameProgress at) {
    flow->SetCurrentGameMode(GameMode::Story);
    progress->SetProgress(at);
    player = Spawn({0, 0, 0});
    player->SetToBeMainPlayer();
    player->gameObject()->AddComponent<AIController>()->SetEnabled(false);
    ally = Spawn({4, 0, 0});
    ally->gameObject()->AddComponent<AIController>();
  }
  int Heard(const char* name) { return heard[name]; }

  MetagameProgressManager* progress = nullptr;
  TimeManager* time = nullptr;
  Chapter4BluescreenMessageUI* message = nullptr;
  FirstPersonMover* player = nullptr;
  FirstPersonMover* ally = nullptr;
  std::map<std::string, int> heard;
};

TEST_F(FirstPersonMoverMindTransferTest, InTheThirdChapterADyingPlayerWakesInTheAllyThatCanTakeInput) {
  struct Case {
    const char* name;
    MetagameProgress progress;
    bool allyTakesInput;
    bool transfers;
  };
  for (const Case& c : {Case{"third chapter", MetagameProgress::P5_DestroyedAlphaCentauri, true, true},
                        Case{"the ally has no input", MetagameProgress::P5_DestroyedAlphaCentauri, false, false},
                        Case{"second chapter", MetagameProgress::P2_FirstHumanEscaped, true, false}}) {
    heard.clear();
    Story(c.progress);
    if (c.allyTakesInput) ally->gameObject()->AddComponent<PlayerInputController>()->SetEnabled(false);
    engine::Transform* camera = player->GetCameraHolder();
    ASSERT_NE(camera, nullptr);
    player->Kill(nullptr, DamageSourceType::Sword, 5);
    EXPECT_EQ(CharacterTracker::Instance()->GetPlayer() == ally, c.transfers) << c.name;
    EXPECT_EQ(Heard(GlobalEvents::PlayerDied), c.transfers ? 0 : 1) << c.name;
    EXPECT_EQ(camera->parent() != player->transform(), !c.transfers) << c.name << ": the death camera";
    stepSeconds(1.5);
    EXPECT_EQ(Heard(GlobalEvents::ConsciousnessTransferComplete), c.transfers ? 1 : 0) << c.name;
    EXPECT_EQ(ally->IsPlayerInputEnabled(), c.transfers) << c.name;
    if (ally->IsAlive()) ally->Kill(nullptr, DamageSourceType::ScriptedKill, 6);
    step();
  }
}

TEST_F(FirstPersonMoverMindTransferTest, TheTransferKeyMovesTheMindOnlyToAnAllyWhoseAIRuns) {
  struct Case {
    const char* name;
    MetagameProgress progress;
    bool allyAIRuns;
    bool transfers;
  };
  for (const Case& c : {Case{"third chapter", MetagameProgress::P5_DestroyedAlphaCentauri, true, true},
                        Case{"the ally's AI is off", MetagameProgress::P5_DestroyedAlphaCentauri, false, false},
                        Case{"fourth chapter", MetagameProgress::P7_CompletedTowerAssault, true, false}}) {
    heard.clear();
    Story(c.progress);
    ally->GetComponent<AIController>()->SetEnabled(c.allyAIRuns);
    player->SetTransferConciousnessButtonDown(true);
    step(3);
    EXPECT_EQ(CharacterTracker::Instance()->GetPlayer() == ally, c.transfers) << c.name;
    EXPECT_EQ(Heard(GlobalEvents::ConsciousnessTransferStarted), c.transfers ? 1 : 0) << c.name;
    stepSeconds(1.5);
    EXPECT_EQ(ally->IsPlayerInputEnabled(), c.transfers) << c.name;
    EXPECT_EQ(player->GetComponent<AIController>()->enabled(), c.transfers) << c.name << ": the old body's AI";
    for (FirstPersonMover* robot : {player, ally})
      if (robot->IsAlive()) robot->Kill(nullptr, DamageSourceType::ScriptedKill, 6);
    step();
  }
}

// The player's robot carries no AI while a human steers it (so nothing of an
// AI is on it in a fight); the body he leaves alive takes the AI the player's
// template names, switched on, and fights for the player's side.
TEST_F(FirstPersonMoverMindTransferTest, TheBodyThePlayerLeavesTakesThePlayersAIAndFights) {
  EnemyTemplates::Register();
  engine::GameObject* shipped = engine::Instantiate(RobotTemplates::Mech_Player, {0, 0, -30}, {});
  EXPECT_EQ(shipped->GetComponent<AIController>(), nullptr) << "the shipped player's robot, steered";
  EXPECT_EQ(RobotTemplates::Mech_Player.values().GetString("AIPreset"), "Sword");
  engine::DestroyImmediate(shipped);

  flow->SetCurrentGameMode(GameMode::Story);
  progress->SetProgress(MetagameProgress::P5_DestroyedAlphaCentauri);
  player = Spawn({0, 0, 0});
  player->SetToBeMainPlayer();
  ally = Spawn({4, 0, 0});
  ally->gameObject()->AddComponent<AIController>();
  robotstest::HumanoidTuning enemyTuning;
  enemyTuning.IsPlayerTeam = false;
  FirstPersonMover* enemy = Spawn({0, 0, 6}, {}, enemyTuning);
  ASSERT_EQ(player->GetComponent<AIController>(), nullptr);

  player->SetTransferConciousnessButtonDown(true);
  step(3);
  stepSeconds(1.5);
  ASSERT_EQ(CharacterTracker::Instance()->GetPlayer(), ally);
  const auto* left = player->GetComponent<AISwordsmanController>();
  ASSERT_NE(left, nullptr) << "the left body took the swordsman's AI";
  EXPECT_TRUE(player->IsAIEnabled());
  EXPECT_FALSE(player->IsPlayerInputEnabled());
  stepSeconds(2.5);
  EXPECT_EQ(left->GetTargetOpponentCharacter(), enemy) << "it fights the enemy beside it";
}

// Only at the moment the fourth chapter begins: the message stops the world,
// and the mind arrives only after the player closes it.
TEST_F(FirstPersonMoverMindTransferTest, TheFourthChaptersMessageHoldsTheTransferUntilItIsClosed) {
  Story(MetagameProgress::P7_CompletedTowerAssault);
  player->TransferConsciousnessTo(ally, false);
  ASSERT_TRUE(message->IsShowing());
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), time->MinBaseTimeScale) << "as still as the clock allows";
  EXPECT_EQ(CharacterTracker::Instance()->GetPlayer(), ally);
  EXPECT_FALSE(ally->IsPlayerInputEnabled()) << "no control during the message";
  stepSeconds(3.0);
  EXPECT_EQ(Heard(GlobalEvents::ConsciousnessTransferComplete), 0);

  message->OnContinueButtonClicked();
  EXPECT_FALSE(message->IsShowing());
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 1.0f);
  stepSeconds(1.5);
  EXPECT_EQ(Heard(GlobalEvents::ConsciousnessTransferComplete), 1);
  EXPECT_TRUE(ally->IsPlayerInputEnabled());
  EXPECT_TRUE(player->GetComponent<AIController>()->enabled()) << "the old body walks on by itself";

  // A step further into the chapter, the mind moves without the message.
  heard.clear();
  progress->SetProgress(MetagameProgress::P8_SpawnedInBattleCruiser);
  FirstPersonMover* next = Spawn({-4, 0, 0}, {}, {.IsPlayerTeam = false});
  ally->TransferConsciousnessTo(next, false);
  EXPECT_FALSE(message->IsShowing());
  stepSeconds(1.5);
  EXPECT_EQ(Heard(GlobalEvents::ConsciousnessTransferComplete), 1);
}

// A zone that fires again while the mind is still on its way (behind the
// chapter's message, or in its flight) moves it no further: the robots around
// stay enemies, and only the body it went for takes the player's keys. Once it
// has landed it can move on.
TEST_F(FirstPersonMoverMindTransferTest, AMindOnItsWayIntoARobotGoesNoFurtherUntilItLands) {
  struct Case {
    const char* name;
    MetagameProgress progress;
    bool message;
  };
  for (const Case& c : {Case{"behind the chapter's message", MetagameProgress::P7_CompletedTowerAssault, true},
                        Case{"in flight", MetagameProgress::P8_SpawnedInBattleCruiser, false}}) {
    heard.clear();
    Story(c.progress);
    ally->IsPlayerTeam = false;
    FirstPersonMover* other = Spawn({-4, 0, 0}, {}, {.IsPlayerTeam = false});
    other->gameObject()->AddComponent<AIController>();
    player->TransferConsciousnessTo(ally, false);
    ASSERT_EQ(message->IsShowing(), c.message) << c.name;
    ally->TransferConsciousnessTo(other, false);
    EXPECT_EQ(CharacterTracker::Instance()->GetPlayer(), ally) << c.name;
    EXPECT_FALSE(other->IsPlayerTeam) << c.name << ": the robot beside it stays an enemy";
    EXPECT_EQ(Heard(GlobalEvents::ConsciousnessTransferStarted), 1) << c.name;
    if (c.message) message->OnContinueButtonClicked();
    stepSeconds(1.5);
    EXPECT_TRUE(ally->IsPlayerInputEnabled()) << c.name;
    EXPECT_FALSE(other->IsPlayerInputEnabled()) << c.name;
    EXPECT_TRUE(other->GetComponent<AIController>()->enabled()) << c.name;

    progress->SetProgress(MetagameProgress::P8_SpawnedInBattleCruiser);
    ally->TransferConsciousnessTo(other, false);
    EXPECT_EQ(CharacterTracker::Instance()->GetPlayer(), other) << c.name << ": landed, it moves on";
    stepSeconds(1.5);
    EXPECT_TRUE(other->IsPlayerInputEnabled()) << c.name;
    for (FirstPersonMover* robot : {player, ally, other})
      if (robot->IsAlive()) robot->Kill(nullptr, DamageSourceType::ScriptedKill, 6);
    step();
  }
}

TEST_F(FirstPersonMoverMindTransferTest, TheMainPlayerCarriesAGarbagePusherWhileTheSettingIsOn) {
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
  settings->Initialize();
  settings->SetPlayerPushesGarbage(true);
  FirstPersonMover* other = Spawn({5, 0, 0});
  player = Spawn({0, 0, 0});
  player->SetToBeMainPlayer();
  const auto pusher = [](FirstPersonMover* robot) { return robot->GetComponentInChildren<GarbagePusher>(true); };
  ASSERT_NE(pusher(player), nullptr);
  EXPECT_EQ(pusher(player)->Owner(), player);
  EXPECT_EQ(pusher(player)->transform()->parent(), player->transform());
  player->EnableMainPlayerInput(true);
  EXPECT_EQ(player->GetComponentsInChildren<GarbagePusher>(true).size(), 1u) << "one pusher, however often";

  // The setting's change reaches only the main player.
  settings->SetPlayerPushesGarbage(false);
  GlobalEventManager::Instance()->Dispatch(GlobalEvents::PlayerPushesGarbageSettingChanged);
  step();
  EXPECT_EQ(pusher(player), nullptr);
  settings->SetPlayerPushesGarbage(true);
  GlobalEventManager::Instance()->Dispatch(GlobalEvents::PlayerPushesGarbageSettingChanged);
  EXPECT_NE(pusher(player), nullptr);
  EXPECT_EQ(pusher(other), nullptr);

  // A dead robot pushes nothing.
  player->Kill(nullptr, DamageSourceType::Sword, 3);
  step();
  EXPECT_EQ(pusher(player), nullptr);
}

}  // namespace
