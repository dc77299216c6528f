/*
 * Runs the real splash and gameplay scenes headlessly, frame by frame, and checks what the
 * start-up leaves in place. Most tests load the splash, run 200 frames and require the gameplay
 * scene to be active before they look at its managers. Each test has its own temporary data folder
 * and scripted input, and the static start-up count shows how often the gameplay scene has begun.
 * Leaving to the main menu reloads that scene, so managers are fetched again through their
 * Instance calls afterwards. The command-line parser and the object that survives scene loads are
 * tested separately.
 */
#include "core/StartupScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "arena/PlayerCameraManager.h"
#include "arena/cameras/ArenaCameraManager.h"
#include "arena/lift/ArenaArrowManager.h"
#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/lift/ArenaTVManager.h"
#include "arena/lift/AudienceManager.h"
#include "arena/props/SeasonalDecorationsManager.h"
#include "core/CommandLineArgumentParser.h"
#include "core/CrossSceneIntantiator.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/OmbreltSplashAnimation.h"
#include "core/PhysicsManager.h"
#include "core/SceneTransitionManager.h"
#include "core/SplashScreenFlowManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/GameDataManager.h"
#include "core/util/TwoPositionMover.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionUI.h"
#include "online/MultiplayerConnectingScreen.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "platform/GooglePlayPassManager.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/RealtimeSpeechManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/title/StoryModeChapterSelect.h"
#include "ui/title/TitleScreenUI.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace {

TEST(CommandLineArgumentParserTest, ReadsDashNameEqualsValue) {
  // The bare "-game_mode" has no '=' and is passed over. "Endless=x" is cut at its second '=', and
  // the first of two matching arguments wins. A missing name and an empty value both give an empty
  // string.
  const std::vector<std::string> args{"/usr/bin/vornak", "-game_mode", "-game_mode=Endless=x",
                                      "-coop_challenge_id=Gauntlet", "-coop_challenge_id=Second"};
  EXPECT_EQ(CommandLineArgumentParser::GetCommandLineArgWithEquals("game_mode", args), "Endless");
  EXPECT_EQ(CommandLineArgumentParser::GetCommandLineArgWithEquals("coop_challenge_id", args), "Gauntlet");
  EXPECT_EQ(CommandLineArgumentParser::GetCommandLineArgWithEquals("invite_code", args), "");
  EXPECT_EQ(CommandLineArgumentParser::GetCommandLineArgWithEquals("game_mode", {"-game_mode="}), "");
}

// Sets up everything static that the scenes read before a test loads one: the data path, the
// repository mode, the scene list, the start-up count and the input source.
class StartupScenesTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-startup-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer.
    // Afterwards the pattern holds the real folder's path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Paths::SetPersistentDataPath(folder);
    // Container mode is the default for these tests. It must be settled before the splash creates
    // its repository, so the file-mode test overrides it before loading.
    DataRepository::ForceContainerMode(true);
    StartupScenes::Register();
    // The count is static and would otherwise carry over from an earlier test. Starting at 0 lets
    // tests expect 1 after the splash and 2 after one reload.
    GameFlowManager::StartupCount = 0;
    engine::Input::SetBackend(&input);
  }
  // The input backend is detached first because it is a member of this fixture. The scene objects
  // go next, while the data path and mode are still this test's. The folder is deleted last.
  void TearDown() override {
    engine::Input::SetBackend(nullptr);
    EngineFixture::TearDown();
    DataRepository::ForceContainerMode(std::nullopt);
    engine::Paths::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
  }
  // Begins the input frame before stepping, so scripted keys are in place when components update.
  // The counter runs on across calls. 200 frames are about 3.3 s of input time, enough for the 2.5
  // s logo.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine::Input::BeginFrame(static_cast<double>(++frame) / 60.0);
      step();
    }
  }
  // Queues a key press for the coming frame and its release for the frame after. With frame at 0,
  // the next frame is 1 and the release is put on 2.
  void PressS() {
    engine::InputEvent down;
    down.type = engine::InputEventType::KeyDown;
    down.key = engine::KeyCode::S;
    input.PushNext(down);
    engine::InputEvent up = down;
    up.type = engine::InputEventType::KeyUp;
    input.Push(static_cast<std::uint64_t>(frame + 2), up);
  }
  std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

  engine::ScriptedInputBackend input;
  std::string folder;
  int frame = 0;
};

