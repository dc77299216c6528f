/*
 * Feeds small JSON texts to the clip and controller readers and checks what comes out. Good data
 * must give the expected tracks, events, clip list and state lookups, with defaults filled in
 * where the text leaves a value out. Bad data must raise AnimationDataError with a message that
 * says what is wrong and, for nearly all cases, begins with the file's name.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorTestData.h"

namespace engine {
namespace {

// One text covers the different spellings of a key: a pair without tangents, four numbers, a
// "step" tangent and an object with named fields. It gives neither a name nor a length, so both
// defaults are tested as well.
TEST(AnimationClipJson, ReadsCurvesEventsAndLength) {
  const auto clip = AnimationClip::FromJson(R"({
      "loop": true,
      "curves": [
        {"path": "Torso/ArmR", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1], [1, 0]]},
        {"path": "Torso/ArmR", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 90},
                                                                          {"time": 1, "value": 90, "inTangent": 90, "outTangent": 0}]},
        {"path": "", "property": "GlowAmount", "keys": [[0, 1, 0, "step"], [0.25, 0, 0, 0]]}
      ],
      "events": [{"time": 0.6, "function": "OnSwordCutFinished"},
                 {"time": 0.2, "function": "OnSwordSwingStarted", "string": "s"},
                 {"time": 0.7, "function": "SetIntensity", "float": 1.5}, {"time": 0.8, "function": "Count", "int": 3}]
    })",
                                            "clips/MechUpper_StrikeRight.json");
  EXPECT_EQ(clip->name(), "MechUpper_StrikeRight") << "the name defaults to the file's";
  EXPECT_TRUE(clip->isLooping());
  EXPECT_FLOAT_EQ(clip->length(), 1.0f) << "the length defaults to the last key";
  // Two curves share the path Torso/ArmR and are merged into one track, with a channel for each
  // property. A channel without a curve has to report that it is absent.
  ASSERT_EQ(clip->transformTracks().size(), 1u);
  const AnimationTransformTrack& arm = clip->transformTracks()[0];
  EXPECT_EQ(arm.path, "Torso/ArmR");
  EXPECT_TRUE(arm.Has(TransformChannel::PositionY));
  EXPECT_FALSE(arm.Has(TransformChannel::PositionX));
  EXPECT_TRUE(arm.HasEuler());
  // The keys rise from 0 to 90 in one second with a slope of 90 at both ends, which is a straight
  // line, so half a second gives 45.
  EXPECT_NEAR(arm.curves[static_cast<int>(TransformChannel::EulerZ)].Evaluate(0.5f), 45.0f, 1e-4f);
  // Keys without tangents get smooth ones: the peak at 0.5 is flat.
  EXPECT_FLOAT_EQ(arm.curves[static_cast<int>(TransformChannel::PositionY)].keys()[1].inTangent, 0.0f);
  // GlowAmount names no transform channel, so its curve lands among the float tracks.
  ASSERT_EQ(clip->floatTracks().size(), 1u);
  // The "step" tangent holds the first value until the next key at 0.25, so 0.2 still reads 1. A
  // smooth segment would already have dropped close to 0.
  EXPECT_FLOAT_EQ(clip->floatTracks()[0].curve.Evaluate(0.2f), 1.0f);
  ASSERT_EQ(clip->events().size(), 4u);
  // The text lists the times as 0.6, 0.2, 0.7, 0.8. After sorting, the string event comes first
  // and the one without an argument second, which is why the indices below differ from the order
  // in the text.
  EXPECT_EQ(clip->events()[0].functionName, "OnSwordSwingStarted") << "events are kept in time order";
  EXPECT_EQ(clip->events()[0].argument, AnimationEventArgument::String);
  EXPECT_EQ(clip->events()[0].stringParameter, "s");
  EXPECT_EQ(clip->events()[1].argument, AnimationEventArgument::None);
  EXPECT_EQ(clip->events()[2].argument, AnimationEventArgument::Float);
  EXPECT_FLOAT_EQ(clip->events()[2].floatParameter, 1.5f);
  EXPECT_EQ(clip->events()[3].argument, AnimationEventArgument::Int);
  EXPECT_EQ(clip->events()[3].intParameter, 3);
}

// Each text holds one mistake. The reader must throw, and the message must name the clip's path
// and contain the expected fragment. Fragments are matched instead of whole messages, so the
// wording around them is free to change.
TEST(AnimationClipJson, BadDataNamesTheFile) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "top level must be an object"},
      {R"({"curves": {}})", "\"curves\" must be an array"},
      {R"({"curves": [{"property": "localPosition.x"}]})", "\"keys\" is missing"},
      {R"({"curves": [{"property": "localPosition.x", "keys": []}]})", "non-empty"},
      {R"({"curves": [{"property": "localPosition.x", "keys": [[1, 0], [0, 1]]}]})", "time order"},
      {R"({"curves": [{"property": "localPosition.x", "keys": [[0, "a"]]}]})", "a key is"},
      {R"({"curves": [{"property": "localRotation.x", "keys": [[0, 0]]}]})", "needs all of x, y, z and w"},
      {R"({"events": [{"time": 0.5}]})", "\"function\" is missing"},
      {R"({"events": [{"time": -1, "function": "F"}]})", "time must be 0 or more"},
      {R"({"length": 1, "events": [{"time": 2, "function": "F"}]})", "after the end"},
      {R"({"length": 0})", "must be above 0"},
      {R"({"loop": 1})", "true or false"},
      {R"({"events": [{"time": 0, "function": "F", "int": 1, "float": 2}]})", "one argument at most"},
  };
  for (const Case& c : cases) {
    try {
      AnimationClip::FromJson(c.json, "clips/Broken.json");
      // Reached when the reader throws nothing. Without this line, bad data that was accepted
      // would pass the test silently.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const AnimationDataError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match just the start of the message, so this tests
      // for a prefix.
      EXPECT_EQ(message.rfind("clips/Broken.json: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

// The same scheme for controllers. The mistakes are mostly about references: states, clips and
// parameters that do not exist, names declared twice, and conditions that do not fit a parameter's
// type.
TEST(AnimatorControllerJson, BadDataNamesTheFile) {
  testdata::ClipSet clips;
  // The set is not empty, so the case with the clip Nope fails on the name and not for lack of
  // clips.
  clips.Add(testdata::Clip("A", 1.0f, true));
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"layers": []})", "at least one layer"},
      {R"({"layers": [{"name": "Base Layer"}]})", "has no states"},
      {R"({"layers": [{"name": "Base Layer", "states": [{"name": "S", "clip": "Nope"}]}]})", "no clip Nope"},
      {R"({"layers": [{"name": "Base Layer", "defaultState": "X", "states": [{"name": "S"}]}]})",
       "default state \"X\""},
      {R"({"layers": [{"name": "Base Layer", "states": [{"name": "S"}, {"name": "S"}]}]})", "declared twice"},
      {R"({"layers": [{"name": "Base Layer", "states": [{"name": "S", "transitions": [{"to": "T", "exitTime": 1}]}]}]})",
       "no state or state machine \"T\""},
      {R"({"layers": [{"name": "Base Layer", "states": [{"name": "S", "transitions": [{"to": "S"}]}]}]})",
       "needs conditions or an exit time"},
      {R"({"layers": [{"name": "Base Layer", "states": [{"name": "S", "transitions": [{"to": "S",
           "conditions": [{"parameter": "Missing"}]}]}]}]})",
       "unknown parameter \"Missing\""},
      {R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"name": "Base Layer", "states": [{"name": "S",
           "transitions": [{"to": "S", "conditions": [{"parameter": "F", "mode": "if"}]}]}]}]})",
       "does not fit its type"},
      {R"({"parameters": [{"name": "B", "type": "bool"}], "layers": [{"name": "Base Layer", "states": [{"name": "S",
           "speedParameter": "B"}]}]})",
       "is not a float parameter"},
      {R"({"parameters": [{"name": "P", "type": "string"}], "layers": []})", "type must be"},
      {R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "int"}],
           "layers": [{"name": "Base Layer", "states": [{"name": "S"}]}]})",
       "declared twice"},
      {R"({"layers": [{"name": "Base Layer", "states": [{"name": "S"}],
           "anyState": [{"exit": true, "exitTime": 1}]}]})",
       "cannot exit"},
      {R"({"layers": [{"name": "Base Layer", "states": [{"name": "S.T"}]}]})", "may not hold '.'"},
  };
  for (const Case& c : cases) {
    try {
      clips.Controller(c.json);
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const AnimationDataError& e) {
      const std::string message = e.what();
      // The message for a missing clip is not required to begin with the controller's file name,
      // just to contain its fragment. The std::string makes this a comparison of text and not of
      // pointers.
      if (std::string(c.expected) != "no clip Nope") {
        EXPECT_EQ(message.rfind("test.controller.json: ", 0), 0u) << message;
      }
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

// Walk is used by two states and Run by states in two layers, yet each clip is listed once, in
// order of first use. The state without a clip adds nothing.
TEST(AnimatorControllerJson, ListsClipsOnceInOrder) {
  testdata::ClipSet clips;
  clips.Add(testdata::Clip("Walk", 1.0f, true));
  clips.Add(testdata::Clip("Run", 0.5f, true));
  const auto controller = clips.Controller(R"({"layers": [
      {"name": "Base Layer", "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Run", "clip": "Run"},
                                        {"name": "Walk2", "clip": "Walk"}, {"name": "Empty"}]},
      {"name": "Arms", "weight": 0.5, "states": [{"name": "Run", "clip": "Run"}]}]})");
  ASSERT_EQ(controller->animationClips().size(), 2u);
  EXPECT_EQ(controller->animationClips()[0]->name(), "Walk");
  EXPECT_EQ(controller->animationClips()[1]->name(), "Run");
  EXPECT_FLOAT_EQ(controller->GetClipLength("Run"), 0.5f);
  // A clip that the controller does not have gives -1, which cannot be mistaken for a real length.
  EXPECT_FLOAT_EQ(controller->GetClipLength("Jump"), -1.0f);
  // The lookup takes the hash of the layer name and state name together and returns the state's
  // index within the given layer. Layer 0 has a state Run too, but its full name starts with Base
  // Layer, so Arms.Run gives -1 there.
  EXPECT_EQ(controller->FindState(1, AnimatorStringToHash("Arms.Run")), 0);
  EXPECT_EQ(controller->FindState(0, AnimatorStringToHash("Arms.Run")), -1);
  EXPECT_FLOAT_EQ(controller->layers()[1].defaultWeight, 0.5f);
}

}  // namespace
}  // namespace engine
