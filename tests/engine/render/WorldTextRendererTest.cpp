/*
 * Checks that text placed in the world becomes a mesh of glyph quads, centred on its object and
 * textured from the font's atlas. Sign builds the object under test, with a line height of 0.5
 * that the size checks rely on. Draw counts are compared beside the renderer's build count, which
 * tells a frame that merely draws the mesh from one that builds it again.
 */
#include "engine/render/WorldTextRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/HeadlessRenderFixture.h"

using namespace engine;

namespace {

class WorldTextRendererTest : public engine::testing::HeadlessRenderFixture {
 protected:
  WorldTextRenderer* Sign(const char* text, const Vector3& at = Vector3(0, 0, 0)) {
    GameObject* object = GameObject::Create("Sign");
    object->transform()->SetPosition(at);
    auto* sign = object->AddComponent<WorldTextRenderer>();
    sign->SetText(text);
    sign->SetLineHeight(0.5f);
    return sign;
  }
};

TEST_F(WorldTextRendererTest, GlyphsAreAtlasQuadsCentredOnTheObjectLineByLine) {
  WorldTextRenderer* sign = Sign("Go Fight!");
  ASSERT_EQ(sign->glyphCount(), 8) << "a quad for each visible character, none for the space";
  const Mesh& mesh = sign->mesh();
  // Four vertices for each of the eight glyphs, so glyph n starts at 4n and the last one at 28.
  ASSERT_EQ(mesh.vertices().size(), 32u);
  const Bounds box = mesh.bounds();
  EXPECT_NEAR(box.center().x, 0.0f, 0.05f) << "centred across";
  EXPECT_NEAR(box.center().y, 0.0f, 0.1f) << "centred up and down";
  EXPECT_LT(box.size().y, 0.5f) << "no taller than a line";
  EXPECT_GT(box.size().x, 1.0f) << "nine characters side by side";
  // Read from the front: the first glyph stands left of the last.
  EXPECT_LT(mesh.vertices()[0].x, mesh.vertices()[28].x);

  // Each quad samples its own glyph of the font's atlas: the rectangle of
  // the "G" quad is inked.
  const auto font = Font::Default(sign->fontPixelSize());
  ASSERT_TRUE(font);
  // Turns two texture coordinates into texel positions and sums the coverage between them. The
  // first argument must be the lower corner on both axes, or the loops do not run and the sum
  // stays 0; corners 1 and 3 of a quad meet this.
  const auto inkIn = [&](const Vector2& a, const Vector2& b) {
    const float size = static_cast<float>(font->atlasSize());
    int ink = 0;
    for (int y = static_cast<int>(a.y * size); y < static_cast<int>(b.y * size); ++y)
      for (int x = static_cast<int>(a.x * size); x < static_cast<int>(b.x * size); ++x)
        ink += font->AtlasCoverage(x, y);
    return ink;
  };
  EXPECT_GT(inkIn(mesh.uv()[1], mesh.uv()[3]), 0);
  ASSERT_NE(sign->sharedMaterial(), nullptr);
  ASSERT_NE(sign->sharedMaterial()->mainTexture(), nullptr);
  EXPECT_EQ(sign->sharedMaterial()->mainTexture()->width(), font->atlasSize());
  EXPECT_TRUE(sign->sharedMaterial()->transparent()) << "drawn with the depth-tested transparent items";

  // Two lines: the second below the first, the block still centred.
  WorldTextRenderer* twoLines = Sign("A\nA");
  ASSERT_EQ(twoLines->glyphCount(), 2);
  const auto& v = twoLines->mesh().vertices();
  // Vertices 1 and 5 are the same corner of the first and second quad, so their distance is the
  // line step.
  EXPECT_NEAR(v[1].y - v[5].y, 0.5f, 1e-3f) << "one line height apart";
  EXPECT_NEAR(twoLines->mesh().bounds().center().y, 0.0f, 0.1f);
  EXPECT_NEAR(v[0].x, v[4].x, 1e-4f);
}

TEST_F(WorldTextRendererTest, DrawnInTheWorldPassWhenItHasTextAndRebuiltOnlyOnChange) {
  WorldTextRenderer* sign = Sign("Upgrade Available!");
  EXPECT_EQ(Draws(), 1u);
  EXPECT_EQ(Draws(), 1u);
  EXPECT_EQ(sign->buildCount(), 1) << "a steady frame builds nothing";
  sign->SetText("Upgrade Available!");
  sign->SetColor(Color(1, 1, 1, 1));
  EXPECT_EQ(Draws(), 1u);
  EXPECT_EQ(sign->buildCount(), 1) << "the same text and colour again change nothing";

  // The world box follows the object: larger when scaled, empty with no text.
  const float width = sign->bounds().size().x;
  sign->transform()->SetLocalScale(Vector3(2, 2, 2));
  EXPECT_NEAR(sign->bounds().size().x, 2.0f * width, 1e-3f);
  sign->SetText("");
  EXPECT_EQ(Draws(), 0u);
  // One more build is allowed for the scaling and the emptied text together, so following the
  // object's transform must not cost a build of its own.
  EXPECT_EQ(sign->buildCount(), 2);
  EXPECT_EQ(sign->bounds().size(), Vector3::zero());

  // Behind the camera it is not drawn.
  sign->SetText("Go Fight!");
  sign->transform()->SetPosition(Vector3(0, 1, -30));
  EXPECT_EQ(Draws(), 0u);
}

}  // namespace
