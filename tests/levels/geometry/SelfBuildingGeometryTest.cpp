// The self-building level geometry: breakpoints, counts and texture layouts
// of the grid pieces, the wedge and corner tables, the boxes and the lava's
// flow, and the editor's rebuild checks.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "levels/geometry/BoxConstructors.h"
#include "levels/geometry/PlatformConstructors.h"
#include "levels/geometry/TileConstructors.h"
#include "levels/geometry/WedgeConstructors.h"
#include "tests/levels/LevelsFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Builds geometry pieces on game objects, steps the engine and reads the result back from the
// piece's mesh filter. Piece sets the scale before adding the component, so the build sees the
// final size; MeshOf, Us and Vs then pick out the mesh and slices of its texture coordinates, and
// ExpectNear compares them with worked tables. The checks index vertices directly, so they depend
// on the order in which faces are emitted: in the grid pieces the bottom comes first, then the
// top, then the sides. Where a flag changes what is built, the object is assembled by hand and the
// flag set before its first step.
class SelfBuildingGeometryTest : public LevelsFixture {
 protected:
  template <class T>
  T* Piece(const Vector3& scale) {
    engine::GameObject* object = engine::GameObject::Create("Piece");
    object->transform()->SetLocalScale(scale);
    T* piece = object->AddComponent<T>();
    step();
    return piece;
  }
  // Refers to the mesh the filter holds at the time of the call. A rebuild in the editor gives the
  // piece another mesh, so fetch it again after such a step.
  static const engine::Mesh& MeshOf(const engine::Behaviour* piece) {
    return *piece->GetComponent<engine::MeshFilter>()->sharedMesh();
  }
  // Reads consecutive vertices, which is one row of a face when count equals the row's length. The
  // caller must keep from + count within the mesh.
  static std::vector<float> Us(const engine::Mesh& mesh, int from, int count) {
    std::vector<float> out;
    for (int i = from; i < from + count; ++i) out.push_back(mesh.uv()[static_cast<std::size_t>(i)].x);
    return out;
  }
  // With a stride of one row's length this walks down a face instead of along it: from 32, count 2
  // and stride 4 read vertices 32 and 36, the first of each row.
  static std::vector<float> Vs(const engine::Mesh& mesh, int from, int count, int stride = 1) {
    std::vector<float> out;
    for (int i = from; i < from + count * stride; i += stride) out.push_back(mesh.uv()[static_cast<std::size_t>(i)].y);
    return out;
  }
};

// The size check is an ASSERT because the loop indexes both lists by the length of the first. It
// leaves only this helper on failure; the calling test carries on.
void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " #" << i;
}

TEST_F(SelfBuildingGeometryTest, ATileAtUnitScaleHasBordersOfFixedWidthAndOneRepeat) {
  const auto* tile = Piece<TileFullConstructor>(Vector3{1, 1, 1});
  const engine::Mesh& mesh = MeshOf(tile);
  // Bottom and top are grids of 4 by 4 vertices, 16 each, and the four sides have two rows of 4, 8
  // each: 32 + 32 = 64. In indices that is 9 quads for each of the two grids and 3 for each side,
  // 30 quads of 6 indices, or 180.
  EXPECT_EQ(mesh.vertexCount(), 64);
  EXPECT_EQ(mesh.GetTriangles().size(), 180u);
  // The top face (after the bottom's 16 vertices): its first row's x and u.
  std::vector<float> xs;
  for (int i = 16; i < 20; ++i) xs.push_back(mesh.vertices()[static_cast<std::size_t>(i)].x);
  // The borders mirror each other: 6.4 - 1.4004376 = 4.9995624. The u values below mirror in the
  // same way about 0.5.
  ExpectNear(xs, {0.0f, 1.4004376f, 4.9995624f, 6.4f}, "x breakpoints");
  ExpectNear(Us(mesh, 16, 4), {0.0f, 0.43763673f, 0.56236327f, 1.0f}, "top u");
  // The front face's two rows (after the top's 16).
  ExpectNear(Vs(mesh, 32, 2, 4), {1.0f, 0.78118163f}, "side v");
}

