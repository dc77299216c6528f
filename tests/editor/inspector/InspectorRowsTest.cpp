// The inspector's numbers and its text and toggle-list rows: what they show,
// what a typed or switched value writes, and what they report.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/inspector/CustomInspectorInputField.h"
#include "editor/inspector/CustomInspectorStringToggleListDisplay.h"
#include "editor/inspector/InspectorNumbers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tests/editor/inspector/InspectorFixture.h"

namespace {

// A tie goes to the even hundredth, trailing zeros are dropped and the decimal sign is a point.
TEST(InspectorNumbersTest, ShowsHundredthsRoundedHalfToEvenWithAPoint) {
  // 0.125, 0.375 and 0.625 are exact in binary, so they are true ties: 12.5, 37.5 and 62.5
  // hundredths become 12, 38 and 62. The tiny -0.001 rounds to zero and must lose its minus sign
  // as well.
  const std::vector<std::pair<float, std::string>> cases{{0.125f, "0.12"}, {0.375f, "0.38"},        {0.625f, "0.62"},
                                                         {1.5f, "1.5"},    {-3.0f, "-3"},           {2.0f, "2"},
                                                         {-0.001f, "0"},   {12345.678f, "12345.68"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(InspectorNumbers::FormatHundredths(value), text) << value;
}

// An empty optional keeps text that is no number apart from a real 0, so a row can leave its value
// alone instead of writing zero.
TEST(InspectorNumbersTest, ReadsTheShownFormAndACommaAsThePointAndNothingElse) {
  // One comma stands for the point, so "1,000.5" would hold two points and is refused rather than
  // read as a thousand. Blanks around the number are accepted, while trailing letters, hex,
  // infinity and NaN are not. "1e40" is well formed but lies beyond the largest float, about
  // 3.4e38.
  const std::vector<std::pair<std::string, std::optional<float>>> cases{{"1.5", 1.5f},
                                                                        {"1,5", 1.5f},
                                                                        {"-3", -3.0f},
                                                                        {"+2", 2.0f},
                                                                        {" 0.25 ", 0.25f},
                                                                        {".5", 0.5f},
                                                                        {"", std::nullopt},
                                                                        {"abc", std::nullopt},
                                                                        {"1,000.5", std::nullopt},
                                                                        {"1,2,3", std::nullopt},
                                                                        {"-", std::nullopt},
                                                                        {"inf", std::nullopt},
                                                                        {"nan", std::nullopt},
                                                                        {"1e40", std::nullopt},
                                                                        {"0x10", std::nullopt},
                                                                        {"1.5x", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(InspectorNumbers::ParseFloat(text), value) << text;
  EXPECT_EQ(InspectorNumbers::ParseInt("-7"), -7);
  EXPECT_EQ(InspectorNumbers::ParseInt("+7"), 7);
  EXPECT_EQ(InspectorNumbers::ParseInt("1.5"), std::nullopt);
  // One more than the largest 32-bit signed integer, 2147483647: overflow gives no value rather
  // than a wrapped or clamped one.
  EXPECT_EQ(InspectorNumbers::ParseInt("2147483648"), std::nullopt);
}

class InspectorRowsTest : public InspectorFixture {};

// The row has to show a rounded text without writing it back, and clamp what is typed to the 0 to
// 10 that the lamp's field list sets.
TEST_F(InspectorRowsTest, AFloatRowShowsHundredthsAndWritesTypedNumbersInsideItsBounds) {
  component->Range = 0.625f;
  // The member was set directly on the component, so the placed object takes over the current
  // state before the row reads its value.
  lamp->SetTunableValuesToObjectsCurrentState();
  CustomInspectorInputField* row = CustomInspectorInputField::Create(canvas);
  row->Initialize(Value("Range"));
  // 0.625 is a tie between 0.62 and 0.63 and shows the even one.
  EXPECT_EQ(row->InputField->text(), "0.62");
  EXPECT_EQ(row->Label->text(), "Range");
  EXPECT_EQ(changes, 0) << "showing the value is no change";

  Type(*row->InputField, "1,5");
  EXPECT_FLOAT_EQ(component->Range, 1.5f);
  const int afterTyping = changes;
  // Just a lower bound, so the test does not depend on how many events one typed text raises.
  EXPECT_GT(afterTyping, 0);

  Type(*row->InputField, "12");
  EXPECT_FLOAT_EQ(component->Range, 10.0f) << "the maximum";
  EXPECT_EQ(row->InputField->text(), "10") << "a clamped number is written back";
  EXPECT_EQ(visibilityChanges, 0);

  // Text that is no number changes nothing.
  const int before = changes;
  // SetText replaces the text in one go, without the activation and clearing that Type does first.
  row->InputField->SetText("abc");
  EXPECT_FLOAT_EQ(component->Range, 10.0f);
  EXPECT_EQ(changes, before);
}

TEST_F(InspectorRowsTest, AnIntRowClampsAndAStringRowValidatesUnlessTheValueSaysNot) {
  CustomInspectorInputField* bulbs = CustomInspectorInputField::Create(canvas);
  bulbs->Initialize(Value("Bulbs"));
  EXPECT_EQ(bulbs->InputField->contentType(), engine::InputField::ContentType::IntegerNumber);
  // Bulbs is bounded to 1 to 4, so -3 becomes 1 in the component and in the shown text.
  Type(*bulbs->InputField, "-3");
  EXPECT_EQ(component->Bulbs, 1);
  EXPECT_EQ(bulbs->InputField->text(), "1");

  CustomInspectorInputField* title = CustomInspectorInputField::Create(canvas);
  title->Initialize(Value("Title"));
  // Title is a plain string and gets validated: the blank and the exclamation mark are dropped,
  // leaving "abc". Note is marked NoValidation and keeps the same input whole.
  Type(*title->InputField, "a b!c");
  EXPECT_EQ(component->Title, "abc");

  CustomInspectorInputField* note = CustomInspectorInputField::Create(canvas);
  note->Initialize(Value("Note"));
  EXPECT_EQ(note->InputField->text(), "free text");
  Type(*note->InputField, "a b!c");
  EXPECT_EQ(component->Note, "a b!c");
}

TEST_F(InspectorRowsTest, TheToggleListKeepsPartsThatAreNoOptionAndDropsLeadingEmptyOnes) {
  using States = std::vector<std::pair<std::string, bool>>;
  // RebuildValue is called without a row: it takes the old text and the toggles' states and
  // returns the new text.
  const auto rebuild = &CustomInspectorStringToggleListDisplay::RebuildValue;
  // The leading empty part goes, the one between x and y stays, and z, which is on but not yet in
  // the text, is appended at the end.
  EXPECT_EQ(rebuild(",x,,y", States{{"x", true}, {"y", true}, {"z", true}}), "x,,y,z");
  // Taking out b leaves the parts "a" and "", which join to "a," with its comma.
  EXPECT_EQ(rebuild("a,,b", States{{"a", true}, {"b", false}}), "a,");
  // An empty old text must not leave an empty first part, which would give ",x,y".
  EXPECT_EQ(rebuild("", States{{"x", true}, {"y", true}}), "x,y");
  EXPECT_EQ(rebuild("q,x,x", States{{"x", false}}), "q,x") << "the first occurrence goes";
  // Switching off an option that is not in the text removes nothing, and q stays although no
  // toggle stands for it.
  EXPECT_EQ(rebuild("q", States{{"x", false}}), "q");
}

// Toggles follow the order of the lamp's GetOptions (x, y, z) and show the options' display names,
// "Zed" rather than "z".
TEST_F(InspectorRowsTest, ATogglePressedAfterTheSetUpWritesTheValueAndTheSetUpItselfDoesNot) {
  component->Colours = "y";
  lamp->SetTunableValuesToObjectsCurrentState();
  CustomInspectorStringToggleListDisplay* row = CustomInspectorStringToggleListDisplay::Create(canvas);
  row->Initialize(Value("Colours"));
  ASSERT_EQ(row->GetChildToggles().size(), 3u);
  EXPECT_FALSE(row->GetChildToggles()[0]->IsOn());
  EXPECT_TRUE(row->GetChildToggles()[1]->IsOn());
  EXPECT_EQ(row->GetChildToggles()[2]->Label->text(), "Zed");

  row->GetChildToggles()[2]->Toggle->SetIsOn(true);  // within the set-up's 0.1 s
  // The press is ignored for the value, but the toggle itself stays on, which matters for the next
  // press.
  EXPECT_EQ(component->Colours, "y");
  Wait(0.15);
  const int before = changes;
  row->GetChildToggles()[0]->Toggle->SetIsOn(true);
  // A press writes the state of all toggles, not just its own, so the z left on earlier comes in
  // too. The existing y keeps its place, then x and z follow in option order.
  EXPECT_EQ(component->Colours, "y,x,z");
  EXPECT_EQ(changes, before + 1);
  row->GetChildToggles()[1]->Toggle->SetIsOn(false);
  EXPECT_EQ(component->Colours, "x,z");
}

}  // namespace