TEST_F(StartupScenesTest, SplashWaitsForTheRepositoryThenTheGameplaySceneStartsAndReloadsOnExit) {
  // Capturing starts before the load, so a warning raised while the scenes are built is seen too.
  engine::LogCapture log(true);
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  // Kept to compare with the instance found in the gameplay scene and again after the reload.
  DataRepository* repo = DataRepository::Instance();
  ASSERT_NE(repo, nullptr);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  EXPECT_EQ(GameFlowManager::StartupCount, 1);
  // The splash's repository survives on phones and is the gameplay scene's:
  // the scene makes no second one, so no duplicate is warned about.
  EXPECT_EQ(DataRepository::Instance(), repo);
  EXPECT_FALSE(log.Contains(engine::LogType::Warning, "Duplicate DataRepository Component"));

  GameFlowManager* gameFlow = GameFlowManager::Instance();
  GameDataManager* gameData = GameDataManager::Instance();
  SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  ASSERT_TRUE(gameFlow != nullptr && gameData != nullptr && transitions != nullptr);
  gameFlow->StartConnectingToMultiplayerGame(GameMode::Story);
  // Gives the save file a value that can be looked for after the exit.
  gameData->SetNumClones(7);
  Frames(2);
  // Exiting loads the gameplay scene again, which raises the start-up count to 2. The manager
  // pointers taken above belong to the old scene and must not be used from here on.
  transitions->DisconnectAndExitToMainMenu();
  Frames(2);
  EXPECT_EQ(GameFlowManager::StartupCount, 2);
  SceneTransitionManager* reloaded = SceneTransitionManager::Instance();
  ASSERT_NE(reloaded, nullptr);
  // The new scene's manager must not begin in the disconnecting state that the exit put the old
  // one in.
  EXPECT_FALSE(reloaded->IsDisconnecting());
  // "ExitingToMainMenu" wrote the save container before the reload.
  EXPECT_NE(engine::Files::ReadAllText(folder + "/saveVornak").find("\"NumClones\": 7"), std::string::npos);
  EXPECT_EQ(DataRepository::Instance(), repo);
  EXPECT_FALSE(log.Contains(engine::LogType::Warning, "Duplicate DataRepository Component"));
}

// The logo takes 2.5 s of a player's start; a match server, which nobody
// watches, is in its gameplay scene a few frames after its start.
TEST_F(StartupScenesTest, AMatchServerSkipsTheLogo) {
  // Resets the static flag in its destructor, so a failed assertion that leaves the test early
  // cannot make later tests run as a server.
  struct Server {
    Server() { GameVersionManager::SetRunsAsMatchServer(true); }
    ~Server() { GameVersionManager::SetRunsAsMatchServer(false); }
  } server;
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  // Five frames are less than a tenth of a second, while the logo alone would need about 150 at 60
  // frames per second.
  Frames(5);
  EXPECT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
}

TEST_F(StartupScenesTest, TheGameplaySceneGivesRobotsAGravityThatBringsThemDownAfterAJump) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  const PhysicsManager* physics = PhysicsManager::Instance();
  ASSERT_NE(physics, nullptr);
  // At a gravity of -5 a jump of 11 m/s would rise for 11 / 5 = 2.2 s, so the value must be
  // stronger than that.
  EXPECT_LT(physics->Gravity, -5.0f) << "a robot's jump of 11 m/s must turn back within a couple of seconds";
  // Sliding on the ground loses speed at this rate per second: a robot kicked
  // over at 13 m/s slides 13 / rate metres.
  EXPECT_GE(physics->GroundFrictionMultiplier, 4.0f) << "a kicked robot must come to rest within about 3 m";
}

