// Zones fired by events of the game: the level's load and unload, an area
// emptied of robots, the use button pressed near the zone, and the end of a
// co-op game's waiting room.

#include "levels/triggers/EventTriggers.h"

#include <gtest/gtest.h>

#include "core/CacheManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/levels/LevelManager.h"
#include "tests/levels/LevelRobotsFixture.h"
#include "tests/levels/TestLevelObjects.h"

using engine::Vector3;
using leveltests::Receiver;

namespace {

// Creates zones that listen to game events and counts how often a receiver with the matching ID is
// activated. A test makes a zone with Zone and its receiver with Watch, joined only by the ID
// string, steps so that both have started, and then sends an event or moves a robot. Where the
// moment matters, FiredAt steps on until the receiver has fired and gives the game time. SetUp
// adds a CacheManager to what the robot fixture provides.
class EventTriggersTest : public LevelRobotsFixture {
 protected:
  void SetUp() override {
    LevelRobotsFixture::SetUp();
    engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
  }
  // The box is added and sized before the zone component, so it is already there when T is
  // attached. Sizes are full edge lengths: the default 4 reaches 2 units from the centre to each
  // side.
  template <class T>
  T* Zone(const std::string& id, const Vector3& size = Vector3{4, 4, 4}) {
    engine::GameObject* object = engine::GameObject::Create("Zone " + id);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    T* zone = object->AddComponent<T>();
    zone->ZoneID = id;
    return zone;
  }
  Receiver* Watch(const std::string& id) {
    auto* receiver = engine::GameObject::Create("Watch " + id)->AddComponent<Receiver>();
    receiver->ActivationTriggers = id;
    return receiver;
  }
  // Steps until the receiver has fired (or the time is up); the game time then.
  float FiredAt(const Receiver* receiver, double within) {
    // The receiver must not have fired before the call, since the loop would then end at once and
    // give the current time instead of the firing time.
    const float until = engine::Time::time() + static_cast<float>(within);
    while (receiver->Activations == 0 && engine::Time::time() < until) step();
    // The -1 cannot be mistaken for a game time, and the caller's check that the result is above
    // zero relies on it.
    return receiver->Activations > 0 ? engine::Time::time() : -1.0f;
  }
};

TEST_F(EventTriggersTest, ALevelLoadedZoneFiresAfterItsDelayFromItsStartOrTheEventsItListensTo) {
  struct Case {
    const char* name;
    bool onCreated, onLoaded, onUnloaded;
    float delay;
    const char* event;  // dispatched once the zone has started, or none
    float expectedAfter;
  };
  // The expected time equals the delay except in the first case, where a delay of 0 still takes
  // 0.1 seconds.
  const Case cases[] = {
      {"created, no delay: a tenth of a second", true, false, false, 0.0f, nullptr, 0.1f},
      {"created, delay 1", true, false, false, 1.0f, nullptr, 1.0f},
      {"level spawned, delay 0.5", false, true, false, 0.5f, GlobalEvents::LevelSpawned, 0.5f},
      {"level unloaded, delay 2", false, false, true, 2.0f, GlobalEvents::LevelUnloaded, 2.0f},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Zones of earlier cases are not destroyed, so each case needs an ID of its own to keep their
    // firings out of its count.
    const std::string id = "zone" + std::to_string(++n);
    auto* zone = Zone<LevelLoadedTrigger>(id);
    zone->OnThisTriggerCreated = c.onCreated;
    zone->OnLevelLoadFinished = c.onLoaded;
    zone->OnLevelUnloaded = c.onUnloaded;
    zone->Delay = c.delay;
    Receiver* receiver = Watch(id);
    step();
    const float start = engine::Time::time();
    if (c.event != nullptr) events->Dispatch(c.event);
    // The limit lies one second past the expected time, so a late firing is reported as a wrong
    // time rather than as none.
    const float fired = FiredAt(receiver, static_cast<double>(c.expectedAfter) + 1.0);
    ASSERT_GT(fired, 0.0f);
    EXPECT_NEAR(fired - start, c.expectedAfter, 0.05f);
    // Three more seconds are longer than the longest delay of 2, so a second firing would show up
    // in the count.
    stepSeconds(3);
    EXPECT_EQ(receiver->Activations, 1);
  }
}

TEST_F(EventTriggersTest, ACreatedZoneWaitsWhileTheLevelIsSpawningAndARepeatedEventMovesTheTime) {
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  // The flag is set before the zones exist, so the created zone starts while the level is still
  // spawning.
  levels->SetIsSpawningCurrentLevel(true);
  auto* created = Zone<LevelLoadedTrigger>("created");
  created->OnThisTriggerCreated = true;
  auto* unloaded = Zone<LevelLoadedTrigger>("unloaded");
  unloaded->OnLevelUnloaded = true;
  unloaded->Delay = 2.0f;
  Receiver* onCreated = Watch("created");
  Receiver* onUnloaded = Watch("unloaded");
  step();
  events->Dispatch(GlobalEvents::LevelUnloaded);
  stepSeconds(1);
  // The first unload alone would fire the zone one second after this point. The repeated event
  // moves that to two seconds after it.
  const float second = engine::Time::time();
  events->Dispatch(GlobalEvents::LevelUnloaded);
  EXPECT_EQ(onCreated->Activations, 0) << "still spawning";
  levels->SetIsSpawningCurrentLevel(false);
  // One step is enough once spawning is over: the second already spent waiting does not start a
  // new delay.
  step();
  EXPECT_EQ(onCreated->Activations, 1);
  const float fired = FiredAt(onUnloaded, 3);
  EXPECT_NEAR(fired - second, 2.0f, 0.05f) << "two unloads a second apart: one firing, two seconds after the second";
  stepSeconds(3);
  EXPECT_EQ(onUnloaded->Activations, 1);
}

TEST_F(EventTriggersTest, AnEmptiedAreaFiresOnceWhenItsLastLivingRobotLeavesOrDies) {
  // A box 6 units wide reaches 3 units from the centre, so x = 0, 1 and -1 lie inside and x = 20
  // lies outside.
  Zone<NobodyInsideTrigger>("empty", Vector3{6, 6, 6});
  Receiver* receiver = Watch("empty");
  FirstPersonMover* first = Robot(Vector3{20, 0, 0});
  FirstPersonMover* second = Robot(Vector3{20, 0, 5}, true, false);
  FirstPersonMover* dead = Robot(Vector3{20, 0, -5}, false, false);
  // This robot dies before it is moved in, so it must neither keep the area occupied nor empty it.
  dead->Kill(nullptr, DamageSourceType::None, -1);
  step();
  MoveTo(first, Vector3::zero());
  MoveTo(second, Vector3{1, 0, 0});
  MoveTo(dead, Vector3{-1, 0, 0});
  step(3);
  MoveTo(first, Vector3{20, 0, 0});
  step(3);
  EXPECT_EQ(receiver->Activations, 0) << "one robot is still inside; the dead one never counted";
  // The last robot dies without leaving. Its death alone must empty the area, although its body is
  // still in the box.
  second->Kill(nullptr, DamageSourceType::None, -1);
  step(3);
  EXPECT_EQ(receiver->Activations, 1);
  // Moving the dead body out must not empty the area a second time.
  MoveTo(second, Vector3{20, 0, 5});
  step(3);
  EXPECT_EQ(receiver->Activations, 1);
}

TEST_F(EventTriggersTest, TheUseButtonFiresWithinRangeAndWaitsBetweenPresses) {
  FirstPersonMover* player = Robot(Vector3{1, 0, 0});
  auto* zone = Zone<LevelEditorUseButtonTrigger>("use");
  zone->ActivationDistance = 3.0f;
  zone->WaitBetweenActivations = 5.0f;
  Receiver* receiver = Watch("use");
  step();
  const auto press = [&] { events->Dispatch<FirstPersonMover*>(GlobalEvents::PlayerPressUseKey, player); };
  press();
  EXPECT_EQ(receiver->Activations, 1);
  stepSeconds(3);
  // Only three of the five seconds have passed, so the zone refuses although the player is in
  // range.
  EXPECT_FALSE(zone->CanBeActivated());
  press();
  EXPECT_EQ(receiver->Activations, 1) << "three seconds after the last press";
  // Six seconds have now passed since the press that fired. The refused press halfway must not
  // restart the wait, or only three would count.
  stepSeconds(3);
  press();
  EXPECT_EQ(receiver->Activations, 2);
  MoveTo(player, Vector3{10, 0, 0});
  // The wait of five seconds is over again by now, so distance is all that can stop this press: 10
  // units against a range of 3.
  stepSeconds(6);
  press();
  EXPECT_EQ(receiver->Activations, 2) << "out of range";
}

TEST_F(EventTriggersTest, AOnceOnlyUseButtonFiresOnce) {
  FirstPersonMover* player = Robot(Vector3{1, 0, 0});
  auto* zone = Zone<LevelEditorUseButtonTrigger>("use");
  zone->ActivationDistance = 3.0f;
  zone->OnlyTriggerOnce = true;
  Receiver* receiver = Watch("use");
  step();
  for (int i = 0; i < 3; ++i) {
    events->Dispatch<FirstPersonMover*>(GlobalEvents::PlayerPressUseKey, player);
    stepSeconds(1);
  }
  EXPECT_EQ(receiver->Activations, 1);
  // The zone must also report itself as used up, and not merely ignore the presses.
  EXPECT_FALSE(zone->CanBeActivated());
}

}  // namespace

