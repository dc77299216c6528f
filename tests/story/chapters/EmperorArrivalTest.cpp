// The emperor's arrival in the story's first level, played on the local
// server: the section shown and the enemies hidden while the lift rises, the
// reveal and landing with the progress written, the enemies' fall from the
// hangar in formation, and what happens to a waiting arrival when its level
// goes away; the seated emperor afterwards and the throne's speech poses.
#include "story/chapters/EmperorArrivalManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ai/controllers/AIController.h"
#include "core/TimeManager.h"
#include "core/persistence/records/MetagameData.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "flow/GameModeManager.h"
#include "robots/Character.h"
#include "story/chapters/EmperorHolder.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/flow/FlowFixture.h"

namespace {

using engine::Vector3;

class EmperorArrivalTest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    _audio = engine::AudioModule::CreateNull();
    engine.RegisterModule(*_audio);
    Table("StoryLevels", "Story-Arrival\t\tBridge\tSwordsman1\t2\tP1_EmperorArrived\tLevelEditor\t\t0\n");
    BuildScene();
    engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    engine::GameObject::Create("CutSceneManager")->AddComponent<CutSceneManager>();
    speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
    SpeakerDefinition definition;
    definition.SpeakerName = SpeakerNames::Emperor;
    definition.AudioSource =
        engine::GameObject::Create("Emperor", speech->transform())->AddComponent<engine::AudioSource>();
    speech->SpeakerDefinitions.push_back(definition);
    speech->AddSheet(
        "EmperorArrives\tEmperor\tHere I come.\t0\n"
        "EmperorSpeech1\tEmperor\tKneel before your emperor.\t0\n",
        "test");
    events->AddEventListener<engine::GameObject*>(
        GlobalEvents::SpeechSequenceStarted,
        GlobalEventManager::TypedCallback<engine::GameObject*>::Bind(
            events, [this](engine::GameObject*) { played.push_back(speech->GetCurrentSequence()->SequenceName); }));
    emperor = engine::GameObject::Create("EmperorArrivalManager")->AddComponent<EmperorArrivalManager>();
    section = engine::GameObject::Create("EmperorSection", emperor->transform());
    section->SetActive(false);
    emperor->EmperorSectionObject = section;
    emperor->BattleCruiserObject = engine::GameObject::Create("BattleCruiser", emperor->transform());
    emperor->BattleCruiserHangarSpawnPoint = Marker("Hangar", nullptr, hangar);
    emperor->SpiderMoveWayPoint = Marker("WayPoint", nullptr, wayPoint);
    emperor->EnemyFallDuration = 1.0f;
    emperor->SmallLandingVFXTemplate =
        engine::Template("Test/SmallLanding", [this](engine::GameObject&, auto&) { ++smallLandings; });
    emperor->BigLandingVFXTemplate =
        engine::Template("Test/BigLanding", [this](engine::GameObject&, auto&) { ++bigLandings; });
  }
  void TearDown() override {
    FlowFixture::TearDown();
    engine.UnregisterModule(*_audio);
    _audio.reset();
  }
  // Starts the story and runs until its first level stands and the game has restarted.
  void StartStory() {
    emperor->Initialize();
    flow->StartStoryModeGame(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Heard(GlobalEvents::GameRestarted) < 1 && std::chrono::steady_clock::now() < deadline) step();
    ASSERT_EQ(Heard(GlobalEvents::GameRestarted), 1);
    ASSERT_EQ(data->GetCurrentLevelID(), "Story-Arrival");
  }
  MetagameProgress Progress() const { return MetagameProgressManager::Instance()->GetProgress(); }
  static bool AIOn(const Character* enemy) {
    const auto* ai = enemy->GetComponent<AIController>();
    return ai != nullptr && ai->enabled();
  }

  int smallLandings = 0;
  int bigLandings = 0;
  const Vector3 hangar{0.0f, 60.0f, 40.0f};
  const Vector3 wayPoint{0.0f, 25.0f, 10.0f};
  SpeechAudioManager* speech = nullptr;
  EmperorArrivalManager* emperor = nullptr;
  engine::GameObject* section = nullptr;
  std::vector<std::string> played;

 private:
  std::unique_ptr<engine::AudioModule> _audio;
};

