// The story and cutscene level objects: story progress from animations, the
// chapter-5 credits, the look-at receiver's two ways, the space walk's start
// and end, and the order clone spawn points are used in.

#include "levels/objects/StoryLevelObjects.h"

#include <gtest/gtest.h>

#include "core/PhysicsManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "flow/progression/MetagameProgressManager.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/levels/LevelRobotsFixture.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/CreditsCrawlAnimation.h"

using engine::Vector3;

namespace {

// Calls the story objects' methods directly, much as an animation or a zone would, and checks what
// changes in the managers and robots they act on. A test builds its object with Make on a new
// GameObject, sets its public fields, steps where frames have to pass, and then reads the result.
// SetUp adds the progress manager after the base fixture is ready, and the tests use it both to
// read progress and to set the chapter they need.
class StoryLevelObjectsTest : public LevelRobotsFixture {
 protected:
  void SetUp() override {
    LevelRobotsFixture::SetUp();
    progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
  }
  void TearDown() override {
    // The cutscene flag is set through a static call and belongs to no object made here, so a test
    // that ended inside a cutscene could hand it on to the next one.
    CutSceneManager::SetIsInCutscene(false);
    LevelRobotsFixture::TearDown();
  }
  template <class T>
  T* Make() {
    return engine::GameObject::Create("Story object")->AddComponent<T>();
  }
  MetagameProgressManager* progress = nullptr;
};

TEST_F(StoryLevelObjectsTest, AnimationsSetStoryProgress) {
  auto* setter = Make<AnimatedMetagameSetter>();
  // The number in the method's name is not always the number of the stage: Set9 must give P8,
  // while Set11 and Set12 give P11 and P12.
  setter->Set9_ArrivedInBattlecruiser();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P8_SpawnedInBattleCruiser);
  setter->Set11_StartedSpaceCombat();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P11_StartedSpaceCombat);
  setter->Set12_DefeatedStoryMode();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P12_DefeatedStoryMode);
  // Progress stands at P12 here and must become P10, so the call writes its own stage even when a
  // higher-numbered one was already set.
  Make<SetChapter4Completed>()->SetChapterCompleted();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P10_ConqueredBattlecruiser);
}

TEST_F(StoryLevelObjectsTest, TheMarkedMethodsAreAnimationEvents) {
  const LevelEditorFieldTable& table = SpacewalkActivator::LevelEditorFields();
  // This is an ASSERT because the next lines index Methods[0], which a shorter table would not
  // have.
  ASSERT_EQ(table.Methods.size(), 2u);
  EXPECT_STREQ(table.Methods[0].Name, "Activate");
  EXPECT_TRUE(table.Methods[0].AnimationEvent.has_value());
  // The two marks are separate optionals, so a method marked for animations does not become an
  // inspector button by that alone.
  EXPECT_FALSE(table.Methods[0].InspectorButton.has_value());
  // The count of four guards the read of Fields[3] below, which also fixes the table's order:
  // DisablePlayerInput has to be the last entry.
  ASSERT_EQ(PlayerLookAtTarget::LevelEditorFields().Fields.size(), 4u);
  EXPECT_STREQ(PlayerLookAtTarget::LevelEditorFields().Fields[3].Name, "DisablePlayerInput");
}

TEST_F(StoryLevelObjectsTest, CutsceneMarkerTogglesTheFlagWithItsEvents) {
  int entered = 0;
  int exited = 0;
  // Both callbacks hold references to the local counters, so they are valid only while this test
  // body runs.
  events->AddEventListener(GlobalEvents::CutsceneEntered, GlobalEventManager::Callback([&] { ++entered; }));
  events->AddEventListener(GlobalEvents::CutsceneExited, GlobalEventManager::Callback([&] { ++exited; }));
  auto* marker = Make<CutsceneMarker>();
  marker->EnterCutscene();
  EXPECT_TRUE(CutSceneManager::IsInCutscene());
  marker->ExitCutscene();
  EXPECT_FALSE(CutSceneManager::IsInCutscene());
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(exited, 1);
}

TEST_F(StoryLevelObjectsTest, CreditsRollOnlyInStoryChapterFive) {
  auto* ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
  auto* crawlObject = engine::GameObject::Create("Credits");
  ui->CreditsCrawl = crawlObject->AddComponent<CreditsCrawlAnimation>();
  // The crawl starts switched off, so an active object at the end can only be the work of
  // ShowCredits.
  crawlObject->SetActive(false);
  auto* credits = Make<LevelEditorShowCredits>();
  SetMode(GameMode::Story);
  // Here the mode is right and only the chapter is wrong; the next case turns this round, with P12
  // reached but the mode wrong.
  progress->SetProgress(MetagameProgress::P8_SpawnedInBattleCruiser);
  credits->ShowCredits();
  EXPECT_FALSE(crawlObject->activeSelf()) << "chapter 4";
  SetMode(GameMode::Endless);
  progress->SetProgress(MetagameProgress::P12_DefeatedStoryMode);
  credits->ShowCredits();
  EXPECT_FALSE(crawlObject->activeSelf()) << "not story mode";
  // Progress is still P12 from the case before. Only the mode changes, which shows that the mode
  // alone was holding the credits back.
  SetMode(GameMode::Story);
  credits->ShowCredits();
  EXPECT_TRUE(crawlObject->activeSelf());
}