TEST_F(StartupScenesTest, ARobotAMindMovesIntoTakesThePlayersRobotsSpeeds) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  auto* robot = engine::GameObject::Create("Transferred")->AddComponent<FirstPersonMover>();
  // The robot gets speeds of its own first, so the comparison below shows that the transfer
  // overwrote them.
  robot->MaxSpeed = 1.0f;
  robot->AttackSpeed = 3.0f;
  robot->MatchSpeedAndUpgradesToPlayerAfterTransfer(true);
  const engine::TemplateValues& player = RobotTemplates::Mech_Player.values();
  // A value missing from the template reads as -1, which would not pass for a real speed.
  EXPECT_FLOAT_EQ(robot->MaxSpeed, player.GetFloat("MaxSpeed", -1.0f));
  EXPECT_FLOAT_EQ(robot->AttackSpeed, player.GetFloat("AttackSpeed", -1.0f));
}

TEST_F(StartupScenesTest, TheGameplaySceneGivesThePlayerAWheelOfEmotesThatSpeak) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  const EmoteManager* emotes = EmoteManager::Instance();
  SettingsManager* settings = SettingsManager::Instance();
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  ASSERT_NE(emotes, nullptr);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(speech, nullptr);
  // Needs the settings as well as the emote table, since the wheel is the player's stored choice
  // and a new record falls back to the defaults.
  const std::vector<const EmoteDefinition*> wheel = emotes->GetActiveEmoteDefinitions();
  ASSERT_FALSE(wheel.empty()) << "a new settings record takes the table's default wheel";
  for (const EmoteDefinition* emote : wheel)
    for (int voice = 1; voice < emotes->NumVoiceAlternatives; ++voice) {
      const std::string name = "PlayerEmote_Voice" + std::to_string(voice) + "_" + emote->EmoteID;
      const SpeechSequence* sequence = speech->GetSequence(name);
      EXPECT_TRUE(sequence != nullptr && !sequence->Sentences.empty()) << name << " has a subtitle";
      EXPECT_GT(speech->GetPlayTimeOfSentence(name, 0), 0.0f) << name << " has a clip";
    }
  EXPECT_NE(RealtimeSpeechManager::Instance(), nullptr);
  ASSERT_NE(GameUIRoot::Instance(), nullptr);
  EXPECT_NE(GameUIRoot::Instance()->EmoteSelectionUI.get(), nullptr);
}

// With record files the splash's repository ends with its scene, and the
// gameplay scene makes its own.
TEST_F(StartupScenesTest, InFileModeTheGameplaySceneMakesItsOwnRepository) {
  // Overrides the container mode chosen in SetUp. It has to come before the load, because the
  // splash creates its repository then.
  DataRepository::ForceContainerMode(false);
  engine::LogCapture log(true);
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  ASSERT_NE(DataRepository::Instance(), nullptr);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  const DataRepository* gameplayRepo = DataRepository::Instance();
  ASSERT_NE(gameplayRepo, nullptr);
  const engine::GameObject* object = gameplayRepo->gameObject();
  ASSERT_NE(object, nullptr);
  // Belonging to the active scene shows that this repository was made here. Comparing its address
  // with the splash's would prove little, as a freed address can be used again.
  EXPECT_EQ(object->scene(), &engine::SceneManager::GetActiveScene());
  EXPECT_FALSE(log.Contains(engine::LogType::Warning, "Duplicate DataRepository Component"));
}

TEST_F(StartupScenesTest, SKeyBeforeTheEndKeepsTheSplashUntilAPanelButton) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  // Pressed while the logo is still running, which pauses the flow. The splash is then still
  // active after 200 frames, when it would normally have ended.
  PressS();
  Frames(200);
  SplashScreenFlowManager* flow = SplashScreenFlowManager::Instance();
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(ActiveScene(), StartupScenes::SplashSceneName);
  EXPECT_TRUE(flow->IsPausedForSaveDataManagement());
  // Treats a missing part as hidden. It reads the part's own active flag, not that of its parents.
  const auto shown = [](const engine::Ref<engine::GameObject>& part) {
    const engine::GameObject* object = part.get();
    return object != nullptr && object->activeSelf();
  };
  EXPECT_TRUE(shown(flow->SaveDataManagementGroup));
  EXPECT_EQ(flow->SaveDataLabelText, "Save data folder: " + folder + "/mobile");
  EXPECT_FALSE(shown(flow->ResetDataButtonConfirm));
  // The first reset button only swaps itself for a confirm button and a warning text; nothing is
  // deleted yet.
  flow->ChangeToResetConfirmationUI();
  EXPECT_FALSE(shown(flow->ResetDataButton));
  EXPECT_TRUE(shown(flow->ResetDataButtonConfirm));
  EXPECT_TRUE(shown(flow->ReallySureText));

  // Puts a level in the save folder, so its removal can be observed.
  engine::Files::CreateDirectory(folder + "/mobile/LevelEditorLevels");
  engine::Files::WriteAllText(folder + "/mobile/LevelEditorLevels/Mine.json", "{}");
  // Deletes the level folder and also ends the pause, so the gameplay scene is reached without
  // another key or button.
  flow->ResetAllLevelEditorSaveDataAndGoToNextScene();
  Frames(5);
  EXPECT_FALSE(engine::Files::DirectoryExists(folder + "/mobile/LevelEditorLevels"));
  EXPECT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
}