TEST_F(EmperorArrivalTest, TheEmperorArrivesLandsWritesTheProgressAndHisEnemiesFallInFormation) {
  ASSERT_NO_FATAL_FAILURE(StartStory());
  // The level's own restart keeps the arrival waiting for the lift.
  EXPECT_TRUE(emperor->IsWaitingForLift());
  stepSeconds(0.3);
  const std::vector<engine::Ref<Character>>& hidden = emperor->GetHiddenEnemyCharacters();
  ASSERT_EQ(hidden.size(), 2u);
  std::vector<Vector3> standing;
  Vector3 centre = Vector3::zero();
  for (const engine::Ref<Character>& enemy : hidden) {
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    standing.push_back(enemy->transform()->position());
    centre += standing.back() * 0.5f;
  }

  events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  EXPECT_FALSE(emperor->IsWaitingForLift());
  step();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), "EmperorArrives");
  EXPECT_EQ(Progress(), MetagameProgress::P0_None) << "the progress waits for the landing";

  emperor->OnEmperorLanded();
  EXPECT_EQ(Progress(), MetagameProgress::P1_EmperorArrived);
  // The speech's last sentence sends the enemies down from the hangar.
  events->Dispatch(GlobalEvents::LastSpeechSentenceInSequenceStarted);
  for (std::size_t i = 0; i < hidden.size(); ++i) {
    const Character* enemy = hidden[i].get();
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
    EXPECT_FALSE(AIOn(enemy)) << "no fighting while falling";
    EXPECT_NEAR((enemy->transform()->position() - (hangar + (standing[i] - centre))).magnitude(), 0.0f, 0.01f)
        << "each enemy keeps its offset from the formation's centre at the hangar";
  }
  stepSeconds(1.1);
  for (std::size_t i = 0; i < hidden.size(); ++i) {
    EXPECT_NEAR((hidden[i]->transform()->position() - standing[i]).magnitude(), 0.0f, 0.05f)
        << "and lands where it stood";
    EXPECT_FALSE(AIOn(hidden[i].get()));
  }
  EXPECT_EQ(smallLandings, 2);
  EXPECT_EQ(bigLandings, 0);
  stepSeconds(0.35);
  for (const engine::Ref<Character>& enemy : hidden) EXPECT_TRUE(AIOn(enemy.get())) << "they fight once down";

  // The end of the speech seats him; a second lift arrival plays nothing.
  events->Dispatch(GlobalEvents::SpeechSequenceFinished);
  played.clear();
  events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  step();
  EXPECT_TRUE(played.empty());
}

// His arrival's line still running when he lands puts his speech in the
// queue: the end of that line is not the end of his speech, so the enemies
// still fall on his last sentence.
TEST_F(EmperorArrivalTest, TheEndOfASpeechBeforeHisOwnLeavesTheFallWaitingForHisLastSentence) {
  ASSERT_NO_FATAL_FAILURE(StartStory());
  stepSeconds(0.3);
  const std::vector<engine::Ref<Character>>& hidden = emperor->GetHiddenEnemyCharacters();
  ASSERT_EQ(hidden.size(), 2u);
  events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  step();
  ASSERT_EQ(played.back(), "EmperorArrives");
  emperor->OnEmperorLanded();
  ASSERT_EQ(speech->GetQueuedSequenceNames(), std::vector<std::string>{"EmperorSpeech1"});
  // The arrival's line ends while his speech waits behind it.
  events->Dispatch(GlobalEvents::SpeechSequenceFinished);
  events->Dispatch(GlobalEvents::LastSpeechSentenceInSequenceStarted);
  for (const engine::Ref<Character>& enemy : hidden) EXPECT_TRUE(enemy->gameObject()->activeSelf());
}

