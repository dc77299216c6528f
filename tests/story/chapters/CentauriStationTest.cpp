// The Alpha-Centauri station of chapter two on the local server: the station
// level's TV, speech and jetpack robots, its end (won or lost) starting the
// harvest, the harvest's count whatever the frame times, and the explosion
// that writes the progress once.
#include "story/chapters/CentauriStationCinematicManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "core/persistence/records/HumanFactSet.h"
#include "core/persistence/records/MetagameData.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "flow/GameModeManager.h"
#include "story/chapters/CentauriStationScene.h"
#include "story/chapters/EmperorArrivalManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/flow/FlowFixture.h"

namespace {

// Adds to the flow fixture what the station needs: a null audio module, one story level, an
// Emperor speaker with two speeches, and the station manager with its scene template and TV. The
// tests move the story by setting the progress and dispatching global events, then read the
// manager, its scene and the two recorders, played and progressChanges.
class CentauriStationTest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // The module is registered before the scene is built, so it is there when the AudioSource
    // below is created.
    _audio = engine::AudioModule::CreateNull();
    engine.RegisterModule(*_audio);
    // The story's only level. Its trigger is P3_ReachedAlphaCentauri, and its
    // ShowBigArenaTVOnStart entry is why the first test expects the throne TV to be on.
    Table("StoryLevels",
          "Story-Station\t\tBridge\tSwordsman1\t1\tP3_ReachedAlphaCentauri\tLevelEditor,ShowBigArenaTVOnStart\t\t0\n");
    BuildScene();
    engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    engine::GameObject::Create("Emperor")->AddComponent<EmperorArrivalManager>();
    speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
    SpeakerDefinition definition;
    definition.SpeakerName = SpeakerNames::Emperor;
    definition.AudioSource =
        engine::GameObject::Create("Emperor", speech->transform())->AddComponent<engine::AudioSource>();
    speech->SpeakerDefinitions.push_back(definition);
    // One speech for the first visit and one for later visits; the tests tell them apart by
    // sequence name.
    speech->AddSheet(
        "EmperorSpeechCentuari\tEmperor\tBehold the station.\t0\n"
        "EmperorSpeechCentuariRepeat\tEmperor\tThe station again.\t0\n",
        "test");
    events->AddEventListener<engine::GameObject*>(
        GlobalEvents::SpeechSequenceStarted,
        GlobalEventManager::TypedCallback<engine::GameObject*>::Bind(
            events, [this](engine::GameObject*) { played.push_back(speech->GetCurrentSequence()->SequenceName); }));
    events->AddEventListener(GlobalEvents::CurrentMetagameProgressChanged,
                             GlobalEventManager::Callback::Bind(events, [this] { ++progressChanges; }));
    station = engine::GameObject::Create("Station")->AddComponent<CentauriStationCinematicManager>();
    station->SceneTemplate = CentauriStationScene::MakeTemplate();
    engine::GameObject* tv = engine::GameObject::Create("ThroneTV");
    // Starts inactive, so that finding it active later proves the manager switched it on.
    tv->SetActive(false);
    station->ThroneTV = tv->transform();
    station->JetpackBotSpawnTime = 2.0f;
    progress = MetagameProgressManager::Instance();
    progress->Initialize();
  }
  void TearDown() override {
    // The base fixture is torn down while the module still exists. The engine was given only a
    // reference to the module, so it must be unregistered before it is freed.
    FlowFixture::TearDown();
    engine.UnregisterModule(*_audio);
    _audio.reset();
  }
  // Sets the progress before the station and the story start, so both begin from it, then steps
  // until the level has restarted. The ASSERTs leave only this helper, so a caller must wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void StartStory(MetagameProgress at) {
    progress->SetProgress(at);
    station->Initialize();
    flow->StartStoryModeGame(false);
    // The limit is wall-clock time, not engine time, so a start that never finishes fails the test
    // instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Heard(GlobalEvents::GameRestarted) < 1 && std::chrono::steady_clock::now() < deadline) step();
    ASSERT_EQ(Heard(GlobalEvents::GameRestarted), 1);
    ASSERT_EQ(data->GetCurrentLevelID(), "Story-Station");
  }
  // Null while no station is shown, which the tests use as the sign that it is absent.
  CentauriStationScene* Scene() const { return station->GetStationScene(); }

  SpeechAudioManager* speech = nullptr;
  CentauriStationCinematicManager* station = nullptr;
  MetagameProgressManager* progress = nullptr;
  std::vector<std::string> played;
  // Runs on through the whole test, so a test notes the value before a step and compares with it
  // afterwards.
  int progressChanges = 0;

 private:
  std::unique_ptr<engine::AudioModule> _audio;
};