TEST_F(StoryLevelObjectsTest, LookAtTargetSnapsOrPansAndGivesTheViewBack) {
  FirstPersonMover* player = Robot(Vector3{0, 0, 0});
  auto* target = Make<PlayerLookAtTarget>();
  // The target lies straight along +x from the player at the origin, so a player turned to face it
  // has the forward vector (1, 0, 0).
  target->transform()->SetPosition(Vector3{10, 0, 0});
  target->ActivationTrigger = "look";
  auto* zone = engine::GameObject::Create("Zone")->AddComponent<LevelEditorBaseTrigger>();
  zone->ZoneID = "look";
  target->InstantlySnapFacing = true;
  step();

  // The zone reaches the target because its ZoneID equals the target's ActivationTrigger, "look".
  zone->triggerAllReceiversAndEnemies(false);
  const Vector3 facing = player->transform()->forward();
  EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
  EXPECT_NEAR(facing.z, 0.0f, 1e-4f);
  EXPECT_EQ(player->GetCameraLookAtTarget(), nullptr) << "a snap never pans the camera";

  target->InstantlySnapFacing = false;
  target->TimeBeforePanBack = 0.5f;
  // The panning way is started by the animation method, without the zone, so both entrances to the
  // target are covered.
  target->TriggerFromAnimation();
  EXPECT_EQ(player->GetCameraLookAtTarget(), target->transform());
  // 0.7 seconds is 0.2 past the pan-back time of 0.5, so the camera must have let go of the target
  // by then.
  stepSeconds(0.7);
  EXPECT_EQ(player->GetCameraLookAtTarget(), nullptr);
}

TEST_F(StoryLevelObjectsTest, SpaceWalkStartsAndEndsInStoryModeOnly) {
  auto* physics = engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  FirstPersonMover* robot = Robot(Vector3{0, 0, 0});
  robot->MaxSpeed = 7.0f;
  step();
  // Normal gravity is read before any walk starts, because the walk overrides it and the end of
  // the test needs the earlier value to compare with.
  const Vector3 normalGravity = engine::Physics::gravity();
  auto* walk = Make<SpacewalkActivator>();

  SetMode(GameMode::Endless);
  walk->Activate();
  EXPECT_FALSE(walk->IsActive());
  EXPECT_FALSE(robot->IsUsingMagBoots);

  SetMode(GameMode::Story);
  walk->Deactivate();  // never started: nothing changes
  EXPECT_FALSE(physics->HasGravityOverride());
  walk->Activate();
  EXPECT_TRUE(walk->IsActive());
  EXPECT_TRUE(physics->HasGravityOverride());
  EXPECT_TRUE(robot->IsUsingMagBoots);
  // The walk must leave the base speed alone: the 7 given to the robot before the start is still
  // what it reports with the boots on.
  EXPECT_FLOAT_EQ(robot->GetBaseMoveSpeed(), 7.0f);

  walk->SetEnabled(false);  // disabling ends the walk
  EXPECT_FALSE(walk->IsActive());
  EXPECT_FALSE(physics->HasGravityOverride());
  EXPECT_EQ(engine::Physics::gravity(), normalGravity);
  EXPECT_FALSE(robot->IsUsingMagBoots);
}

TEST_F(StoryLevelObjectsTest, CloneSpawnPointsAreUsedLowestOrderFirst) {
  // The point with order 2 is made before the one with order 1, so a list left in creation order
  // would fail the check.
  auto* second = Make<AdventureCloneSpawnPoint>();
  second->SpawnOrder = 2;
  auto* first = Make<AdventureCloneSpawnPoint>();
  first->SpawnOrder = 1;
  step();
  const std::vector<AdventureCloneSpawnPoint*> points = AdventureCloneSpawnPoint::GetSortedActiveSpawnPoints();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], first);
  // The comparison follows the usual sign rule: order 2 against order 1 gives 1, and a point
  // against itself gives 0.
  EXPECT_EQ(AdventureCloneSpawnPoint::CompareBySpawnOrder(second, first), 1);
  EXPECT_EQ(AdventureCloneSpawnPoint::CompareBySpawnOrder(first, first), 0);
}

TEST_F(StoryLevelObjectsTest, TransferCountFromAnimation) {
  auto* data = engine::GameObject::Create("Data")->AddComponent<GameDataManager>();
  int changed = 0;
  events->AddEventListener(GlobalEvents::ConsciousnessTransfersLeftChanged,
                           GlobalEventManager::Callback([&] { ++changed; }));
  auto* setter = Make<SetConsciousnessTransferCountFromAnimation>();
  setter->ValueToSet = 3;
  setter->SetTheValue();
  EXPECT_EQ(data->GetNumConsciousnessTransfersLeft(), 3);
  // Setting the value once must announce it once, so listeners are not called twice for the same
  // change.
  EXPECT_EQ(changed, 1);
}

}  // namespace
