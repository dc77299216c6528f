// How tracks read their values at any frame, gather event keyframes across a
// loop, and move selected keyframes; and the stored form of a track list.

#include "editor/animation/AnimatedPropertyTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/persistence/JsonCustomSettings.h"
#include "editor/animation/AnimationTrackData.h"
#include "engine/LogCapture.h"
#include "levels/data/LevelJsonText.h"
#include "tests/TestPaths.h"

namespace {

using engine::Vector3;

// Builds a track from frame and value pairs, which may come in any order because the track sorts
// them on insertion. Two pairs with the same frame would share one keyframe, and the later value
// would win.
template <class Track, class Keyframe, class V>
std::shared_ptr<Track> trackWith(AnimatedPropertyType type, const std::vector<std::pair<int, V>>& keys) {
  auto track = std::make_shared<Track>();
  track->PropertyType = type;
  for (const auto& [frame, value] : keys) track->template GetOrCreateKeyframe<Keyframe>(frame)->Value = value;
  // Follows the last insertion, so callers get a track whose refresh has already seen all its
  // keyframes.
  track->RefreshKeyframeSubclassList();
  return track;
}

// Keeps the order of the buffer, so a comparison also checks the order in which events were
// gathered. Entries must not be null.
std::vector<int> framesOf(const std::vector<const AnimatedStringKeyframe*>& keys) {
  std::vector<int> frames;
  for (const auto* k : keys) frames.push_back(k->Frame);
  return frames;
}

// Reads the stored list as it stands without sorting, so a wrongly placed keyframe shows up in the
// comparison.
std::vector<int> framesOf(const AnimatedPropertyTrack& track) {
  std::vector<int> frames;
  for (const auto& k : track.Keyframes) frames.push_back(k->Frame);
  return frames;
}

TEST(AnimatedPropertyTrackTest, VectorAndFloatTracksBlendBetweenKeyframesAndHoldAtBothEnds) {
  const auto position = trackWith<AnimatedVector3Track, AnimatedVector3Keyframe, Vector3>(
      AnimatedPropertyType::Position, {{8, Vector3{4, 8, -2}}, {0, Vector3{0, 0, 0}}});
  EXPECT_EQ(framesOf(*position), (std::vector<int>{0, 8})) << "inserting keeps the list sorted";
  // Frame 2 is a quarter of the way from 0 to 8, so each component is a quarter of (4, 8, -2).
  EXPECT_EQ(position->GetValueAt(2), (Vector3{1, 2, -0.5f}));
  EXPECT_EQ(position->GetValueAt(8), (Vector3{4, 8, -2}));
  EXPECT_EQ(position->GetValueAt(30), (Vector3{4, 8, -2})) << "values hold, they do not extrapolate";

  const auto height = trackWith<AnimatedFloatTrack, AnimatedFloatKeyframe, float>(AnimatedPropertyType::FloatValue,
                                                                                  {{10, 0}, {20, 10}});
  // Frame 0 lies before the first keyframe and takes its value; frame 15 is halfway from 10 to 20
  // and gives 5.
  for (const auto& [frame, expected] : std::vector<std::pair<int, float>>{{0, 0}, {10, 0}, {15, 5}, {20, 10}, {99, 10}})
    EXPECT_FLOAT_EQ(height->GetValueAt(frame), expected) << "frame " << frame;
  // Compares pointers, so an equal copy or a second keyframe on the frame would fail.
  EXPECT_EQ(height->GetOrCreateKeyframe<AnimatedFloatKeyframe>(10), height->Keyframes[0].get())
      << "an occupied frame gives its keyframe back";

  const auto lit = trackWith<AnimatedBoolTrack, AnimatedBoolKeyframe, bool>(AnimatedPropertyType::BoolValue,
                                                                            {{5, true}, {15, false}});
  // Bools step and do not blend: true holds up to frame 14 and changes on 15 itself. Frame 0 comes
  // before any keyframe and already reads the first one's value.
  for (int frame : {0, 5, 14}) EXPECT_TRUE(lit->GetValueAt(frame)) << frame;
  for (int frame : {15, 40}) EXPECT_FALSE(lit->GetValueAt(frame)) << frame;
}

TEST(AnimatedPropertyTrackTest, AnEmptyTrackWarnsAndReadsZero) {
  engine::LogCapture log(true);
  AnimatedVector3Track empty;
  empty.RefreshKeyframeSubclassList();
  // Reading an empty track is allowed: it gives a zero vector and logs a warning, not an error.
  EXPECT_EQ(empty.GetValueAt(3), Vector3::zero());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Can't call GetFrameAt for an animation with 0 frames!"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST(AnimatedPropertyTrackTest, RotationsPlayTheShorterArcWhileEditingReadsBlendTheAngles) {
  const auto turn = trackWith<AnimatedVector3Track, AnimatedVector3Keyframe, Vector3>(
      AnimatedPropertyType::Rotation, {{0, Vector3{0, 20, 0}}, {10, Vector3{0, 340, 0}}});
  // The shorter way from 20 to 340 degrees is 40 degrees through 0, so its middle is the identity.
  // Blending the numbers instead gives (20 + 340) / 2 = 180, which is what GetValueAt returns.
  const engine::Quaternion halfway = turn->GetQuaternionValueAt(5);
  EXPECT_NEAR(engine::Quaternion::Angle(halfway, engine::Quaternion::identity()), 0.0f, 0.01f)
      << "20 and 340 degrees meet at 0, not at 180";
  EXPECT_NEAR(turn->GetValueAt(5).y, 180.0f, 0.001f) << "the editing read blends the components";
  EXPECT_NEAR(engine::Quaternion::Angle(turn->GetQuaternionValueAt(10), engine::Quaternion::Euler(0, 340, 0)), 0.0f,
              0.01f);
}

TEST(AnimatedPropertyTrackTest, EventTracksGatherWhatAPassCrossedAcrossTheEndOfALoop) {
  const auto events = trackWith<AnimatedStringTrack, AnimatedStringKeyframe, std::optional<std::string>>(
      AnimatedPropertyType::CallMethod, {{5, "a"}, {30, "b"}, {58, "c"}});
  // A pass covers the frames after last up to and including current. If last is greater than
  // current, the pass has looped: 56 to 6 takes 58 first and then 5, in playing order. Equal
  // frames cover nothing, so an event does not fire twice while playback stands on it, and a last
  // of -1 puts frame 0 within reach.
  struct Pass {
    int last, current;
    std::vector<int> frames;
  };
  for (const Pass& pass :
       std::vector<Pass>{{56, 6, {58, 5}}, {-1, 5, {5}}, {5, 29, {}}, {29, 58, {30, 58}}, {58, 58, {}}}) {
    // A new buffer for each pass keeps events of an earlier pass out of the comparison.
    std::vector<const AnimatedStringKeyframe*> buffer;
    events->WriteAllValuesToBuffer(pass.last, pass.current, buffer);
    EXPECT_EQ(framesOf(buffer), pass.frames) << pass.last << " -> " << pass.current;
    // The latest value must agree with the end of the gathered list, also across a loop, and is
    // null where the list is empty. Here -1 stands for no event.
    const AnimatedStringKeyframe* latest = events->GetLatestValue(pass.last, pass.current);
    EXPECT_EQ(latest != nullptr ? latest->Frame : -1, pass.frames.empty() ? -1 : pass.frames.back());
  }
  const auto spread = trackWith<AnimatedStringTrack, AnimatedStringKeyframe, std::optional<std::string>>(
      AnimatedPropertyType::PlaySound, {{0, "x"}, {2, "y"}, {50, "z"}, {97, "w"}});
  std::vector<const AnimatedStringKeyframe*> buffer;
  // Frame 0 belongs to the part after the loop, so the pass from 95 to 3 gives 97, 0 and 2, and
  // leaves out 50.
  spread->WriteAllValuesToBuffer(95, 3, buffer);
  EXPECT_EQ(framesOf(buffer), (std::vector<int>{97, 0, 2}));
  // The search is strictly after the given frame, so 0 does not find itself, and it does not loop
  // round past the last keyframe. GetValueBeforeOrOn looks back for the nearest one, while
  // GetValueOn needs an exact match.
  EXPECT_EQ(spread->GetKeyframeAfter(0)->Frame, 2);
  EXPECT_EQ(spread->GetKeyframeAfter(97), nullptr);
  EXPECT_EQ(spread->GetValueBeforeOrOn(49)->Frame, 2);
  EXPECT_EQ(spread->GetValueOn(49), nullptr);
}

TEST(AnimatedPropertyTrackTest, DraggedSelectionReplacesUnselectedKeyframesWhereItLands) {
  struct Case {
    std::vector<int> selected, unselected;
    int offset;
    std::vector<int> frames;
  };
  // In the first case 4 and 9 land on 7 and 12 and replace both unselected keyframes. In the
  // second, 10 lands on 13, which is itself moving to 16, so neither may be lost. The third mixes
  // both situations: 10 takes the place 20 leaves, and 20 replaces the unselected 30.
  for (const Case& c : std::vector<Case>{{{4, 9}, {7, 12}, 3, {7, 12}},
                                         {{10, 13}, {}, 3, {13, 16}},
                                         {{10, 20}, {30}, 10, {20, 30}},
                                         {{12}, {0}, -12, {0}}}) {
    AnimatedFloatTrack track;
    for (int f : c.selected) {
      auto* k = track.GetOrCreateKeyframe<AnimatedFloatKeyframe>(f);
      k->Value = static_cast<float>(f);
      k->SetSelected(true);
    }
    for (int f : c.unselected) track.GetOrCreateKeyframe<AnimatedFloatKeyframe>(f)->Value = -1.0f;
    track.CommitDraggedKeyframeValues(c.offset);
    EXPECT_EQ(framesOf(track), c.frames);
    // Only dragged keyframes were selected, so this shows both that the unselected ones gave way
    // and that a move keeps the selection.
    for (const auto& k : track.Keyframes)
      EXPECT_TRUE(k->IsSelected()) << "frame " << k->Frame << " should hold a moved keyframe";
  }
}

class TrackDataTest : public ::testing::Test {
 protected:
  // Runs before each test, so applying the converters has to be repeatable within one process.
  void SetUp() override { RuntimeJsonSettings::ApplyCustomConverters(); }
};

TEST_F(TrackDataTest, WritingAndReadingKeepsClassesOrderValuesAndFoldersButNoSelection) {
  AnimationTrackData::TrackList tracks;
  auto folder = std::make_shared<AnimatedTracksFolder>();
  folder->FolderName = "Door parts";
  folder->IsOpen = false;
  tracks.push_back(folder);
  auto position = trackWith<AnimatedVector3Track, AnimatedVector3Keyframe, Vector3>(
      AnimatedPropertyType::Position, {{0, Vector3{1, 2, 3}}, {40, Vector3{1.5f, 2, -3}}});
  position->TargetObjectID = 7;
  position->IsInFolder = true;
  // Selection and the disabled flag are set here so that the checks below can show neither
  // survives storage.
  position->Keyframes[1]->SetSelected(true);
  position->SetDisabled(true);
  tracks.push_back(position);
  auto arm = std::make_shared<AnimatedVector3ChildTrack>();
  arm->PropertyType = AnimatedPropertyType::ChildRotation;
  arm->ChildName = "UpperArmR";
  arm->IsUpperBody = true;
  arm->GetOrCreateKeyframe<AnimatedVector3Keyframe>(3)->Value = Vector3{0, 90, 0};
  tracks.push_back(arm);
  // The second event has no text at all, which must stay distinct from an empty text after
  // reading.
  auto says = trackWith<AnimatedStringTrack, AnimatedStringKeyframe, std::optional<std::string>>(
      AnimatedPropertyType::Speak, {{2, "Halt!"}, {9, std::nullopt}});
  tracks.push_back(says);
  auto height =
      trackWith<AnimatedFloatTrack, AnimatedFloatKeyframe, float>(AnimatedPropertyType::FloatValue, {{6, 0.25f}});
  height->ClassName = "Lamp";
  height->FieldName = "Range";
  tracks.push_back(height);
  tracks.push_back(
      trackWith<AnimatedBoolTrack, AnimatedBoolKeyframe, bool>(AnimatedPropertyType::BoolValue, {{1, true}}));

  const std::string text = AnimationTrackData::Write(tracks);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check:
  // the list tag comes first, then the folder as first entry.
  EXPECT_EQ(text.rfind("{\"$type\":\"List<AnimatedPropertyTrack, Vornak>, Vornak\",\"$values\":[{\"$type\":"
                       "\"AnimatedTracksFolder, Vornak\"",
                       0),
            0u)
      << text;
  // Whole numbers keep a decimal point (2 becomes 2.0), and the object closes right after Value
  // although this keyframe was selected.
  EXPECT_NE(text.find("{\"$type\":\"AnimatedVector3Keyframe, Vornak\",\"Frame\":40,\"Value\":{\"x\":1.5,\"y\":2.0,"
                      "\"z\":-3.0}}"),
            std::string::npos)
      << text;
  // Leaving off the first letter catches the name with either a capital or a small s.
  EXPECT_EQ(text.find("elected"), std::string::npos);

  const AnimationTrackData::ReadResult read = AnimationTrackData::Read(text);
  EXPECT_EQ(read.DroppedTracks + read.DroppedKeyframes, 0);
  ASSERT_EQ(read.Tracks.size(), tracks.size());
  // Writing the result again compares every stored field at once, including those without a check
  // of their own below.
  EXPECT_EQ(AnimationTrackData::Write(read.Tracks), text);
  // typeid on the dereferenced pointer gives the class of the object itself. The static casts
  // further down rely on these classes being right.
  for (std::size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(typeid(*read.Tracks[i]), typeid(*tracks[i])) << i;
  const auto* readFolder = static_cast<const AnimatedTracksFolder*>(read.Tracks[0].get());
  EXPECT_EQ(readFolder->FolderName, "Door parts");
  EXPECT_FALSE(readFolder->IsOpen);
  EXPECT_TRUE(read.Tracks[1]->IsInFolder);
  EXPECT_FALSE(read.Tracks[1]->IsDisabled());
  EXPECT_FALSE(read.Tracks[1]->HasSelectedKeyframes());
  const auto* readSays = static_cast<const AnimatedStringKeyframe*>(read.Tracks[3]->Keyframes[1].get());
  EXPECT_FALSE(readSays->Value.has_value()) << "a null event keyframe stays null";
}

// The file is opened in binary mode because newline translation would spoil a comparison byte for
// byte.
TEST_F(TrackDataTest, ASavedTrackFileReadsAndWritesBackByteForByte) {
  // Every track class, escaped and non-ASCII names and speech, and the float
  // forms a level keeps (-0, 1e-07, 3.4028235e+38, whole numbers as 12.0).
  std::ifstream file(std::string(VORNAK_TEST_DATA_DIR) + "/fixtures/door-cutscene-tracks.json", std::ios::binary);
  ASSERT_TRUE(file) << "fixture missing";
  std::stringstream bytes;
  bytes << file.rdbuf();
  const std::string saved = bytes.str();

  const AnimationTrackData::ReadResult read = AnimationTrackData::Read(saved);
  EXPECT_EQ(read.DroppedTracks + read.DroppedKeyframes, 0);
  ASSERT_EQ(read.Tracks.size(), 7u);
  EXPECT_EQ(AnimationTrackData::Write(read.Tracks), saved);
  // The direct writer and the tree-based one must produce the same text, so a change to the format
  // has to be made in both.
  EXPECT_EQ(JsonMapping::SerializeViaTree(read.Tracks, LevelJsonText::Settings()), saved) << "the tree prints it too";
  // Written again on the same thread (its kept buffer and float texts warm).
  EXPECT_EQ(AnimationTrackData::Write(AnimationTrackData::Read(saved).Tracks), saved);

  const auto* moved = static_cast<const AnimatedVector3Keyframe*>(read.Tracks[1]->Keyframes[2].get());
  // Exact comparison is intended: the text must parse to the same float as the literal.
  EXPECT_EQ(moved->Value.x, 1e-7f);
  EXPECT_EQ(moved->Value.y, 123456.79f);
  // -0 compares equal to 0, so only the sign bit can tell whether the minus was kept.
  EXPECT_TRUE(std::signbit(static_cast<const AnimatedVector3Keyframe*>(read.Tracks[1]->Keyframes[0].get())->Value.z));
  // The name holds a two-byte UTF-8 letter, quotes and a newline, all expected in unescaped form
  // after reading.
  EXPECT_EQ(static_cast<const AnimatedTracksFolder*>(read.Tracks[0].get())->FolderName, "T\xc3\xbcr \"A\"\n");
}

TEST_F(TrackDataTest, DamagedTrackDataLosesOnlyWhatDoesNotFitOrFailsAsAWhole) {
  // The shared pieces leave their arrays open, so each case must add the closing brackets itself.
  // Only the good track is complete.
  const std::string head = "{\"$type\":\"List<AnimatedPropertyTrack, Vornak>, Vornak\",\"$values\":[";
  const std::string keys = "\"Keyframes\":{\"$type\":\"List<AnimatedPropertyKeyframe, Vornak>, Vornak\",\"$values\":[";
  const std::string good = "{\"$type\":\"AnimatedVector3Track, Vornak\",\"TargetObjectID\":3,\"PropertyType\":1," +
                           keys +
                           "{\"$type\":\"AnimatedVector3Keyframe, Vornak\",\"Frame\":0,\"Value\":{\"x\":1,\"y\":0,"
                           "\"z\":0}}]},\"IsInFolder\":false}";
  struct Case {
    const char* name;
    std::string text;
    int tracks, droppedTracks, droppedKeyframes;
    bool fails;
  };
  // A misfit costs as little as possible. The string track with a position's type is dropped alone
  // and the good track stays; the bad keyframe class and the negative frame cost two keyframes,
  // but their track stays with frame 8. Of two events on one frame one is dropped. An unknown tag
  // fails the whole read, even after a good track.
  const std::vector<Case> cases = {
      {"a string track typed as a position",
       head + good + ",{\"$type\":\"AnimatedStringTrack, Vornak\",\"TargetObjectID\":3,\"PropertyType\":1," + keys +
           "]},\"IsInFolder\":false}]}",
       1, 1, 0, false},
      {"a foreign keyframe and frame -3",
       head + "{\"$type\":\"AnimatedVector3Track, Vornak\",\"TargetObjectID\":3,\"PropertyType\":2," + keys +
           "{\"$type\":\"AnimatedStringKeyframe, Vornak\",\"Frame\":4,\"Value\":\"x\"},"
           "{\"$type\":\"AnimatedVector3Keyframe, Vornak\",\"Frame\":-3,\"Value\":{\"x\":1,\"y\":0,\"z\":0}},"
           "{\"$type\":\"AnimatedVector3Keyframe, Vornak\",\"Frame\":8,\"Value\":{\"x\":1,\"y\":0,\"z\":0}}]},"
           "\"IsInFolder\":false}]}",
       1, 0, 2, false},
      {"two events on one frame",
       head + "{\"$type\":\"AnimatedStringTrack, Vornak\",\"TargetObjectID\":3,\"PropertyType\":6," + keys +
           "{\"$type\":\"AnimatedStringKeyframe, Vornak\",\"Frame\":4,\"Value\":\"a\"},"
           "{\"$type\":\"AnimatedStringKeyframe, Vornak\",\"Frame\":4,\"Value\":\"b\"}]},\"IsInFolder\":false}]}",
       1, 0, 1, false},
      {"an unknown tag", head + good + ",{\"$type\":\"System.Diagnostics.Process, System\"}]}", 0, 0, 0, true},
      {"not JSON", "{{{ not json", 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fails) {
      // The expected counts mean nothing for failing cases, since a throw returns no partial
      // result.
      EXPECT_THROW(AnimationTrackData::Read(c.text), JsonReadError);
      continue;
    }
    const AnimationTrackData::ReadResult read = AnimationTrackData::Read(c.text);
    EXPECT_EQ(static_cast<int>(read.Tracks.size()), c.tracks);
    EXPECT_EQ(read.DroppedTracks, c.droppedTracks);
    EXPECT_EQ(read.DroppedKeyframes, c.droppedKeyframes);
  }
  EXPECT_TRUE(AnimationTrackData::Read("").Tracks.empty());
}

// However a keyframe is written (as the writer writes it, its members in
// another order or case, other value forms, repeated or extra members, other
// tags, damaged values), a keyframe list reads it as the record mapping reads
// that one keyframe alone, or fails with the same error.
TEST_F(TrackDataTest, KeyframesInAnyFormReadAsTheRecordMappingReadsThemAlone) {
  // Has to come first, because the reads below go straight to LevelJsonText and not through
  // AnimationTrackData.
  AnimationTrackData::Read("");  // the track and keyframe classes made known
  // Each prefix opens an object with its class tag and ends in a comma, so the entries below add
  // the remaining members and the closing brace.
  const std::string vector = "{\"$type\":\"AnimatedVector3Keyframe, Vornak\",";
  const std::string text = "{\"$type\":\"AnimatedStringKeyframe, Vornak\",";
  const std::string number = "{\"$type\":\"AnimatedFloatKeyframe, Vornak\",";
  const std::string flag = "{\"$type\":\"AnimatedBoolKeyframe, Vornak\",";
  // No entry states an expected result. Whether a frame of 2.7 or a repeated Frame is accepted is
  // not fixed here, only that both ways of reading agree on it. A new form therefore needs just
  // one more line.
  const std::vector<std::string> keyframes = {
      vector + "\"Frame\":3,\"Value\":{\"x\":1,\"y\":2.5,\"z\":-0.25}}",
      vector + "\"Value\":{\"x\":1,\"y\":2,\"z\":3},\"Frame\":3}",
      vector + "\"frame\":3,\"VALUE\":{\"x\":1,\"y\":2,\"z\":3}}",
      vector + "\"Frame\":3,\"Value\":{\"X\":1,\"Y\":2,\"Z\":3}}",
      vector + "\"Frame\":3,\"Value\":{\"z\":1,\"x\":2,\"y\":3}}",
      vector + "\"Frame\":3,\"Value\":{\"x\":\"1.5\",\"y\":2,\"z\":3}}",
      vector + "\"Frame\":3,\"Value\":{\"x\":1,\"y\":2,\"z\":3,\"x\":9}}",
      vector + "\"Frame\":3,\"Value\":{\"x\":1,\"y\":2,\"w\":3}}",
      vector + "\"Frame\":3,\"Value\":{\"x\":1,\"y\":true,\"z\":3}}",
      vector + "\"Frame\":3,\"Value\":null}",
      vector + "\"Frame\":2.7,\"Value\":{\"x\":1,\"y\":2,\"z\":3}}",
      vector + "\"Frame\":1e12,\"Value\":{\"x\":1,\"y\":2,\"z\":3}}",
      vector + "\"Frame\":\"4\",\"Value\":{\"x\":1,\"y\":2,\"z\":3}}",
      vector + "\"Frame\":1,\"Frame\":2,\"Value\":{\"x\":1,\"y\":2,\"z\":3}}",
      vector + "\"Frame\":1,\"Value\":{\"x\":1,\"y\":2,\"z\":3},\"Selected\":true}",
      vector + "\"Frame\":5}",
      text + "\"Frame\":4,\"Value\":\"Wave\"}",
      text + "\"Frame\":4,\"Value\":null}",
      text + "\"Frame\":4,\"Value\":7}",
      number + "\"Frame\":4,\"Value\":0.1}",
      number + "\"Frame\":4,\"Value\":\"0.1\"}",
      flag + "\"Frame\":4,\"Value\":true}",
      flag + "\"Frame\":4,\"Value\":1}",
      "{\"$type\":\"AnimatedPropertyKeyframe, Vornak\",\"Frame\":4,\"Value\":true}",
      "{\"Frame\":4,\"$type\":\"AnimatedFloatKeyframe, Vornak\",\"Value\":2}",
      "{\"$type\":7,\"Frame\":4,\"Value\":2}",
      "{\"$type\":\"AnimatedVector3Track, Vornak\",\"Frame\":4,\"Value\":2}",
      "{\"Frame\":4,\"Value\":2}",
      "null",
      "[4]",
  };
  // Turns a JsonReadError into text, so failures can be compared like results. Any other exception
  // passes through and fails the test.
  const auto outcome = [](const auto& read) {
    try {
      return read();
    } catch (const JsonReadError& error) {
      return std::string("error: ") + error.what();
    }
  };
  for (const std::string& keyframe : keyframes) {
    SCOPED_TRACE(keyframe);
    const std::string alone = outcome([&] {
      std::shared_ptr<AnimatedPropertyKeyframe> read;
      LevelJsonText::DeserializeInto(keyframe, read);
      // The class name is put before the text, so two classes that print alike still differ. Null
      // is handled first, because typeid on a dereferenced null pointer throws.
      return read == nullptr ? std::string("null") : typeid(*read).name() + LevelJsonText::Serialize(read);
    });
    // Each keyframe is tried in a tagged list and in a bare array, as both are valid forms of a
    // keyframe list.
    for (const std::string& list :
         {"{\"$type\":\"List<AnimatedPropertyKeyframe, Vornak>, Vornak\",\"$values\":[" + keyframe + "]}",
          "[" + keyframe + "]"}) {
      const std::string inList = outcome([&] {
        AnimatedPropertyTrack::KeyframeList read;
        LevelJsonText::DeserializeInto(list, read);
        // A dropped or doubled entry becomes a count such as "0 keyframes", which cannot equal the
        // result of the lone read.
        if (read.size() != 1) return std::to_string(read.size()) + " keyframes";
        return read[0] == nullptr ? std::string("null") : typeid(*read[0]).name() + LevelJsonText::Serialize(read[0]);
      });
      // Error messages are compared in full, so the list reader may not add its own wording, such
      // as the position of the entry.
      EXPECT_EQ(inList, alone);
    }
  }
}

}  // namespace