TEST_F(SelfBuildingGeometryTest, TileCountsAndRepeatsFollowTheWorldScale) {
  // The depth of 0.5 is too small for two borders and a middle, so z has three breakpoints instead
  // of four. That makes the bottom 4 by 3 vertices and moves the start of the top from 16 to 12.
  const auto* wide = Piece<TileFullConstructor>(Vector3{3, 1, 0.5f});
  const engine::Mesh& mesh = MeshOf(wide);
  // Three rows along z on the bottom face: 12 vertices before the top.
  ExpectNear(Us(mesh, 12, 4), {0.0f, 0.29175783f, 2.70824217f, 3.0f}, "u at x scale 3");
  // A step of 4 takes the first vertex of each row. The positions are local, before the object's
  // scale, so they still span the full 6.4, and the single inner row sits halfway at 3.2.
  std::vector<float> zs;
  for (int i = 0; i < 12; i += 4) zs.push_back(mesh.vertices()[static_cast<std::size_t>(i)].z);
  ExpectNear(zs, {6.4f, 3.2f, 0.0f}, "local z breakpoints");

  const auto* narrow = Piece<TileFullConstructor>(Vector3{0.5f, 1, 1});
  const engine::Mesh& narrowMesh = MeshOf(narrow);
  std::vector<float> xs;
  // Here x is the short axis, so a row has three vertices and the first three indices cover it.
  for (int i = 0; i < 3; ++i) xs.push_back(narrowMesh.vertices()[static_cast<std::size_t>(i)].x);
  ExpectNear(xs, {0.0f, 3.2f, 6.4f}, "x breakpoints at x scale 0.5");
  ExpectNear(Us(narrowMesh, 0, 3), {0.0f, 0.5f, 1.0f}, "u at x scale 0.5");
}

TEST_F(SelfBuildingGeometryTest, TextureRepeatsRoundUpUnlessTheTileDoesNotStretch) {
  struct Case {
    float scaleX;
    bool dontStretch;
    float scale;
    float repeats;
  };
  // Dividing the first case gives 3 / 2 = 1.5, kept as it is when stretching is off and rounded up
  // to 2 otherwise. 2.0005 stays at 2, so a hair above a whole number does not add a repeat. A
  // Scale of 0 gives the same count as a Scale of 1 would, not an infinite one.
  for (const Case c : {Case{3.0f, true, 2.0f, 1.5f}, Case{3.0f, false, 2.0f, 2.0f}, Case{2.0005f, false, 1.0f, 2.0f},
                       Case{2.0f, false, 0.0f, 2.0f}}) {
    // The tile belongs to no game object: the count is worked out from the argument and these two
    // fields alone.
    TileFullConstructor tile;
    tile.DontStretch = c.dontStretch;
    tile.Scale = c.scale;
    EXPECT_FLOAT_EQ(tile.calculateCeiling(c.scaleX), c.repeats) << c.scaleX << " " << c.dontStretch << " " << c.scale;
  }
}

TEST_F(SelfBuildingGeometryTest, ATwoPieceTileDrawsItsMiddlePanelsOnTheCentreObjectOnly) {
  engine::GameObject* frame = engine::GameObject::Create("Frame");
  const auto* outer = frame->AddComponent<TileMultiConstructor>();
  engine::GameObject* centre = engine::GameObject::Create("Centre", frame->transform());
  auto* inner = centre->AddComponent<TileMultiConstructor>();
  // The flag has to be in place before the step that builds the mesh.
  inner->I_AmCenter = true;
  step();
  // The two meshes add up to the 180 indices of a full tile: the outer object leaves out two
  // quads, 12 indices, and the centre object draws just those.
  EXPECT_EQ(MeshOf(outer).GetTriangles().size(), 168u);
  EXPECT_EQ(MeshOf(inner).GetTriangles().size(), 12u);
}

TEST_F(SelfBuildingGeometryTest, ATileTopAtUnitDepthStartsItsTopTextureAtTwo) {
  const auto* top = Piece<TileTopConstructor>(Vector3{1, 1, 1});
  EXPECT_FLOAT_EQ(MeshOf(top).uv()[16].y, 2.0f);
}

