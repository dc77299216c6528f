// The cutscene director on the local server: the arena construction's
// timeline on a real player robot (the scaffolding, the name announcement,
// the push, the intro and the hand-back), its cut-short cases, the door pan,
// the one-shot overrides and the previous human as a prop.
#include "story/cutscenes/CutSceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arena/OutsideArenaSpawnPoint.h"
#include "combat/melee/WeaponManager.h"
#include "core/DelegateScheduler.h"
#include "core/TimeManager.h"
#include "core/persistence/records/MetagameData.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/GarbageBotEscapeScene.h"
#include "story/cutscenes/ConstructionProps.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/flow/FlowFixture.h"

namespace {

using engine::Vector3;

// Runs the cutscene director against a real local server scene with a silent audio module, and
// judges it by what it announces and what it does to the robot. SetUp builds the scene, the
// speakers and the director, and hangs listeners on the event manager; from then on each cutscene
// event lands in cuts and each started speech sequence in intros. The tests spawn a robot, start a
// build or a pan, step the clock to just before and just after an expected moment, and read those
// two lists, the robot's input and its camera target. The timeline checks are offsets in game
// seconds from the start of a build.
class CutSceneManagerTest : public flowtest::EndlessOnServerFixture {
 protected:
  void SetUp() override {
    EndlessOnServerFixture::SetUp();
    // The module is registered before the scene starts and before any AudioSource is added. The
    // engine is handed a reference while this fixture keeps ownership, which is why TearDown has
    // to unregister it before letting it go.
    _audio = engine::AudioModule::CreateNull();
    engine.RegisterModule(*_audio);
    Table("EndlessLevels", "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t2\t\tLevelEditor\t\t\n");
    ASSERT_NO_FATAL_FAILURE(StartScene());
    engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
    // The order matters: NameAnnouncer is pushed first and so sits at index 0, the entry
    // Announced() reads.
    for (const SpeakerNames speaker : {SpeakerNames::NameAnnouncer, SpeakerNames::Commentatron}) {
      SpeakerDefinition definition;
      definition.SpeakerName = speaker;
      definition.AudioSource = engine::GameObject::Create(SpeakerNameText(speaker), speech->transform())
                                   ->AddComponent<engine::AudioSource>();
      speech->SpeakerDefinitions.push_back(definition);
    }
    speech->AddSheet(
        "FirstEndlessLevelIntro\tCommentatron\tWelcome to the arena.\t0\n"
        "StoryIntro\tCommentatron\tThe story begins.\t0\n",
        "test");
    // Each listener captures its own event name by value, so cuts holds the names in the order
    // they were dispatched, repeats included.
    for (const char* heard : {GlobalEvents::CutsceneEntered, GlobalEvents::CutsceneExited})
      events->AddEventListener(heard,
                               GlobalEventManager::Callback::Bind(events, [this, heard] { cuts.push_back(heard); }));
    events->AddEventListener<engine::GameObject*>(
        GlobalEvents::SpeechSequenceStarted,
        GlobalEventManager::TypedCallback<engine::GameObject*>::Bind(events, [this](engine::GameObject*) {
          intros.push_back(speech->GetCurrentSequence()->SequenceName + "@" + std::to_string(engine::Time::time()));
        }));
    cutscenes = engine::GameObject::Create("CutSceneManager")->AddComponent<CutSceneManager>();
    cutscenes->ArenaConstructionPropsTemplate = ConstructionProps::MakeArenaTemplate();
    auto facts = std::make_shared<HumanFactSet>();
    facts->FirstName = "Ada";
    facts->LastName = "Brandvold";
    facts->Age = 30;
    data->SetHumanFacts(facts);
    // The lengths shape the announcement: 1.2 s for the first name, with the last name starting
    // 0.3 s before its end, puts 0.9 s between the two starts.
    Clip("Name_Ada", 1.2f);
    Clip("Name_Brandvold", 1.0f);
    step();
  }
  void TearDown() override {
    // The scene goes down first, while the audio module its sources use is still registered.
    EndlessOnServerFixture::TearDown();
    engine.UnregisterModule(*_audio);
    _audio.reset();
  }
  // Makes a mono clip of constant level at 1000 samples a second, so 1.2 s becomes 1200 samples.
  // It is stored under "Audio/" plus the name, but the clip itself carries the bare name, and that
  // is what Announced() returns.
  void Clip(const std::string& name, float seconds) {
    const int rate = 1000;
    auto clip = engine::AudioClip::Create(name, static_cast<int>(seconds * rate), 1, rate);
    std::vector<float> samples(static_cast<std::size_t>(clip->samples()), 0.25f);
    clip->SetData(samples, 0);
    speech->LoadedClips["Audio/" + name] = clip;
  }
  // A robot as the game spawns it; its model comes on its first frame.
  FirstPersonMover* Spawn(const Vector3& at, bool mainPlayer) {
    engine::Transform* point = Marker("Spawn", nullptr, at);
    FirstPersonMover* robot =
        flow->SpawnPlayer(CloneSpawningData(point, false, mainPlayer, engine::Color::white(), nullptr));
    // Without this frame the robot would come back without its model, and callers use
    // GetCharacterModel() straight away.
    step();
    return robot;
  }
  // False means either that the input is switched off or that there is no controller at all. Tests
  // that need to tell the two apart check the controller for null first.
  static bool InputOn(FirstPersonMover* robot) {
    const PlayerInputController* input = robot->GetPlayerInputController();
    return input != nullptr && input->enabled();
  }
  // Gives the name of the clip the announcer is playing at this moment, or an empty string when it
  // is idle or has no clip.
  std::string Announced() const {
    const engine::AudioSource* source = speech->SpeakerDefinitions[0].AudioSource.get();
    return source != nullptr && source->isPlaying() && source->clip() ? source->clip()->name() : std::string();
  }

