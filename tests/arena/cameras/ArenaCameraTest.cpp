// The arena overview camera: the preview pan in the upgrade room (a matching
// preview camera, else the wide view), the snap back, and the level's own
// arena cameras replacing the built-in one.
#include <gtest/gtest.h>

#include "arena/cameras/ArenaCameraManager.h"
#include "arena/cameras/LevelEditorPreviewCamera.h"
#include "arena/lift/ArenaTVManager.h"
#include "core/GlobalEvents.h"
#include "flow/progression/EndlessModeManager.h"
#include "levels/objects/ArenaObjects.h"
#include "tests/arena/ArenaTestScene.h"

using engine::Vector3;

namespace {

// Sets up an overview camera with a commentator view at (0, 10, -30) and a wide view at (0, 40,
// -60), then drives it with lift moves and global events. Each test on this fixture starts snapped
// to the commentator view, so a position read later shows whether the camera panned, stayed or
// came back. Lift tests set the lift's place first and dispatch ArenaLiftArrived after it. Level
// arena cameras work without the lift: creating and destroying them switches the built-in camera
// and the TV material. The tier rules of a preview camera need only a game mode, so they get a
// bare fixture at the end.
class ArenaCameraTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    lifts = BuildLift();
    engine::GameObject* cameraObject = engine::GameObject::Create("ArenaCamera");
    arena = engine::GameObject::Create("ArenaCameras")->AddComponent<ArenaCameraManager>();
    arena->ArenaCameraTransform = cameraObject->transform();
    arena->ArenaCamera = cameraObject->AddComponent<engine::Camera>();
    arena->ArenaCameraMover = cameraObject->AddComponent<TweenMover>();
    arena->CommentatorTarget = Target("CommentatorTarget", Vector3(0, 10, -30), 50);
    arena->WideArenaTarget = Target("WideArenaTarget", Vector3(0, 40, -60), 70);
    // With the 0.2 s hold before a pan, a travel time of 0.5 s ends the move at about 0.7 s. The
    // waits of 1 s and more in the tests depend on that; a longer travel time needs longer waits.
    arena->PanHash.TimeToTravel = 0.5f;
    tvs = engine::GameObject::Create("TVs")->AddComponent<ArenaTVManager>();
    step();
    // The step above lets the components start before the snap. The snap fixes both the position
    // and the field of view of 50 that later checks compare against.
    arena->SnapToView(arena->CommentatorTarget.get());
  }
  ArenaCameraTarget* Target(const char* name, const Vector3& at, float fov) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    auto* target = object->AddComponent<ArenaCameraTarget>();
    target->TargetFieldOfView = fov;
    return target;
  }
  // The object stays inactive while it is put together, so the component first becomes active with
  // its tier setting and its target already in place. Passing false sets no tier flag here, which
  // the first test uses as a preview that does not match.
  LevelEditorPreviewCamera* Preview(const Vector3& at, bool allDifficulties = true) {
    engine::GameObject* object = engine::GameObject::Create("Preview");
    object->SetActive(false);
    auto* preview = object->AddComponent<LevelEditorPreviewCamera>();
    preview->AllDifficulties = allDifficulties;
    engine::GameObject* view = engine::GameObject::Create("PreviewView", object->transform());
    view->transform()->SetPosition(at);
    preview->CameraTarget = view->AddComponent<ArenaCameraTarget>();
    object->SetActive(true);
    return preview;
  }
  Vector3 CameraAt() const { return arena->ArenaCameraTransform->position(); }

  ArenaLiftManager* lifts = nullptr;
  ArenaCameraManager* arena = nullptr;
  ArenaTVManager* tvs = nullptr;
};

TEST_F(ArenaCameraTest, TheUpgradeRoomPansToTheMatchingPreviewOrTheWideViewAndTheArenaSnapsBack) {
  struct Case {
    const char* name;
    bool withPreview;
    bool previewAcceptsTier;
    Vector3 expected;
  };
  const Case cases[] = {{"no preview camera", false, false, Vector3(0, 40, -60)},
                        {"a preview for another tier", true, false, Vector3(0, 40, -60)},
                        {"a matching preview", true, true, Vector3(5, 5, 5)}};
  for (const Case& c : cases) {
    LevelEditorPreviewCamera* preview = nullptr;
    if (c.withPreview) {
      preview = Preview(Vector3(5, 5, 5), c.previewAcceptsTier);
      // Lets the preview start before the lift arrives, so that it is a candidate at arrival and
      // not a late one.
      step();
    }
    // The event carries no destination, so the lift's place must be set before the dispatch.
    lifts->SetToUpgradeRoom();
    events->Dispatch(GlobalEvents::ArenaLiftArrived);
    EXPECT_TRUE(arena->IsInArenaPreviewMode()) << c.name;
    stepSeconds(0.15);
    EXPECT_EQ(CameraAt(), Vector3(0, 10, -30)) << c.name << ": nothing before 0.2 s";
    // 1.15 s have now passed since arrival, against 0.2 s of hold plus 0.5 s of travel, so the pan
    // has ended and an exact comparison is possible.
    stepSeconds(1.0);
    EXPECT_EQ(CameraAt(), c.expected) << c.name;

    lifts->SetToArena();
    // No time is stepped between this dispatch and the checks, so the return has to happen inside
    // the dispatch itself.
    events->Dispatch(GlobalEvents::ArenaLiftArrived);
    EXPECT_FALSE(arena->IsInArenaPreviewMode());
    EXPECT_EQ(CameraAt(), Vector3(0, 10, -30)) << c.name << ": snapped back at once";
    EXPECT_FLOAT_EQ(arena->ArenaCamera->fieldOfView(), 50.0f);
    // A preview left alive would still be in the scene for the next case and could decide its
    // view.
    if (preview != nullptr) engine::DestroyImmediate(preview->gameObject());
  }
}

