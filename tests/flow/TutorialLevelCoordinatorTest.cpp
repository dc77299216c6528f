// The touch-control tutorial: the controls revealed step by step, the look
// step that only a turn towards increasing yaw ends, the skip, and the two
// tutorial zones.
#include "flow/TutorialLevelCoordinator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CacheManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "flow/LockedOntoCharacterTrigger.h"
#include "flow/PlayerAttacksTrigger.h"
#include "flow/TutorialTriggerReceivers.h"
#include "input/TouchControlsUI.h"
#include "input/TouchControlsUIBuilder.h"
#include "input/aim/AutoAimController.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/core/persistence/PersistenceFixture.h"
#include "tests/robots/RobotNetwork.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"

namespace {

// Builds the surroundings the coordinator works on: saved settings, a running network, touch
// controls under the UI root and a player robot that is attached and tracked. The coordinator
// itself is left to each test, because some need the player's yaw set before it exists.
class TutorialTest : public PersistenceFixture {
 protected:
  // The order matters: the base fixture and the repository come before the settings are
  // initialized, and the network must be running before the player is attached to it.
  void SetUp() override {
    PersistenceFixture::SetUp();
    MakeRepository(false);
    engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
    settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->Initialize();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
    // player without a network.
    ASSERT_TRUE(network.Start(engine));

    auto* ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
    engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    touch = TouchControlsUIBuilder::Build(canvas);
    touch->Initialize();
    touch->Show();
    // The UI root is assembled by hand here, so its reference to the touch controls has to be set
    // explicitly.
    ui->TouchControlsUI = touch;

    player = engine::GameObject::Create("Player")->AddComponent<FirstPersonMover>();
    player->IsPlayerTeam = true;
    network.Attach(player);
    tracker->SetPlayer(player);
    // Runs one frame so that the new components have been through an update before the test body
    // starts.
    step();
  }
  // Undoes SetUp in reverse: the network needs the engine to stop, so it goes before the base
  // class tears the engine down.
  void TearDown() override {
    network.Stop(engine);
    PersistenceFixture::TearDown();
  }

  // Creates a coordinator and runs one frame, so callers get it after its first update. Tests that
  // care about the starting yaw must call SetYaw before this.
  TutorialLevelCoordinator* Coordinator() {
    auto* coordinator = engine::GameObject::Create("Tutorial")->AddComponent<TutorialLevelCoordinator>();
    step();
    return coordinator;
  }
  // Writes the yaw into the player's replicated state, in degrees from -180 to 180, instead of
  // turning the robot through input.
  void SetYaw(float yaw) { player->GetState()->SetRotationY(yaw); }
  template <class T>
  static bool Shown(const engine::Ref<T>& control) {
    // A missing control counts as hidden, so checks made before a control exists do not
    // dereference null.
    return control && control->gameObject()->activeSelf();
  }
  // The move stick, attack button and targeting toggle.
  int ShownCount() const {
    // Adds up three bools, giving 0 to 3. The jump button is left out because it appears after a
    // delay, so the tests check it on its own.
    return Shown(touch->_movementJoystick) + Shown(touch->_attackButtonJoystick) + Shown(touch->_autoTargetingToggle);
  }