// The first visit: the TV stands over the arena, the station appears as the
// lift passes halfway, the speech writes the progress and the robots fly
// after the wait; the level's end, won or lost, starts the harvest.
TEST_F(CentauriStationTest, TheStationLevelShowsTheStationPlaysTheSpeechAndItsEndStartsTheHarvest) {
  // The first round goes through a real story start. The second sets the progress back and
  // dispatches the spawn event itself, so the same checks run for the other way a level ends.
  for (const char* end : {GlobalEvents::LevelDefeated, GlobalEvents::PlayerKilledWithNoClones}) {
    SCOPED_TRACE(end);
    // Compares pointers, not text; that works because end was copied from this very constant.
    if (end == GlobalEvents::LevelDefeated) {
      ASSERT_NO_FATAL_FAILURE(StartStory(MetagameProgress::P2_FirstHumanEscaped));
    } else {
      progress->SetProgress(MetagameProgress::P2_FirstHumanEscaped);
      // The first round left the station standing at P4, so it has to be refreshed away before the
      // check that there is none.
      station->RefreshAlphaCentauriVisibility();
      events->Dispatch<MetagameProgress>(GlobalEvents::LevelSpawnedWithProgressTrigger,
                                         MetagameProgress::P3_ReachedAlphaCentauri);
    }
    EXPECT_TRUE(station->ThroneTV->gameObject()->activeSelf()) << "the level asks for the big TV";
    EXPECT_EQ(Scene(), nullptr) << "no station before the speech's chapter";
    events->Dispatch(GlobalEvents::ArenaLiftPassedHalfwayPoint);
    ASSERT_NE(Scene(), nullptr);
    // Cleared so that the last entry can only come from this lift's arrival.
    played.clear();
    events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
    step();
    EXPECT_EQ(progress->GetProgress(), MetagameProgress::P3_ReachedAlphaCentauri);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "EmperorSpeechCentuari");
    EXPECT_FALSE(Scene()->IsSpawningJetpackBots());
    // Just past the fixture's JetpackBotSpawnTime of 2 seconds; the check before it shows that the
    // robots do wait.
    stepSeconds(2.1);
    EXPECT_TRUE(Scene()->IsSpawningJetpackBots());
    EXPECT_GE(Scene()->GetNumLaunched(), 2) << "two robots at once";

    events->Dispatch(end);
    EXPECT_EQ(progress->GetProgress(), MetagameProgress::P4_HarvestStarted);
    EXPECT_TRUE(station->IsHarvestingActive());
    EXPECT_FALSE(Scene()->IsSpawningJetpackBots()) << "the harvest view launches no more robots";
    // A second end changes nothing.
    const int changes = progressChanges;
    events->Dispatch(end);
    EXPECT_EQ(progressChanges, changes);
  }
}

// With the progress already at P3 or later the repeat speech plays, and a single step is enough
// for the robots, without the 2 second wait. At P4 the speech still plays but no robots come.
TEST_F(CentauriStationTest, ARepeatedSpeechSpawnsRobotsAtOnceUntilTheHarvestHasStarted) {
  struct Case {
    MetagameProgress at;
    bool spawns;
  };
  for (const Case c :
       {Case{MetagameProgress::P3_ReachedAlphaCentauri, true}, Case{MetagameProgress::P4_HarvestStarted, false}}) {
    SCOPED_TRACE(static_cast<int>(c.at));
    flow->SetCurrentGameMode(GameMode::Story);
    progress->SetProgress(c.at);
    station->Initialize();
    events->Dispatch<MetagameProgress>(GlobalEvents::LevelSpawnedWithProgressTrigger,
                                       MetagameProgress::P3_ReachedAlphaCentauri);
    ASSERT_NE(Scene(), nullptr);
    played.clear();
    events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
    step();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "EmperorSpeechCentuariRepeat");
    EXPECT_EQ(Scene()->IsSpawningJetpackBots(), c.spawns);
    events->Dispatch(GlobalEvents::LevelCleanupStarted);
  }
}

