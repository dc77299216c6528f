// The animation panel: showing and hiding it, its dropdown of the level's
// animations, new animations, playing, and keeping the timeline's rows in
// step with the level and the animation manager.

#include "editor/animation/LevelEditorAnimationPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/ui/Dropdown.h"
#include "tests/editor/animation/TimelineFixture.h"

namespace {

using Type = AnimatedPropertyType;

// Most checks compare the panel's dropdown and rows with the manager's selected animation, since
// the panel has to keep both in step.
class AnimationPanelTest : public TimelineFixture {
 protected:
  // Texts come in dropdown order, so an index in this list is the value to pass to SetValue.
  std::vector<std::string> Options() const {
    std::vector<std::string> texts;
    for (const auto& option : panel->AnimationDropDown->options()) texts.push_back(option.text);
    return texts;
  }
  LevelEditorAnimation* Selected() const { return manager->GetSelectedAnimation(); }
};

TEST_F(AnimationPanelTest, InALevelWithoutAnimationsThePanelOpensEmptyAndItsDropdownDoesNothing) {
  EXPECT_FALSE(panel->IsShowing());
  EXPECT_FALSE(panel->ResizeHandle->activeSelf());
  // Hidden below the screen, the panel leaves its show button standing on the bottom edge.
  engine::Transform* toggle = panel->transform()->Find("Toolbar/ToggleButton");
  ASSERT_NE(toggle, nullptr);
  engine::Vector3 corners[4];
  static_cast<engine::RectTransform*>(toggle)->GetWorldCorners(corners);
  engine::Vector3 screen[4];
  root->GetWorldCorners(screen);
  // The code reads corner 0 as a bottom corner and corner 1 as the top one above it. The button
  // must begin at or above the screen's bottom edge, give or take rounding, and reach more than 10
  // units over it.
  EXPECT_GE(corners[0].y, screen[0].y - 0.01f);
  EXPECT_GT(corners[1].y, screen[0].y + 10.0f);
  int shown = 0;
  // Counting starts just before the panel is shown, so exactly one announcement is expected.
  events->AddEventListener(GlobalEvents::LevelEditorAnimationPanelVisibilityChanged,
                           GlobalEventManager::Callback([&shown] { ++shown; }));
  Show();
  EXPECT_TRUE(panel->IsShowing());
  EXPECT_TRUE(panel->ResizeHandle->activeSelf());
  EXPECT_EQ(shown, 1);
  EXPECT_NEAR(static_cast<engine::RectTransform*>(panel->transform())->anchoredPosition().y, 0.0f, 0.01f);
  EXPECT_TRUE(Options().empty());
  EXPECT_TRUE(timeline->GetTrackViews().empty());
  // With no options there is no entry 0, and setting the value must leave the selection empty.
  panel->AnimationDropDown->SetValue(0);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(AnimationPanelTest, ANewAnimationIsSelectedListedAndShownInTheDefaultWindow) {
  Show();
  panel->CreateNewAnimation();
  LevelEditorAnimation* made = Selected();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Options().size(), 1u);
  EXPECT_EQ(panel->AnimationDropDown->value(), 0);
  EXPECT_NEAR(timeline->GetCurrentZoomWindowInSeconds(), timeline->DefaultMinSecondsToDisplay, 0.001f);
  // Its settings show: its own object is what is selected.
  EXPECT_EQ(Selection(), (std::vector<ObjectPlacedInLevel*>{made->GetObjectPlacedInLevel()}));
  EXPECT_EQ(tools->GetActiveToolType(), LevelEditorToolType::DragFreely);
}

TEST_F(AnimationPanelTest, HidingStopsAndDeselectsAndShowingAgainSelectsTheFirstAnimationAtFrameZero) {
  // The newest comes first.
  LevelEditorAnimation* second = NewAnimation("Second");
  LevelEditorAnimation* first = NewAnimation("First");
  step(1);
  // KeyAt works on the fixture's animation, so that has to point at the right one before keying.
  animation = first;
  KeyAt(a, Type::Position, 60);
  Show();
  EXPECT_EQ(Selected(), first);
  EXPECT_EQ(Options(), (std::vector<std::string>{"First", "Second"}));
  // First has one track and Second none, so the number of rows tells which of them the timeline is
  // showing.
  EXPECT_EQ(timeline->GetTrackViews().size(), 1u);

  // The dropdown picks the other one and jumps to its settings.
  panel->AnimationDropDown->SetValue(1);
  EXPECT_EQ(Selected(), second);
  EXPECT_EQ(Selection(), (std::vector<ObjectPlacedInLevel*>{second->GetObjectPlacedInLevel()}));
  EXPECT_TRUE(timeline->GetTrackViews().empty());
  panel->AnimationDropDown->SetValue(0);

  // Frame 30 lies in the middle of the 60 frames, so playing has somewhere to go, and a later
  // return to 0 is a visible change.
  manager->SetCurrentFrameForSelectedAnimation(30);
  panel->OnPlayButtonClicked();
  EXPECT_TRUE(first->IsPlaying());
  panel->HideIfOpen();
  EXPECT_FALSE(panel->IsShowing());
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_FALSE(panel->ResizeHandle->activeSelf());
  // A toggle would open the panel again here; hiding must be repeatable.
  panel->HideIfOpen();
  EXPECT_FALSE(panel->IsShowing()) << "hiding a hidden panel shows it not";

  Show();
  EXPECT_EQ(Selected(), first);
  EXPECT_EQ(first->GetCurrentFrame(), 0);
  // The first click starts the animation and the second one stops it.
  panel->OnPlayButtonClicked();
  panel->OnPlayButtonClicked();
  EXPECT_FALSE(first->IsPlaying()) << "the play button stops what plays";
}

TEST_F(AnimationPanelTest, ALevelOpenedWhileShowingSelectsItsFirstAnimationAFewFramesLaterWithoutJumping) {
  // The newest comes first.
  LevelEditorAnimation* second = NewAnimation("Second");
  LevelEditorAnimation* first = NewAnimation("First");
  step(1);
  Show();
  // Second is selected by hand so that the later switch to First can be told from no change at
  // all.
  manager->SelectAnimation(second);
  // The object selection is emptied so that it can show afterwards whether opening the level
  // jumped to the animation's settings.
  placement->DeselectEverything();
  events->Dispatch(GlobalEvents::LevelEditorLevelOpened);
  Frame();
  EXPECT_EQ(Selected(), second) << "the level's objects are not ready yet";
  // The selection is made after a short delay, so enough time has to pass for it to run out.
  Wait(0.06);
  EXPECT_EQ(Selected(), first);
  EXPECT_TRUE(Selection().empty()) << "the level maker stays where he was";

  panel->HideIfOpen();
  // Hiding has already cleared the selection, so one is made again to give the event something to
  // clear.
  manager->SelectAnimation(second);
  events->Dispatch(GlobalEvents::LevelEditorLevelOpened);
  EXPECT_EQ(Selected(), nullptr) << "hidden, the panel selects none";
}

TEST_F(AnimationPanelTest, DeletingTheSelectedAnimationSelectsTheFirstOneLeft) {
  // The newest comes first.
  LevelEditorAnimation* second = NewAnimation("Second");
  LevelEditorAnimation* first = NewAnimation("First");
  step(1);
  Show();
  panel->AnimationDropDown->SetValue(1);
  ASSERT_EQ(Selected(), second);
  // This only opens the confirmation dialog; the animation is deleted once the answer is yes.
  panel->OnDeleteButtonClicked();
  ASSERT_TRUE(ui->LevelEditorUI->DeleteConfirmationDialog->IsOpen()) << "deleting asks first";
  ui->LevelEditorUI->DeleteConfirmationDialog->OnYesDeleteClicked();
  step(1);
  EXPECT_EQ(Selected(), first);
  EXPECT_EQ(Options(), (std::vector<std::string>{"First"}));
}

TEST_F(AnimationPanelTest, AClosedFolderHidesItsTracksAndOpeningItShowsThemRightBelowIt) {
  animation = NewAnimation();
  step(1);
  KeyAt(a, Type::Position, 10);
  KeyAt(b, Type::Position, 10);
  Show();
  // The new folder is added at the end, giving a, b, folder. The rotation below brings the last
  // element to the front: folder, a, b.
  manager->TryCreateNewFolderForCurrentAnimation();
  // The folder above a's track, a's track in it; b's after it, outside.
  std::rotate(animation->Tracks.begin(), animation->Tracks.end() - 1, animation->Tracks.end());
  animation->Tracks[1]->IsInFolder = true;
  auto* folder = static_cast<AnimatedTracksFolder*>(animation->Tracks[0].get());
  folder->IsOpen = false;
  // The tracks were changed directly, which the timeline cannot notice, so the event makes it
  // rebuild its rows.
  events->Dispatch(GlobalEvents::LevelEditorAnimationTrackOrderChanged);
  // Of the three tracks, the folder and b's are shown. Row indices therefore differ from track
  // indices while a folder is closed: row 1 is track 2.
  ASSERT_EQ(timeline->GetTrackViews().size(), 2u);
  EXPECT_EQ(NameRow(1)->GetTrack(), animation->Tracks[2].get());

  // No event is dispatched this time; the arrow's own handler has to bring the rows up to date.
  static_cast<TimelineFolderView*>(NameRow(0))->OnOpenArrowClicked();
  ASSERT_EQ(timeline->GetTrackViews().size(), 3u);
  EXPECT_EQ(NameRow(1)->GetTrack(), animation->Tracks[1].get());
  // The name rows and keyframe rows are separate lists and must show the same track at the same
  // index.
  EXPECT_EQ(KeyRow(1)->GetTrack(), animation->Tracks[1].get());
  EXPECT_EQ(NameRow(2)->GetTrack(), animation->Tracks[2].get());
}

TEST_F(AnimationPanelTest, ThePlayheadFollowsTheCurrentFrameAndDraggingTheRulerMovesIt) {
  animation = NewAnimation();
  step(1);
  // A keyframe at 90 makes the animation long enough for the frames used below, which would
  // otherwise lie beyond its end.
  KeyAt(a, Type::Position, 90);
  Show();
  manager->SetCurrentFrameForSelectedAnimation(45);
  EXPECT_NEAR(timeline->TimelinePositionMarker->anchoredPosition().x, timeline->GetAnchoredPositionX(45), 0.01f);
  // A press on the ruler and a drag along it.
  PressAt(XOf(10), 210.0f);
  MoveTo(XOf(20), 210.0f);
  // The ruler scrubs during the drag already, before the button is released.
  EXPECT_EQ(animation->GetCurrentFrame(), 20);
  Release();
  MoveTo(XOf(30), 210.0f);
  EXPECT_EQ(animation->GetCurrentFrame(), 20) << "the release ended the drag";
  EXPECT_NEAR(timeline->TimelinePositionMarker->anchoredPosition().x, timeline->GetAnchoredPositionX(20), 0.01f);
}

}  // namespace
