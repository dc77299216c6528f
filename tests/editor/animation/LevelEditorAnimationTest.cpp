// A level animation in play and in the editor: its clock, looping and
// stopping, trigger zones, what its tracks do to their targets, recording
// keyframes from edits, and its track data in the level.

#include "editor/animation/LevelEditorAnimation.h"

#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "editor/animation/AnimationTrackData.h"
#include "engine/LogCapture.h"
#include "tests/editor/animation/AnimationFixture.h"

namespace {

using animationtests::CallLog;
using engine::Vector3;

// Most tests place props and animations, let a frame pass so that they start, and then drive the
// clock or set frames directly. Tests that call Played() do so before placing anything, so that
// everything starts in a played level; the rest run in the editor.
class LevelEditorAnimationTest : public AnimationFixture {
 protected:
  // In a played level: the prop and the animation start there.
  void Played() { flow->SetCurrentGameMode(GameMode::Adventure); }

  void Key(LevelEditorAnimation* animation, ObjectPlacedInLevel* target, AnimatedPropertyType type, int frame,
           const std::string& text) {
    animation->AddOrUpdateStringKeyframe(target->GetUniqueIndex(), type, text, frame);
  }
  void KeyPosition(LevelEditorAnimation* animation, ObjectPlacedInLevel* target, int frame, const Vector3& at) {
    animation->AddOrUpdateVector3Keyframe(target->GetUniqueIndex(), AnimatedPropertyType::Position, at, frame);
  }
  // Frames of 1/30 s until the animation shows the frame.
  void RunTo(LevelEditorAnimation* animation, int frame) {
    // The loop is bounded so that an animation that stops early or steps over the frame fails the
    // check below instead of hanging the test. 400 frames are a little over 13 seconds of play.
    for (int i = 0; i < 400 && animation->GetCurrentFrame() != frame; ++i) stepFrame(1.0 / 30.0);
    // A failing ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(animation->GetCurrentFrame(), frame);
  }
};

TEST_F(LevelEditorAnimationTest, TheClockCountsWholeFramesWithHalvesToEvenAndWrapsWhenLooping) {
  struct Case {
    double elapsed;
    int rate, maxFrame;
    bool looping;
    int frame;
  };
  // The first four products end in exactly one half: 0.0625 * 40 = 2.5 gives 2 and 0.1875 * 40 =
  // 7.5 gives 8, and likewise at 20 frames a second. Then 270 is held at the last frame 60, 63
  // wraps to 63 - 60 = 3, a looping animation of length 0 stays on 0, and a negative time gives 0.
  for (const Case& c : std::vector<Case>{{0.0625, 40, 60, false, 2},
                                         {0.1875, 40, 60, false, 8},
                                         {0.125, 20, 60, false, 2},
                                         {0.375, 20, 60, false, 8},
                                         {9.0, 30, 60, false, 60},
                                         {2.1, 30, 60, true, 3},
                                         {5.0, 30, 0, true, 0},
                                         {-0.5, 30, 60, false, 0}}) {
    EXPECT_EQ(LevelEditorAnimation::FrameForElapsedTime(c.elapsed, c.rate, c.maxFrame, c.looping), c.frame)
        << c.elapsed << " s at " << c.rate << " fps";
  }
}

TEST_F(LevelEditorAnimationTest, ALoopFiresEveryMethodKeyItPassesOnceEvenAcrossItsEnd) {
  // First and Second are not allowed to run in the editor, so this has to be a played level for
  // them to be logged.
  Played();
  ObjectPlacedInLevel* prop = NewProp({0, 0, 0});
  LevelEditorAnimation* animation = NewAnimation();
  animation->Looping = true;
  Key(animation, prop, AnimatedPropertyType::CallMethod, 1, "First");
  Key(animation, prop, AnimatedPropertyType::CallMethod, 44, "Second");
  // This keyframe only sets the animation's length to 45 frames; its position is where the prop
  // already stands.
  KeyPosition(animation, prop, 45, {0, 0, 0});
  step(1);
  animation->Play();
  RunTo(animation, 43);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"First"}));
  CallLog().clear();
  // One long step covers 43 + 4 = 47, which wraps to 2. It passes the keys at 44 and 1 without
  // landing on either, and both must fire, in the order they are passed.
  stepFrame(4.0 / 30.0);  // 43 -> past 45 -> 2
  EXPECT_EQ(animation->GetCurrentFrame(), 2);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"Second", "First"}));
  EXPECT_TRUE(animation->IsPlaying());
}