TEST_F(SelfBuildingGeometryTest, InTheEditorGridPiecesRebuildOnlyForScaleMovesAboveATolerance) {
  SetMode(GameMode::LevelEditor);
  auto* tile = Piece<TileFullConstructor>(Vector3{1, 1, 1});
  step();  // a first editor frame
  const engine::Mesh* built = tile->mesh();
  // Every axis moves by 0.0005, which is within the tolerance, so the same mesh object must still
  // be there. Comparing pointers works because a rebuild replaces the mesh instead of refilling
  // it.
  tile->transform()->SetLocalScale(Vector3{1.0005f, 1.0005f, 1.0005f});
  step();
  EXPECT_EQ(tile->mesh(), built);
  // One axis past the tolerance is enough; y and z stay where the previous step left them.
  tile->transform()->SetLocalScale(Vector3{1.002f, 1.0005f, 1.0005f});
  step();
  EXPECT_NE(tile->mesh(), built);
  SetMode(GameMode::Adventure);
  auto* played = Piece<TileFullConstructor>(Vector3{1, 1, 1});
  const engine::Mesh* once = played->mesh();
  played->transform()->SetLocalScale(Vector3{2, 2, 2});
  step();
  EXPECT_EQ(played->mesh(), once) << "in play a piece is built once";
}

TEST_F(SelfBuildingGeometryTest, PlatformsLayTheirTopAndSidesOnTheAtlasHalves) {
  const auto* cube = Piece<PlatformConstructor>(Vector3{1, 1, 1});
  const engine::Mesh& mesh = MeshOf(cube);
  // Six faces of 4 by 4 vertices make 96, and 9 quads on each make 54 quads, or 324 indices.
  // Unlike the tile, the sides have inner rows as well.
  EXPECT_EQ(mesh.vertexCount(), 96);
  EXPECT_EQ(mesh.GetTriangles().size(), 324u);
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) xs.push_back(mesh.vertices()[static_cast<std::size_t>(i)].x);
  // The breakpoints cut 6.4 into thirds: 6.4 / 3 = 2.1333334.
  ExpectNear(xs, {0.0f, 2.1333334f, 4.2666666f, 6.4f}, "breakpoints");
  // The whole bottom face shares one texture coordinate, so it shows a single point of the
  // texture.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(mesh.uv()[static_cast<std::size_t>(i)], (Vector2{0.33333334f, 0.16666667f}));

  const auto* flat = Piece<PlatformConstructor>(Vector3{1, 0.25f, 1});
  const engine::Mesh& flatMesh = MeshOf(flat);
  // At a height of 0.25 the sides keep only their top and bottom rows, 8 vertices each, which
  // gives 32 + 32 = 64.
  EXPECT_EQ(flatMesh.vertexCount(), 64);
  EXPECT_EQ(flatMesh.GetTriangles().size(), 180u);
  ExpectNear(Vs(flatMesh, 32, 2, 4), {0.5f, 0.33333334f}, "side rows");

  const auto* half = Piece<PlatformConstructor>(Vector3{1, 0.5f, 1});
  const engine::Mesh& halfMesh = MeshOf(half);
  std::vector<float> ys;
  // Reads vertices 32, 36 and 40, the start of each of the first side's three rows. At half height
  // one inner row is left between the edges.
  for (int i = 32; i < 44; i += 4) ys.push_back(halfMesh.vertices()[static_cast<std::size_t>(i)].y);
  ExpectNear(ys, {6.4f, 2.1333334f, 0.0f}, "vertical rows");
  ExpectNear(Vs(halfMesh, 32, 3, 4), {0.5f, 0.33333334f, 0.16666667f}, "their v");
}

TEST_F(SelfBuildingGeometryTest, RampsRepeatAlongZPerWholeUnitOfScaleOrOfTheAspectRatio) {
  const auto* ramp = Piece<RampConstructor>(Vector3{1, 1, 2.5f});
  // A z scale of 2.5 rounds up to 3 repeats, and the top's first row carries the far end of that
  // range.
  EXPECT_FLOAT_EQ(MeshOf(ramp).uv()[16].y, 3.0f);
  engine::GameObject* object = engine::GameObject::Create("Ramp");
  object->transform()->SetLocalScale(Vector3{2.5f, 1, 2.5f});
  auto* kept = object->AddComponent<RampConstructor>();
  // With the flag on, the length is measured against the width: 2.5 / 2.5 = 1 repeat, where the z
  // scale alone would give 3.
  kept->PreserveAspectRatio = true;
  step();
  // Four by four breakpoints: the top face starts after the bottom's 16 vertices.
  EXPECT_FLOAT_EQ(MeshOf(kept).uv()[16].y, 1.0f);
}

