// The timeline's measures: the frame under the pointer, the ruler's label
// texts and spacing, and the zoom bounds.

#include "editor/animation/LevelEditorAnimationTimeline.h"

#include <string>
#include <vector>

#include "tests/editor/animation/AnimationFixture.h"

namespace {

class TimelineTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    timeline = engine::GameObject::Create("Timeline")->AddComponent<LevelEditorAnimationTimeline>();
    timeline->Initialize();
  }
  LevelEditorAnimationTimeline* timeline = nullptr;
};

TEST_F(TimelineTest, PixelsTurnIntoWholeFramesWithHalvesToEvenAndNeverBeforeZero) {
  manager->SamplesPerSecond = 20;
  timeline->PixelsPerSecond = 64.0f;
  for (const auto& [x, frame] : std::vector<std::pair<float, int>>{{8, 2}, {24, 8}, {40, 12}, {-3, 0}, {0, 0}})
    EXPECT_EQ(timeline->GetFrameForContentX(x), frame) << x << " px";
  EXPECT_FLOAT_EQ(timeline->GetAnchoredPositionX(12), 38.4f);
  manager->SamplesPerSecond = 30;
  timeline->PixelsPerSecond = 100.0f;
  EXPECT_EQ(timeline->GetFrameForContentX(25), 8);
  EXPECT_EQ(timeline->GetFrameForContentX(15), 4);
}

TEST_F(TimelineTest, RulerLabelsReadHoursMinutesAndTheShortestSeconds) {
  for (const auto& [seconds, text] : std::vector<std::pair<float, std::string>>{{0.0f, ""},
                                                                                {1.5f, "1.5s"},
                                                                                {0.1f, "0.1s"},
                                                                                {75.0f, "1m 15s"},
                                                                                {90.0f, "1m 30s"},
                                                                                {3600.0f, "1h"},
                                                                                {3661.0f, "1h 1m 1s"},
                                                                                {3725.5f, "1h 2m 5.5s"}})
    EXPECT_EQ(LevelEditorAnimationTimeline::getTimeHeaderText(seconds), text) << seconds;
}

TEST_F(TimelineTest, TheWheelZoomIsBoundedByTheLongestAnimationNotByTheFittedWindow) {
  timeline->VisibleWidth = 640.0f;
  timeline->PixelsPerSecond = 64.0f;
  timeline->MaxAnimationDurationSeconds = 600.0f;
  EXPECT_FLOAT_EQ(timeline->GetCurrentZoomWindowInSeconds(), 10.0f);
  for (int i = 0; i < 200; ++i) timeline->ZoomByWheel(5.0f);
  EXPECT_NEAR(timeline->GetCurrentZoomWindowInSeconds(), 600.0f, 0.01f);
  EXPECT_LT(timeline->getMaxSecondsToZoomOutTo(nullptr), 600.0f) << "the slider's bound is the fitted one";
  for (int i = 0; i < 200; ++i) timeline->ZoomByWheel(-5.0f);
  EXPECT_NEAR(timeline->GetCurrentZoomWindowInSeconds(), timeline->MinSecondsToZoomDownTo, 0.001f);
  // Labels at least HeaderLabelMinDistance apart, from before the left edge on.
  const float spacing = timeline->GetHeaderLabelSpacingSeconds();
  EXPECT_GT(spacing * timeline->GetPixelsPerSecond(), timeline->HeaderLabelMinDistance);
  EXPECT_LT(timeline->GetTimeHeaderSeconds().front(), 0.0f);
}

}  // namespace