TEST_F(StartupScenesTest, SKeyWhileWaitingForTheRepositoryStillProceedsWhenReady) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  DataRepository* repo = DataRepository::Instance();
  engine::GameObject* logo = engine::GameObject::Find("OmbreltSplashAnimation");
  SplashScreenFlowManager* flow = SplashScreenFlowManager::Instance();
  ASSERT_TRUE(repo != nullptr && logo != nullptr && flow != nullptr);
  // Set after the load to hold the splash back. The logo then ends while the flow is still
  // waiting.
  repo->IsInitialized = false;  // a sign-in still pending
  Frames(200);
  const OmbreltSplashAnimation* animation = logo->GetComponent<OmbreltSplashAnimation>();
  ASSERT_NE(animation, nullptr);
  ASSERT_TRUE(animation->HasEnded());
  // Here the key comes after the logo has ended. The panel opens, but unlike a key pressed earlier
  // it does not hold the splash once the repository is ready.
  PressS();
  Frames(3);
  engine::GameObject* panel = flow->SaveDataManagementGroup.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  repo->IsInitialized = true;
  Frames(5);
  EXPECT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
}

class CrossSceneIntantiatorTest : public engine::testing::EngineFixture {};

TEST_F(CrossSceneIntantiatorTest, OneObjectOutlivesEveryLoadAndComesBackWhenDestroyed) {
  // The counter and the template are static because the captureless lambdas use them, and because
  // the registered scene stays known after this test returns.
  static int made = 0;
  static const engine::Template music("Music", [](engine::GameObject&, const engine::TemplateValues&) { ++made; });
  engine::SceneManager::RegisterScene("Level", [](engine::Scene&) {
    engine::GameObject* object = engine::GameObject::Create("Placer");
    // The object stays inactive until the name and template are set, so the component does not
    // start its work without them.
    object->SetActive(false);
    auto* placer = object->AddComponent<CrossSceneIntantiator>();
    placer->UniqueName = "Music";
    placer->TemplateToInstantiate = &music;
    object->SetActive(true);
  });
  made = 0;
  // The table of surviving objects is static, so an entry left from an earlier run would keep the
  // first load from making one.
  CrossSceneIntantiator::crossSceneObjects().clear();
  // Each load brings a new placer with the same unique name. The first makes the object, and the
  // other two find it alive.
  for (int load = 0; load < 3; ++load) {
    engine::SceneManager::LoadScene("Level");
    step();
  }
  EXPECT_EQ(made, 1);
  // The table still has its "Music" entry, now pointing to a dead object. The next load must treat
  // that as absent and make a second one.
  engine::DestroyImmediate(CrossSceneIntantiator::crossSceneObjects()["Music"].get());
  engine::SceneManager::LoadScene("Level");
  step();
  EXPECT_EQ(made, 2);
  // The placer does not stay in the scene once it has done its work.
  EXPECT_EQ(engine::GameObject::Find("Placer"), nullptr);
}

}  // namespace