  robotstest::RobotNetwork network;
  SettingsManager* settings = nullptr;
  CharacterTracker* tracker = nullptr;
  TouchControlsUI* touch = nullptr;
  FirstPersonMover* player = nullptr;
};

// Calls the steps in the order the level would trigger them. The count goes from 0 to 1 on
// entering the arena, to 2 at the platform and to 3 after the lock-on.
TEST_F(TutorialTest, TheStepsRevealTheControlsOneByOneAndMarkTheTutorialPlayed) {
  TutorialLevelCoordinator* coordinator = Coordinator();
  EXPECT_TRUE(TutorialLevelCoordinator::IsTutorialInProgress());
  EXPECT_EQ(ShownCount(), 0);

  coordinator->OnEnteredArena();
  EXPECT_TRUE(Shown(touch->_movementJoystick));
  EXPECT_EQ(ShownCount(), 1);

  coordinator->OnReachedPlatform();
  // Reaching the platform also ends the look step, even though the player has not turned at all in
  // this test.
  EXPECT_FALSE(coordinator->IsMonitoringPlayerRotation());
  EXPECT_TRUE(Shown(touch->_attackButtonJoystick));
  // Heavy attacks are blocked only between reaching the platform and finishing the quick attacks.
  // A step that left them disabled would carry the restriction into the rest of the game.
  EXPECT_TRUE(player->AreHeavyAttacksDisabled());
  coordinator->OnFinishedQuickAttacks();
  EXPECT_FALSE(player->AreHeavyAttacksDisabled());

  coordinator->OnLockedOntoEnemy();
  EXPECT_TRUE(Shown(touch->_autoTargetingToggle));
  EXPECT_FALSE(settings->HasPlayedStoryTutorial());

  coordinator->OnKilledSecondEnemies();
  EXPECT_FALSE(Shown(touch->_jumpButton));  // after the wait
  // The tutorial is marked as played as soon as the second enemies die, without waiting for the
  // jump button.
  EXPECT_TRUE(settings->HasPlayedStoryTutorial());
  // 0.7 seconds is enough to get past the delay. The count stays at 3 afterwards because the jump
  // button is not part of it.
  stepSeconds(0.7);
  EXPECT_TRUE(Shown(touch->_jumpButton));
  EXPECT_EQ(ShownCount(), 3);

  engine::Destroy(coordinator->gameObject());
  // The destroyed coordinator needs a frame to go away before the static progress flag is read.
  step();
  EXPECT_FALSE(TutorialLevelCoordinator::IsTutorialInProgress());
}

// First runs a series of turns, each with a fresh coordinator, then times the hint with a player
// who does not turn.
TEST_F(TutorialTest, OnlyATurnTowardsIncreasingYawEndsTheLookStepAndTheHintWaitsFourSeconds) {
  // "ends" tells whether the turn from startYaw to endYaw should finish the look step.
  struct Case {
    float startYaw, endYaw;
    bool ends;
  };
  // The replicated yaw runs from -180 to 180; across that wrap too: 175 to -175 is a turn of +10,
  // and from 10 a yaw of -171 is +179 away while -169 is -179 away.
  for (const Case& turn :
       {Case{90.0f, 100.0f, true}, Case{90.0f, 80.0f, false}, Case{90.0f, 94.0f, false}, Case{175.0f, -175.0f, true},
        Case{-175.0f, 175.0f, false}, Case{10.0f, -171.0f, true}, Case{10.0f, -169.0f, false}}) {
    SCOPED_TRACE(std::to_string(turn.startYaw) + " -> " + std::to_string(turn.endYaw));
    // The start yaw has to be in place before the coordinator enters the arena, since the turn is
    // measured from there. From 90, a yaw of 100 is +10 and ends the step, 94 is only +4 and does
    // not, and 80 is a turn the wrong way.
    SetYaw(turn.startYaw);
    TutorialLevelCoordinator* coordinator = Coordinator();
    coordinator->OnEnteredArena();
    SetYaw(turn.endYaw);
    step();
    EXPECT_EQ(coordinator->IsMonitoringPlayerRotation(), !turn.ends);
    engine::Destroy(coordinator->gameObject());
    // Lets the destroyed coordinator go before the next case creates its own, so two of them never
    // watch the same player.
    step();
  }

  SetYaw(0.0f);
  TutorialLevelCoordinator* coordinator = Coordinator();
  coordinator->OnEnteredArena();
  // Holding the yaw at 0 keeps the look step open. The hint is absent after 3.5 seconds and
  // present after 4.5, which brackets the four-second wait.
  stepSeconds(3.5);
  EXPECT_FALSE(touch->HasLookHint());
  stepSeconds(1.0);
  EXPECT_TRUE(touch->HasLookHint());
  // Leaving the look step must take the hint down too, or it would stay on screen during the
  // attack step.
  coordinator->OnReachedPlatform();
  EXPECT_FALSE(touch->HasLookHint());
}

// After a skip, level triggers can still call the coordinator as the player walks on. Those calls
// must not disable heavy attacks or mark the tutorial as played.
TEST_F(TutorialTest, AfterASkipEveryControlShowsAndNoLaterStepChangesAnything) {
  TutorialLevelCoordinator* coordinator = Coordinator();
  coordinator->SkipTutorial();
  EXPECT_FALSE(TutorialLevelCoordinator::IsTutorialInProgress());
  EXPECT_EQ(ShownCount(), 3);
  // A skip shows the jump button at once, without the delay of the normal course.
  EXPECT_TRUE(Shown(touch->_jumpButton));
  coordinator->OnReachedPlatform();
  coordinator->OnKilledSecondEnemies();
  EXPECT_FALSE(player->AreHeavyAttacksDisabled());
  EXPECT_FALSE(settings->HasPlayedStoryTutorial());
}

// Counts the times its zone fired.
class CountingReceiver : public SimpleTriggerReceiver {
 public:
  int Count = 0;