TEST_F(SelfBuildingGeometryTest, WedgeVariantsFollowTheirBorderTests) {
  const auto* wedge = Piece<WedgeConstructor>(Vector3{1, 1, 1});
  // The later lines index up to vertex 18, so a wrong size has to end the test here.
  ASSERT_EQ(wedge->Vertices().size(), 38u);
  EXPECT_EQ(wedge->Triangles().size(), 60u);
  EXPECT_NEAR(wedge->Vertices()[18].y, 2.1333334f, 1e-5f);
  EXPECT_NEAR(wedge->Vertices()[18].z, 6.4f, 1e-5f);
  EXPECT_NEAR(wedge->UVs()[0].y, 1.5f, 1e-5f) << "A";
  EXPECT_NEAR(wedge->UVs()[18].y, 1.0f, 1e-5f) << "Q";
  struct Case {
    Vector3 scale;
    std::size_t vertices;
  };
  // Thinness in x takes away 4 vertices, 38 to 34 and also 22 to 18, independently of the other
  // test. The x limit lies at two thirds, where two borders of 2.1333334 just fill the width:
  // 0.6666 * 6.4 = 4.26624 is below 4.2666667, 0.6668 * 6.4 = 4.26752 is above. The two cases with
  // y at 0.9 differ only in z, so the second test does not look at the height alone.
  for (const Case c :
       {Case{{0.66f, 1, 1}, 34}, Case{{1, 0.66f, 1}, 22}, Case{{1, 0.9f, 0.74f}, 22}, Case{{1, 0.9f, 0.75f}, 38},
        Case{{0.6666f, 1, 1}, 34}, Case{{0.6668f, 1, 1}, 38}, Case{{0.6f, 0.6f, 1}, 18}}) {
    EXPECT_EQ(Piece<WedgeConstructor>(c.scale)->Vertices().size(), c.vertices)
        << c.scale.x << " " << c.scale.y << " " << c.scale.z;
  }
}

