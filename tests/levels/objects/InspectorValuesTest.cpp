// What value holders offer the inspector: hiding, dropdowns, toggle lists,
// option lists and keyframe hooks.

#include <gtest/gtest.h>

#include "editor/animation/LevelEditorAnimationManager.h"
#include "engine/core/GameObject.h"
#include "levels/objects/InspectorOptions.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/levels/TestLevelObjects.h"

using leveltests::Mixed;

namespace {

// Checks the value holders that a placed object offers for its component's fields. SetUp places
// one lamp, and Holder finds the entry for a field by name, after which the tests change either
// the holder's flags or the component behind it and ask again. Some answers come from the holder
// alone and others are passed on to the component, so the tests vary one side at a time. The last
// test also needs an animation manager, since keyframes go to whichever animation is selected
// there.
class InspectorValuesTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    // The paths used with Place below exist only once these templates are registered.
    leveltests::RegisterTestTemplates();
    lamp = Place("Tests/Lamp");
    ASSERT_NE(lamp, nullptr);
  }
  // The first holder with the name decides: if it has another type the cast gives null, just as
  // for an unknown field. The lamp keeps ownership of the holder.
  template <class T>
  T* Holder(const std::string& field) const {
    for (const auto& holder : lamp->GetCustomInspectorValues())
      if (holder->FieldName == field) return dynamic_cast<T*>(holder.get());
    return nullptr;
  }
  ObjectPlacedInLevel* lamp = nullptr;
};

TEST_F(InspectorValuesTest, MarkedFlagsHideWhateverTheComponentSaysElseItsRuleDecides) {
  auto* label = Holder<CustomInspectorStringValue>("Label");
  ASSERT_NE(label, nullptr);
  auto* mixed = lamp->GetComponent<Mixed>();
  ASSERT_NE(mixed, nullptr);
  EXPECT_FALSE(label->ShouldHideFromInspector());
  // Each reason to hide is switched on alone and off again before the next, so every check depends
  // on exactly one of them.
  mixed->HideLabel = true;
  EXPECT_TRUE(label->ShouldHideFromInspector()) << "the component's rule is asked each time";
  mixed->HideLabel = false;
  label->IsHiddenField = true;
  EXPECT_TRUE(label->ShouldHideFromInspector());
  label->IsHiddenField = false;
  label->SetTemporarilyHidden(true);
  EXPECT_TRUE(label->ShouldHideFromInspector());
  // Hiding a value temporarily also turns off its validation.
  EXPECT_TRUE(label->IsValidationDisabled());
}

TEST_F(InspectorValuesTest, DropdownsAnswerFromTheComponentAndFailWithoutTheInterface) {
  auto* style = Holder<CustomInspectorIntValue>("Style");
  auto* mood = Holder<CustomInspectorIntValue>("Mood");
  ASSERT_NE(style, nullptr);
  ASSERT_NE(mood, nullptr);
  // Both fields are integers, so the answer depends on the field and not on its type.
  EXPECT_TRUE(style->HasADropdown("Style"));
  EXPECT_FALSE(mood->HasADropdown("Mood"));
  EXPECT_EQ(style->GetDropdownOptions("Style").size(), 2u);

  ObjectPlacedInLevel* nested = Place("Tests/Nested");
  // Picks the holder by position, so this relies on the order in which the nested template lists
  // its values.
  const auto* count = dynamic_cast<const CustomInspectorIntValue*>(nested->GetCustomInspectorValues()[2].get());
  ASSERT_NE(count, nullptr);
  EXPECT_FALSE(count->HasADropdown("Count")) << "a component without dropdowns gets a text row";
  try {
    // Asking whether there is a dropdown is harmless without the interface, but asking for the
    // options throws. Callers have to check HasADropdown first.
    count->GetDropdownOptions("Count");
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Make your component implement interface IDropdownOptions to offer dropdown options.");
  }
}

TEST_F(InspectorValuesTest, StringOptionListsStartWithAnEmptyChoice) {
  const auto options = DropdownStringOptionData::GetOptionsData({"Beep", "Boop"});
  // Two strings give three entries, as the empty choice is put in front. The second string
  // therefore sits at index 2.
  ASSERT_EQ(options.size(), 3u);
  const auto* first = dynamic_cast<const DropdownStringOptionData*>(options[0].get());
  const auto* last = dynamic_cast<const DropdownStringOptionData*>(options[2].get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first->text, "");
  EXPECT_EQ(first->StringValue, "");
  EXPECT_EQ(last->text, "Boop");
  EXPECT_EQ(last->StringValue, "Boop");
}

TEST_F(InspectorValuesTest, CommaSeparatedEntriesMatchWholeParts) {
  struct Case {
    const char* list;
    const char* option;
    bool selected;
  };
  // "b" is not found in "ab,c" because whole parts are compared, not substrings. An empty option
  // matches only where there is an empty part: the empty list counts as one, "a,,b" has one in the
  // middle, and "a" has none.
  for (const Case c : {Case{"a,b", "b", true}, Case{"ab,c", "b", false}, Case{"", "", true}, Case{"a,,b", "", true},
                       Case{"a", "", false}}) {
    EXPECT_EQ(IsCommaSeparatedEntry(c.list, c.option), c.selected) << c.list << " / " << c.option;
  }
}

TEST_F(InspectorValuesTest, KeyframeHooksAddOnlyForAnimatableValuesWhileAnAnimationIsSelected) {
  SetMode(GameMode::LevelEditor);
  auto* animations = engine::GameObject::Create("Animations")->AddComponent<LevelEditorAnimationManager>();
  auto* height = Holder<CustomInspectorFloatValue>("Height");
  auto* visible = Holder<CustomInspectorBoolValue>("Visible");
  ASSERT_NE(height, nullptr);
  ASSERT_NE(visible, nullptr);
  // Tracks are looked up by this index, so it is set before any keyframe is recorded.
  lamp->UniqueIndex = 5;
  height->TryAddAnimationKeyFrame(3.0f);  // nothing selected
  auto* animation = Place("Tests/Crate")->gameObject()->AddComponent<LevelEditorAnimation>();
  // Starts from an empty track list, so the tracks counted at the end all come from the calls
  // below.
  animation->SetTracks({});
  animation->SetCurrentFrame(12);
  animations->SelectAnimation(animation);
  height->TryAddAnimationKeyFrame(3.0f);
  height->TryAddAnimationKeyFrame(4.0f);  // replaces the keyframe at the frame
  visible->TryAddAnimationKeyFrame(false);
  CustomInspectorFloatValue unmarked;  // no animation flag, no component
  unmarked.TryAddAnimationKeyFrame(1.0f);
  // Height and Visible get a track each, in the order of their first keyframes. The call without a
  // selection and the unmarked holder add none.
  ASSERT_EQ(animation->Tracks.size(), 2u);
  const AnimatedFloatTrack* heights =
      animation->GetFloatTrackForObject(5, AnimatedPropertyType::FloatValue, height->ClassName, "Height");
  ASSERT_NE(heights, nullptr);
  // Both calls for Height fell on frame 12, so the second replaced the first: one keyframe
  // remains, and it holds 4.
  ASSERT_EQ(heights->Keyframes.size(), 1u);
  EXPECT_EQ(heights->Keyframes[0]->Frame, 12);
  EXPECT_FLOAT_EQ(heights->GetValueAt(12), 4.0f);
  EXPECT_EQ(animation->Tracks[1]->PropertyType, AnimatedPropertyType::BoolValue);
  // Clears the selection before the fixture takes the objects down.
  animations->SelectAnimation(nullptr);
}

}  // namespace