TEST_F(ArenaCameraTest, InCoopALatePreviewCameraTakesTheViewOnce) {
  flow->SetCurrentGameMode(GameMode::EndlessCoop);
  lifts->SetToUpgradeRoom();
  events->Dispatch(GlobalEvents::ArenaLiftArrived);
  stepSeconds(1.0);
  EXPECT_EQ(CameraAt(), Vector3(0, 40, -60)) << "no level yet: the wide view";
  EXPECT_TRUE(arena->IsWaitingForPreviewCameraToSpawn());

  // No second lift event is sent: the appearance of the preview alone has to move the camera,
  // because the manager is still waiting for one. Taking it ends the wait, which is why the next
  // preview at (-5, 5, 5) changes nothing.
  Preview(Vector3(5, 5, 5));
  stepSeconds(1.0);
  EXPECT_EQ(CameraAt(), Vector3(5, 5, 5)) << "the late preview takes over";
  EXPECT_FALSE(arena->IsWaitingForPreviewCameraToSpawn());
  Preview(Vector3(-5, 5, 5));
  stepSeconds(1.0);
  EXPECT_EQ(CameraAt(), Vector3(5, 5, 5)) << "a second one does not";
}

TEST_F(ArenaCameraTest, TheLastLevelArenaCameraWinsAndOnlyTheCurrentOneGivesTheViewBack) {
  auto camera = [](const char* name, bool highDef) {
    auto* levelCamera = engine::GameObject::Create(name)->AddComponent<LevelEditorArenaCamera>();
    levelCamera->UseHighDefTexture = highDef;
    return levelCamera;
  };
  auto highDef = std::make_shared<engine::Material>();
  tvs->HighDefArenaCameraMaterial = highDef;
  LevelEditorArenaCamera* first = camera("First", false);
  LevelEditorArenaCamera* second = camera("Second", true);
  // Both cameras start in this step, in the order they were created, so the second replaces the
  // first and its high-definition flag picks the TV material.
  step();
  EXPECT_EQ(arena->GetCurrentLevelEditorArenaCamera(), second);
  EXPECT_FALSE(arena->ArenaCamera->enabled());
  EXPECT_EQ(tvs->GetMainChannelMaterial(), highDef);

  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(arena->GetCurrentLevelEditorArenaCamera(), second) << "not the current one: nothing changes";
  EXPECT_FALSE(arena->ArenaCamera->enabled());
  // The first camera is already gone, so the view falls back to the built-in camera and the TVs to
  // the commentators' material.
  engine::DestroyImmediate(second->gameObject());
  EXPECT_TRUE(arena->ArenaCamera->enabled());
  EXPECT_EQ(tvs->GetMainChannelMaterial(), tvs->CommentatorsMaterial);
}

class LevelEditorPreviewCameraTest : public engine::testing::EngineFixture {};

TEST_F(LevelEditorPreviewCameraTest, TiersAndStoryDifficulties) {
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  auto* preview = engine::GameObject::Create("Preview")->AddComponent<LevelEditorPreviewCamera>();
  preview->AllDifficulties = false;
  // Gold is the one tier switched on, so Silver and DebugTest stand for tiers without a flag.
  preview->Gold = true;
  flow->SetCurrentGameMode(GameMode::Endless);
  EXPECT_TRUE(preview->IsCompatibleWithDifficulty(DifficultyTier::Gold));
  EXPECT_FALSE(preview->IsCompatibleWithDifficulty(DifficultyTier::Silver));
  EXPECT_FALSE(preview->IsCompatibleWithDifficulty(DifficultyTier::DebugTest));
  flow->SetCurrentGameMode(GameMode::Story);
  EXPECT_FALSE(preview->IsCompatibleWithDifficulty(DifficultyTier::Gold)) << "story goes by its own difficulty";
  // The mode is still Story here, so this flag overrides the story rule as well, even for the tier
  // None.
  preview->AllDifficulties = true;
  EXPECT_TRUE(preview->IsCompatibleWithDifficulty(DifficultyTier::None));
}

}  // namespace