// A waiting arrival goes with its level: after the level's clean-up, a reset
// of the story or a later restart of the game, the next lift arrival anywhere
// plays nothing.
TEST_F(EmperorArrivalTest, ALevelCleanedUpAStoryResetOrARestartWhileWaitingForTheLiftTakesTheArrivalWithIt) {
  enum class Drop { LevelCleanUp, StoryReset, Restart };
  struct Case {
    const char* name;
    Drop drop;
  };
  for (const Case c : {Case{"level clean-up", Drop::LevelCleanUp}, Case{"story reset", Drop::StoryReset},
                       Case{"restart", Drop::Restart}}) {
    SCOPED_TRACE(c.name);
    if (c.drop == Drop::LevelCleanUp) {
      ASSERT_NO_FATAL_FAILURE(StartStory());
    } else {
      // The same scene: the level spawns again with its trigger.
      events->Dispatch<MetagameProgress>(GlobalEvents::LevelSpawnedWithProgressTrigger,
                                         MetagameProgress::P1_EmperorArrived);
    }
    ASSERT_TRUE(emperor->IsWaitingForLift());
    switch (c.drop) {
      case Drop::LevelCleanUp: flow->CleanUpLevelObjects(); break;
      case Drop::StoryReset: MetagameProgressManager::Instance()->ResetProgress(); break;
      case Drop::Restart: events->Dispatch(GlobalEvents::GameRestarted); break;
    }
    EXPECT_FALSE(emperor->IsWaitingForLift());
    stepSeconds(0.3);
    played.clear();
    events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
    step();
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(Progress(), MetagameProgress::P0_None);
  }
}

TEST_F(EmperorArrivalTest, OnceHeHasArrivedTheLevelShowsHimSeatedAndHidesNoEnemies) {
  MetagameProgressManager::Instance()->Initialize();
  MetagameProgressManager::Instance()->SetProgress(MetagameProgress::P1_EmperorArrived);
  ASSERT_NO_FATAL_FAILURE(StartStory());
  EXPECT_FALSE(emperor->IsWaitingForLift());
  EXPECT_TRUE(section->activeSelf());
  stepSeconds(0.3);
  EXPECT_TRUE(emperor->GetHiddenEnemyCharacters().empty());
  for (Character* enemy : tracker->GetEnemyCharacters()) EXPECT_TRUE(enemy->gameObject()->activeSelf());
}

// Before the arrival only the modes that always show him show his section;
// the title screen hides the cruiser and the player's game shows it.
TEST_F(EmperorArrivalTest, TheSectionShowsInModesThatAllowHimAndTheCruiserFollowsTheTitleScreen) {
  emperor->Initialize();
  struct Case {
    GameMode mode;
    bool visible;
  };
  for (const Case c : {Case{GameMode::Story, false}, Case{GameMode::Endless, true}, Case{GameMode::Twitch, true}}) {
    flow->SetCurrentGameMode(c.mode);
    events->Dispatch(GlobalEvents::GameRestarted);
    EXPECT_EQ(section->activeSelf(), c.visible) << static_cast<int>(c.mode);
  }
  flow->ResetForTitleScreen();
  EXPECT_FALSE(emperor->BattleCruiserObject->activeSelf());
  emperor->SetBattleCruiserVisible(true);
  EXPECT_TRUE(emperor->BattleCruiserObject->activeSelf());
}

// The holder keeps the model's feet on the floor: it sinks as the legs rise.
TEST_F(EmperorArrivalTest, TheHolderSinksTheModelByAsMuchAsTheLegsColliderRises) {
  engine::GameObject* object = engine::GameObject::Create("Holder");
  object->SetActive(false);
  auto* holder = object->AddComponent<EmperorHolder>();
  holder->LegsCollider = Marker("Legs", object->transform(), Vector3(0.0f, 0.5f, 0.0f));
  holder->ChildTransform = Marker("Model", object->transform(), Vector3(1.0f, 2.0f, 3.0f));
  object->SetActive(true);
  holder->LegsCollider->SetLocalPosition(Vector3(0.0f, 1.25f, 0.0f));
  step();
  EXPECT_NEAR((holder->ChildTransform->localPosition() - Vector3(1.0f, 1.25f, 3.0f)).magnitude(), 0.0f, 1e-5f);
}

// The throne's speech pose is a pose only: he stands up facing the arena and
// sits down again, and no speech plays for it.
TEST_F(EmperorArrivalTest, TheThroneSpeechPoseStandsHimUpAndSeatsHimAgainWithoutASpeech) {
  section->SetActive(true);
  auto* animator = section->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("EmperorSection"));
  emperor->EmperorSectionAnimator = animator;
  step();
  emperor->PlayGenericSpeechSequence();
  step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("ThroneBack"));
  emperor->StopGenericSpeechSequence();
  step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("ThroneBackToFront"));
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(speech->GetCurrentSequence(), nullptr);
}

}  // namespace