// The waiting room of a co-op game ends: a zone set to it fires, one not set
// does not, and in the level editor none listens.
TEST_F(EventTriggersTest, ACoopZoneFiresWhenTheWaitingRoomIsOverOnlyWhenSetAndNeverInTheEditor) {
  // The fixture's unnamed namespace is closed above, but its names remain visible to the end of
  // this source file.
  struct Case {
    const char* name;
    bool onWaitingRoomOver;
    GameMode mode;
    int activations;
  };
  int n = 0;
  for (const Case& c : {Case{"set", true, GameMode::EndlessCoop, 1}, Case{"not set", false, GameMode::EndlessCoop, 0},
                        Case{"in the editor", true, GameMode::LevelEditor, 0}}) {
    SCOPED_TRACE(c.name);
    // The mode is set before the zone is created, so that the zone already starts in the mode the
    // case is about.
    flow->SetCurrentGameMode(c.mode);
    const std::string id = "coop" + std::to_string(++n);
    auto* zone = Zone<CoopTrigger>(id);
    zone->OnWaitingRoomOver = c.onWaitingRoomOver;
    Receiver* receiver = Watch(id);
    step();
    events->Dispatch(GlobalEvents::CoopWaitingForPlayersComplete);
    step();
    EXPECT_EQ(receiver->Activations, c.activations);
    // The zone goes at once while its receiver stays, so the receiver can still show whether the
    // next event was heard. It also keeps this zone out of the following cases.
    engine::DestroyImmediate(zone->gameObject());
    events->Dispatch(GlobalEvents::CoopWaitingForPlayersComplete);  // a destroyed zone is no longer heard
    EXPECT_EQ(receiver->Activations, c.activations);
  }
}
