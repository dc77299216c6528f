// The timeline: the frame under the pointer, the ruler's labels, zooming and
// scrolling, and the pointer gestures that start on it: dragging keyframes,
// the selection box and reordering tracks by their name rows.

#include "editor/animation/LevelEditorAnimationTimeline.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/editor/animation/TimelineFixture.h"

namespace {

using Type = AnimatedPropertyType;

// SetUp leaves an animation without keys and the panel slid fully in. A test that needs rows adds
// keys first and then calls Select, which rebuilds the rows and clears the selection that keying
// made. Only after that do NameRow, KeyRow and the markers match the animation.
class TimelineTest : public TimelineFixture {
 protected:
  void SetUp() override {
    TimelineFixture::SetUp();
    animation = NewAnimation();
    step(1);
    Show();
  }
};

TEST_F(TimelineTest, PixelsTurnIntoWholeFramesWithHalvesToEvenAndNeverBeforeZero) {
  timeline->Initialize();  // zoom 1: showing the panel fitted it to the animation
  manager->SamplesPerSecond = 20;
  timeline->PixelsPerSecond = 64.0f;
  // At 20 samples and 64 px a second a frame is 3.2 px wide, so 8, 24 and 40 px are exactly 2.5,
  // 7.5 and 12.5 frames. Rounding halves up would give 3 and 13 for the first and last; halves to
  // even gives 2 and 12.
  for (const auto& [x, frame] : std::vector<std::pair<float, int>>{{8, 2}, {24, 8}, {40, 12}, {-3, 0}, {0, 0}})
    EXPECT_EQ(timeline->GetFrameForContentX(x), frame) << x << " px";
  // The way back from frame to pixels does not round: 12 / 20 s * 64 px = 38.4 px.
  EXPECT_FLOAT_EQ(timeline->GetAnchoredPositionX(12), 38.4f);

  // The pointer on screen: the keyframe area's left edge is frame 0 until it scrolls.
  manager->SamplesPerSecond = 30;
  timeline->PixelsPerSecond = 100.0f;
  // A frame is now 3.33 px wide, so 25 px is frame 7.5 and goes to 8, while 15 px is 4.5 and goes
  // to 4. A pointer left of the area gives 0 instead of a negative frame.
  for (const auto& [x, frame] : std::vector<std::pair<float, int>>{{25, 8}, {15, 4}, {-40, 0}}) {
    MoveTo(kAreaLeft + x, 100.0f);
    EXPECT_EQ(timeline->getTargetFrameForMousePosition(), frame) << x << " px";
  }
  // The scroll location is in seconds, not pixels or a 0 to 1 share. One second adds 30 frames to
  // the 7.5 under the pointer, and 37.5 goes to the even 38.
  timeline->setHorizontalScrollLocation(1.0f);
  MoveTo(kAreaLeft + 25.0f, 100.0f);
  EXPECT_EQ(timeline->getTargetFrameForMousePosition(), 38) << "1 s scrolled off plus 7.5 frames";
}

TEST_F(TimelineTest, RulerLabelsReadHoursMinutesAndTheShortestSecondsAndComeFromAPool) {
  // Parts that are zero are left out, so 3600 reads "1h" and zero itself is empty. 3725.5 splits
  // into 3600 + 120 + 5.5, and a fraction is kept on the seconds alone.
  for (const auto& [seconds, text] : std::vector<std::pair<float, std::string>>{{0.0f, ""},
                                                                                {1.5f, "1.5s"},
                                                                                {0.1f, "0.1s"},
                                                                                {75.0f, "1m 15s"},
                                                                                {90.0f, "1m 30s"},
                                                                                {3600.0f, "1h"},
                                                                                {3661.0f, "1h 1m 1s"},
                                                                                {3725.5f, "1h 2m 5.5s"}})
    EXPECT_EQ(LevelEditorAnimationTimeline::getTimeHeaderText(seconds), text) << seconds;

  timeline->RenderHeaderAndTrackBG();
  // The container's child count is taken after the first render, when the labels for this zoom
  // exist. Later renders at the same zoom and scroll must reuse them, or the count would grow with
  // each one.
  const std::size_t made = timeline->TimeHeaderContainer->children().size();
  const auto& labels = timeline->GetTimeHeaders();
  ASSERT_FALSE(labels.empty());
  const float spacing = timeline->GetHeaderLabelSpacingSeconds();
  // Labels would run into each other if the chosen spacing, turned into pixels at the current
  // zoom, fell to the minimum distance or below.
  EXPECT_GT(spacing * timeline->GetPixelsPerSecond(), timeline->HeaderLabelMinDistance);
  // From three spacings before the left edge: the fourth label stands at 0.
  ASSERT_GE(labels.size(), 4u);
  EXPECT_EQ(labels[3]->text(), "");
  EXPECT_EQ(labels[4]->text(), LevelEditorAnimationTimeline::getTimeHeaderText(spacing));
  for (int i = 0; i < 5; ++i) timeline->RenderHeaderAndTrackBG();
  EXPECT_EQ(timeline->TimeHeaderContainer->children().size(), made) << "labels go back to the pool";
}

TEST_F(TimelineTest, FittingZoomsToTheAnimationAndTheWheelKeepsTheLeftEdgeWithinTheLongestAnimation) {
  // Keyed to 10 s: the window fits it with a second to spare, the slider goes to five times that.
  KeyAt(a, Type::Position, 300);
  Select(animation);
  // Frame 300 at 30 samples a second is 10 s; one spare second makes the window 11 s, and five
  // times that gives the slider's maximum of 55.
  EXPECT_NEAR(timeline->GetCurrentZoomWindowInSeconds(), 11.0f, 0.001f);
  step(1);
  EXPECT_NEAR(timeline->ZoomSlider->maxValue(), 55.0f, 0.001f);
  EXPECT_NEAR(timeline->ZoomSlider->value(), 11.0f, 0.001f);

  timeline->setHorizontalScrollLocation(4.0f);
  // Alt is held through both wheel loops, and with it the wheel changes the zoom window.
  Key(engine::KeyCode::LeftAlt, true);
  for (int i = 0; i < 100; ++i) {
    // The pointer is put over the keyframe area, which spans x 240 to 984 and y 16 to 200, so that
    // the wheel reaches the timeline.
    Push(engine::MouseMoveEvent(600.0f, 100.0f));
    Wheel(5.0f);
    Frame();
  }
  EXPECT_NEAR(timeline->GetCurrentZoomWindowInSeconds(), timeline->MaxAnimationDurationSeconds, 0.01f)
      << "the wheel's bound is the longest animation, not the slider's";
  EXPECT_FLOAT_EQ(timeline->GetHorizontalScrollStartSeconds(), 4.0f);
  // Frame 120 is second 4, so its offset in the content and the scrolled distance cancel out at
  // whatever zoom the wheel reached. The sum holds only while the scroll start is still 4 s.
  EXPECT_NEAR(XOf(120), kAreaLeft, 0.01f) << "second 4 stays at the left edge";
  // Turning the wheel the other way narrows the window. A hundred turns are meant to run well into
  // the bound, so the check sees the clamp and not a step on the way.
  for (int i = 0; i < 100; ++i) {
    Wheel(-5.0f);
    Frame();
  }
  EXPECT_NEAR(timeline->GetCurrentZoomWindowInSeconds(), timeline->MinSecondsToZoomDownTo, 0.001f);
  Key(engine::KeyCode::LeftAlt, false);

  // With nothing selected fitting leaves the zoom as it is.
  const float window = timeline->GetCurrentZoomWindowInSeconds();
  // The window is stored before the selection goes, because fitting has no length to work from
  // without an animation.
  manager->SelectAnimation(nullptr);
  timeline->matchZoomLevelToFitSelectedAnimation();
  EXPECT_FLOAT_EQ(timeline->GetCurrentZoomWindowInSeconds(), window);
}

TEST_F(TimelineTest, TheVerticalScrollbarShowsOnlyWhenTheRowsOverflow) {
  // A single row of 24 units fits easily in the 184 units of the area, so there is nothing to
  // scroll.
  KeyAt(a, Type::Position, 10);
  Select(animation);
  step(1);
  EXPECT_FALSE(timeline->VerticalScrollbar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(timeline->KeyframeScrollAreaContent->anchoredPosition().y, 0.0f) << "the rows sit at the top";

  // Twelve rows of 24 in 184 units.
  for (int i = 0; i < 11; ++i) animation->CreateNewFolder();
  // The folders were added straight to the animation, so the rows have to be rebuilt before the
  // scrollbar can be measured against them.
  panel->refreshTimelineContent();
  timeline->refreshZoomSliderAndScrollbarValues();
  ASSERT_EQ(timeline->GetTrackViews().size(), 12u);
  EXPECT_TRUE(timeline->VerticalScrollbar->gameObject()->activeSelf());
  // The handle's size is the visible share of the rows: 184 of 12 * 24 = 288 units, about 0.64.
  EXPECT_NEAR(timeline->VerticalScrollbar->size(), 184.0f / 288.0f, 0.001f);
  // Value 1 is the bottom end, where the content has moved up by the hidden part, 288 - 184 = 104
  // units. Names and keyframes must move by the same amount, or a name would stand beside another
  // track's keyframes.
  timeline->VerticalScrollbar->SetValue(1.0f);
  EXPECT_NEAR(timeline->KeyframeScrollAreaContent->anchoredPosition().y, 104.0f, 0.01f);
  EXPECT_NEAR(timeline->TrackNameContent->anchoredPosition().y, 104.0f, 0.01f);
}

TEST_F(TimelineTest, SelectedKeyframesDragInTimeButNeverBeforeFrameZero) {
  KeyAt(a, Type::Position, 12);
  KeyAt(a, Type::Position, 20);
  KeyAt(b, Type::Position, 30);
  Select(animation);
  std::vector<TimelineKeyframeView*> markers = KeyRow(0)->GetKeyframeViews();
  ASSERT_EQ(markers.size(), 2u);
  AnimatedPropertyTrack* track = NameRow(0)->GetTrack();

  // A first press selects without dragging; the second drags.
  PressAt(XOf(12), RowCentre(0));
  EXPECT_FALSE(timeline->IsDraggingKeyframes());
  EXPECT_EQ(Frames(track, true), (std::vector<int>{12}));
  Release();
  // With Shift the second press adds frame 20 to the selection and keeps frame 12.
  Key(engine::KeyCode::LeftShift, true);
  PressAt(XOf(20), RowCentre(0));
  Release();
  Key(engine::KeyCode::LeftShift, false);
  EXPECT_EQ(Frames(track, true), (std::vector<int>{12, 20}));
  EXPECT_FALSE(timeline->IsDraggingKeyframes());

  // This press lands on a marker that is already selected, which is what starts a drag of the
  // whole selection.
  PressAt(XOf(20), RowCentre(0));
  ASSERT_TRUE(timeline->IsDraggingKeyframes());
  // x 10 lies left of the area, so the pointer's frame is 0 and the plain offset from frame 20
  // would be -20. The earliest selected keyframe, at 12, limits it to -12 so that the gaps between
  // keyframes survive.
  MoveTo(10.0f, RowCentre(0));
  EXPECT_EQ(timeline->GetCurrentKeyframeDragOffset(), -12);
  // During the drag the marker already shows its new place, though the button is still down.
  EXPECT_NEAR(static_cast<engine::RectTransform*>(markers[0]->transform())->anchoredPosition().x, 0.0f, 0.01f)
      << "the earliest marker is drawn at frame 0";
  Release();
  EXPECT_FALSE(timeline->IsDraggingKeyframes());
  // Both selected keyframes moved by the same -12, from 12 and 20 to 0 and 8. The one on b was not
  // selected and stays at 30.
  EXPECT_EQ(Frames(animation->GetTrackForObject(a, Type::Position)), (std::vector<int>{0, 8}));
  EXPECT_EQ(Frames(animation->GetTrackForObject(b, Type::Position)), (std::vector<int>{30}));
}

TEST_F(TimelineTest, ABoxSelectsTheRowsWhoseCentreLineItCrossesAndAClickDeselectsEvenWithMultiSelect) {
  for (ObjectPlacedInLevel* target : {a, b})
    for (int frame : {10, 20, 30}) KeyAt(target, Type::Position, frame);
  Select(animation);
  ASSERT_EQ(timeline->GetTrackViews().size(), 2u);
  AnimatedPropertyTrack* first = NameRow(0)->GetTrack();
  AnimatedPropertyTrack* second = NameRow(1)->GetTrack();
  // Draws one selection box from corner to corner. The held keys go down before the press and come
  // up after the release, so they count for the whole gesture.
  const auto box = [this](float x0, float y0, float x1, float y1, std::vector<engine::KeyCode> held = {}) {
    for (engine::KeyCode key : held) Key(key, true);
    PressAt(x0, y0);
    // The pause sets a box apart from the short click tested at the end, which clears the
    // selection.
    Wait(0.3);
    MoveTo(x1, y1);
    EXPECT_TRUE(timeline->DragSelectArea->gameObject()->activeSelf());
    Release();
    for (engine::KeyCode key : held) Key(key, false);
    Frame();
    EXPECT_FALSE(timeline->DragSelectArea->gameObject()->activeSelf());
  };

  // Row 0's centre is y 188 and the box runs from 193 down to 183, so it crosses the line. In time
  // it covers frames 5 to 25, which takes in 10 and 20 and leaves out 30.
  box(XOf(5), RowCentre(0) + 5.0f, XOf(25), RowCentre(0) - 5.0f);
  EXPECT_EQ(Frames(first, true), (std::vector<int>{10, 20}));
  EXPECT_TRUE(Frames(second, true).empty());

  // The upper half of row 1 misses its centre line; with the multi-select key row 0 stays.
  box(XOf(5), RowCentre(1) + 11.0f, XOf(35), RowCentre(1) + 1.0f, {engine::KeyCode::LeftShift});
  // Row 1's centre is y 164, but the box stops at 165, one unit short, although it lies inside
  // that row.
  EXPECT_EQ(Frames(first, true), (std::vector<int>{10, 20}));
  EXPECT_TRUE(Frames(second, true).empty());

  // Alt takes keyframes out of the selection.
  box(XOf(15), RowCentre(0) + 5.0f, XOf(25), RowCentre(1) - 5.0f, {engine::KeyCode::LeftAlt});
  // The box crosses both centre lines over frames 15 to 25, so frame 20 leaves the first track and
  // 10, outside the box, stays.
  EXPECT_EQ(Frames(first, true), (std::vector<int>{10}));

  // A short click on the background deselects everything, even with the multi-select key.
  Key(engine::KeyCode::LeftShift, true);
  // Frame 40 lies beyond the last keyframe at 30, so the press meets no marker, and it is released
  // with no wait.
  PressAt(XOf(40), RowCentre(1));
  Release();
  Key(engine::KeyCode::LeftShift, false);
  EXPECT_TRUE(Frames(first, true).empty());
}

// Sets up three rows: two tracks of a, then the one of b that the tests drag. The track is held by
// pointer, not by row number, so it can still be found after its row has moved.
class TrackDragTest : public TimelineTest {
 protected:
  void SetUp() override {
    TimelineTest::SetUp();
    KeyAt(a, Type::Position, 10);
    KeyAt(a, Type::Rotation, 10);
    KeyAt(b, Type::Position, 10);
    Select(animation);
    ASSERT_EQ(timeline->GetTrackViews().size(), 3u);
    lift = NameRow(2)->GetTrack();
  }
  // A press on the third row's name, held `held` seconds while moving to y.
  void DragLift(float toY, double held) {
    // x 100 is left of the keyframe area, which begins at 240, so the press falls on the name row.
    PressAt(100.0f, RowCentre(2));
    Wait(held);
    MoveTo(100.0f, toY);
    // A second move to the same place runs one more frame with the pointer at the target before
    // the button comes up.
    MoveTo(100.0f, toY);
    Release();
  }
  AnimatedPropertyTrack* lift = nullptr;
};

TEST_F(TrackDragTest, ATrackDroppedInTheUpperHalfOfAnObjectsBlockGoesAboveItsFirstRow) {
  const std::vector<AnimatedPropertyTrack*> before = TrackOrder();
  // a's two rows count as one block whose line lies between them: 10 below
  // the first row's centre is still its upper half.
  DragLift(RowCentre(0) - 10.0f, 0.3);
  const std::vector<AnimatedPropertyTrack*> after = TrackOrder();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], lift);
  EXPECT_EQ(after[1], before[0]);
  EXPECT_TRUE(timeline->IsDraggingTracksOrJustStopped()) << "the click that ends a drag is ignored";
  // The flag outlasts the release for a moment, and 0.2 s is enough for it to clear.
  Wait(0.2);
  EXPECT_FALSE(timeline->IsDraggingTracksOrJustStopped());
}