// The harvest keeps the fraction of a human from frame to frame: at 1.5 a
// second until more than 3 are stored, then 4 a second, the 4th human comes
// at 2.67 s and switches the rate, and 12 are stored at 4.7 s, whatever the
// frames' lengths.
TEST_F(CentauriStationTest, TheHarvestCountsTheSameWhateverTheFrameTimes) {
  // Each pair is a rate per second and the count up to which it applies. The 0 in the last pair
  // does not stop the harvest: the count goes on at 4 a second to 12.
  station->HarvestRates = {{1.5f, 3}, {4.0f, 0}};
  flow->SetCurrentGameMode(GameMode::Story);
  for (const double frame : {1.0 / 60.0, 1.0 / 7.0, 0.1, 0.033}) {
    SCOPED_TRACE(frame);
    data->ResetHumansInStorage();
    progress->SetProgress(MetagameProgress::P4_HarvestStarted);
    station->RefreshAlphaCentauriVisibility();
    ASSERT_TRUE(station->IsHarvestingActive());
    // Engine time runs on from one frame length to the next, so each round measures from its own
    // start.
    const float start = engine::Time::time();
    float fourthAt = -1.0f;
    while (engine::Time::time() - start < 4.7f) {
      stepFrame(frame);
      if (fourthAt < 0.0f && data->GetNumHumansInStorage() >= 4) fourthAt = engine::Time::time() - start;
    }
    // 4 humans at 1.5 a second take 8/3 s. The count is read only after a frame, so it may be seen
    // up to one frame late; the extra 1e-3 covers rounding.
    EXPECT_NEAR(fourthAt, 8.0f / 3.0f, frame + 1e-3);
    // The 12th human comes at 2.67 + 8/4 = 4.67 s and the 13th at 2.67 + 9/4 = 4.92 s, so 12 is
    // exact only between them. The check is skipped if the last frame overshoots to 4.9 s.
    if (engine::Time::time() - start < 4.9f) EXPECT_EQ(data->GetNumHumansInStorage(), 12);
  }
}

TEST_F(CentauriStationTest, ExplodingTheStationWritesTheProgressAndTheSecondHumanOnce) {
  flow->SetCurrentGameMode(GameMode::Story);
  progress->SetProgress(MetagameProgress::P4_HarvestStarted);
  station->Initialize();
  ASSERT_NE(Scene(), nullptr);
  auto facts = std::make_shared<HumanFactSet>();
  facts->FirstName = "Mira";
  facts->Age = 41;
  data->SetHumanFacts(facts);
  const int changes = progressChanges;
  station->ExplodeStation();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P5_DestroyedAlphaCentauri);
  ASSERT_NE(progress->GetSecondEscapedHumanData().HumanFacts, nullptr);
  EXPECT_EQ(progress->GetSecondEscapedHumanData().HumanFacts->FirstName, "Mira");
  // A new record rather than an edit of the first, because the progress may share that object and
  // an edit would change the stored human too. If the second explosion wrote again, the name would
  // become Other.
  facts = std::make_shared<HumanFactSet>();
  facts->FirstName = "Other";
  facts->Age = 20;
  data->SetHumanFacts(facts);
  station->ExplodeStation();
  EXPECT_EQ(progressChanges, changes + 1);
  EXPECT_EQ(progress->GetSecondEscapedHumanData().HumanFacts->FirstName, "Mira");
  // The station goes with the next refresh.
  station->RefreshAlphaCentauriVisibility();
  step();
  EXPECT_EQ(Scene(), nullptr);
}

}  // namespace
