/*
 * Checks that a UILayout read from JSON either puts its values on a tree of elements or is refused
 * with a useful message. Load finds a file by screen name, while Parse takes the JSON itself plus
 * a file name to quote in messages. Apply then looks up each element by its path under the root
 * and returns how many it found, logging a warning for the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SamplePanel.h"
#include "UITestFixture.h"
#include "engine/LogCapture.h"

namespace engine::testing {
namespace {

class UILayoutTest : public UITest {};

TEST_F(UILayoutTest, TheSampleLayoutGivesTheBuiltPanelItsLook) {
  RectTransform* root = MakeCanvas(128, 96);
  BuildSamplePanel(root);
  std::string error;
  auto layout = UILayout::Load("sample_panel", error);
  ASSERT_TRUE(layout) << error;
  // Equal counts mean that every path in the file matches an element that BuildSamplePanel makes,
  // so renaming one on either side fails here.
  EXPECT_EQ(layout->Apply(*root), static_cast<int>(layout->elementCount()));
  // The button width checked below is worked out by the layout group, so the canvas has to be
  // updated after Apply.
  Canvas::ForceUpdateCanvases();
  const RectTransform* panel = RectTransform::Of(root->transform()->Find("Panel")->gameObject());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->rect().width(), 112);
  const Text* title = root->transform()->Find("Panel/Title")->gameObject()->GetComponent<Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->plainText(), "ARENA 7");
  const Image* bar = root->transform()->Find("Panel/Health")->gameObject()->GetComponent<Image>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.65f);
  // The row's layout group shares the width between the two buttons.
  const RectTransform* fight = RectTransform::Of(root->transform()->Find("Panel/Buttons/Fight")->gameObject());
  ASSERT_NE(fight, nullptr);
  // Of the row's 100 units, 6 don't go to the buttons, which leaves 94, or 47 for each.
  EXPECT_NEAR(fight->rect().width(), (100 - 6) / 2.0f, 1e-3f);
}

struct BadCase {
  const char* name;
  const char* json;
  // A fragment that the error must contain, so the wording around it is free to change.
  const char* mentions;
};

TEST_F(UILayoutTest, BadFilesAreRefusedWithAnErrorNamingTheFileElementAndKey) {
  // The last two cases are valid JSON with numbers that no 32-bit int can hold: 1e300 and 1e12 are
  // both far above 2147483647, and have to be refused before any conversion.
  const BadCase cases[] = {
      {"not json", "{ \"elements\": ", "not valid JSON"},
      {"no elements", "{ \"panels\": {} }", "\"elements\""},
      {"unknown key", R"({"elements": {"Panel": {"colour": "#FFFFFF"}}})",
       "element \"Panel\", \"colour\": unknown key"},
      {"wrong kind", R"({"elements": {"Panel": {"sizeDelta": [1, "two"]}}})", "\"sizeDelta\": expected [x, y]"},
      {"bad colour", R"({"elements": {"A/B": {"color": "#12345"}}})", "element \"A/B\", \"color\""},
      {"bad alignment", R"({"elements": {"T": {"alignment": "Middle"}}})", "unknown alignment"},
      {"huge number", R"({"elements": {"T": {"fontSize": 1e300}}})", "\"fontSize\": expected a number"},
      {"huge padding", R"({"elements": {"G": {"padding": [0, 0, 0, 1e12]}}})", "\"padding\""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(UILayout::Parse(c.json, "ui/broken.json", error), nullptr);
    EXPECT_NE(error.find("ui/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(UILayout::Load("no_such_screen", error), nullptr);
  EXPECT_NE(error.find("ui/no_such_screen.json"), std::string::npos) << error;
  // A name that climbs out of the folder must give no layout either; only the null result is
  // checked.
  EXPECT_EQ(UILayout::Load("../../etc/passwd", error), nullptr);
}

TEST_F(UILayoutTest, MissingElementsAreSkippedWithAWarningAndTheRestApplies) {
  RectTransform* root = MakeCanvas();
  RectTransform* panel = RectTransform::Create("Panel", root);
  std::string error;
  auto layout = UILayout::Parse(R"({"elements": {"Ghost": {"sizeDelta": [1, 1]}, "Panel": {"sizeDelta": [50, 60]}}})",
                                "ui/partial.json", error);
  ASSERT_TRUE(layout) << error;
  // Made before Apply so that it is listening when the warning is logged.
  LogCapture capture(true);
  // One of two elements applied. "Ghost" comes before "Panel" both in the text and by name, so a
  // missing element must not end the pass.
  EXPECT_EQ(layout->Apply(*root), 1);
  EXPECT_EQ(panel->sizeDelta(), Vector2(50, 60));
  EXPECT_TRUE(capture.Contains(LogType::Warning, "ui/partial.json: no element \"Ghost\""));
}

}  // namespace
}  // namespace engine::testing