 protected:
  void activateFromTrigger() override { ++Count; }
};

// Feeds strikes to the zone one at a time and records after which one the receiver first fires.
// Each case has its own zone and receiver, so the counts start at 0.
TEST_F(TutorialTest, TheAttacksZoneFiresOnceEveryRequiredKindOfStrikeHasBeenSeen) {
  struct Strike {
    bool swinging, horizontal, heavy;
  };
  // The fields are swinging, horizontal and heavy. "idle" is no swing at all: noted between two
  // strikes, it neither counts nor resets what was seen before.
  const Strike forward{true, false, false}, sideways{true, true, false}, heavySideways{true, true, true},
      idle{false, false, false};
  struct Case {
    const char* name;
    bool forward, sideways, charge;
    std::vector<Strike> strikes;
    int firesAfter;  // strikes noted before it fires; -1: never
  };
  // Kinds are collected in any order, and one strike may supply several: the heavy sideways one
  // satisfies both sideways and charge. In the fourth case forward is still missing after it, so
  // the zone never fires.
  const std::vector<Case> cases = {
      {"forward then sideways", true, true, false, {forward, idle, sideways}, 3},
      {"sideways then forward", true, true, false, {sideways, forward}, 2},
      {"one heavy sideways strike counts twice", false, true, true, {heavySideways}, 1},
      {"a heavy sideways strike is no forward one", true, false, true, {heavySideways, idle}, -1},
      {"nothing required fires at once", false, false, false, {idle}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = engine::GameObject::Create("Zone");
    auto* zone = object->AddComponent<PlayerAttacksTrigger>();
    zone->RequireForwardAttack = c.forward;
    zone->RequireSidewaysAttack = c.sideways;
    zone->RequireChargeAttack = c.charge;
    auto* receiver = engine::GameObject::Create("Receiver")->AddComponent<CountingReceiver>();
    zone->AddTriggerReceiverToActivate(receiver);
    int firedAt = -1;
    for (std::size_t i = 0; i < c.strikes.size(); ++i) {
      zone->NoteStrike(c.strikes[i].swinging, c.strikes[i].horizontal, c.strikes[i].heavy);
      // The frame after each strike gives the zone a chance to fire before the next one is noted,
      // so the strike number can be told exactly.
      step();
      // Keeps the first firing only and counts strikes from 1, so firing after strike index 2 is
      // stored as 3. Without any firing it stays at -1.
      if (firedAt < 0 && receiver->Count > 0) firedAt = static_cast<int>(i) + 1;
    }
    // These extra strikes are horizontal, so they cannot complete the case that still waits for a
    // forward strike. Its count stays 0, while for the others it must stay 1.
    for (int i = 0; i < 3; ++i) zone->NoteStrike(true, true, true);  // never twice
    step(3);
    EXPECT_EQ(firedAt, c.firesAfter);
    EXPECT_LE(receiver->Count, 1);
    engine::Destroy(object);
    step();
  }
}

// The zone needs two things together: a robot that has entered it and a lock on that robot that is
// not automatic. The test supplies them one at a time, and only the last lock has both.
TEST_F(TutorialTest, TheLockOnZoneFiresOnAFirmLockOnARobotThatEnteredIt) {
  auto* aim = engine::GameObject::Create("Aim")->AddComponent<AutoAimController>();
  engine::GameObject* object = engine::GameObject::Create("LockZone");
  auto* zone = object->AddComponent<Performance::Tutorial::LockedOntoCharacterTrigger>();
  auto* receiver = engine::GameObject::Create("Receiver")->AddComponent<CountingReceiver>();
  zone->AddTriggerReceiverToActivate(receiver);
  auto* inside = engine::GameObject::Create("Inside")->AddComponent<FirstPersonMover>();
  auto* outside = engine::GameObject::Create("Outside")->AddComponent<FirstPersonMover>();
  // Only the inside robot gets a collider, because the zone recognizes a robot through the
  // collider that enters. The outside one is merely locked onto.
  auto* collider = inside->gameObject()->AddComponent<engine::BoxCollider>();
  {
    engine::LogCapture log(true);
    // Calls the trigger callback directly instead of moving bodies through physics, which allows
    // an entry before the zone has started. That entry is dropped and not remembered, so the robot
    // must enter again below.
    engine::LifecycleAccess::OnTriggerEnter(*zone, *collider);  // before its first frame
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Trigger hasn't started, ignoring!"));
    EXPECT_TRUE(zone->MonitoringCharacters().empty());
  }
  step();
  engine::LifecycleAccess::OnTriggerEnter(*zone, *collider);
  // A second entry of the same robot must not add it twice, hence the size of 1.
  engine::LifecycleAccess::OnTriggerEnter(*zone, *collider);
  ASSERT_EQ(zone->MonitoringCharacters().size(), 1u);

  aim->LockOnEnemy(inside, true);  // automatic: breaks out of range
  step();
  EXPECT_EQ(receiver->Count, 0);
  aim->LockOnEnemy(outside, false);  // firm, but never inside
  step();
  EXPECT_EQ(receiver->Count, 0);
  aim->LockOnEnemy(inside, false);
  step();
  EXPECT_EQ(receiver->Count, 1);
}

}  // namespace
