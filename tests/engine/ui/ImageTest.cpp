/*
 * Each fill case sets up one image, reads back its generated mesh and reduces it to a covered area
 * and a bounding box, which together pin down how much is drawn and where. The slicing and aspect
 * test counts vertices and measures extents as the image type and size change. The material test
 * follows the texture held by the mesh's first run while materials and sprites are swapped. The
 * mesh is fetched again through the image after each group of setters, because the setters change
 * what it holds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {
namespace {

class ImageTest : public UITest {};

// Reads the vertices as an unindexed triangle list and sums half the absolute cross product of two
// edges of each triangle. The absolute value keeps triangles of opposite winding from cancelling
// out, but overlapping triangles are counted twice.
float MeshArea(const UIMesh& mesh) {
  float area = 0;
  const auto& v = mesh.vertices();
  // The i + 2 bound makes an empty mesh give 0 and keeps the reads inside the array.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// An empty mesh leaves the start values in place and yields an inverted box of about 1e9, so call
// this only on a mesh that has vertices.
Rect MeshBounds(const UIMesh& mesh) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const UIVertex& v : mesh.vertices()) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

struct FillCase {
  const char* name;
  Image::FillMethod method;
  // What the number selects depends on the method: for Horizontal 0 is the left edge and 1 the
  // right, while for Vertical 1 is the top.
  int origin;
  bool clockwise;
  float amount;
  float expectedFraction;
  Rect expectedBounds;  // in the 100x100 rect centred at the pivot
};

TEST_F(ImageTest, FillAmountsCoverTheExpectedPartOfTheRect) {
  // Bounds alone can't tell a half-filled Radial90 from a full rect: both span 100x100, and only
  // the area of 0.5 separates them. The vertical case fills 60 units down from the top edge at 50,
  // so its lower edge is at -10.
  const FillCase cases[] = {
      {"horizontal from left", Image::FillMethod::Horizontal, 0, true, 0.25f, 0.25f, Rect(-50, -50, 25, 100)},
      {"horizontal from right", Image::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, Rect(25, -50, 25, 100)},
      {"vertical from top", Image::FillMethod::Vertical, 1, true, 0.6f, 0.6f, Rect(-50, -10, 100, 60)},
      {"radial 360 clockwise from bottom, a quarter", Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f,
       Rect(-50, -50, 50, 50)},
      {"radial 360 counter-clockwise from bottom", Image::FillMethod::Radial360, 0, false, 0.25f, 0.25f,
       Rect(0, -50, 50, 50)},
      {"radial 360 full", Image::FillMethod::Radial360, 2, true, 1.0f, 1.0f, Rect(-50, -50, 100, 100)},
      {"radial 180 half from bottom", Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f, Rect(-50, -50, 50, 100)},
      {"radial 90 half from bottom-left", Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f, Rect(-50, -50, 100, 100)},
      {"nothing at zero", Image::FillMethod::Radial360, 0, true, 0.0f, 0.0f, Rect()},
  };
  RectTransform* root = MakeCanvas();
  Image* image = MakeImage("Fill", root, {0, 0}, {100, 100});
  image->SetType(Image::Type::Filled);
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    const UIMesh& mesh = image->mesh();
    EXPECT_NEAR(MeshArea(mesh) / 10000.0f, c.expectedFraction, 1e-3f);
    // The zero case has no vertices to bound, so only its area is checked.
    if (c.expectedFraction > 0) {
      const Rect b = MeshBounds(mesh);
      EXPECT_NEAR(b.xMin(), c.expectedBounds.xMin(), 1e-2f);
      EXPECT_NEAR(b.yMin(), c.expectedBounds.yMin(), 1e-2f);
      EXPECT_NEAR(b.xMax(), c.expectedBounds.xMax(), 1e-2f);
      EXPECT_NEAR(b.yMax(), c.expectedBounds.yMax(), 1e-2f);
    }
  }
  // An amount above 1 is clamped when it is set, so the getter reports 1 and not 2.
  image->SetFillAmount(2.0f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(ImageTest, SlicedKeepsBordersAndPreserveAspectLetterboxes) {
  RectTransform* root = MakeCanvas();
  auto texture = std::make_shared<Texture2D>(32, 16);
  Image* image = MakeImage("Sliced", root, {0, 0}, {200, 100});
  image->SetSprite(Sprite::Create(texture, Rect(), 100, Vector4(4, 4, 4, 4)));
  image->SetType(Image::Type::Sliced);
  const UIMesh& sliced = image->mesh();
  // Nine cells of two triangles with three vertices each make 54 vertices; without the centre cell
  // 48 remain.
  EXPECT_EQ(sliced.vertices().size(), 9u * 6u);
  // The left column keeps the 4-pixel border at reference pixels per unit.
  EXPECT_NEAR(sliced.vertices()[1].position.x - sliced.vertices()[0].position.x, 4, 1e-3f);
  image->SetFillCenter(false);
  EXPECT_EQ(image->mesh().vertices().size(), 8u * 6u);

  image->SetType(Image::Type::Simple);
  image->SetPreserveAspect(true);
  const Rect drawn = MeshBounds(image->mesh());
  EXPECT_NEAR(drawn.width(), 200, 1e-3f);  // 2:1 sprite in a 2:1 rect fills it
  image->rectTransform()->SetSizeDelta({100, 100});
  const Rect square = MeshBounds(image->mesh());
  EXPECT_NEAR(square.width(), 100, 1e-3f);
  // A 32x16 sprite has a 2:1 shape, so a 100-wide square rect leaves it 50 high.
  EXPECT_NEAR(square.height(), 50, 1e-3f);
  // The preferred width follows the sprite's 32 pixels and not the rect's current 100.
  EXPECT_NEAR(image->preferredWidth(), 32, 1e-3f);
}

TEST_F(ImageTest, AGreyscaleMaterialDrawsTheSpriteInGreyKeepingAlphaAndTheNormalMaterialBringsItsColoursBack) {
  RectTransform* root = MakeCanvas();
  Image* image = MakeImage("Picture", root, {0, 0}, {64, 64});
  auto texture = std::make_shared<Texture2D>(3, 1);
  texture->SetFilterMode(FilterMode::Point);
  texture->SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 128}, {40, 200, 90, 0}});
  image->SetSprite(Sprite::Create(texture));
  ASSERT_EQ(image->mesh().runs().front().texture, texture.get());

  image->SetMaterial(std::make_shared<Material>("UI/Grayscale"));
  auto* grey = dynamic_cast<Texture2D*>(image->mesh().runs().front().texture);
  ASSERT_NE(grey, nullptr);
  ASSERT_NE(grey, texture.get()) << "the sprite's own texture is left as it is";
  EXPECT_EQ(grey->filterMode(), FilterMode::Point);
  // The greys are 0.299 R + 0.587 G + 0.114 B rounded to nearest: red gives 76.2, blue 29.1, and
  // (40, 200, 90) gives 11.96 + 117.4 + 10.26 = 139.6, hence 140. Alpha passes through unchanged,
  // even at 0.
  const Color32 expected[] = {{76, 76, 76, 255}, {29, 29, 29, 128}, {140, 140, 140, 0}};
  for (int x = 0; x < 3; ++x) {
    SCOPED_TRACE(x);
    const Color32 p = grey->GetPixel32(x, 0);
    EXPECT_EQ(p.r, expected[x].r);
    EXPECT_EQ(p.g, expected[x].g);
    EXPECT_EQ(p.b, expected[x].b);
    EXPECT_EQ(p.a, expected[x].a);
  }
  // The grey pixels live in a separate texture, so others sharing the sprite's texture keep their
  // colours.
  EXPECT_EQ(texture->GetPixel32(0, 0).r, 255);

  image->SetMaterial(std::make_shared<Material>("Unlit"));
  EXPECT_EQ(image->mesh().runs().front().texture, texture.get()) << "another shader draws the colours";
  image->SetMaterial(nullptr);
  EXPECT_EQ(image->mesh().runs().front().texture, texture.get());

  image->SetSprite(nullptr);
  image->SetMaterial(std::make_shared<Material>("UI/Grayscale"));
  EXPECT_EQ(image->mesh().runs().front().texture, nullptr) << "a plain-colour image stays a plain colour";
}

}  // namespace
}  // namespace engine::testing