namespace {

// The arena the game starts in is dressed: its cameras, looks, TVs, crowd,
// seasons and arrows are there, and the start-up's refresh of the arena's
// look has filled the stands.
TEST_F(StartupScenesTest, TheGameplaySceneHasTheDressedArena) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  EXPECT_NE(PlayerCameraManager::Instance(), nullptr);
  EXPECT_NE(ArenaCameraManager::Instance(), nullptr);
  EXPECT_NE(ArenaCustomizationManager::Instance(), nullptr);
  EXPECT_NE(ArenaTVManager::Instance(), nullptr);
  EXPECT_NE(SeasonalDecorationsManager::Instance(), nullptr);
  EXPECT_NE(ArenaArrowManager::Instance(), nullptr);
  const AudienceManager* crowd = AudienceManager::Instance();
  ASSERT_NE(crowd, nullptr);
  // These two checks need the start-up to have run its arena refresh; the manager's presence alone
  // would not fill the lists.
  EXPECT_TRUE(crowd->HasBuiltAudience());
  EXPECT_FALSE(crowd->GetMatrixLists().empty());
}

// The first chapter's way out: with the wall's gap open and the shute open,
// the player's robot, as tall as its template makes it, walks from the arena
// over the slid-out belt into the shute touching nothing on the way.
TEST_F(StartupScenesTest, ThePlayersRobotFitsThroughTheOpenedGapAndShute) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  const CutSceneManager* cutscenes = CutSceneManager::Instance();
  GarbageManager* garbage = GarbageManager::Instance();
  ASSERT_TRUE(cutscenes != nullptr && cutscenes->ArenaWallBeforeShute && cutscenes->ArenaWallWithShuteGap);
  ASSERT_TRUE(garbage != nullptr && garbage->Shute);
  // Swaps the closed wall for the one with the gap directly, without playing the cutscene.
  cutscenes->ArenaWallBeforeShute->SetActive(false);
  cutscenes->ArenaWallWithShuteGap->SetActive(true);
  garbage->OpenGarbageShute();
  // 90 frames are 1.5 s at 60 frames per second, time for the shute to open and the belt to slide
  // out before anything is measured.
  Frames(90);
  // The height comes from the player's own template, so making that robot taller is tested here
  // without a change. 4.5 is used only if the template has no value.
  const float height = RobotTemplates::Mech_Player.values().GetFloat("ControllerHeight", 4.5f);
  const engine::Transform* mouth = garbage->Shute->transform();
  // Feet on the belt, from 2 m before the wall's gap to 2 m inside the shute.
  const float feet = garbage->Shute->ConveyorBeltMover->transform()->position().y + 0.2f;
  // Takes twelve positions half a metre apart along the shute's own z axis. Steps of 0.5 are exact
  // in a float, so the last one at 2.0 is included.
  for (float along = -3.5f; along <= 2.0f; along += 0.5f) {
    const engine::Vector3 at = mouth->TransformPoint(engine::Vector3(0.0f, 0.0f, along));
    const engine::Vector3 centre(at.x, feet + height * 0.5f, at.z);
    // The box is given by half sizes: 1.2 m wide and deep and as tall as the robot. With a height
    // of 4.5 its centre is 2.25 m above the feet. It tests environment layers only and ignores
    // triggers.
    const std::vector<engine::Collider*> touched =
        engine::Physics::OverlapBox(centre, engine::Vector3(0.6f, height * 0.5f, 0.6f), engine::Quaternion::identity(),
                                    PhysicsManager::GetEnvironmentLayerMask(), engine::QueryTriggerInteraction::Ignore);
    for (const engine::Collider* collider : touched)
      ADD_FAILURE() << "at " << along << " m from the shute's mouth the robot meets " << collider->gameObject()->name();
  }
}

