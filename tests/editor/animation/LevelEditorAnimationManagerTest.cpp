// The editing operations on the selected animation: the keyframe clipboard,
// deleting keyframes, tracks and folders, reordering tracks by dragging, and
// event keyframes typed in the inspector.

#include "editor/animation/LevelEditorAnimationManager.h"

#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "tests/editor/animation/AnimationFixture.h"

namespace {

using engine::Vector3;

// Two props stand on either side of the origin and one started animation is selected, which the
// manager's editing operations work on.
class AnimationEditingTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    a = NewProp({-3, 0, 0});
    b = NewProp({3, 0, 0});
    animation = NewAnimation();
    // The animation starts on the next frame, so one has to pass before it is selected.
    step(1);
    manager->SelectAnimation(animation);
  }
  // The frame number is also stored as the value's x, so a keyframe can be recognised after it
  // moves: the one made at 45 holds (45, 0, 0) wherever it is pasted.
  void KeyAt(ObjectPlacedInLevel* target, AnimatedPropertyType type, int frame) {
    animation->AddOrUpdateVector3Keyframe(target->GetUniqueIndex(), type, Vector3{static_cast<float>(frame), 0, 0},
                                          frame);
  }
  AnimatedPropertyTrack* TrackOf(ObjectPlacedInLevel* target, AnimatedPropertyType type) const {
    return animation->GetTrackForObject(target, type);
  }
  // Frames are listed in the order the track stores its keyframes, so comparing with a list checks
  // that order too.
  static std::vector<int> selectedFrames(const AnimatedPropertyTrack* track) {
    std::vector<int> frames;
    for (const auto& k : track->Keyframes)
      if (k->IsSelected()) frames.push_back(k->Frame);
    return frames;
  }
  // Counts the event from this call on and returns the index of its counter in counters. Events
  // dispatched earlier are not included, so where a test calls this decides what it measures.
  int Heard(const char* eventName) {
    auto* count = new int(0);
    counters.emplace_back(count);
    events->AddEventListener(eventName, GlobalEventManager::Callback([count] { ++*count; }));
    return static_cast<int>(counters.size()) - 1;
  }

  ObjectPlacedInLevel* a = nullptr;
  ObjectPlacedInLevel* b = nullptr;
  LevelEditorAnimation* animation = nullptr;
  // Owns the counts that the listeners write to through raw pointers. Each count has its own
  // allocation, so it stays in place when the vector grows.
  std::vector<std::unique_ptr<int>> counters;
};

TEST_F(AnimationEditingTest, CopiedKeyframesPasteAtTheCurrentFrameKeepingTheirSpacingAndSelected) {
  KeyAt(a, AnimatedPropertyType::Position, 30);
  KeyAt(a, AnimatedPropertyType::Position, 45);
  KeyAt(a, AnimatedPropertyType::Position, 60);
  AnimatedPropertyTrack* track = TrackOf(a, AnimatedPropertyType::Position);
  // The keyframe at 60 stays unselected, so it must be missing from what is pasted.
  track->Keyframes[0]->SetSelected(true);
  track->Keyframes[1]->SetSelected(true);
  manager->CopySelectedKeyframes();
  ASSERT_TRUE(manager->HasCopiedKeyframes());
  manager->SetCurrentFrameForSelectedAnimation(100);
  manager->PasteKeyframes();
  // The earliest copied keyframe lands on the current frame and the others keep their distance
  // from it: 30 goes to 100, and 45 to 100 + 15 = 115. The selection has moved from the originals
  // to the pasted ones.
  EXPECT_EQ(selectedFrames(track), (std::vector<int>{100, 115}));
  // The value travels with the keyframe: 115 holds what was keyed at 45.
  EXPECT_EQ(static_cast<AnimatedVector3Track*>(track)->GetValueAt(115), (Vector3{45, 0, 0}));

  // Duplicating pastes the selection itself and leaves the clipboard alone.
  manager->ClearCopiedKeyframes();
  manager->SetCurrentFrameForSelectedAnimation(200);
  manager->DuplicateSelectedFrames();
  // The pasted pair at 100 and 115 was still selected, so that pair is what gets duplicated, to
  // 200 and 215.
  EXPECT_EQ(selectedFrames(track), (std::vector<int>{200, 215}));
  EXPECT_FALSE(manager->HasCopiedKeyframes());
}

