// Zones built from other zones: any and all of several inputs, delays,
// random waits, conditions on the story difficulty, the input device and the
// tutorial, signals over the bus, and speech started by a zone.

#include "levels/triggers/LogicTriggers.h"

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "input/InputManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/levels/TestLevelObjects.h"
#include "tests/story/speech/SpeechLog.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"

using leveltests::Receiver;

namespace {

// The tests build chains: a plain zone is fired by hand, a logic trigger listens to it by id and
// fires as a zone of its own, and a receiver watching that zone counts the result. Single player
// is started in SetUp because Fire leaves the decision to the server.
class LogicTriggersTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    StartSinglePlayer();
    Receiver::Log.clear();
  }

  LevelEditorBaseTrigger* Input(const std::string& id) {
    auto* zone = engine::GameObject::Create("Input " + id)->AddComponent<LevelEditorBaseTrigger>();
    zone->ZoneID = id;
    return zone;
  }
  // T has to be a zone type, since its ZoneID is what lets a watcher, or another trigger, listen
  // to it.
  template <class T>
  T* Logic(const std::string& id) {
    T* trigger = engine::GameObject::Create("Logic " + id)->AddComponent<T>();
    trigger->ZoneID = id;
    return trigger;
  }
  // A receiver that counts the firings of a zone.
  Receiver* Watch(const std::string& id) {
    auto* receiver = engine::GameObject::Create("Watch " + id)->AddComponent<Receiver>();
    // Tag and trigger list are both the zone id, so log entries name the zone that was watched.
    receiver->Tag = id;
    receiver->ActivationTriggers = id;
    return receiver;
  }
  static void Fire(LevelEditorBaseTrigger* zone) { zone->triggerAllReceiversAndEnemies(false); }

  // The repository is initialized first, and the defaults and presets are handed over before the
  // manager's own Initialize, so everything is in place when it runs.
  SettingsManager* Settings() {
    DataRepository::ForceContainerMode(false);
    engine::GameObject::Create("Repository")->AddComponent<DataRepository>()->Initialize();
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->SetMobileGraphicsPresets({});
    settings->Initialize();
    return settings;
  }
};

TEST_F(LogicTriggersTest, AnyAndAllOfTheirInputs) {
  LevelEditorBaseTrigger* a = Input("A");
  LevelEditorBaseTrigger* b = Input("B");
  Logic<OrTrigger>("or")->InputTriggers = "A,B";
  Logic<AndTrigger>("and")->InputTriggers = "A,B";
  auto* resetting = Logic<AndTrigger>("and-reset");
  resetting->InputTriggers = "A,B";
  resetting->ResetAfterActivation = true;
  Logic<AndTrigger>("and-empty")->InputTriggers = "";
  // Two entries but one distinct id. Firing A fills only one of them, so the set stays incomplete.
  Logic<AndTrigger>("and-twice")->InputTriggers = "A,A";
  Receiver* anyOf = Watch("or");
  Receiver* allOf = Watch("and");
  Receiver* allOfAgain = Watch("and-reset");
  Receiver* none = Watch("and-empty");
  Receiver* repeated = Watch("and-twice");
  // All triggers and watchers register in this frame. Their lists are therefore filled in
  // beforehand.
  step();

  Fire(a);
  EXPECT_EQ(anyOf->Activations, 1);
  EXPECT_EQ(allOf->Activations, 0) << "A alone";
  Fire(b);
  EXPECT_EQ(anyOf->Activations, 2);
  EXPECT_EQ(allOf->Activations, 1);
  EXPECT_EQ(allOfAgain->Activations, 1);
  // The plain trigger still holds A and B, so this B fires it again. The resetting one was cleared
  // by its first activation and now only remembers B.
  Fire(b);
  EXPECT_EQ(allOf->Activations, 2) << "a completed set stays complete";
  EXPECT_EQ(allOfAgain->Activations, 1) << "after a reset both must fire again";
  // Completes the resetting trigger's second set, since B was remembered from before. The B that
  // follows opens a third set, so the count stops at 2.
  Fire(a);
  Fire(b);
  EXPECT_EQ(allOfAgain->Activations, 2);
  EXPECT_EQ(none->Activations, 0) << "an empty list is never complete";
  EXPECT_EQ(repeated->Activations, 0) << "a repeated id can never be completed";
}

TEST_F(LogicTriggersTest, AnInactiveTriggerIgnoresItsInputsAndForgetsThem) {
  LevelEditorBaseTrigger* a = Input("A");
  auto* any = Logic<OrTrigger>("or");
  any->InputTriggers = "A";
  auto* all = Logic<AndTrigger>("and");
  all->InputTriggers = "A";
  Receiver* anyOf = Watch("or");
  Receiver* allOf = Watch("and");
  step();
  // Switched off after the step, so both triggers have already been connected to A when it fires.
  any->gameObject()->SetActive(false);
  all->gameObject()->SetActive(false);
  Fire(a);
  any->gameObject()->SetActive(true);
  all->gameObject()->SetActive(true);
  // Switching the objects back on does not replay the missed firing, but the connection to A still
  // works, as the next firing shows.
  EXPECT_EQ(anyOf->Activations, 0);
  EXPECT_EQ(allOf->Activations, 0);
  Fire(a);
  EXPECT_EQ(anyOf->Activations, 1);
  EXPECT_EQ(allOf->Activations, 1);
}

