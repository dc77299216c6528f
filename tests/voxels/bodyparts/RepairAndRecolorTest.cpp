/*
 * Voxels of small parts are hidden and repaired from a snapshot taken beforehand, or have their
 * colours replaced, and the grid is read back cell by cell. A repair takes the snapshot, a number
 * n that stands for n + 1 voxels, a colour shown at once and a time over which that colour
 * settles. The snapshot has to be taken before the damage, because it tells the repair which cells
 * were filled and what they held. The recolouring tests need no snapshot and check colour matching
 * and the hue shift directly.
 */
#include <gtest/gtest.h>

#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/bodyparts/ReplaceVoxelColor.h"

using bodypartstest::BodyPartFixture;
using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Color;
using engine::Color32;

namespace {

class RepairAndRecolorTest : public BodyPartFixture {};

// A robot that counts the full repairs it is told of.
class RepairCounter : public Character {
 public:
  int repaired = 0;

 protected:
  // The base class wakes first, and only then is the counter bound to the robot's own event.
  void Awake() override {
    Character::Awake();
    BodyPartFullyRepaired.AddListener(engine::Delegate<void(MechBodyPart*)>::Bind(this, &RepairCounter::onRepaired));
  }

 private:
  void onRepaired(MechBodyPart*) { ++repaired; }
};

TEST_F(RepairAndRecolorTest, RepairRestoresNPlusOneVoxels) {
  struct Case {
    int n;
    int restored;
  };
  // Ten voxels are missing each time. A count of -1 repairs none, 5 repairs six and leaves 60 of
  // 64 live with 4 still destroyed, and 20 stops at the ten there are.
  for (const Case c : {Case{-1, 0}, Case{0, 1}, Case{5, 6}, Case{20, 10}}) {
    MechBodyPart* part = MakePart(4, 4, 4);
    const MechBodyPartSnapshot snapshot = part->TakeSnapshot();
    for (int i = 0; i < 10; ++i) {
      // Each voxel is both marked for destruction and hidden by hand, so no time has to pass
      // before the repair.
      part->DestroyVoxelAfterWait(FrameOf(part).GetVoxelArrayPosition(i), nullptr);
      FrameOf(part).SetVoxelStateAtArrayPosition(FrameOf(part).GetVoxelArrayPosition(i), VoxelState::Hidden);
    }
    part->RepairBodyPart(snapshot, c.n, Color(0, 1, 1, 1), 1.0f);
    EXPECT_EQ(LiveCount(part), 64 - 10 + c.restored) << c.n;
    EXPECT_EQ(part->GetNumDestroyedVoxels(), 10 - c.restored) << c.n;
  }
}

// A voxel struck but not yet hidden is restored for good: its pending
// destruction goes with the repair, so the tick does not hide it again.
TEST_F(RepairAndRecolorTest, RepairedStruckVoxelIsNotHiddenByItsOldDestruction) {
  MechBodyPart* part = MakePart(2, 2, 2);
  const MechBodyPartSnapshot snapshot = part->TakeSnapshot();
  const Cubrix::CubrixPoint struck = FrameOf(part).GetVoxelArrayPosition(0);
  part->DestroyVoxelAfterWait(struck, nullptr);
  // The struck voxel is written back as active, which keeps it visible while its destruction is
  // still pending.
  FrameOf(part).SetVoxelAtArrayPosition(struck, Voxel(VoxelState::Active, 1, Color32(255, 255, 255, 255)));
  ASSERT_TRUE(part->IsVoxelWaitingToBeDestroyed(struck));
  // A count of 0 repairs one voxel, which is just the struck one.
  part->RepairBodyPart(snapshot, 0, Color(0, 1, 1, 1), 0.0f);
  EXPECT_FALSE(part->IsVoxelWaitingToBeDestroyed(struck));
  // Five seconds and a tick give a destruction left behind by the repair the chance to hide the
  // voxel, which would make the live count 7 instead of 8.
  stepSeconds(5.0);
  part->UpdateMe();
  EXPECT_EQ(LiveCount(part), 8);
  EXPECT_EQ(part->GetNumDestroyedVoxels(), 0);
}

TEST_F(RepairAndRecolorTest, RepairSkipsCellsTheSnapshotHadEmptyAndKeepsValues) {
  MechBodyPart* part = MakePart(3, 1, 1);
  FrameOf(part).SetVoxelAtArrayPosition(0, 0, 0, Voxel(VoxelState::Hidden, 0, Color32(9, 9, 9, 255)));
  FrameOf(part).SetVoxelAtArrayPosition(1, 0, 0, Voxel(VoxelState::Active, 1, Color32(9, 9, 9, 255)));
  FrameOf(part).SetVoxelAtArrayPosition(2, 0, 0, Voxel(VoxelState::Active, 4, Color32(9, 9, 9, 255)));
  const MechBodyPartSnapshot snapshot = part->TakeSnapshot();
  for (int x = 0; x < 3; ++x) FrameOf(part).SetVoxelStateAtArrayPosition(x, 0, 0, VoxelState::Hidden);
  // One voxel is repaired, and it is cell 2. Cell 0 was already hidden in the snapshot, and cell
  // 1, active there with value 1, is passed over. Cell 2 gets its value 4 back from the snapshot
  // but shows the repair colour, as the five seconds of settling have not begun to pass.
  part->RepairBodyPart(snapshot, 0, Color(1, 0, 0, 1), 5.0f);
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(0, 0, 0)->State, VoxelState::Hidden);
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(1, 0, 0)->State, VoxelState::Hidden);
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(2, 0, 0), Voxel(VoxelState::Active, 4, Color32(255, 0, 0, 255)));
}