TEST_F(TrackDragTest, ADragShorterThanAQuarterSecondOrTenUnitsMovesNothing) {
  const std::vector<AnimatedPropertyTrack*> before = TrackOrder();
  // The distance is ample, 48 units, so only the short hold can be what stops the move.
  DragLift(RowCentre(0), 0.1);
  EXPECT_EQ(TrackOrder(), before);
  PressAt(100.0f, RowCentre(2));
  Wait(0.5);
  // Here the hold of 0.5 s is long enough, but 8 units stay under the needed ten.
  MoveTo(100.0f, RowCentre(2) + 8.0f);
  Release();
  EXPECT_EQ(TrackOrder(), before);
  EXPECT_FALSE(timeline->TrackDragLabel->gameObject()->activeSelf());
  EXPECT_TRUE(lift->IsSelectedInLevelEditor()) << "the press selected it";
}

TEST_F(TimelineTest, FolderBordersMarkTheFirstAndLastRowsInAFolderAndMismatchedRowsAreAnError) {
  KeyAt(a, Type::Position, 10);
  KeyAt(b, Type::Position, 10);
  AnimatedTracksFolder* folder = animation->CreateNewFolder();
  // The folder first, both tracks in it.
  std::rotate(animation->Tracks.begin(), animation->Tracks.end() - 1, animation->Tracks.end());
  // Membership is a flag on the track, and the folder a track belongs to follows from the order,
  // so the folder has to stand before its tracks.
  for (std::size_t i = 1; i < animation->Tracks.size(); ++i) animation->Tracks[i]->IsInFolder = true;
  Select(animation);
  ASSERT_EQ(timeline->GetTrackViews().size(), 3u);
  const auto shown = [](const engine::Ref<engine::RectTransform>& line) { return line->gameObject()->activeSelf(); };
  EXPECT_TRUE(shown(KeyRow(1)->HRTop));
  EXPECT_FALSE(shown(KeyRow(1)->HRBottom));
  EXPECT_FALSE(shown(KeyRow(2)->HRTop));
  EXPECT_TRUE(shown(KeyRow(2)->HRBottom));
  // The name side draws its own pair of lines, which must agree with the keyframe side at the same
  // rows.
  EXPECT_TRUE(NameRow(1)->StongTopLine->gameObject()->activeSelf());
  EXPECT_TRUE(NameRow(2)->StrongBottomLine->gameObject()->activeSelf());

  folder->IsOpen = false;
  // Setting IsOpen directly rebuilds nothing, so the rows are refreshed by hand; both tracks' rows
  // then go and the folder's remains.
  panel->refreshTimelineContent();
  ASSERT_EQ(timeline->GetTrackViews().size(), 1u);
  EXPECT_TRUE(shown(KeyRow(0)->HRTop) && shown(KeyRow(0)->HRBottom)) << "a closed folder is both";

  // A keyframe row that could not be made leaves the two lists apart.
  engine::LogCapture log(true);
  // A second timeline takes the broken template, which leaves the panel's own rows as they were.
  // Its AddTrack still adds a name row, so the counts end at 0 and 1.
  LevelEditorAnimationTimeline* other = LevelEditorAnimationTimeline::Create(root, root);
  other->KeyframesViewTemplate = [](engine::RectTransform*) -> TimelineKeyframesTrackView* { return nullptr; };
  other->AddTrack(animation->Tracks[1], animation, other);
  other->OnTracksRefreshed();
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error,
                   "OnTracksRefreshed, counts don't match! _trackViews.Count 0, _trackPropertyNameViews.Count 1"));
}

}  // namespace