  SpeechAudioManager* speech = nullptr;
  CutSceneManager* cutscenes = nullptr;
  std::vector<std::string> cuts;
  std::vector<std::string> intros;

 private:
  // Owns the module for the whole test; the engine only has it registered.
  std::unique_ptr<engine::AudioModule> _audio;
};

TEST_F(CutSceneManagerTest, TheArenaBuildHoldsThePlayerAnnouncesTheNamePushesAndHandsTheRobotBack) {
  FirstPersonMover* robot = Spawn(Vector3(0, 0.5f, 0), true);
  ASSERT_NE(robot, nullptr);
  ASSERT_TRUE(robot->HasCharacterModel());
  // Later waits are worked out as the target time minus what has passed since this moment, so
  // frames spent in between do not add up to a drift.
  const float start = engine::Time::time();
  cutscenes->StartConstructionSequence(robot, false);
  // No frame has been stepped since the start, so the event, the flag, the scaffolding and the
  // input hold must all be in place when StartConstructionSequence returns.
  EXPECT_EQ(cuts, (std::vector<std::string>{GlobalEvents::CutsceneEntered}));
  EXPECT_TRUE(CutSceneManager::IsInCutscene());
  CharacterModel* model = robot->GetCharacterModel();
  ASSERT_NE(model->ConstructionProps.get(), nullptr) << "the arena's scaffolding is fitted";
  // Two levels up: the props hang from a holder that is itself a child of the spine.
  EXPECT_EQ(model->ConstructionProps->transform()->parent()->parent(), model->SpineTransform.get());
  EXPECT_FALSE(InputOn(robot));

  // Brackets the change of name: at 1.85 s the first name is still sounding, at 1.95 s the last
  // name has taken over.
  stepSeconds(1.85f - (engine::Time::time() - start));
  EXPECT_EQ(Announced(), "Name_Ada");
  stepSeconds(0.1);
  EXPECT_EQ(Announced(), "Name_Brandvold") << "the last name starts 0.3 s before the first ends";

  // At 6.1 s the push has not yet led to the intro; by 7.1 s exactly one sequence must have
  // started. The intro therefore falls inside that second.
  stepSeconds(6.1f - (engine::Time::time() - start));
  EXPECT_TRUE(CutSceneManager::IsInCutscene());
  EXPECT_FALSE(InputOn(robot));
  EXPECT_TRUE(intros.empty());
  stepSeconds(1.0);
  ASSERT_EQ(intros.size(), 1u) << "the level's intro follows the push";
  EXPECT_EQ(intros[0].substr(0, intros[0].find('@')), "FirstEndlessLevelIntro");

  // The hand-back is bracketed the same way: input still off and props still on at 9.9 s, input on
  // at 10.1 s.
  stepSeconds(9.9f - (engine::Time::time() - start));
  EXPECT_FALSE(InputOn(robot));
  EXPECT_NE(model->ConstructionProps.get(), nullptr);
  stepSeconds(0.2);
  EXPECT_TRUE(InputOn(robot));
  // The props are looked for one frame after the input returns, which leaves their removal a frame
  // to take effect.
  step();
  EXPECT_EQ(model->ConstructionProps.get(), nullptr) << "the props are gone after the hand-back";
  EXPECT_FALSE(CutSceneManager::IsInCutscene());
  EXPECT_FALSE(cutscenes->IsConstructionRunning());
  // Comparing the whole list also rules out a second entry or exit along the way.
  EXPECT_EQ(cuts, (std::vector<std::string>{GlobalEvents::CutsceneEntered, GlobalEvents::CutsceneExited}));
}

TEST_F(CutSceneManagerTest, ARobotGoneBeforeThePushEndsTheBuildAtOnceWithoutTheIntro) {
  FirstPersonMover* robot = Spawn(Vector3(0, 0.5f, 0), true);
  cutscenes->StartConstructionSequence(robot, false);
  stepSeconds(3.0);
  // Three seconds in is well before the intro's time of 6.1 to 7.1 s, so the build is still under
  // way when the robot dies.
  robot->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(5.0);  // the death slows time to a tenth for 2 s
  EXPECT_FALSE(CutSceneManager::IsInCutscene());
  EXPECT_FALSE(cutscenes->IsConstructionRunning());
  // Carries the clock past the time at which an undisturbed build would have played its intro,
  // even with the slowed seconds counted. The empty list then means the intro was dropped and not
  // merely late.
  stepSeconds(5.0);
  EXPECT_TRUE(intros.empty());
}

// An ally's build is no cutscene, but its end closes one another cause began;
// a second build cuts the first short and gives its robot back its input.
TEST_F(CutSceneManagerTest, AnAllysBuildEndsAnotherCutsceneAndASecondBuildReleasesTheFirstRobot) {
  FirstPersonMover* player = Spawn(Vector3(0, 0.5f, 0), true);
  FirstPersonMover* ally = Spawn(Vector3(6, 0.5f, 0), false);
  ASSERT_NE(ally, nullptr);
  cutscenes->StartConstructionSequence(ally, false);
  EXPECT_FALSE(CutSceneManager::IsInCutscene());
  // Set by hand to stand for a cutscene with another cause, since the ally's build has just been
  // shown to leave the flag alone.
  CutSceneManager::SetIsInCutscene(true);
  // A build hands back its robot by 10.1 s, so 10.2 s takes in its end.
  stepSeconds(10.2);
  EXPECT_FALSE(CutSceneManager::IsInCutscene()) << "the ally's build ends the cutscene";

  cutscenes->StartConstructionSequence(player, false);
  stepSeconds(2.0);
  FirstPersonMover* second = Spawn(Vector3(-6, 0.5f, 0), false);
  cutscenes->StartConstructionSequence(second, false);
  // Checked before any further frame: the new build releases the old robot's input within the call
  // itself. The props follow a frame later.
  EXPECT_TRUE(InputOn(player)) << "the robot whose build was stopped plays on";
  step();
  EXPECT_EQ(player->GetCharacterModel()->ConstructionProps.get(), nullptr);
  // This is the second build; stopping the first must not leave the director thinking that nothing
  // runs.
  EXPECT_TRUE(cutscenes->IsConstructionRunning());
}

// A build cut short by a second one while the construction holds the arms
// raised and the head bowed: the first robot's posed parts stand as before it.
TEST_F(CutSceneManagerTest, ABuildCutShortHandsBackTheArmsAndHeadAsTheyStoodBeforeIt) {
  // Set before the robot is spawned, so the default controller is already there when its model is
  // made.
  engine::GameObject::Create("Weapons")->AddComponent<WeaponManager>()->DefaultUpperBodyAnimator =
      engine::AnimationLibrary::LoadControllerOrThrow("MechUpper_Default");
  FirstPersonMover* player = Spawn(Vector3(0, 0.5f, 0), true);
  ASSERT_NE(player->GetCharacterModel(), nullptr);
  engine::Transform* torso = player->GetCharacterModel()->UpperAnimator->transform()->Find("Hips/Spine/Torso");
  ASSERT_NE(torso, nullptr);
  struct Part {
    const char* name;
    engine::Transform* transform = nullptr;
    // The local rotation before the build. Being relative to the torso, it is not disturbed when
    // the body as a whole turns.
    engine::Quaternion before;
  };
  Part parts[] = {{"ArmR", nullptr, {}}, {"ArmL", nullptr, {}}, {"Head", nullptr, {}}};
  for (Part& part : parts) {
    part.transform = torso->Find(part.name);
    ASSERT_NE(part.transform, nullptr) << part.name;
    part.before = part.transform->localRotation();
  }
  // The angle in degrees between a part's present rotation and its stored one, whichever axis it
  // turned about.
  const auto turned = [](const Part& part) {
    return engine::Quaternion::Angle(part.before, part.transform->localRotation());
  };
  cutscenes->StartConstructionSequence(player, false);
  stepSeconds(2.0);
  // Guards the last check: if the build had never moved the parts, they would pass as restored
  // without any hand-back.
  for (const Part& part : parts) EXPECT_GT(turned(part), 20.0f) << part.name << " posed by the construction";
  FirstPersonMover* second = Spawn(Vector3(-6, 0.5f, 0), false);
  cutscenes->StartConstructionSequence(second, false);
  // The second robot's build is running now, so only the hand-back can have returned these parts
  // to within half a degree.
  step();
  for (const Part& part : parts) EXPECT_LT(turned(part), 0.5f) << part.name;
}

TEST_F(CutSceneManagerTest, TheFlagIsAnnouncedEveryTimeAndALevelSpawnEndsIt) {
  // Setting the flag to the value it already has still dispatches, so listeners may hear Entered
  // twice in a row.
  CutSceneManager::SetIsInCutscene(true);
  CutSceneManager::SetIsInCutscene(true);
  EXPECT_EQ(cuts, (std::vector<std::string>{GlobalEvents::CutsceneEntered, GlobalEvents::CutsceneEntered}));
  // Unlike the setter, the level spawn looks at the flag first: it dispatches Exited once here,
  // and nothing when it comes again below.
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_FALSE(CutSceneManager::IsInCutscene());
  EXPECT_EQ(cuts.back(), GlobalEvents::CutsceneExited);
  cuts.clear();
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_TRUE(cuts.empty()) << "no cutscene, nothing to end";
}

// The check comes 0.1 s after the death: a door opened 0.85 s before it is
// 0.95 s old then and gets its pan, one opened 0.95 s before is too old.
TEST_F(CutSceneManagerTest, ADeathPansToADoorOpenedJustBeforeItAndBack) {
  FirstPersonMover* player = Spawn(Vector3(0, 0.5f, 0), true);
  ASSERT_NE(player->GetPlayerInputController(), nullptr);
  // Input has to be on at the start, because both rounds end by expecting it on.
  player->GetPlayerInputController()->SetEnabled(true);
  engine::Transform* door = Marker("Door", nullptr, Vector3(10, 0, 0));
  for (const double openedBefore : {0.85, 0.95}) {
    SCOPED_TRACE(openedBefore);
    // Marks the door afresh in each round, so its age counts from here: 0.85 + 0.1 = 0.95 s at the
    // check in the first round, 0.95 + 0.1 = 1.05 s in the second.
    CutSceneManager::SetLastObjectOpenedFromTrigger(door);
    stepSeconds(openedBefore);
    cutscenes->PanToAnyDoorJustOpened();
    // Just past the delayed check, and early enough that a pan is still on.
    stepSeconds(0.12);
    const bool panned = openedBefore < 0.9;
    EXPECT_EQ(player->GetCameraLookAtTarget() == door, panned);
    EXPECT_EQ(InputOn(player), !panned);
    // Long enough for the pan to finish, so the second round starts with a free camera and live
    // input.
    stepSeconds(1.0);
    EXPECT_EQ(player->GetCameraLookAtTarget(), nullptr);
    EXPECT_TRUE(InputOn(player));
  }
}

TEST_F(CutSceneManagerTest, APanThatLeftTheInputAloneDoesNotSwitchItOn) {
  FirstPersonMover* player = Spawn(Vector3(0, 0.5f, 0), true);
  player->GetPlayerInputController()->SetEnabled(false);  // held by something else
  // The last argument leaves the input alone. The way back must then not touch it either, or it
  // would undo a hold that belongs to someone else.
  CutSceneManager::PanToObjectAndBack(Marker("Sign", nullptr, Vector3(0, 0, 8)), 0.5f, false);
  stepSeconds(0.7);
  EXPECT_FALSE(InputOn(player));
  EXPECT_EQ(player->GetCameraLookAtTarget(), nullptr);
}

TEST_F(CutSceneManagerTest, TheOverridesAreTakenByTheirFirstReader) {
  AudioClipDefinition music;
  music.Clip = engine::AudioClip::Create("Chase", 100, 1, 1000);
  cutscenes->SetLevelMusicOverride(music);
  const std::optional<AudioClipDefinition> taken = cutscenes->GetAndClearMusicOverride();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->Clip, music.Clip);
  // Reading empties the override; the second reader gets no value rather than a default
  // definition.
  EXPECT_FALSE(cutscenes->GetAndClearMusicOverride().has_value());

