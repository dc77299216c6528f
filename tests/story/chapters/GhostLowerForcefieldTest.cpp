// The ghost lowering the garbage room's force field at the end of chapter
// one: its turn and return on the game clock in slowed time, the missing
// force field, the end of its speech, the cutscene flag cleared once, and the
// escape cutscene started once.
#include "story/chapters/GhostLowerForcefieldCutscene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/GarbageForceField.h"
#include "arena/GarbageManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/util/TweenMover.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "robots/CharacterTracker.h"
#include "story/chapters/GarbageEscapeCutscene.h"
#include "story/cutscenes/CutSceneManager.h"

namespace {

class GhostLowerForcefieldTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    cutscenes = engine::GameObject::Create("CutSceneManager")->AddComponent<CutSceneManager>();
    for (const char* heard :
         {GlobalEvents::CutsceneEntered, GlobalEvents::CutsceneExited, GlobalEvents::GhostLoweredForcefieldForEscape})
      events->AddEventListener(heard,
                               GlobalEventManager::Callback::Bind(events, [this, heard] { log.push_back(heard); }));
    step();
  }
  void WithForceField() {
    garbage = engine::GameObject::Create("Garbage")->AddComponent<GarbageManager>();
    engine::GameObject* field = engine::GameObject::Create("ForceField");
    field->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 40.0f));
    garbage->GarbageForceField = field->AddComponent<GarbageForceField>();
  }
  GhostLowerForcefieldCutscene* Start(float slowedTimeScale) {
    cutscenes->GhostLowerForcefieldTemplate = GhostLowerForcefieldCutscene::MakeTemplate();
    cutscenes->GhostLowerForcefieldTemplate.mutableValues().Set("slowedTimeScale", double{slowedTimeScale});
    cutscenes->ShowGhostLowerForcefield();
    auto scenes = engine::FindObjectsOfType<GhostLowerForcefieldCutscene>();
    return scenes.empty() ? nullptr : scenes.front();
  }
  // Runs real time, whatever the game's time scale.
  void RealSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  int Count(const char* name) const {
    int count = 0;
    for (const std::string& heard : log) count += heard == name ? 1 : 0;
    return count;
  }

  GlobalEventManager* events = nullptr;
  CutSceneManager* cutscenes = nullptr;
  GarbageManager* garbage = nullptr;
  std::vector<std::string> log;
};

// The turn comes 7 real seconds after the start and the return 5 later, on
// the game clock, whatever the slowed time scale; without a force field the
// turn is skipped with one information line and the face still comes back.
TEST_F(GhostLowerForcefieldTest, TheFaceTurnsAtSevenAndReturnsAtTwelveRealSecondsWithOrWithoutAForceField) {
  struct Case {
    float slowed;
    bool forceField;
  };
  for (const Case c : {Case{0.02f, true}, Case{0.05f, true}, Case{0.02f, false}}) {
    SCOPED_TRACE(std::to_string(c.slowed) + (c.forceField ? " with" : " without") + " a force field");
    if (c.forceField && garbage == nullptr) WithForceField();
    if (!c.forceField && garbage != nullptr) {
      engine::DestroyImmediate(garbage->gameObject());
      garbage = nullptr;
    }
    engine::LogCapture capture(true);
    GhostLowerForcefieldCutscene* ghost = Start(c.slowed);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(CutSceneManager::IsInCutscene());
    EXPECT_NEAR(engine::Time::timeScale(), c.slowed, 1e-6f);
    RealSeconds(6.8f);
    EXPECT_FALSE(ghost->HasTurnedToForceField());
    RealSeconds(0.4f);
    EXPECT_EQ(ghost->HasTurnedToForceField(), c.forceField);
    RealSeconds(4.6f);
    EXPECT_FALSE(ghost->HasMovedFaceBack());
    RealSeconds(0.4f);
    EXPECT_TRUE(ghost->HasMovedFaceBack());
    const bool named = capture.Contains(
        engine::LogType::Log, "[GhostLowerForcefieldCutscene.rotateToForceField()] : GarbageManager.Instance is null");
    EXPECT_EQ(named, !c.forceField);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0u);

    // The end of its speech lets time run, drops the field and ends the scene.
    log.clear();
    events->Dispatch(GlobalEvents::SpeechSequenceFinished);
    step();
    EXPECT_NEAR(engine::Time::timeScale(), 1.0f, 1e-6f);
    EXPECT_EQ(Count(GlobalEvents::GhostLoweredForcefieldForEscape), 1);
    EXPECT_EQ(Count(GlobalEvents::CutsceneExited), 1);
    EXPECT_TRUE(engine::FindObjectsOfType<GhostLowerForcefieldCutscene>().empty());
    events->Dispatch(GlobalEvents::LevelSpawned);  // the next level may show it again
  }
}

TEST_F(GhostLowerForcefieldTest, TheSceneIsMadeOnceALevelAndSwitchingItOffClearsTheFlagOnce) {
  WithForceField();
  GhostLowerForcefieldCutscene* ghost = Start(0.01f);
  ASSERT_NE(ghost, nullptr);
  cutscenes->ShowGhostLowerForcefield();
  EXPECT_EQ(engine::FindObjectsOfType<GhostLowerForcefieldCutscene>().size(), 1u);
  log.clear();
  ghost->gameObject()->SetActive(false);
  engine::Destroy(ghost->gameObject());
  step();
  EXPECT_EQ(Count(GlobalEvents::CutsceneExited), 1);
  EXPECT_FALSE(CutSceneManager::IsInCutscene());
  // Its speech's end no longer reaches it.
  events->Dispatch(GlobalEvents::SpeechSequenceFinished);
  EXPECT_EQ(Count(GlobalEvents::GhostLoweredForcefieldForEscape), 0);
}

TEST_F(GhostLowerForcefieldTest, TheEscapeStartsOnceHoweverOftenItIsAsked) {
  auto* escape = engine::GameObject::Create("Escape")->AddComponent<GarbageEscapeCutscene>();
  step();
  log.clear();
  escape->StartCutscene();
  escape->StartCutscene();
  EXPECT_TRUE(escape->IsPlaying());
  EXPECT_EQ(Count(GlobalEvents::CutsceneEntered), 1);
  escape->CleanUpCutscene();
  EXPECT_FALSE(escape->IsPlaying());
  EXPECT_EQ(Count(GlobalEvents::CutsceneExited), 1);
}

}  // namespace