TEST_F(LogicTriggersTest, ADelayFiresOnceForEveryActivationAfterItsOwnWait) {
  // A quarter second is exact in binary, so the firing times can be compared as exact doubles. A
  // wait of 2 seconds takes 8 frames.
  frameSeconds = 0.25;
  LevelEditorBaseTrigger* a = Input("A");
  auto* delay = Logic<TriggerDelay>("delay");
  delay->StartTriggers = "A";
  delay->TimeToWait = 2.0f;
  Receiver* fired = Watch("delay");
  step();
  const auto start = static_cast<double>(engine::Time::time());
  std::vector<double> firings;
  Fire(a);
  for (int frame = 0; frame < 20; ++frame) {
    // Four frames of 0.25 seconds have passed, so the second wait starts at 1.0 and ends at 3.0.
    // It overlaps the first, which still ends at 2.0: a new activation neither restarts nor
    // replaces a running wait.
    if (frame == 4) Fire(a);  // one second later
    const int before = fired->Activations;
    step();
    // Only frames in which the count rose are recorded, so the list holds one time for each frame
    // with a firing.
    if (fired->Activations != before) firings.push_back(static_cast<double>(engine::Time::time()) - start);
  }
  EXPECT_EQ(firings, (std::vector<double>{2.0, 3.0}));

  // A wait ends without firing when its object is switched off.
  Fire(a);
  step();
  // Deactivating the whole object drops the wait for good: three seconds after it is switched on
  // again, nothing has fired. The random trigger in the next test behaves differently when only
  // its component is disabled.
  delay->gameObject()->SetActive(false);
  stepSeconds(3);
  delay->gameObject()->SetActive(true);
  stepSeconds(3);
  EXPECT_EQ(fired->Activations, 2);
}

TEST_F(LogicTriggersTest, RandomWaitsFireUntilStoppedAndKeepTheirTimeWhileDisabled) {
  LevelEditorBaseTrigger* start = Input("start");
  LevelEditorBaseTrigger* stop = Input("stop");
  auto* looping = Logic<RandomDelayTrigger>("loop");
  looping->StartTriggers = "start";
  looping->StopTriggers = "stop";
  looping->MinTimeToWait = 1.0f;
  looping->MaxTimeToWait = 3.0f;
  looping->Looping = true;
  // Its bounds are left at their defaults, which makes the wait zero. It still fires in the next
  // frame and not inside the call that started it.
  auto* instant = Logic<RandomDelayTrigger>("instant");
  instant->StartTriggers = "start";
  Receiver* loops = Watch("loop");
  Receiver* instants = Watch("instant");
  step();

  Fire(start);
  EXPECT_TRUE(looping->IsWaitingToActivate());
  EXPECT_GE(looping->TimeToWaitLeft(), 1.0f);
  EXPECT_LE(looping->TimeToWaitLeft(), 3.0f);
  step();
  EXPECT_EQ(instants->Activations, 1) << "bounds of 0 fire in the next frame";
  EXPECT_FALSE(instant->IsWaitingToActivate());
  stepSeconds(30);
  // Waits of 1 to 3 seconds over 30 seconds give at least 30 / 3 = 10 and at most 30 / 1 = 30
  // firings, whatever the random values are.
  EXPECT_GE(loops->Activations, 10);
  EXPECT_LE(loops->Activations, 30);
  Fire(stop);
  // Read after the stop and compared again ten seconds later, so a wait that was still pending
  // would show as an extra firing.
  const int stopped = loops->Activations;
  stepSeconds(10);
  EXPECT_EQ(loops->Activations, stopped);
  EXPECT_EQ(instants->Activations, 1);

  // Disabled mid-wait: the remaining time is kept, then runs on.
  looping->Looping = false;
  Fire(start);
  step(10);
  const float left = looping->TimeToWaitLeft();
  // Disables only the component while its object stays active. The time left stands still for the
  // five seconds below and is not thrown away.
  looping->SetEnabled(false);
  stepSeconds(5);
  EXPECT_FLOAT_EQ(looping->TimeToWaitLeft(), left);
  EXPECT_EQ(loops->Activations, stopped);
  looping->SetEnabled(true);
  // The extra tenth of a second covers the rounding to whole frames. With Looping off, exactly one
  // more firing is expected.
  stepSeconds(static_cast<double>(left) + 0.1);
  EXPECT_EQ(loops->Activations, stopped + 1);
  EXPECT_FALSE(looping->IsWaitingToActivate());

  // Its picker answers per list.
  EXPECT_TRUE(looping->IsOptionSelected("stop", "StopTriggers"));
  EXPECT_FALSE(looping->IsOptionSelected("stop", "StartTriggers"));
  // "start" is selected, but in StartTriggers. Asked about a list name this trigger does not
  // answer for, it says no.
  EXPECT_FALSE(looping->IsOptionSelected("start", "InputTriggers"));
}