TEST_F(LevelEditorAnimationTest, APlayedAnimationStopsOnItsLastFrameAndRestartsUnlessItPlaysOnlyOnce) {
  Played();
  ObjectPlacedInLevel* prop = NewProp({0, 0, 0});
  LevelEditorAnimation* door = NewAnimation("Door");
  KeyPosition(door, prop, 0, {0, 0, 0});
  // The prop rises 3 units in 30 frames, so halfway, at frame 15, it stands at 1.5.
  KeyPosition(door, prop, 30, {0, 3, 0});
  LevelEditorAnimation* once = NewAnimation("Once");
  // Without keyframes its last frame is 0, which is also where it begins, so it counts as finished
  // before it was ever played.
  once->OnlyPlayOnce = true;
  LevelEditorAnimation* empty = NewAnimation("Empty");
  step(1);

  door->Play();
  RunTo(door, 15);
  EXPECT_NEAR(prop->transform()->position().y, 1.5f, 1e-4f) << "position keys are world positions";
  RunTo(door, 30);
  // Reaching the last frame and stopping are checked apart: two more steps give the animation time
  // to stop, and it must still show frame 30 afterwards.
  step(2);
  EXPECT_FALSE(door->IsPlaying());
  EXPECT_EQ(door->GetCurrentFrame(), 30);
  door->Play();
  // The rewind happens within Play itself, before another frame runs.
  EXPECT_EQ(door->GetCurrentFrame(), 0) << "a finished animation starts again from its start";

  empty->Play();
  // Play only sets it going; it is the next frame that finds the end and stops it.
  EXPECT_TRUE(empty->IsPlaying());
  step(1);
  EXPECT_FALSE(empty->IsPlaying()) << "no keyframes: frame 0, then stopped";
  once->Play();
  EXPECT_FALSE(once->IsPlaying()) << "played only once: already at its last frame";
}

TEST_F(LevelEditorAnimationTest, TriggerZonesStartAndStopByWholeZoneIDs) {
  Played();
  ObjectPlacedInLevel* prop = NewProp({0, 0, 0});
  LevelEditorAnimation* animation = NewAnimation();
  // Zone 3 stands in both lists, to show which of them wins while the animation is not playing.
  animation->PlayTriggers = "10,11,3";
  animation->StopTriggers = "2,3";
  KeyPosition(animation, prop, 0, {0, 0, 0});
  KeyPosition(animation, prop, 60, {6, 0, 0});
  step(1);
  // "1" occurs inside both 10 and 11, so searching the list as plain text would wrongly start the
  // animation.
  animation->ActivateFromTrigger("1");
  EXPECT_FALSE(animation->IsPlaying()) << "zone 1 is not an entry of 10,11,3";
  animation->ActivateFromTrigger("3");
  EXPECT_TRUE(animation->IsPlaying()) << "a zone in both lists starts it";
  // The prop moves 6 units in 60 frames, which is 0.1 a frame: 2.5 at frame 25 and 2.6 at frame
  // 26.
  RunTo(animation, 25);
  animation->ActivateFromTrigger("2");
  EXPECT_FALSE(animation->IsPlaying());
  // Half a second is 15 frames at this rate. If the clock counted the time spent stopped, the
  // animation would resume well past 26.
  stepSeconds(0.5);
  animation->ActivateFromTrigger("11");
  RunTo(animation, 26);
  EXPECT_NEAR(prop->transform()->position().x, 2.6f, 1e-4f) << "resumed where it stopped";
  // The same matching by whole entries applies to the inspector's options: 10 is an entry and 1 is
  // not. AnimationName is no zone list, so no zone counts as selected there.
  EXPECT_TRUE(animation->IsOptionSelected("10", "PlayTriggers"));
  EXPECT_FALSE(animation->IsOptionSelected("1", "PlayTriggers"));
  EXPECT_FALSE(animation->IsOptionSelected("2", "AnimationName"));
  EXPECT_TRUE(animation->HasOptions("StopTriggers"));
  EXPECT_FALSE(animation->HasOptions("TrackData"));
}

TEST_F(LevelEditorAnimationTest, ValueTracksSetFieldsAndATrackWithoutItsTargetIsSkipped) {
  Played();
  ObjectPlacedInLevel* prop = NewProp({0, 0, 0});
  ObjectPlacedInLevel* gone = NewProp({4, 0, 0});
  LevelEditorAnimation* animation = NewAnimation();
  animation->AddOrUpdateFloatKeyframe(prop->GetUniqueIndex(), "Prop", "Height", 2.0f, 0);
  animation->AddOrUpdateFloatKeyframe(prop->GetUniqueIndex(), "Prop", "Height", 4.0f, 10);
  // The only bool key is at 5, so frame 0 lies before it.
  animation->AddOrUpdateBoolKeyframe(prop->GetUniqueIndex(), "Prop", "Lit", true, 5);
  KeyPosition(animation, gone, 10, {9, 9, 9});
  // The target goes before the animation's first frame, so the animation starts with a track whose
  // object no longer exists.
  engine::DestroyImmediate(gone->gameObject());
  step(1);
  // Setting the frame applies the tracks at once without playing. Height is halfway between 2 at
  // frame 0 and 4 at frame 10, which is 3.
  animation->SetCurrentFrame(5);
  const auto* values = prop->GetComponent<animationtests::Prop>();
  ASSERT_NE(values, nullptr);
  EXPECT_FLOAT_EQ(values->Height, 3.0f);
  EXPECT_TRUE(values->Lit);
  animation->SetCurrentFrame(0);
  // The prop's own default for Lit is false, so true here can only come from the track.
  EXPECT_TRUE(values->Lit) << "before its first keyframe a bool track holds the first value";
}