TEST_F(RepairAndRecolorTest, NextRepairPositionIsTheRoundedMeanOfTheNextCells) {
  // Cells are taken z outermost, then x, then y; the mean rounds half to even.
  struct Case {
    int n;
    int x;
  };
  // Cells 0 to 3 are hidden. A count of 1 averages cells 0 and 1 to 0.5, which rounds to 0, while
  // 3 averages all four to 1.5, which rounds to 2. A count of 5 asks for six cells, finds the same
  // four and gives 2 again.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{5, 2}}) {
    MechBodyPart* part = MakePart(6, 1, 1);
    const MechBodyPartSnapshot snapshot = part->TakeSnapshot();
    for (int x = 0; x < 4; ++x) FrameOf(part).SetVoxelStateAtArrayPosition(x, 0, 0, VoxelState::Hidden);
    EXPECT_EQ(part->GetWorldPositionOfNextRepairVoxels(snapshot, c.n), FrameOf(part).GetVoxelWorldPosition(c.x, 0, 0))
        << c.n;
    EXPECT_EQ(LiveCount(part), 2) << c.n;  // looking changes nothing
  }
}

TEST_F(RepairAndRecolorTest, RepairColoursSettleToBrightenedOpaqueOrExactGlowingColour) {
  MechBodyPart* part = MakePart(2, 1, 1);
  // The two cells differ in alpha: the opaque one comes back brightened, the one with alpha 128 in
  // exactly its old colour.
  FrameOf(part).SetVoxelAtArrayPosition(0, 0, 0, Voxel(VoxelState::Active, 0, Color32(102, 110, 200, 255)));
  FrameOf(part).SetVoxelAtArrayPosition(1, 0, 0, Voxel(VoxelState::Active, 0, Color32(40, 50, 60, 128)));
  const MechBodyPartSnapshot snapshot = part->TakeSnapshot();
  FrameOf(part).SetVoxelStateAtArrayPosition(0, 0, 0, VoxelState::Hidden);
  FrameOf(part).SetVoxelStateAtArrayPosition(1, 0, 0, VoxelState::Hidden);
  part->RepairBodyPart(snapshot, 5, Color(0, 1, 0, 1), 10.0f);
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(0, 0, 0)->Color, Color32(0, 255, 0, 255));
  // This finishes the ten-second colour change at once, so the test need not step through it. Red
  // goes from 102 to 255, and the brighter channels stop at 255 as well.
  part->ApplyAllRecolorBatches();
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(0, 0, 0)->Color, Color32(255, 255, 255, 255));
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(1, 0, 0)->Color, Color32(40, 50, 60, 128));
}