// This build offers the story's last chapter: once chapter 4 is beaten, the
// title's chapter select shows its restart button.
TEST_F(StartupScenesTest, TheTitlesChapterSelectOffersChapterFiveOnceChapterFourIsBeaten) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  MetagameProgressManager* progress = MetagameProgressManager::Instance();
  const GameUIRoot* ui = GameUIRoot::Instance();
  ASSERT_TRUE(progress != nullptr && ui != nullptr && ui->TitleScreenUI && ui->TitleScreenUI->ChapterSelectUI);
  StoryModeChapterSelect& select = *ui->TitleScreenUI->ChapterSelectUI;
  // The two progress values lie on either side of the point where chapter 5 is unlocked.
  for (const auto& [reached, offered] : {std::pair{MetagameProgress::P9_ArrivedInSolarSystem, false},
                                         std::pair{MetagameProgress::P10_ConqueredBattlecruiser, true}}) {
    SCOPED_TRACE(static_cast<int>(reached));
    progress->SetProgress(reached);
    // The selection is shown after each change of progress and hidden at the end of each round, so
    // the button's state is worked out anew every time.
    select.Show();
    ASSERT_TRUE(select.RestartChapter5Button);
    EXPECT_EQ(select.RestartChapter5Button->activeSelf(), offered);
    select.Hide();
  }
}

// The scene holds each manager of its list once, from the splash and again
// after the main menu's reload, where game code asking for it finds it.
TEST_F(StartupScenesTest, TheGameplaySceneHoldsEachManagerOfItsListOnceAcrossAReload) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  // An empty list would let the loop below pass without checking a single manager.
  ASSERT_FALSE(StartupScenes::GameplayManagers().empty());
  // Count finds a missing or doubled manager, and Reached finds one that exists but is not the
  // instance game code gets. The label tells the first start from the reload in a failure message.
  const auto holdsEachOnce = [](const char* when) {
    for (const StartupScenes::GameplayManager& manager : StartupScenes::GameplayManagers()) {
      EXPECT_EQ(manager.Count(), 1) << manager.Name << ", " << when;
      EXPECT_TRUE(manager.Reached()) << manager.Name << ", " << when;
    }
  };
  holdsEachOnce("from the splash");
  SceneTransitionManager::Instance()->DisconnectAndExitToMainMenu();
  Frames(2);
  // Makes sure the reload has happened, since otherwise the second check would only look at the
  // first scene again.
  ASSERT_EQ(GameFlowManager::StartupCount, 2);
  holdsEachOnce("after the reload");
}

// A level's armoured enemy is fitted by the scene's armour manager, as its
// spawner does: a piece of our armour on each of the six covered parts, shown
// with its model, under the part's own bone.
TEST_F(StartupScenesTest, AnArmouredEnemyWearsTheScenesArmour) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  ArmorManager* armor = ArmorManager::Instance();
  EnemyFactory* factory = EnemyFactory::Instance();
  ASSERT_TRUE(armor != nullptr && factory != nullptr);
  ASSERT_EQ(armor->ArmorTemplates.size(), 6u);
  engine::Transform* spawned = factory->SpawnEnemy(EnemyType::Swordsman1, {0, 0, 40}, {0, 0, 50});
  ASSERT_NE(spawned, nullptr);
  Character* enemy = spawned->gameObject()->GetComponent<Character>();
  ASSERT_NE(enemy, nullptr);
  // The enemy spawns bare, so the armour found below comes from ApplyArmorTo.
  EXPECT_FALSE(ArmorManager::HasAnyArmor(enemy));
  armor->ApplyArmorTo(enemy, false);
  Frames(1);
  const std::set<MechBodyPartType> covered = enemy->GetBodyPartTypesCoveredByArmor();
  EXPECT_EQ(covered, (std::set<MechBodyPartType>{MechBodyPartType::Torso, MechBodyPartType::RightArm,
                                                 MechBodyPartType::LeftArm, MechBodyPartType::RightLeg,
                                                 MechBodyPartType::LeftLeg, MechBodyPartType::Head}));
  EXPECT_TRUE(ArmorManager::HasFullArmor(enemy));
  for (const MechBodyPartType type : covered) {
    // Exactly one piece may shield each part; a second would mean that the part was fitted twice.
    const std::vector<ArmorPiece*> pieces = enemy->GetArmorPiecesShieldingPart(type);
    ASSERT_EQ(pieces.size(), 1u) << static_cast<int>(type);
    const ArmorPiece* piece = pieces.front();
    EXPECT_TRUE(piece->gameObject()->activeInHierarchy()) << piece->gameObject()->name() << " shows";
    ASSERT_NE(piece->bodyPart(), nullptr);
    // The piece is a sibling of the part it covers, so both follow the same bone as it moves.
    EXPECT_EQ(piece->transform()->parent(), piece->bodyPart()->transform()->parent());
    ASSERT_EQ(piece->PiecesToDetach.size(), 1u);
    // A volume without frames would have nothing to show, so the component's presence alone is not
    // enough.
    const auto* model = piece->PiecesToDetach.front()->gameObject()->GetComponent<Cubrix::Volume>();
    EXPECT_TRUE(model != nullptr && model->NumFrames() > 0) << piece->gameObject()->name() << " has its voxel model";
  }
}