TEST_F(AnimationEditingTest, WithAltAndAnotherObjectSelectedOneObjectsKeyframesPasteOntoIt) {
  KeyAt(a, AnimatedPropertyType::Position, 10);
  TrackOf(a, AnimatedPropertyType::Position)->Keyframes[0]->SetSelected(true);
  manager->CopySelectedKeyframes();
  Frame();  // the object selection follows the selected keyframes: a
  // The selection is changed only after that frame, because the frame would otherwise put it back
  // on a.
  placement->DeselectEverything();
  placement->Select(b, false);
  // The key is held across a frame so that the editor's input sees it as down when the paste
  // happens.
  Key(engine::KeyCode::LeftAlt, true);
  Frame();
  manager->SetCurrentFrameForSelectedAnimation(20);
  manager->PasteKeyframes();
  Key(engine::KeyCode::LeftAlt, false);
  Frame();
  ASSERT_NE(TrackOf(b, AnimatedPropertyType::Position), nullptr) << "a track is made for the selected object";
  EXPECT_EQ(selectedFrames(TrackOf(b, AnimatedPropertyType::Position)), (std::vector<int>{20}));
  // The paste went to b alone; a still has just its original keyframe.
  EXPECT_EQ(TrackOf(a, AnimatedPropertyType::Position)->Keyframes.size(), 1u);
}

TEST_F(AnimationEditingTest, DeletingAFolderTakesItsTracksAndDeletingAnObjectTakesOnlyItsTracks) {
  // The folder is made before any track, so it stands first in Tracks and the tracks keyed later
  // come after it.
  AnimatedTracksFolder* folder = animation->CreateNewFolder();
  EXPECT_EQ(folder->FolderName, "New Folder");
  KeyAt(a, AnimatedPropertyType::Position, 0);
  KeyAt(b, AnimatedPropertyType::Position, 0);
  // Membership is a flag on the track itself, set by hand here so that the Scale track made next
  // has a folder to join.
  TrackOf(a, AnimatedPropertyType::Position)->IsInFolder = true;
  KeyAt(a, AnimatedPropertyType::Scale, 0);
  EXPECT_TRUE(TrackOf(a, AnimatedPropertyType::Scale)->IsInFolder) << "new tracks join their object's folder";
  // Tracks: folder, a.Position, a.Scale, b.Position.
  ASSERT_EQ(animation->GetAllTracksInFolder(folder).size(), 2u);

  TrackOf(a, AnimatedPropertyType::Scale)->SetSelectedInLevelEditor(true);
  manager->DeleteSelectedPropertyTracks();
  EXPECT_EQ(animation->Tracks.size(), 3u) << "a member alone goes, the folder stays";

  folder->SetSelectedInLevelEditor(true);
  // Listening starts after the first deletion, so the count covers the folder's deletion alone.
  const int deleted = Heard(GlobalEvents::LevelEditorAnimationTrackDeleted);
  manager->DeleteSelectedPropertyTracks();
  ASSERT_EQ(animation->Tracks.size(), 1u);
  EXPECT_EQ(animation->Tracks[0].get(), TrackOf(b, AnimatedPropertyType::Position));
  // The folder and its member go in one operation, which announces itself once and not once for
  // each track.
  EXPECT_EQ(*counters[deleted], 1);

  // A second folder stands beside b's track, so the next deletion has both something to remove and
  // something to keep.
  animation->CreateNewFolder();
  engine::DestroyImmediate(b->gameObject());
  // The object is already gone when the event arrives, so its tracks have to be recognised as
  // having no target left.
  events->Dispatch(GlobalEvents::LevelEditorObjectDeleted);
  ASSERT_EQ(animation->Tracks.size(), 1u);
  EXPECT_TRUE(animation->Tracks[0]->IsFolder()) << "folders stay when objects go";
}