TEST_F(LogicTriggersTest, ConditionsOnTheStoryDifficultyTheInputDeviceAndTheTutorial) {
  SettingsManager* settings = Settings();
  auto* input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
  LevelEditorBaseTrigger* a = Input("A");
  auto* hard = Logic<StoryDifficultyTrigger>("hard");
  // Only Hard is switched on, so the Insane case must not fire: the condition matches the chosen
  // level itself, not that level and above.
  hard->Hard = true;
  hard->InputTriggers = "A";
  auto* touch = Logic<ControlsModeTrigger>("touch");
  touch->AllowTouchControls = true;
  touch->StartTriggers = "A";
  // Has no options to set. It fires as long as the story tutorial has not been completed.
  auto* newcomer = Logic<SeenTutorialTrigger>("newcomer");
  newcomer->StartTriggers = "A";
  Receiver* onHard = Watch("hard");
  Receiver* onTouch = Watch("touch");
  Receiver* onNewcomer = Watch("newcomer");
  step();

  struct Case {
    DifficultyLevel difficulty;
    InterfaceInputMode mode;
    bool playedTutorial;
    bool hardFires;
    bool touchFires;
    bool newcomerFires;
  };
  // The cases run in order on shared settings. A completed tutorial is not undone between them, so
  // the cases with playedTutorial come last. The last one uses the mode value 7, which must not
  // count as touch.
  const Case cases[] = {
      {DifficultyLevel::Normal, InterfaceInputMode::KeyboardMouse, false, false, false, true},
      {DifficultyLevel::Hard, InterfaceInputMode::TouchControls, false, true, true, true},
      {DifficultyLevel::Insane, InterfaceInputMode::Controller, true, false, false, false},
      {DifficultyLevel::Hard, static_cast<InterfaceInputMode>(7), true, true, false, false},
  };
  for (const Case& c : cases) {
    settings->SetStoryDifficultyIndex(static_cast<int>(c.difficulty));
    input->_interfaceInputMode = c.mode;
    if (c.playedTutorial) settings->MarkStoryTutorialCompleted();
    // The counters run on through all cases, so each case compares the difference and not the
    // total.
    const int hardBefore = onHard->Activations;
    const int touchBefore = onTouch->Activations;
    const int newcomerBefore = onNewcomer->Activations;
    Fire(a);
    const std::string label =
        std::to_string(static_cast<int>(c.difficulty)) + "/" + std::to_string(static_cast<int>(c.mode));
    EXPECT_EQ(onHard->Activations - hardBefore, c.hardFires ? 1 : 0) << label;
    EXPECT_EQ(onTouch->Activations - touchBefore, c.touchFires ? 1 : 0) << label;
    EXPECT_EQ(onNewcomer->Activations - newcomerBefore, c.newcomerFires ? 1 : 0) << label;
  }
}

TEST_F(LogicTriggersTest, ASignalOverTheBusFiresEveryReceiverWithItsId) {
  LevelEditorBaseTrigger* a = Input("A");
  // The dispatcher turns the firing of a zone named in DispatchFor into a global event carrying
  // its signal id. Every receiver with that id then fires as a zone of its own.
  auto* dispatcher = engine::GameObject::Create("Dispatcher")->AddComponent<CrossSceneTriggerDispatcher>();
  dispatcher->DispatchFor = "A";
  dispatcher->CrossSceneTriggerID = "open";
  Logic<CrossSceneTriggerReceiver>("first")->CrossSceneTriggerID = "open";
  Logic<CrossSceneTriggerReceiver>("second")->CrossSceneTriggerID = "open";
  Logic<CrossSceneTriggerReceiver>("other")->CrossSceneTriggerID = "Open";
  Receiver* first = Watch("first");
  Receiver* second = Watch("second");
  Receiver* other = Watch("other");
  step();
  Fire(a);
  EXPECT_EQ(first->Activations, 1);
  EXPECT_EQ(second->Activations, 1);
  EXPECT_EQ(other->Activations, 0) << "ids compare exactly";
  // An id no receiver has is simply ignored. The counts still match after it.
  events->Dispatch<std::string>(GlobalEvents::CrossSceneTriggerDispatched, "nobody");
  dispatcher->gameObject()->SetActive(false);
  // Called directly, with no zone involved, so the dispatcher itself must check that its object is
  // active.
  dispatcher->Dispatch();
  EXPECT_EQ(first->Activations, 1) << "an inactive dispatcher sends nothing";
}

TEST_F(LogicTriggersTest, AZoneStartsASpeechSequenceOutsideTheEditor) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeechLog log(speech, {"Intro"});
  LevelEditorBaseTrigger* a = Input("A");
  auto* talk = engine::GameObject::Create("Talk")->AddComponent<TriggeredSpeechSequence>();
  talk->StartTriggers = "A";
  // The same id is given to the speech log above, so the sequence is known when the zone asks for
  // it.
  talk->DialogueID = "Intro";
  step();
  Fire(a);
  // Checked without another step, because the sequence starts inside the firing call.
  EXPECT_EQ(log.Started(), (std::vector<std::string>{"Intro"}));
}

}  // namespace