TEST_F(StartupScenesTest, StartUpAsksForTheDisplaysRateAndJoiningAMatchShowsTheConnectingScreen) {
  // The override is static. It is set before the load because the start-up picks the frame rate,
  // and taken back before the first assertion that could leave the test early.
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(false);
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(std::nullopt);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  EXPECT_EQ(engine::Application::targetFrameRate(), engine::Screen::currentResolution().refreshRate);

  const GameUIRoot* ui = GameUIRoot::Instance();
  ArenaArrowManager* arrows = ArenaArrowManager::Instance();
  ASSERT_TRUE(ui != nullptr && ui->MultiplayerConnectingScreen && arrows != nullptr);
  ASSERT_FALSE(arrows->TopGotoArenaArrows.empty());
  // The arrows are switched on by hand first, so finding them hidden later shows that joining the
  // match did it.
  ArenaArrowManager::SetVisible(arrows->TopGotoArenaArrows, true);
  EXPECT_FALSE(ui->MultiplayerConnectingScreen->gameObject()->activeSelf());
  GameFlowManager::Instance()->StartConnectingToMultiplayerGame(GameMode::MultiplayerDuel);
  EXPECT_TRUE(ui->MultiplayerConnectingScreen->gameObject()->activeSelf());
  for (const auto& arrow : arrows->TopGotoArenaArrows)
    EXPECT_FALSE(arrow->activeSelf()) << "the match manager heard of it: an online match shows no arena arrows";

  // The Google Play Games PC flavour asks for 999 whatever the display.
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(true);
  // The reload runs the start-up again, this time with the override on, and so picks the frame
  // rate anew.
  SceneTransitionManager::Instance()->DisconnectAndExitToMainMenu();
  Frames(2);
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(std::nullopt);
  EXPECT_EQ(GameFlowManager::StartupCount, 2);
  EXPECT_EQ(engine::Application::targetFrameRate(), 999);
}

// Several requests carried across a reload: the first of the start-up's order
// is honoured and cleared, the later ones stay for the next scene start.
TEST_F(StartupScenesTest, AStoryRequestWinsOverADuelRequestThatStaysForTheNextStart) {
  engine::SceneManager::LoadScene(StartupScenes::SplashSceneName);
  Frames(200);
  ASSERT_EQ(ActiveScene(), StartupScenes::GameplaySceneName);
  // Both requests are now pending: this flag for a duel, and the story request made by the next
  // call, which also reloads the scene.
  MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad = true;
  GameFlowManager::Instance()->LoadGameplaySceneAndStartStoryMode();
  Frames(2);
  // The flag is read and cleared before any assertion, because it is static and would send a later
  // test's start-up into a duel.
  const bool duelStillAsked = MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad;
  MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad = false;
  ASSERT_EQ(GameFlowManager::StartupCount, 2);
  EXPECT_EQ(GameFlowManager::Instance()->GetCurrentGameMode(), GameMode::Story);
  EXPECT_TRUE(duelStillAsked);

  // The next start honours the duel's request, not the story's again.
  MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad = true;
  SceneTransitionManager::Instance()->DisconnectAndExitToMainMenu();
  Frames(2);
  const bool duelAskedAfter = MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad;
  MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad = false;
  EXPECT_EQ(GameFlowManager::StartupCount, 3);
  // A cleared flag means that this start took up the duel request. A mode other than Story shows
  // that the earlier story request was used up by the start before.
  EXPECT_FALSE(duelAskedAfter);
  EXPECT_NE(GameFlowManager::Instance()->GetCurrentGameMode(), GameMode::Story);
}

}  // namespace
