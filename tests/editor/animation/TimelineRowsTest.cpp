// The timeline's rows and keyframe markers: the name texts, dividers and
// colours of the name rows, folder rows renaming on a double press, closed
// folders' summary markers, the marker images, the presses on markers, and
// the bars that show how long a keyframe plays.

#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichTextEscape.h"
#include "engine/ui/Text.h"
#include "tests/editor/animation/TimelineFixture.h"

namespace {

using Type = AnimatedPropertyType;

// The tests key the animation, call Select to build the rows, and then read the row and marker
// parts or call their mouse handlers directly. Calling a handler skips the pointer's path through
// the interface, so keys and buttons are pushed only where a handler's result depends on them.
class TimelineRowsTest : public TimelineFixture {
 protected:
  void SetUp() override {
    TimelineFixture::SetUp();
    animation = NewAnimation();
    step(1);
    Show();
  }
  // This is the raw label with its colour tags, so a test sees which part of the name has which
  // colour.
  std::string NameText(std::size_t row) const { return NameRow(row)->TrackNameLabel->text(); }
  // Reads the part's own active flag, so a hidden parent would not show up here.
  static bool Shown(const engine::Behaviour* part) { return part->gameObject()->activeSelf(); }
  // The folder first, every other track in it.
  AnimatedTracksFolder* FolderAroundAllTracks() {
    AnimatedTracksFolder* folder = animation->CreateNewFolder();
    // A new folder is added at the end. Rotating by one turns [Position, Rotation, folder] into
    // [folder, Position, Rotation], and the loop from 1 then flags the rest as inside. The rows do
    // not follow until the caller runs Select.
    std::rotate(animation->Tracks.begin(), animation->Tracks.end() - 1, animation->Tracks.end());
    for (std::size_t i = 1; i < animation->Tracks.size(); ++i) animation->Tracks[i]->IsInFolder = true;
    return folder;
  }
};

TEST_F(TimelineRowsTest, OnlyTheObjectsFirstTrackNamesItAndOnlyItsLastShowsTheDivider) {
  for (Type type : {Type::Position, Type::Rotation, Type::Scale}) KeyAt(a, type, 10);
  KeyAt(b, Type::Position, 10);
  Select(animation);
  ASSERT_EQ(timeline->GetTrackViews().size(), 4u);
  EXPECT_EQ(NameText(0), "<color=#D9D9D9FF>Door : </color><color=grey>Position</color>");
  EXPECT_EQ(NameText(1), "<color=grey>Rotation</color>");
  EXPECT_EQ(NameText(2), "<color=grey>Scale</color>");
  EXPECT_EQ(NameText(3), "<color=#D9D9D9FF>Lift : </color><color=grey>Position</color>");
  // Rows 0 to 2 belong to Door and row 3 to Lift, so the dividers stand under rows 2 and 3, where
  // an object's tracks end.
  const std::vector<bool> dividers = {Shown(NameRow(0)->HRDivider.get()), Shown(NameRow(1)->HRDivider.get()),
                                      Shown(NameRow(2)->HRDivider.get()), Shown(NameRow(3)->HRDivider.get())};
  EXPECT_EQ(dividers, (std::vector<bool>{false, false, true, true}));

  // A selected object names itself in the selection colour; a selected track reads white.
  placement->Select(a);
  // Only the object's part changes colour here; the track's own name stays grey until the track
  // itself is selected.
  EXPECT_EQ(NameText(0), "<color=#FFD933FF>Door : </color><color=grey>Position</color>");
  NameRow(0)->OnMouseClick();
  EXPECT_EQ(NameText(0), "<color=#FFD933FF>Door : </color><color=white>Position</color>")
      << "the click selects the track and its object follows";
  EXPECT_EQ(NameRow(0)->BGImage->color(), NameRow(0)->SelectedColor);
  EXPECT_EQ(NameRow(3)->BGImage->color(), NameRow(3)->DeselectedColor);

  // A name the level maker typed opens no tag.
  b->SetDisplayName("<b>Lift");
  // The row is refreshed by hand after the rename, since the check is about the text it builds and
  // not about when it notices.
  NameRow(3)->refreshAppearance();
  // Unescaped, the typed tag would be read as markup and change how the rest of the label is
  // drawn.
  EXPECT_EQ(NameText(3),
            "<color=#D9D9D9FF>" + engine::EscapeRichText("<b>Lift") + " : </color><color=grey>Position</color>");

  // A track whose object went reads its id in red.
  const int id = b->GetUniqueIndex();
  engine::DestroyImmediate(b->gameObject());
  // The track outlives its object, since it refers to it by index, so rebuilding still makes a
  // fourth row.
  Select(animation);
  EXPECT_EQ(NameText(3),
            "<color=red>Missing Object: " + std::to_string(id) + "</color> : <color=grey>Position</color>");
}

TEST_F(TimelineRowsTest, AClosedFolderShowsOneMarkerPerFrameAndItsSeveralKeyframesSelectTogether) {
  KeyAt(a, Type::Position, 0);
  KeyAt(a, Type::Position, 30);
  // Frame 30 is keyed on two tracks and frame 0 on one, so three keyframes fold into two markers.
  KeyAt(a, Type::Rotation, 30);
  AnimatedTracksFolder* folder = FolderAroundAllTracks();
  folder->FolderName = "Door parts";
  folder->IsOpen = false;
  Select(animation);
  ASSERT_EQ(timeline->GetTrackViews().size(), 1u);
  EXPECT_EQ(NameText(0), "<color=yellow>Door parts</color>");
  EXPECT_TRUE(Shown(NameRow(0)->HRDivider.get()));
  const std::vector<TimelineKeyframeView*> markers = KeyRow(0)->GetKeyframeViews();
  ASSERT_EQ(markers.size(), 2u);
  // Without this check two missing images would compare equal below and the test would pass for
  // nothing.
  ASSERT_NE(markers[0]->MultipleKeyFramesSprite, nullptr);
  EXPECT_EQ(markers[0]->GetFrameImage()->sprite(), markers[0]->OneKeyFrameSprite);
  EXPECT_EQ(markers[1]->GetFrameImage()->sprite(), markers[1]->MultipleKeyFramesSprite);
  EXPECT_NEAR(static_cast<engine::RectTransform*>(markers[1]->transform())->anchoredPosition().x,
              timeline->GetAnchoredPositionX(30), 0.01f);

  // One press on the summary marker reaches the keyframes at frame 30 in both tracks, not just in
  // the first.
  markers[1]->OnMouseDown();
  EXPECT_EQ(Frames(animation->GetTrackForObject(a, Type::Position), true), (std::vector<int>{30}));
  EXPECT_EQ(Frames(animation->GetTrackForObject(a, Type::Rotation), true), (std::vector<int>{30}));
  // A frame runs before the colours are read, so the markers can take up the new selection.
  step(1);
  EXPECT_EQ(markers[1]->GetFrameImage()->color(), markers[1]->SelectedColor);
  EXPECT_EQ(markers[0]->GetFrameImage()->color(), markers[0]->NormalColor);

  // The box over a closed folder's row reaches every track in it.
  KeyRow(0)->SelectKeyframesBetween(0, 0);
  EXPECT_EQ(Frames(animation->GetTrackForObject(a, Type::Position), true), (std::vector<int>{0, 30}));
}

TEST_F(TimelineRowsTest, ASwitchKeyframeShowsItsOnOrOffImage) {
  // Two keyframes with opposite values on one track show that the image follows each keyframe's
  // own value.
  animation->AddOrUpdateBoolKeyframe(a->GetUniqueIndex(), "Prop", "Lit", true, 5);
  animation->AddOrUpdateBoolKeyframe(a->GetUniqueIndex(), "Prop", "Lit", false, 10);
  Select(animation);
  const std::vector<TimelineKeyframeView*> markers = KeyRow(0)->GetKeyframeViews();
  ASSERT_EQ(markers.size(), 2u);
  ASSERT_NE(markers[0]->BoolOnSprite, nullptr);
  EXPECT_EQ(markers[0]->GetFrameImage()->sprite(), markers[0]->BoolOnSprite);
  EXPECT_EQ(markers[1]->GetFrameImage()->sprite(), markers[1]->BoolOffSprite);
}

TEST_F(TimelineRowsTest, APressOnASelectedMarkerWithMultiSelectLetsItGoAndDragsTheRest) {
  KeyAt(a, Type::Position, 10);
  KeyAt(a, Type::Position, 20);
  KeyAt(b, Type::Position, 40);
  Select(animation);
  AnimatedPropertyTrack* door = animation->GetTrackForObject(a, Type::Position);
  AnimatedPropertyTrack* lift = animation->GetTrackForObject(b, Type::Position);
  // The press needs a selection to work on: both Door keyframes and the one on Lift, so that
  // something is left to drag after one is let go.
  door->SetSelectedOnKeyframesBetween(10, 20, true);
  lift->Keyframes[0]->SetSelected(true);
  const std::vector<TimelineKeyframeView*> doorMarkers = KeyRow(0)->GetKeyframeViews();
  Button(true);  // away from the panel: the presses below come straight to the marker
  Frame();
  // The key is followed by a frame so that it counts as held when the marker handles the press.
  Key(engine::KeyCode::LeftShift, true);
  Frame();
  // The pressed keyframe at 10 leaves the selection, yet the drag starts, because 20 on Door and
  // 40 on Lift are still selected.
  doorMarkers[0]->OnMouseDown();
  Key(engine::KeyCode::LeftShift, false);
  Frame();
  EXPECT_EQ(Frames(door, true), (std::vector<int>{20}));
  EXPECT_TRUE(timeline->IsDraggingKeyframes());
  Release();
  EXPECT_EQ(Frames(door), (std::vector<int>{10, 20})) << "a drag without a move moves nothing";

  // Without the key a press on an unselected marker keeps only its keyframe
  // and drags nothing (the commit made the markers anew).
  KeyRow(0)->GetKeyframeViews().at(0)->OnMouseDown();
  EXPECT_FALSE(timeline->IsDraggingKeyframes());
  EXPECT_EQ(Frames(door, true), (std::vector<int>{10}));
  EXPECT_TRUE(Frames(lift, true).empty());
}

TEST_F(TimelineRowsTest, TwoQuickPressesOnAFolderRenameItAndMarkTheLevelChanged) {
  KeyAt(a, Type::Position, 10);
  AnimatedTracksFolder* folder = FolderAroundAllTracks();
  Select(animation);
  // A folder's name row is its own type, with the rename field and the arrow; the cast also proves
  // that the folder came first.
  auto* row = dynamic_cast<TimelineFolderView*>(NameRow(0));
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(Shown(row->NameChangeInput.get()));
  row->OnMouseDown();
  // The wait is taken from the row's threshold plus 0.1 s, so the test still holds if the
  // threshold changes.
  Wait(static_cast<double>(row->DoubleClickThreshold) + 0.1);
  row->OnMouseDown();
  EXPECT_FALSE(Shown(row->NameChangeInput.get())) << "too slow for a double press";
  Wait(0.1);
  // The late second press counts as the first of a new pair, so this third one, about 0.1 s after
  // it, opens the field.
  row->OnMouseDown();
  ASSERT_TRUE(Shown(row->NameChangeInput.get()));
  EXPECT_EQ(row->NameChangeInput->text(), "New Folder");

  int changed = 0;
  events->AddEventListener(GlobalEvents::LevelEditorLevelChanged,
                           GlobalEventManager::Callback([&changed] { ++changed; }));
  // The text is set without an event and the end of editing is called by hand, so the rename is
  // committed once and the count must be exactly 1.
  row->NameChangeInput->SetTextWithoutNotify("Doors");
  row->OnNameChangeEditingDone();
  EXPECT_EQ(folder->FolderName, "Doors");
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(Shown(row->NameChangeInput.get()));
  EXPECT_EQ(NameText(0), "<color=yellow>Doors</color>");

  // The arrow shuts the folder and its track's row goes.
  row->OnOpenArrowClicked();
  EXPECT_FALSE(folder->IsOpen);
  EXPECT_EQ(timeline->GetTrackViews().size(), 1u);
}

TEST_F(TimelineRowsTest, LengthBarsHideForPlainKeyframesAndMissingSpeakersAndStayForUnknownSounds) {
  animation->AddOrUpdateStringKeyframe(a->GetUniqueIndex(), Type::PlaySound, std::string("NoSuchSound"), 10);
  animation->AddOrUpdateStringKeyframe(b->GetUniqueIndex(), Type::Speak, std::string("Hello"), 10);
  KeyAt(b, Type::Position, 20);
  Select(animation);
  ASSERT_EQ(timeline->GetTrackViews().size(), 3u);
  std::vector<TimelineKeyframeView*> markers;
  for (std::size_t i = 0; i < 3; ++i) markers.push_back(KeyRow(i)->GetKeyframeViews().at(0));
  const auto bar = [](TimelineKeyframeView* marker) { return marker->SoundLengthImage->gameObject(); };
  // Finds a marker by its track's type, so the test does not depend on the order of the rows. With
  // no such track it returns null.
  const auto row = [&](Type type) {
    for (std::size_t i = 0; i < 3; ++i)
      if (NameRow(i)->GetTrack()->PropertyType == type) return markers[i];
    return static_cast<TimelineKeyframeView*>(nullptr);
  };
  // Both starting states are tried, because one alone could not tell a bar left as it was from one
  // that is always hidden or always shown.
  for (const bool before : {true, false}) {
    bar(row(Type::PlaySound))->SetActive(before);
    row(Type::PlaySound)->refreshSoundLengthImage();
    EXPECT_EQ(bar(row(Type::PlaySound))->activeSelf(), before) << "a sound the library lacks changes no bar";
  }
  EXPECT_EQ(row(Type::PlaySound)->DescriptionLabel->text(), "NoSuchSound");
  // The bar is switched on first, so finding it off proves that the refresh hid it.
  bar(row(Type::Position))->SetActive(true);
  row(Type::Position)->refreshSoundLengthImage();
  EXPECT_FALSE(bar(row(Type::Position))->activeSelf());

  // Select is not called after this, so the speech marker made earlier is still there and meets
  // the missing speaker when it refreshes.
  engine::DestroyImmediate(b->gameObject());
  bar(row(Type::Speak))->SetActive(true);
  row(Type::Speak)->refreshSoundLengthImage();
  EXPECT_FALSE(bar(row(Type::Speak))->activeSelf()) << "no speaker, no length";
}

}  // namespace