TEST_F(AnimationEditingTest, DraggingTracksMovesAllOfTheirObjectsTracksButNotOntoThemselves) {
  KeyAt(a, AnimatedPropertyType::Position, 0);
  KeyAt(a, AnimatedPropertyType::Rotation, 0);
  KeyAt(b, AnimatedPropertyType::Position, 0);
  const int reordered = Heard(GlobalEvents::LevelEditorAnimationTrackOrderChanged);
  // The tracks stand as a.Position, a.Rotation, b.Position, and only a.Rotation is selected.
  TrackOf(a, AnimatedPropertyType::Rotation)->SetSelectedInLevelEditor(true);
  manager->TryCommitTrackDragging(TrackOf(a, AnimatedPropertyType::Position), false, false);
  EXPECT_EQ(*counters[reordered], 0) << "the drop target moves with the selection";
  // Dropped on b's track, both of a's tracks move behind it and keep their order, giving
  // b.Position, a.Position, a.Rotation. Position moves although it was never selected, because an
  // object's tracks stay together.
  manager->TryCommitTrackDragging(TrackOf(b, AnimatedPropertyType::Position), false, false);
  EXPECT_EQ(*counters[reordered], 1);
  ASSERT_EQ(animation->Tracks.size(), 3u);
  EXPECT_EQ(animation->Tracks[0]->TargetObjectID, b->GetUniqueIndex());
  EXPECT_EQ(animation->Tracks[1]->PropertyType, AnimatedPropertyType::Position);
  EXPECT_EQ(animation->Tracks[2]->PropertyType, AnimatedPropertyType::Rotation);
}

TEST_F(AnimationEditingTest, AnEmptyTextDeletesTheEventKeyframeInsteadOfStoringOne) {
  manager->SetCurrentFrameForSelectedAnimation(12);
  LevelEditorAnimationManager::AddOrUpdateStringKeyframe(a, "Open the gate", AnimatedPropertyType::Speak);
  EXPECT_EQ(LevelEditorAnimationManager::GetStringValueForSelectedAnimation(a, AnimatedPropertyType::Speak),
            "Open the gate");
  // The last argument shifts the keyframe in seconds from the current frame: 12 + 0.5 * 30 = 27.
  LevelEditorAnimationManager::AddOrUpdateStringKeyframe(a, "Later", AnimatedPropertyType::Speak, 0.5f);
  // The empty text is given without a shift, so it removes the keyframe at 12 and leaves the one
  // at 27.
  LevelEditorAnimationManager::AddOrUpdateStringKeyframe(a, "", AnimatedPropertyType::Speak);
  const AnimatedPropertyTrack* track = TrackOf(a, AnimatedPropertyType::Speak);
  ASSERT_EQ(track->Keyframes.size(), 1u);
  EXPECT_EQ(track->Keyframes[0]->Frame, 27) << "half a second at 30 frames a second later";
  // Nothing is keyed at the current frame 12 any more, and the later keyframe at 27 is not
  // reported in its place.
  EXPECT_EQ(LevelEditorAnimationManager::GetStringValueForSelectedAnimation(a, AnimatedPropertyType::Speak), "");
}

TEST_F(AnimationEditingTest, PlacingKeyframesOnSelectedTracksKeysTheirValueOrTheTargetsOnAnEmptyTrack) {
  KeyAt(a, AnimatedPropertyType::Position, 0);
  KeyAt(a, AnimatedPropertyType::Position, 20);
  AnimatedPropertyTrack* moving = TrackOf(a, AnimatedPropertyType::Position);
  AnimatedPropertyTrack* empty = animation->CreateTrackForObject(b, AnimatedPropertyType::Scale);
  // A scale other than 1 shows that the new keyframe takes b's actual scale and not a default.
  b->transform()->SetLocalScale({2, 2, 2});
  moving->SetSelectedInLevelEditor(true);
  empty->SetSelectedInLevelEditor(true);
  manager->SetCurrentFrameForSelectedAnimation(10);
  manager->TryPlaceKeyframesForSelectedTracks();
  EXPECT_EQ(static_cast<AnimatedVector3Track*>(moving)->GetValueAt(10), (Vector3{10, 0, 0}));
  // The value at 10 would be (10, 0, 0) by interpolation between 0 and 20 even if nothing had been
  // placed, so the keyframe itself has to be looked for.
  EXPECT_NE(moving->GetKeyframeAt(10), nullptr);
  ASSERT_EQ(empty->Keyframes.size(), 1u);
  // A track without keyframes has no value of its own to key, so the target's current scale is
  // used.
  EXPECT_EQ(static_cast<AnimatedVector3Track*>(empty)->GetValueAt(10), (Vector3{2, 2, 2}));
}

}  // namespace