TEST_F(LevelEditorAnimationTest, EditingAtALaterFrameKeysWhereTheObjectStoodAtFrameZeroInWorldSpace) {
  // With the root moved by 10, the prop's world position (12, 0, 0) is (2, 0, 0) relative to the
  // root, so a keyframe stored in the wrong space would show.
  placement->GetLevelRoot()->SetPosition({10, 0, 0});
  ObjectPlacedInLevel* prop = NewProp({0, 0, 0});
  prop->transform()->SetPosition({12, 0, 0});
  LevelEditorAnimation* animation = NewAnimation();
  step(1);
  manager->SelectAnimation(animation);
  manager->SetCurrentFrameForSelectedAnimation(25);
  for (const Vector3& to : {Vector3{12, 0, 5}, Vector3{12, 0, 7}}) {
    // The notice before the move is the last moment at which the old position can be read; the one
    // after it has the new position to key. Swapping them would lose where the object stood.
    prop->OnPositionAboutToChange();
    prop->transform()->SetPosition(to);
    prop->OnPositionChanged();
  }
  const auto* track =
      static_cast<const AnimatedVector3Track*>(animation->GetTrackForObject(prop, AnimatedPropertyType::Position));
  ASSERT_NE(track, nullptr);
  // The first move makes two keyframes, one at 0 with the old position and one at 25 with the new.
  // The second move only replaces the value at 25.
  ASSERT_EQ(track->Keyframes.size(), 2u) << "the second move at 25 adds nothing at 0";
  EXPECT_EQ(track->GetValueAt(0), (Vector3{12, 0, 0}));
  EXPECT_EQ(track->GetValueAt(25), (Vector3{12, 0, 7}));

  manager->SelectAnimation(nullptr);
  EXPECT_EQ(prop->transform()->position(), (Vector3{12, 0, 0})) << "deselecting puts the object back";
}

TEST_F(LevelEditorAnimationTest, AnObjectsTracksStandInTheirKindsOrderWithMethodCallsLast) {
  ObjectPlacedInLevel* prop = NewProp({0, 0, 0});
  ObjectPlacedInLevel* other = NewProp({3, 0, 0});
  LevelEditorAnimation* animation = NewAnimation();
  // The tracks are made out of order on purpose: Scale and BoolValue come after CallMethod and
  // after the other prop's track, yet must end up among this prop's tracks and before its
  // CallMethod.
  KeyPosition(animation, prop, 0, {0, 0, 0});
  Key(animation, prop, AnimatedPropertyType::CallMethod, 0, "First");
  KeyPosition(animation, other, 0, {3, 0, 0});
  animation->AddOrUpdateVector3Keyframe(prop->GetUniqueIndex(), AnimatedPropertyType::Scale, {1, 1, 1}, 0);
  animation->AddOrUpdateBoolKeyframe(prop->GetUniqueIndex(), "Prop", "Lit", true, 0);
  std::vector<std::pair<int, AnimatedPropertyType>> order;
  for (const auto& track : animation->Tracks) order.emplace_back(track->TargetObjectID, track->PropertyType);
  const int p = prop->GetUniqueIndex();
  EXPECT_EQ(order, (std::vector<std::pair<int, AnimatedPropertyType>>{
                       {p, AnimatedPropertyType::Position},
                       {p, AnimatedPropertyType::Scale},
                       {p, AnimatedPropertyType::BoolValue},
                       {p, AnimatedPropertyType::CallMethod},
                       {other->GetUniqueIndex(), AnimatedPropertyType::Position}}));
  // First and last are judged among the tracks of the same target, so track 3 is a last one
  // although the other prop's track follows it.
  EXPECT_TRUE(animation->IsFirstTrackForObject(animation->Tracks[0].get()));
  EXPECT_TRUE(animation->IsLastTrackForObject(animation->Tracks[3].get()));
  EXPECT_FALSE(animation->IsLastTrackForObject(animation->Tracks[2].get()));
}