  flow->SetCurrentGameMode(GameMode::Story);
  cutscenes->SetStoryModeFirstLevelIntroSpeechOverride("StoryIntro");
  // The same build twice: the first round uses up the override, the second shows that it is gone.
  for (const char* expected : {"StoryIntro", ""}) {
    intros.clear();
    FirstPersonMover* robot = Spawn(Vector3(0, 0.5f, 0), true);
    cutscenes->StartConstructionSequence(robot, false);
    stepSeconds(7.1);
    // No sequence at all reads as an empty string, which is what the second round expects.
    const std::string played = intros.empty() ? "" : intros[0].substr(0, intros[0].find('@'));
    EXPECT_EQ(played, expected) << "the story's override plays once, then the level's own intro (none here)";
    // Brings the round to 10.6 s, past the hand-back at about 10 s, so the next build does not cut
    // this one short.
    stepSeconds(3.5);
    speech->StopCurrentSequence();
  }
}

TEST_F(CutSceneManagerTest, HidingTheCutsceneObjectsForgetsFacesAndTheEscapeSceneAndEndsTheCutscene) {
  auto* face = engine::GameObject::Create("Face")->AddComponent<ISpeechAnimator>();
  speech->SetSpeechAnimator(SpeakerNames::Ghost, face);
  engine::GameObject* city = engine::GameObject::Create("City");
  cutscenes->CityEscapeArea = city;
  engine::GameObject* escape = engine::GameObject::Create("Escape");
  escape->AddComponent<GarbageBotEscapeScene>();
  // Shows that the scene can be found beforehand, so the null further down is the work of
  // HideCutsceneObjects.
  ASSERT_NE(CutSceneManager::GetGarbageBotEscapeScene(), nullptr);
  CutSceneManager::SetIsInCutscene(true);
  cutscenes->HideCutsceneObjects();
  step();
  // The city is only switched off and its object still exists, whereas the escape scene can no
  // longer be found.
  EXPECT_FALSE(city->activeSelf());
  EXPECT_EQ(CutSceneManager::GetGarbageBotEscapeScene(), nullptr);
  EXPECT_FALSE(CutSceneManager::IsInCutscene());
  speech->ClearSpeechAnimatorOverrides();  // nothing left to clear: the override went with the objects
}

TEST_F(CutSceneManagerTest, ThePreviousHumanStandsInTheContainerAsAProp) {
  engine::Transform* container = Marker("Container", nullptr, Vector3(4, 0.5f, 4));
  Marker("Old", container, Vector3::zero());
  EscapedHumanData human;
  human.HumanFacts->FavouriteColorIndex = 2;
  human.HumanFacts->Age = 40;
  FirstPersonMover* prop = cutscenes->SpawnPreviousHumanForCutscene(container, human);
  ASSERT_NE(prop, nullptr);
  // The model arrives on the robot's first frame, and the child count is read after that frame
  // too.
  step();
  EXPECT_EQ(prop->transform()->parent(), container);
  EXPECT_EQ(container->childCount(), 1) << "the container's old children are gone";
  EXPECT_FALSE(prop->IsMainPlayer());
  EXPECT_TRUE(prop->IsNeutral);
  EXPECT_FALSE(prop->IsPlayerTeam);
  // With no rigid body and no input controller, neither physics nor a player can move the prop.
  EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(prop->GetPlayerInputController(), nullptr);
  EXPECT_EQ(prop->GetCharacterModel()->ConstructionProps.get(), nullptr);
}

}  // namespace
