/*
 * Checks Text through the mesh it builds and through the line count, font size and preferred width
 * it reports. Each test makes one label at the centre of a canvas, changes its settings, then
 * calls mesh() or the layout calculation before reading a result. The checks are loose bounds
 * instead of exact glyph positions, since the numbers depend on the font found, and the two that
 * look at vertices skip when there is none.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

class TextTest : public UITest {
 protected:
  Text* MakeText(Vector2 size, const std::string& text, int fontSize = 20) {
    RectTransform* root = MakeCanvas();
    RectTransform* rect = MakeRect("Label", root, {0, 0}, size);
    Text* label = rect->gameObject()->AddComponent<Text>();
    label->SetFontSize(fontSize);
    label->SetText(text);
    return label;
  }
  static Rect Bounds(const UIMesh& mesh) {
    // Starts inside out so that the first vertex sets all four edges. A mesh without vertices
    // would leave these values in place, so callers need one with glyphs.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UIVertex& v : mesh.vertices()) {
      x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }
};

TEST_F(TextTest, WrapsAtSpacesTruncatesBelowAndOverflowsWhenAsked) {
  Text* label = MakeText({120, 200}, "one two three four five six seven");
  // Called for its effect, not its result: the line count is read after the mesh has been brought
  // up to date.
  label->mesh();
  const int wrapped = label->lineCount();
  EXPECT_GT(wrapped, 1);
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  label->mesh();
  EXPECT_EQ(label->lineCount(), 1);

  // Two lines of room: the rest is cut when truncating, kept when overflowing.
  label->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
  label->rectTransform()->SetSizeDelta({120, 50});
  label->mesh();
  EXPECT_LT(label->lineCount(), wrapped);
  label->SetVerticalOverflow(VerticalWrapMode::Overflow);
  label->mesh();
  EXPECT_EQ(label->lineCount(), wrapped);

  label->SetText("first\nsecond\n\nfourth");
  label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  label->mesh();
  // Three line breaks make four lines, so the empty one counts. Vertical overflow is still on from
  // above, otherwise the 50 unit height could cut some of them.
  EXPECT_EQ(label->lineCount(), 4);
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheRect) {
  Text* label = MakeText({300, 100}, "Hi");
  if (Font::Default(20) == nullptr) GTEST_SKIP() << "no default font installed";
  label->SetAlignment(TextAnchor::UpperLeft);
  const Rect upperLeft = Bounds(label->mesh());
  label->SetAlignment(TextAnchor::LowerRight);
  const Rect lowerRight = Bounds(label->mesh());
  label->SetAlignment(TextAnchor::MiddleCenter);
  const Rect centre = Bounds(label->mesh());
  // The 300 by 100 rect is centred on the origin with y upwards, so it runs from -150 to 150 and
  // from -50 to 50. The text must start within 10 units of the left edge; the looser limit of 30
  // at the top leaves room above the letters.
  EXPECT_LT(upperLeft.xMin(), -140);
  EXPECT_GT(upperLeft.yMax(), 30);
  EXPECT_GT(lowerRight.xMax(), 140);
  EXPECT_LT(lowerRight.yMin(), -40);
  EXPECT_NEAR(centre.center().x, 0, 3);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* label = MakeText({200, 40}, "A fairly long caption that must shrink", 14);
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMinSize(6);
  label->SetResizeTextMaxSize(60);
  label->mesh();
  const int fitted = label->cachedFontSize();
  EXPECT_GE(fitted, 6);
  // Staying below the maximum shows that the text was really shrunk to fit.
  EXPECT_LT(fitted, 60);
  EXPECT_LE(label->lineCount() * fitted, 60);  // lines of about the size fit in 40 units
  // A short word in the same box fits larger.
  label->SetText("Go");
  label->mesh();
  EXPECT_GT(label->cachedFontSize(), fitted);
}

TEST_F(TextTest, PreferredSizeFollowsTheTextAndMarkupStyles) {
  Text* label = MakeText({1000, 100}, "<color=#FF0000>red</color> plain");
  // The preferred width is read only after this call, which has to be repeated once rich text is
  // switched off.
  label->CalculateLayoutInputHorizontal();
  const float styled = label->preferredWidth();
  label->SetSupportRichText(false);
  label->CalculateLayoutInputHorizontal();
  EXPECT_GT(label->preferredWidth(), styled);  // the tags now count as text
  label->SetSupportRichText(true);
  const UIMesh& mesh = label->mesh();
  if (mesh.empty()) GTEST_SKIP() << "no default font installed";
  // The first vertex belongs to the "r" of "red" and the last to the "n" of "plain", so the pair
  // shows that the colour starts and stops with its tag.
  EXPECT_EQ(mesh.vertices().front().color, Color(1, 0, 0, 1));
  EXPECT_EQ(mesh.vertices().back().color, Color::white());
}

}  // namespace
}  // namespace engine::testing
