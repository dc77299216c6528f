// Levels a level loads and unloads while it is played: swapped in as the
// current level or beside it, the old roots kept until an unloader clears
// them, the loader's once-only rule and its finished zone, and the level-id
// form of the level editor's picker.
#include <gtest/gtest.h>

#include <string>

#include "arena/GarbageManager.h"
#include "engine/LogCapture.h"
#include "engine/core/Template.h"
#include "flow/GameModeManager.h"
#include "levels/triggers/EventTriggers.h"
#include "levels/triggers/GameplayReceivers.h"
#include "robots/FirstPersonMover.h"
#include "tests/flow/FlowFixture.h"
#include "tests/robots/RobotNetwork.h"

namespace {

using flowtest::FlowFixture;

// Both test levels use this one template, so their contents are identical. The tests tell the
// levels apart by root pointer and level id.
const engine::Template kRoom("TestLoaderRoom", [](engine::GameObject& root, const engine::TemplateValues&) {
  engine::GameObject::Create("Floor", root.transform());
});

// Each test begins in Story mode with the network running and Hall spawned as the current level.
// The pointer to Hall's root is the yardstick: a test checks whether the current root is still
// that one, and whether it still lives.
class LevelLoadingTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // Templates stay registered from one test to the next, so only the first test in the process
    // adds this one.
    if (engine::Template::Find("TestLoaderRoom") == nullptr) engine::Template::Register(kRoom);
    // Columns are separated by tabs: the level id comes first and the template name third, with
    // the other columns left empty.
    Table("StoryLevels",
          "Hall\t\tTestLoaderRoom\t\t\t\t\t\t\n"
          "Annex\t\tTestLoaderRoom\t\t\t\t\t\t\n");
    BuildScene();
    flow->SetCurrentGameMode(GameMode::Story);
    ASSERT_TRUE(network.Start(engine));
    data->SetCurrentLevelID("Hall");
    levels->SpawnCurrentLevelNow();
    hall = levels->GetCurrentLevelTransform();
    ASSERT_NE(hall, nullptr);
    hallRef = hall;
  }
  void TearDown() override {
    // Stopped before the base fixture tears down the objects the network still works with.
    network.Stop(engine);
    FlowFixture::TearDown();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) step();
  }
  // A loader with its finished zone; counts the zone's firings.
  LevelLoader* Loader(const std::string& levelID, bool setAsCurrent) {
    engine::GameObject* object = engine::GameObject::Create("Loader");
    auto* finished = object->AddComponent<LevelLoaderFinishedTrigger>();
    // Every loader's finished zone shares this id and every counter listens for it.
    finished->ZoneID = "loaded";
    auto* loader = object->AddComponent<LevelLoader>();
    loader->LevelID = levelID;
    loader->SetAsCurrent = setAsCurrent;
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<ZoneCounter>();
    counter->ActivationTriggers = "loaded";
    counters.push_back(counter);
    return loader;
  }
  // A receiver that counts the firings of its zones.
  class ZoneCounter : public SimpleTriggerReceiver {
   public:
    int Fired = 0;

   protected:
    void activateFromTrigger() override { ++Fired; }
  };
  // Adds up all counters. With one loader this is the number of finished loads; the test that
  // builds several loaders expects a total of zero, so the shared id does not blur its result.
  int Finished() const {
    int total = 0;
    for (const ZoneCounter* counter : counters) total += counter->Fired;
    return total;
  }

  robotstest::RobotNetwork network;
  engine::Transform* hall = nullptr;
  // Whether the first level still lives (the raw pointer is not read once it has gone).
  engine::Ref<engine::Transform> hallRef;
  std::vector<ZoneCounter*> counters;
};

TEST_F(LevelLoadingTest, ALevelSwappedInAsCurrentKeepsTheOldOneUntilAnUnloaderRuns) {
  LevelLoader* loader = Loader("Annex", true);
  // Gives the counter its first frames to register with the finished zone. Without them a finished
  // load could go uncounted.
  Frames(2);
  loader->LoadLevel();
  // Loading runs over later frames, so the result is checked only after a few have passed.
  Frames(5);
  EXPECT_EQ(data->GetCurrentLevelID(), "Annex");
  ASSERT_NE(levels->GetCurrentLevelTransform(), nullptr);
  EXPECT_NE(levels->GetCurrentLevelTransform(), hall);
  // The old root is parked on a waiting list instead of being destroyed by the swap. The unloader
  // further down empties that list.
  EXPECT_TRUE(levels->HasLevelRootsWaitingForDestruction());
  EXPECT_TRUE(static_cast<bool>(hallRef)) << "the old level lives on";
  EXPECT_EQ(Finished(), 1);

  loader->LoadLevel();
  Frames(5);
  EXPECT_EQ(Finished(), 1) << "loads once without AllowRepeatedLoading";

  auto* unloader = engine::GameObject::Create("Unloader")->AddComponent<LevelUnloader>();
  unloader->UnloadLevel();
  // The old root is gone only after a frame has run, which is why the checks do not directly
  // follow the call.
  Frames(1);
  EXPECT_FALSE(static_cast<bool>(hallRef));
  EXPECT_FALSE(levels->HasLevelRootsWaitingForDestruction());
  EXPECT_EQ(Heard(GlobalEvents::LevelUnloaded), 1);
  unloader->UnloadLevel();
  EXPECT_EQ(Heard(GlobalEvents::LevelUnloaded), 1) << "unloads once";
}

