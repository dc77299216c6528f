// The camera preview window: it shows while a level camera asks for its
// preview; with an animation selected the cinematic camera turned on last at
// or before the current frame is the one previewed; a press drags it.
#include "editor/dialogs/CinematicCameraPreviewPanel.h"

#include <gtest/gtest.h>

#include "arena/cameras/LevelEditorCinematicCamera.h"
#include "core/GlobalEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/editor/animation/AnimationFixture.h"

namespace {

// Places cinematic camera objects, moves an animation through frames, and reads which camera's
// preview object is active and whether the panel's window is shown. The panel is made on its own
// root after the base set-up, and it learns of changes through the editor events that the tests
// dispatch. Each test steps once after placing its cameras, before it selects an animation or
// switches a preview on.
class CameraPreviewTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    panel = CinematicCameraPreviewPanel::Create(engine::RectTransform::Create("Editor"));
    panel->Initalize();
  }
  static LevelEditorCinematicCamera* Camera(ObjectPlacedInLevel* placed) {
    return placed->GetComponent<LevelEditorCinematicCamera>();
  }
  static bool Previewing(ObjectPlacedInLevel* placed) {
    return Camera(placed)->PreviewCamera->gameObject()->activeSelf();
  }
  // The frame is stored before the event goes out, so a listener that reads it during the dispatch
  // gets the new one.
  void ShowFrame(LevelEditorAnimation* animation, int frame) {
    animation->SetCurrentFrame(frame);
    events->Dispatch(GlobalEvents::LevelEditorAnimationCurrentFrameChanged);
  }

  CinematicCameraPreviewPanel* panel = nullptr;
};

TEST_F(CameraPreviewTest, TheCinematicCameraTurnedOnLastAtTheFrameIsPreviewed) {
  ObjectPlacedInLevel* first = Place(LevelObjectTemplates::CinematicCamera, {0.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* second = Place(LevelObjectTemplates::CinematicCamera, {4.0f, 0.0f, 0.0f});
  LevelEditorAnimation* animation = NewAnimation();
  // The timeline is: first on at 10, second on at 30, second off at 50.
  animation->AddOrUpdateStringKeyframe(first->GetUniqueIndex(), AnimatedPropertyType::CallMethod, "TurnOn", 10);
  animation->AddOrUpdateStringKeyframe(second->GetUniqueIndex(), AnimatedPropertyType::CallMethod, "TurnOn", 30);
  animation->AddOrUpdateStringKeyframe(second->GetUniqueIndex(), AnimatedPropertyType::CallMethod, "TurnOff", 50);
  step(1);
  manager->SelectAnimation(animation);
  struct Case {
    int frame;
    bool first, second;
  };
  // At 20 just the first has been turned on. At 40 the second's 30 is the later start, and at 30
  // itself it already counts. At 60 the second is off again, so the choice falls back to the
  // first, on since 10.
  for (const Case& c : {Case{20, true, false}, Case{40, false, true}, Case{30, false, true}, Case{60, true, false}}) {
    ShowFrame(animation, c.frame);
    EXPECT_EQ(Previewing(first), c.first) << "frame " << c.frame;
    EXPECT_EQ(Previewing(second), c.second) << "frame " << c.frame;
  }
  // Before any camera is turned on the previews stay as they were.
  ShowFrame(animation, 5);
  // Frame 5 lies before the earliest key at 10. These values are left over from the loop's last
  // case, frame 60, so reordering the cases would change what is expected here.
  EXPECT_TRUE(Previewing(first));
  EXPECT_FALSE(Previewing(second));
}

TEST_F(CameraPreviewTest, TheWindowShowsWhileACameraAsksForItsPreview) {
  ObjectPlacedInLevel* camera = Place(LevelObjectTemplates::CinematicCamera, {0.0f, 0.0f, 0.0f});
  step(1);
  EXPECT_FALSE(panel->PreviewArea->activeSelf());
  camera->SetCustomInspectorBoolValue("LevelEditorCinematicCamera", "PreviewInLevelEditor", true);
  EXPECT_TRUE(Camera(camera)->PreviewInLevelEditor);
  EXPECT_TRUE(panel->PreviewArea->activeSelf());
  EXPECT_EQ(Camera(camera)->PreviewCamera->targetTexture(), panel->PreviewTexture.get())
      << "the camera draws into the window";
  // The camera is gone before the deletion event is sent, so the panel has no asking camera left
  // when it looks again.
  engine::DestroyImmediate(camera->gameObject());
  events->Dispatch(GlobalEvents::LevelEditorObjectDeleted);
  EXPECT_FALSE(panel->PreviewArea->activeSelf());
}

}  // namespace
