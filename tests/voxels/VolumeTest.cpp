/*
 * Checks a volume's frames, voxel edits, explosions, rotation, hitbox, pivot and behaviour without
 * frames. The tests build volumes through the fixture's MakeVolume, act through the public methods
 * and read back voxels, sizes or frame objects. Positions work out at 0.1 units per voxel, so a
 * coordinate of 0.45 falls in the middle of voxel 4.
 */
#include "voxels/Volume.h"

#include <gtest/gtest.h>

#include "VoxelFixture.h"
#include "engine/LogCapture.h"
#include "engine/core/Transform.h"

namespace {

using Cubrix::ExplodeValueFilterOperation;
using Cubrix::Frame;
using Cubrix::Volume;
using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Vector3;
using voxeltest::Solid;

class VolumeTest : public voxeltest::VoxelFixture {
 protected:
  static int ActiveFrameIndex(const Volume* volume) {
    // Returns -1 if no frame object is active. EXPECT is used because gtest's ASSERT macros need a
    // function that returns void.
    int active = -1;
    for (int i = 0; i < volume->NumFrames(); ++i) {
      if (volume->Frames[static_cast<size_t>(i)]->gameObject()->activeSelf()) {
        EXPECT_EQ(active, -1) << "only one frame object is active";
        active = i;
      }
    }
    return active;
  }
};

TEST_F(VolumeTest, FrameSwitchingWrapsAndIgnoresBadIndices) {
  Volume* volume = MakeVolume(4, 4, 4, 16, 3);
  EXPECT_EQ(volume->CurrentFrame, 0);
  // With three frames, -1 and 3 are the nearest indices outside 0 to 2.
  for (int bad : {-1, 3}) {
    volume->SetFrame(bad);
    EXPECT_EQ(volume->CurrentFrame, 0);
  }
  volume->PrevFrame();
  EXPECT_EQ(volume->CurrentFrame, 2);
  EXPECT_EQ(ActiveFrameIndex(volume), 2);
  volume->NextFrame();
  EXPECT_EQ(volume->CurrentFrame, 0);
  EXPECT_EQ(ActiveFrameIndex(volume), 0);
  // Object names count from 1, frame indices from 0.
  EXPECT_EQ(volume->Frames[1]->gameObject()->name(), "Frame 2");

  Volume* single = MakeVolume(4, 4, 4);
  single->NextFrame();
  single->PrevFrame();
  EXPECT_EQ(single->CurrentFrame, 0);
}

TEST_F(VolumeTest, DeletingTheLastOfThreeFramesShowsTheNewLast) {
  Volume* volume = MakeVolume(4, 4, 4, 16, 3);
  volume->SetFrame(2);
  volume->DeleteFrame();
  EXPECT_EQ(volume->NumFrames(), 2);
  EXPECT_EQ(volume->CurrentFrame, 1);
  EXPECT_EQ(ActiveFrameIndex(volume), 1);
  // The first of these calls takes the count from 2 to 1; the second must change nothing.
  volume->DeleteFrame();
  volume->DeleteFrame();  // the last frame stays
  EXPECT_EQ(volume->NumFrames(), 1);
}

TEST_F(VolumeTest, NewFramesCopyTheCurrentOne) {
  Volume* volume = MakeVolume(4, 4, 4);
  volume->SetVoxelAtArrayPosition(1, 2, 3, Solid());
  // The new frame goes in at index 1 and becomes current, so the lookup below reads the copy and
  // not the frame that was edited.
  volume->AddFrame(1);
  EXPECT_EQ(volume->CurrentFrame, 1);
  EXPECT_TRUE(volume->GetVoxelAtArrayPosition(1, 2, 3)->Active());
  EXPECT_EQ(volume->GetCurrentFrame().Voxels.size(), 64u);
}

TEST_F(VolumeTest, FilterExplosionOperations) {
  struct Case {
    int value, filter, op;
    // Pairs of 5 against 5 separate the strict operations from the inclusive ones: it fails op 0
    // but passes op 1, and fails op 4 but passes op 3. Op 7, outside the 0 to 4 range of the other
    // cases, is expected to reject.
    bool expected;
  } cases[] = {{5, 5, 0, false}, {4, 5, 0, true},  {5, 5, 1, true}, {6, 5, 1, false}, {5, 5, 2, true}, {4, 5, 2, false},
               {5, 5, 3, true},  {4, 5, 3, false}, {6, 5, 4, true}, {5, 5, 4, false}, {5, 5, 7, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Volume::FilterExplosion(c.value, c.filter, static_cast<ExplodeValueFilterOperation>(c.op)), c.expected)
        << c.value << " op " << c.op << " " << c.filter;
  }
}

TEST_F(VolumeTest, ExplodeHidesTheActiveVoxelsInTheSphereThatPassTheFilter) {
  Volume* volume = MakeVolume(8, 8, 8);
  volume->Material->SetColor("_Tint", engine::Color(0.5f, 1, 1, 1));
  // Held by reference, so the checks after each blast see the changed voxels.
  Frame& frame = volume->GetCurrentFrame();
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      for (int z = 0; z < 8; ++z) frame.SetVoxelAtArrayPosition(x, y, z, Solid(engine::Color32(200, 100, 100, 255)));
  frame.SetVoxelAtArrayPosition(4, 4, 5, Voxel(VoxelState::Active, 1, voxeltest::kGrey));
  engine::LogCapture capture(true);

  // Radius 0 tests only the centre point.
  Cubrix::Batch one =
      volume->Explode(Vector3(0.45f, 0.45f, 0.45f), 0, 0, ExplodeValueFilterOperation::GreaterThanOrEqualTo);
  ASSERT_EQ(one.Voxels.size(), 1u);
  EXPECT_EQ(one.Voxels[0].ArrayPosition, Cubrix::CubrixPoint(4, 4, 4));
  // Only red is tinted: 200 * 0.5 = 100, while green and blue stay at 100.
  EXPECT_EQ(one.Voxels[0].voxel.Color, engine::Color32(100, 100, 100, 255));  // tinted debris
  EXPECT_EQ(frame.GetVoxelAtArrayPosition(4, 4, 4)->State, VoxelState::Hidden);
  EXPECT_TRUE(capture.Contains("Use of Explode!!!"));

  // Value 1 fails "greater than 100": that voxel stays and is not in the batch.
  Cubrix::Batch ball =
      volume->Explode(Vector3(0.45f, 0.45f, 0.45f), 0.2f, 100, ExplodeValueFilterOperation::GreaterThan);
  EXPECT_TRUE(frame.GetVoxelAtArrayPosition(4, 4, 5)->Active());
  for (const Cubrix::BatchVoxel& v : ball.Voxels) EXPECT_NE(v.ArrayPosition, Cubrix::CubrixPoint(4, 4, 5));
  // Counting voxel centres within two voxels of the middle gives 33 with the rim and 27 without.
  // Less the voxel already hidden and the one filtered out, that is 31 or 25, so 20 leaves room
  // for rounding.
  EXPECT_GT(ball.Voxels.size(), 20u);
  int hidden = 0;
  for (const Voxel& v : frame.Voxels) hidden += v.State == VoxelState::Hidden ? 1 : 0;
  // The extra one is the voxel hidden by the first blast. A voxel listed twice in the batch would
  // break the equality.
  EXPECT_EQ(static_cast<size_t>(hidden), ball.Voxels.size() + 1);  // each voxel once
}

TEST_F(VolumeTest, RotateXTurnsSizesAndVoxels) {
  Volume* volume = MakeVolume(2, 3, 4);
  volume->SetVoxelAtArrayPosition(1, 0, 0, Solid());
  volume->RotateX();
  EXPECT_EQ(volume->YSize, 4);
  EXPECT_EQ(volume->ZSize, 3);
  // Old z = 0 lands on the last new y, 3, and x is kept. Unequal sizes make a missed swap of y and
  // z show up.
  EXPECT_TRUE(volume->GetVoxelAtArrayPosition(1, 3, 0)->Active());
  EXPECT_FALSE(volume->GetVoxelAtArrayPosition(1, 0, 0)->Active());
}

TEST_F(VolumeTest, HitboxSpansTheVoxelGrid) {
  Volume* volume = MakeVolume(10, 20, 30);
  EXPECT_EQ(volume->HitboxSize(), Vector3(1, 2, 3));
  // The centre is half the size, which puts the grid's low corner at the origin.
  EXPECT_EQ(volume->HitboxCenter(), Vector3(0.5f, 1, 1.5f));
}

TEST_F(VolumeTest, PivotMovesTheFramesAndWorldLookups) {
  Volume* volume = MakeVolume(4, 4, 4);
  volume->Pivot = Vector3(0.2f, 0, 0);
  volume->UpdatePivot();
  EXPECT_EQ(volume->GetCurrentFrame().transform()->localPosition(), Vector3(-0.2f, 0, 0));
  // With the frame moved to x = -0.2, world x = -0.15 is 0.05 into the grid, inside voxel 0.
  volume->SetVoxelAtWorldPosition(Vector3(-0.15f, 0.05f, 0.05f), Solid());
  EXPECT_TRUE(volume->GetVoxelAtArrayPosition(0, 0, 0)->Active());
}

TEST_F(VolumeTest, AVolumeWithoutFramesFailsClearly) {
  engine::GameObject* object = engine::GameObject::Create("Empty");
  // Adding the component directly, not through MakeVolume, leaves the volume without frames. Both
  // getters must then throw instead of returning something unusable.
  Volume* volume = object->AddComponent<Volume>();
  EXPECT_THROW(volume->GetCurrentFrame(), std::logic_error);
  EXPECT_THROW(volume->GetVoxelAtArrayPosition(0, 0, 0), std::logic_error);
}

}  // namespace
