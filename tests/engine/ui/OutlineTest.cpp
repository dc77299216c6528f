/*
 * Compares a graphic's mesh before and after an outline is added, relying on the copies being
 * stored ahead of the graphic's own vertices. A second test sets the outline's colour and distance
 * from a JSON layout applied to the canvas root.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace engine::testing {
namespace {

class OutlineTest : public UITest {};

TEST_F(OutlineTest, DrawsFourShiftedCopiesUnderTheGraphic) {
  RectTransform* root = MakeCanvas();
  Image* image = MakeImage("Box", root, {0, 0}, {20, 10});
  image->SetColor(Color(1, 1, 1, 0.5f));
  // The plain vertex count serves below as the stride between copies: blocks 0 to 3 are the
  // outline and block 4 is the graphic itself, last so that it is drawn on top.
  const std::size_t plain = image->mesh().vertices().size();
  ASSERT_GT(plain, 0u);
  const unsigned before = image->version();

  Outline* outline = image->gameObject()->AddComponent<Outline>();
  outline->SetEffectColor(Color(1, 0, 0, 1));
  outline->SetEffectDistance({2, 3});
  const UIMesh& mesh = image->mesh();
  EXPECT_GT(image->version(), before) << "the outline rebuilds the graphic's mesh";
  ASSERT_EQ(mesh.vertices().size(), plain * 5);
  const UIVertex& shifted = mesh.vertices()[0];
  const UIVertex& own = mesh.vertices()[plain * 4];
  EXPECT_FLOAT_EQ(shifted.position.x, own.position.x + 2);
  EXPECT_FLOAT_EQ(shifted.position.y, own.position.y + 3);
  EXPECT_EQ(shifted.color, Color(1, 0, 0, 0.5f)) << "alpha follows the graphic's";
  EXPECT_EQ(own.color, Color(1, 1, 1, 0.5f));
  // The fourth copy is shifted by (-2, -3), the opposite corner from the first copy's (2, 3).
  EXPECT_FLOAT_EQ(mesh.vertices()[plain * 3].position.x, own.position.x - 2);
  EXPECT_FLOAT_EQ(mesh.vertices()[plain * 3].position.y, own.position.y - 3);

  outline->SetEnabled(false);
  EXPECT_EQ(image->mesh().vertices().size(), plain);
}

TEST_F(OutlineTest, LayoutsSetTheOutline) {
  RectTransform* root = MakeCanvas();
  RectTransform* label = MakeRect("Label", root, {0, 0}, {100, 20});
  label->gameObject()->AddComponent<Text>();
  Outline* outline = label->gameObject()->AddComponent<Outline>();
  std::string error;
  auto layout = UILayout::Parse(R"({"elements":{"Label":{"outlineColor":"#00FF00","outlineDistance":[1.5,-1.5]}}})",
                                "test", error);
  ASSERT_TRUE(layout) << error;
  layout->Apply(*root);
  EXPECT_EQ(outline->effectColor(), Color(0, 1, 0, 1));
  EXPECT_EQ(outline->effectDistance(), Vector2(1.5f, -1.5f));
  // The distance must be an array of two numbers, so a single number makes parsing fail instead of
  // being applied to both axes.
  EXPECT_FALSE(UILayout::Parse(R"({"elements":{"Label":{"outlineDistance":3}}})", "test", error));
}

}  // namespace
}  // namespace engine::testing
