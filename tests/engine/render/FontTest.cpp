/*
 * Checks glyph shaping, the glyph atlas and sprite batching without a window: text is shaped and
 * measured directly, and batches are flushed to a null device whose counters tell how many quads
 * and draw calls were made. Tests that need text share one helper for the font and stop at once
 * when it is null. Batch geometry is read back from the vertices, where y grows downwards.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/LogCapture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {
// ADD_FAILURE records the missing font but does not leave the test, so callers must still assert
// the pointer before they dereference it.
std::shared_ptr<Font> Sans() {
  auto font = Font::Default(24);
  if (!font) ADD_FAILURE() << "DejaVu Sans is missing from " << Font::defaultFolder();
  return font;
}
}  // namespace

TEST(FontTest, ShapingPlacesGlyphsLeftToRightWithKerning) {
  auto font = Sans();
  ASSERT_TRUE(font);
  std::vector<ShapedGlyph> glyphs;
  float advance = 0;
  font->Shape("Vornak", glyphs, advance);
  ASSERT_EQ(glyphs.size(), 6u);
  for (std::size_t i = 1; i < glyphs.size(); ++i) EXPECT_GT(glyphs[i].x, glyphs[i - 1].x);
  EXPECT_GT(advance, glyphs.back().x);
  // Capitals rise above the baseline (negative y is up).
  EXPECT_LT(glyphs[0].y, -10.0f);
  // The shaper applies the font's kerning: "AV" is narrower than "A" plus "V".
  EXPECT_LT(font->MeasureWidth("AV"), font->MeasureWidth("A") + font->MeasureWidth("V"));
  EXPECT_FLOAT_EQ(font->MeasureWidth(""), 0);
}

TEST(FontTest, GlyphsAreRasterisedIntoTheAtlasOnce) {
  auto font = Sans();
  ASSERT_TRUE(font);
  std::vector<ShapedGlyph> glyphs;
  float advance = 0;
  font->Shape("OO", glyphs, advance);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].u0, glyphs[1].u0);  // one atlas cell for both
  int covered = 0;
  // u0 and v0 are fractions of the atlas, so multiplying by its size gives the first texel of the
  // glyph's cell; the loop then counts texels more than half covered.
  const int x0 = static_cast<int>(glyphs[0].u0 * font->atlasSize()),
            y0 = static_cast<int>(glyphs[0].v0 * font->atlasSize());
  for (int y = 0; y < static_cast<int>(glyphs[0].height); ++y)
    for (int x = 0; x < static_cast<int>(glyphs[0].width); ++x) covered += font->AtlasCoverage(x0 + x, y0 + y) > 128;
  EXPECT_GT(covered, 20);
}

TEST(FontTest, MissingFontFileIsAClearError) {
  std::string error;
  EXPECT_EQ(Font::Load("/no/such/font.ttf", 12, error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
  EXPECT_EQ(Font::Load(std::string(Font::defaultFolder()) + "DejaVuSans.ttf", 0, error), nullptr);
}

TEST(SpriteBatchTest, RunsBreakOnlyWhenTheTextureChanges) {
  auto font = Sans();
  ASSERT_TRUE(font);
  Texture2D texture(4, 4);
  SpriteBatch batch;
  batch.DrawQuad(Rect(0, 0, 10, 10), Color(1, 0, 0, 1));
  batch.DrawQuad(Rect(10, 0, 10, 10), Color(0, 1, 0, 1));
  batch.DrawQuad(Rect(20, 0, 10, 10), Color(1, 1, 1, 1), &texture);
  const float advance = batch.DrawText(*font, "Hi", Vector2(0, 40), Color(1, 1, 1, 1));
  EXPECT_GT(advance, 0);
  // Three plain quads plus one for each letter of "Hi" make 5.
  EXPECT_EQ(batch.quadCount(), 5u);

  auto device = CreateNullRenderDevice();
  batch.Flush(*device);
  EXPECT_EQ(batch.runCount(), 3u);  // colour, texture, glyphs
  EXPECT_EQ(device->stats().spriteQuads, 5u);
  EXPECT_EQ(device->stats().drawCalls, 3u);

  // A clip rect starts a run of its own.
  batch.PushClipRect(Rect(0, 0, 4, 4));
  batch.DrawQuad(Rect(0, 0, 10, 10), Color(0, 1, 0, 1));
  batch.PopClipRect();
  batch.Flush(*device);
  // Flushing keeps the quads: the three earlier runs are still counted and the clipped quad adds
  // the fourth.
  EXPECT_EQ(batch.runCount(), 4u);

  // Top-left origin: the first quad's first vertex is its top-left corner.
  EXPECT_FLOAT_EQ(batch.vertices()[0].position[1], 0);
  EXPECT_FLOAT_EQ(batch.vertices()[2].position[1], 10);
}

TEST(SpriteBatchTest, TextInARectWrapsAtSpaces) {
  auto font = Sans();
  ASSERT_TRUE(font);
  SpriteBatch batch;
  const float wide = font->MeasureWidth("one two three");
  // At 60% of its measured width the text cannot fit on one line.
  batch.DrawTextInRect(*font, "one two three", Rect(0, 0, wide * 0.6f, 200), Color(1, 1, 1, 1));
  float lowest = 0, highest = 1e9f;
  for (const SpriteVertex& v : batch.vertices()) {
    lowest = std::max(lowest, v.position[1]);
    highest = std::min(highest, v.position[1]);
  }
  EXPECT_GT(lowest - highest, font->lineHeight());  // more than one line
  // The three words have 3 + 3 + 5 = 11 letters.
  EXPECT_EQ(batch.quadCount(), 11u);                // spaces draw nothing
}