TEST_F(LevelEditorAnimationTest, MethodsNotAllowedInTheEditorStayQuietThereWhileScrubbingOrPlaying) {
  ObjectPlacedInLevel* prop = NewProp({0, 0, 0});
  LevelEditorAnimation* animation = NewAnimation();
  // The prop registers First without permission to run in the editor and Always with it. No played
  // level is set here, so only Always may be logged.
  Key(animation, prop, AnimatedPropertyType::CallMethod, 3, "First");
  Key(animation, prop, AnimatedPropertyType::CallMethod, 4, "Always");
  step(1);
  manager->SelectAnimation(animation);
  for (int frame : {3, 4, 5}) manager->SetCurrentFrameForSelectedAnimation(frame);
  // Frame 4 is shown twice: when reached, and again as the step to 5 first
  // stops the animation (which shows its frame again).
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"Always", "Always"})) << "scrubbing calls only on the key's own frame";
  CallLog().clear();
  // Goes back before the key at 4 so that playing reaches it again. The log was cleared first, so
  // this step must not log anything either.
  manager->SetCurrentFrameForSelectedAnimation(0);
  animation->Play();
  RunTo(animation, 4);
  EXPECT_FALSE(animation->IsPlaying()) << "frame 4 is its last";
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"Always"})) << "stopping shows the frame again without firing";
}

TEST_F(LevelEditorAnimationTest, SavingWritesTheTracksIntoTheLevelAndTheyReadBack) {
  ObjectPlacedInLevel* prop = NewProp({0, 0, 0});
  LevelEditorAnimation* animation = NewAnimation();
  KeyPosition(animation, prop, 0, {0, 0, 0});
  KeyPosition(animation, prop, 40, {0, 0, 4});
  Key(animation, prop, AnimatedPropertyType::CallMethod, 20, "First");
  step(1);
  // Track data is written when the level is about to be saved, so the event has to come before
  // TrackData is read.
  events->Dispatch(GlobalEvents::LevelEditorLevelAboutToSave);
  ASSERT_FALSE(animation->TrackData.empty());
  std::string stored;
  // Looks up what the placed object itself would save under that name. If the value is missing,
  // stored ends up empty and the comparison fails, since TrackData was just found not to be empty.
  for (const auto& value : animation->GetObjectPlacedInLevel()->GetCustomInspectorValues())
    if (value->FieldName == "TrackData")
      stored = static_cast<const CustomInspectorStringValue&>(*value).Value.value_or("");
  EXPECT_EQ(stored, animation->TrackData) << "the level file carries the same text";

  // The text is given to the copy before its first frame, because the tracks are read from it when
  // the animation starts.
  LevelEditorAnimation* copy = Place(LevelObjectTemplates::Animation, {0, 0, 0})->GetComponent<LevelEditorAnimation>();
  copy->TrackData = stored;
  step(1);
  // One Position track with two keyframes and one CallMethod track, whose last keyframe is at 40.
  ASSERT_EQ(copy->Tracks.size(), 2u);
  EXPECT_EQ(copy->GetMaxFrame(), 40);
  copy->SetCurrentFrame(20);
  // Frame 20 of 40 is halfway to z = 4. The copy moves the original prop, which it finds through
  // the ID kept in the data.
  EXPECT_EQ(prop->transform()->position(), (Vector3{0, 0, 2}));
  // Writing the tracks that were read gives the same text again, so loading and saving a level
  // does not change it.
  EXPECT_EQ(AnimationTrackData::Write(copy->Tracks), stored);
}

TEST_F(LevelEditorAnimationTest, UnreadableTrackDataLeavesTheAnimationTracklessAndIsSavedBackUnchanged) {
  // The first text is not JSON at all. The second is well formed but names a type that the reader
  // does not accept.
  for (const char* damaged : {"{{{ not json", "{\"$type\":\"Nothing, Vornak\",\"$values\":[]}"}) {
    SCOPED_TRACE(damaged);
    // A new capture for each text keeps the first one's warning from counting for the second.
    engine::LogCapture log(true);
    ObjectPlacedInLevel* prop = NewProp({0, 0, 0});
    LevelEditorAnimation* animation =
        Place(LevelObjectTemplates::Animation, {0, 0, 0})->GetComponent<LevelEditorAnimation>();
    animation->AnimationName = "Broken";
    animation->TrackData = damaged;
    step(1);
    EXPECT_TRUE(animation->Tracks.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"Broken\""));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "an error line would pause the game";
    // Saving without any edit must keep the stored text, since writing out the empty track list
    // would destroy what could not be read.
    events->Dispatch(GlobalEvents::LevelEditorLevelAboutToSave);
    EXPECT_EQ(animation->TrackData, damaged);
    // Once a track exists there is something to save, so the next save writes it in place of the
    // damaged text, and the result reads back as one track.
    KeyPosition(animation, prop, 0, {1, 1, 1});
    events->Dispatch(GlobalEvents::LevelEditorLevelAboutToSave);
    EXPECT_EQ(AnimationTrackData::Read(animation->TrackData).Tracks.size(), 1u) << "edited tracks replace it";
  }
}

}  // namespace