TEST_F(LevelLoadingTest, ALevelLoadedBesideTheCurrentOneLeavesTheCurrentLevelAlone) {
  LevelLoader* loader = Loader("Annex", false);
  loader->AllowRepeatedLoading = true;
  Frames(2);
  engine::LogCapture log(true);
  loader->LoadLevel();
  Frames(5);
  EXPECT_EQ(data->GetCurrentLevelID(), "Hall");
  EXPECT_EQ(levels->GetCurrentLevelTransform(), hall);
  // A level loaded beside the current one goes onto the waiting list at once, although it has only
  // just appeared. Hall stays current and is not on the list.
  EXPECT_TRUE(levels->HasLevelRootsWaitingForDestruction()) << "the annex waits for an unloader";
  EXPECT_TRUE(log.Contains("SwapInLevelAsNotCurrentLevelWithoutCleaningUpOldOne] SpawnCurrentLevel Callback"));
  EXPECT_EQ(Finished(), 1);
  // Run while the first annex is still waiting: an earlier load that has not been cleared does not
  // block a repeat.
  loader->LoadLevel();
  Frames(5);
  EXPECT_EQ(Finished(), 2) << "repeated loading allowed";
}

TEST_F(LevelLoadingTest, UnknownOrCurrentLevelsLoadNothingAndFireNothing) {
  struct Case {
    const char* levelID;
    bool setAsCurrent;
  };
  // Covers an unknown id in both modes, and the current level asked to replace itself. Loaders and
  // counters pile up from case to case, so the zero in each round also covers the rounds before
  // it.
  for (const Case& c : {Case{"NoSuchLevel", true}, Case{"NoSuchLevel", false}, Case{"Hall", true}}) {
    LevelLoader* loader = Loader(c.levelID, c.setAsCurrent);
    Frames(2);
    loader->LoadLevel();
    Frames(5);
    EXPECT_EQ(levels->GetCurrentLevelTransform(), hall) << c.levelID;
    EXPECT_FALSE(levels->HasLevelRootsWaitingForDestruction()) << c.levelID;
    EXPECT_EQ(Finished(), 0) << c.levelID;
  }
  // Nothing in a single-level playtest either.
  flow->SetCurrentGameMode(GameMode::SingleLevelPlaytest);
  // Annex is a known level that loads in the other tests, so the playtest mode alone accounts for
  // nothing happening here.
  LevelLoader* loader = Loader("Annex", true);
  Frames(2);
  loader->LoadLevel();
  Frames(5);
  EXPECT_EQ(levels->GetCurrentLevelTransform(), hall);
  EXPECT_FALSE(levels->HasLevelRootsWaitingForDestruction());
  EXPECT_EQ(Finished(), 0);
}

TEST_F(LevelLoadingTest, ThePickersNameAndIdFormGivesTheIdInAnAdventureOnly) {
  struct Case {
    GameMode mode;
    const char* text;
    const char* id;
  };
  // In an Adventure, text with exactly one separator yields the part after it, trimmed of spaces:
  // "Old Hall ||SEP|| 4f2a-91" gives "4f2a-91". With no separator or with two, the text comes back
  // unchanged, as does any text in Story mode.
  const Case cases[] = {
      {GameMode::Adventure, "Old Hall ||SEP|| 4f2a-91", "4f2a-91"},
      {GameMode::Adventure, "Hall", "Hall"},
      {GameMode::Adventure, "a||SEP||b||SEP||c", "a||SEP||b||SEP||c"},
      {GameMode::Story, "Old Hall||SEP||4f2a-91", "Old Hall||SEP||4f2a-91"},
  };
  for (const Case& c : cases) {
    flow->SetCurrentGameMode(c.mode);
    EXPECT_EQ(LevelLoader::ResolveLevelID(c.text), c.id) << c.text;
  }
}

TEST_F(LevelLoadingTest, TheUnloaderRemovesEveryRobotButTheMainPlayer) {
  // Returns a Ref, which can still be asked whether its robot lives after the robot has been
  // destroyed.
  auto robot = [&](bool playerTeam) {
    auto* mover = engine::GameObject::Create("Robot")->AddComponent<FirstPersonMover>();
    mover->IsPlayerTeam = playerTeam;
    network.Attach(mover);
    return engine::Ref<FirstPersonMover>(mover);
  };
  const engine::Ref<FirstPersonMover> player = robot(true);
  tracker->SetPlayer(player.get());
  // On the same team as the player but not set in the tracker. Its removal shows that the
  // exemption follows the tracked player and not the team flag.
  const engine::Ref<FirstPersonMover> ally = robot(true);
  const engine::Ref<FirstPersonMover> enemy = robot(false);
  step();
  auto* unloader = engine::GameObject::Create("Unloader")->AddComponent<LevelUnloader>();
  unloader->UnloadEnemies = true;
  unloader->UnloadLevel();
  Frames(2);
  EXPECT_TRUE(static_cast<bool>(player));
  EXPECT_FALSE(static_cast<bool>(ally));
  EXPECT_FALSE(static_cast<bool>(enemy));
}

}  // namespace