TEST_F(RepairAndRecolorTest, WholePartTellsItsOwnerOnEveryRepairAndAimsAtItsCentre) {
  MechBodyPart* part = MakePart(3, 3, 3);
  // The counter goes on the object above the part, where the part looks for its owner.
  auto* owner = part->transform()->parent()->gameObject()->AddComponent<RepairCounter>();
  const MechBodyPartSnapshot snapshot = part->TakeSnapshot();
  // Nothing is missing, yet each of the two calls must report a full repair, so the event does not
  // depend on a voxel having been restored.
  part->RepairBodyPart(snapshot, 2, Color(1, 1, 1, 1), 0.0f);
  part->RepairBodyPart(snapshot, 2, Color(1, 1, 1, 1), 0.0f);
  EXPECT_EQ(owner->repaired, 2);
  // With no cell left to repair, the aim is the middle of the 3 by 3 by 3 grid, cell (1, 1, 1).
  EXPECT_EQ(part->GetWorldPositionOfNextRepairVoxels(snapshot, 3), FrameOf(part).GetVoxelWorldPosition(1, 1, 1));
}

TEST_F(RepairAndRecolorTest, ReplaceColorsUsesTheTolerancePerChannelAndIgnoresAlpha) {
  struct Case {
    Color32 voxel;
    bool replaced;
  };
  const Color old(0.5f, 0.5f, 0.5f, 1.0f);  // 127.5 of 255
  // Against 127.5, a channel of 130 is 2.5 off and still matches, while 131 and 124 are 3.5 off
  // and do not. One channel out of range is enough to refuse. The alpha of 10 plays no part in the
  // match and is overwritten with the new colour's 255.
  for (const Case c : {Case{Color32(128, 128, 128, 10), true}, Case{Color32(127, 130, 128, 255), true},
                       Case{Color32(131, 128, 128, 255), false}, Case{Color32(128, 128, 124, 255), false}}) {
    MechBodyPart* part = MakePart(1, 1, 1);
    FrameOf(part).SetVoxelAtArrayPosition(0, 0, 0, Voxel(VoxelState::Active, 0, c.voxel));
    ReplaceVoxelColor::ReplaceColors(*part->GetMyVolume(), old, Color(1, 0, 0, 1), true);
    EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(0, 0, 0)->Color == Color32(255, 0, 0, 255), c.replaced)
        << int(c.voxel.r) << "," << int(c.voxel.g) << "," << int(c.voxel.b);
  }
}

TEST_F(RepairAndRecolorTest, ColourPairsLastMatchWinsAndNeverChain) {
  MechBodyPart* part = MakePart(2, 1, 1);
  const Color32 a(10, 10, 10, 255), b(20, 20, 20, 255), c(30, 30, 30, 255);
  FrameOf(part).SetVoxelAtArrayPosition(0, 0, 0, Voxel(VoxelState::Active, 0, a));
  FrameOf(part).SetVoxelAtArrayPosition(1, 0, 0, Voxel(VoxelState::Active, 0, b));
  // Matching looks at the colour a voxel had before the call. Applying the pairs one after another
  // would carry the first cell from a through b to c. The part is reached from its parent, as a
  // child of the given transform.
  ReplaceVoxelColorsInChildren::ReplaceColorsStatic(part->transform()->parent(), {{a, c}, {a, b}, {b, c}});
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(0, 0, 0)->Color, b);  // later pair for a; b -> c not applied again
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(1, 0, 0)->Color, c);
}

TEST_F(RepairAndRecolorTest, HueShiftTakesOnlyTheHueAndKeepsEachTargetsSaturationBrightnessAndAlpha) {
  MechBodyPart* part = MakePart(1, 1, 1);
  auto* recolor = part->gameObject()->AddComponent<ReplaceVoxelColorsInChildren>();
  const Color32 old(1, 2, 3, 255);
  recolor->ColorsToReplace = {{old, Color32(200, 100, 100, 128)},  // hue 0, half saturated, half transparent
                              {old, Color32(128, 0, 0, 255)},      // full saturation, half brightness
                              {old, Color32(80, 80, 80, 255)}};    // grey has no hue to change
  // The call edits the New colours in the list and touches no voxel. For the first pair the
  // largest channel stays 200 and the smallest 100, and only their places change, giving (100,
  // 100, 200) with alpha 128.
  recolor->HueShiftTargetColorsTo(Color(0.0f, 0.0f, 0.2f, 0.0f));  // a dim, clear blue: only its hue counts
  EXPECT_EQ(recolor->ColorsToReplace[0].New, Color32(100, 100, 200, 128));
  EXPECT_EQ(recolor->ColorsToReplace[1].New, Color32(0, 0, 128, 255));
  EXPECT_EQ(recolor->ColorsToReplace[2].New, Color32(80, 80, 80, 255));
  for (const ColorPair& pair : recolor->ColorsToReplace) EXPECT_EQ(pair.Old, old);
}

}  // namespace