TEST_F(SelfBuildingGeometryTest, TheCornerPieceHasItsSlopePointsAndASimpleFormWhenThin) {
  const auto* corner = Piece<WedgeCornerConstructor>(Vector3{1, 1, 1});
  ASSERT_EQ(corner->Vertices().size(), 20u);
  // Vertices 8 and 16 are the same slope point seen from two sides, with x and z exchanged, which
  // is why their v is equal too. The length of the difference checks all three axes at once.
  EXPECT_NEAR((corner->Vertices()[8] - Vector3{0, 5.4f, 1.5f}).magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR((corner->Vertices()[16] - Vector3{1.5f, 5.4f, 0}).magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR(corner->UVs()[7].y, 0.78173596f, 1e-5f);
  EXPECT_NEAR(corner->UVs()[8].y, 0.63899493f, 1e-5f);
  EXPECT_NEAR(corner->UVs()[16].y, 0.63899493f, 1e-5f);
  // The limit includes 0.25 itself: that height still gives the simple form, and 0.26 the full
  // one.
  EXPECT_EQ(Piece<WedgeCornerConstructor>(Vector3{1, 0.25f, 1})->Vertices().size(), 16u);
  EXPECT_EQ(Piece<WedgeCornerConstructor>(Vector3{1, 0.26f, 1})->Vertices().size(), 20u);
}

TEST_F(SelfBuildingGeometryTest, SlopedPiecesCollideWithTheirDrawnShapeAfterEveryRebuild) {
  // Needs the editor mode, because in play a later change of scale would not rebuild the piece.
  SetMode(GameMode::LevelEditor);
  engine::GameObject* object = engine::GameObject::Create("Wedge");
  auto* collider = object->AddComponent<engine::MeshCollider>();
  auto* wedge = object->AddComponent<WedgeConstructor>();
  step(2);
  object->transform()->SetLocalScale(Vector3{0.5f, 1, 1});
  step();
  EXPECT_EQ(collider->sharedMesh().vertices, wedge->mesh()->vertices());
  // Equality alone would also hold if neither mesh had changed. The count of 34 instead of 38
  // shows that the rebuild for the thin width took place.
  EXPECT_EQ(collider->sharedMesh().vertices.size(), 34u);
}

TEST_F(SelfBuildingGeometryTest, ThePlaneIsTheSameAtEveryScale) {
  const auto* small = Piece<PlaneConstructor>(Vector3{1, 1, 1});
  const auto* big = Piece<PlaneConstructor>(Vector3{3, 0.5f, 2});
  EXPECT_EQ(MeshOf(small).vertices(), MeshOf(big).vertices());
  EXPECT_EQ(MeshOf(small).vertices()[0], (Vector3{-6.4f, 32, 0}));
}

TEST_F(SelfBuildingGeometryTest, BoxesRepeatWithTheirLocalScaleAndLavaFlows) {
  const auto* conveyor = Piece<ConveyorConstructor>(Vector3{2, 3, 5});
  const engine::Mesh& belt = MeshOf(conveyor);
  EXPECT_EQ(belt.vertexCount(), 24);
  // Vertices 20 to 23 are the top face, which repeats once per unit of x scale and of z scale: 2
  // across and 5 along. The back face's band follows the height, 3 * 0.128 = 0.384.
  EXPECT_EQ(belt.uv()[23], (Vector2{2, 0}));
  EXPECT_EQ(belt.uv()[20], (Vector2{0, 5}));
  EXPECT_NEAR(belt.uv()[6].y, 0.384f, 1e-6f);

  auto* lava = Piece<LavaConstructor>(Vector3{2, 3, 5});
  // The random value offsets x and y alike, so it is subtracted before positions are compared.
  const float r = lava->RandomValue;
  // The first frame has already flowed the top by `flowed` and the sides by four times that.
  const float flowed = lava->scrollingUV[22].x - r;
  EXPECT_LE(flowed, 0.0f);
  EXPECT_NEAR(lava->scrollingUV[22].y - r, flowed, 1e-6f);
  // The top covers 0.256 of the texture per unit of scale: 2 * 0.256 = 0.512 and 5 * 0.256 = 1.28.
  // Both corners have flowed equally, so their difference is free of the random offset and of the
  // flow.
  EXPECT_NEAR(lava->scrollingUV[21].x - lava->scrollingUV[22].x, 0.512f, 1e-5f);
  EXPECT_NEAR(lava->scrollingUV[21].y - lava->scrollingUV[22].y, 1.28f, 1e-5f);
  EXPECT_NEAR(lava->scrollingUV[6].y - r - 4.0f * flowed, 0.0768f, 1e-5f) << "the back face's band";
  const auto before = lava->scrollingUV;
  // An argument of 10 moves the top by -0.05 on both axes, 0.005 per unit, and the side by four
  // times as much, on y only.
  lava->ScrollUV(10.0f);
  EXPECT_NEAR(lava->scrollingUV[20].x - before[20].x, -0.05f, 1e-5f);
  EXPECT_NEAR(lava->scrollingUV[20].y - before[20].y, -0.05f, 1e-5f);
  EXPECT_NEAR(lava->scrollingUV[6].y - before[6].y, -0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(lava->scrollingUV[6].x, before[6].x);
  const auto paused = lava->scrollingUV;
  lava->ScrollUV(0.0f);
  EXPECT_EQ(lava->scrollingUV, paused);
  EXPECT_EQ(MeshOf(lava).uv()[20], lava->scrollingUV[20]) << "the mesh shows the flowed coordinates";
  // Far along, a face is brought back by whole units, every corner alike.
  for (auto& uv : lava->scrollingUV) uv += Vector2(-2000.0f, 0.0f);
  // Taken after the shift, so that both widths suffer the same rounding. Near 2000 neighbouring
  // floats are about 0.00012 apart, hence the wider tolerance below.
  const float width = lava->scrollingUV[21].x - lava->scrollingUV[20].x;
  lava->ScrollUV(0.0f);
  EXPECT_LT(std::fabs(lava->scrollingUV[20].x), 1024.0f);
  EXPECT_NEAR(lava->scrollingUV[21].x - lava->scrollingUV[20].x, width, 1e-3f);
}

}  // namespace
