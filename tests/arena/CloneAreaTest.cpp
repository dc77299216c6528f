// The clone area: the places of the row and the door's timing in the clone
// and repair-clone sequences.
#include <gtest/gtest.h>

#include "arena/CloneArea.h"
#include "flow/CloneManager.h"
#include "tests/arena/ArenaTestScene.h"

using engine::Vector3;

namespace {

// Drives the clone area through the engine's clock and reads the door through its collider object:
// inactive means the doorway is open, active means it is closed.
class CloneAreaTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    area = engine::GameObject::Create("CloneArea")->AddComponent<CloneArea>();
    area->PlayerEndPoint = engine::GameObject::Create("End")->transform();
    area->DistanceBetweenClones = Vector3(1.5f, 0, 0);
    door = engine::GameObject::Create("DoorCollider");
    area->DoorCollider = door;
    // Runs a frame only after the end point, spacing and door are assigned, so whatever runs in it
    // finds them set.
    step();
  }
  CloneArea* area = nullptr;
  engine::GameObject* door = nullptr;
};

TEST_F(CloneAreaTest, TheRowStartsAtTheEndPointOneSpacingApart) {
  // The end point stays at the origin, so each place is index times 1.5 along x: 2 gives 3, 8
  // gives 12.
  const std::pair<int, Vector3> cases[] = {{0, Vector3(0, 0, 0)}, {2, Vector3(3, 0, 0)}, {8, Vector3(12, 0, 0)}};
  for (const auto& [index, place] : cases) EXPECT_EQ(area->GetClonePosition(index), place) << index;
}

TEST_F(CloneAreaTest, TheDoorIsOpenForTheFirstSecondOfACloneAndHalfASecondForARepairClone) {
  area->CreateNewClone(false);
  EXPECT_FALSE(door->activeSelf()) << "open: the doorway is free";
  stepSeconds(0.9);
  EXPECT_FALSE(door->activeSelf());
  // 0.9 + 0.2 = 1.1 s, so the two checks bracket the one-second mark without depending on the
  // exact frame.
  stepSeconds(0.2);
  EXPECT_TRUE(door->activeSelf()) << "closed after 1 s";

  area->CreateNewRepairClone();
  EXPECT_FALSE(door->activeSelf());
  stepSeconds(0.6);
  EXPECT_TRUE(door->activeSelf());
}

TEST_F(CloneAreaTest, TheCloneManagerHasItsClonesMadeThroughTheArea) {
  auto* clones = engine::GameObject::Create("Clones")->AddComponent<CloneManager>();
  clones->CloneArea = area;
  step();
  clones->CreateRepairClone();
  EXPECT_FALSE(door->activeSelf()) << "the repair clone comes out of the door";
  stepSeconds(0.6);
  // The door must be shut again here, or the open door checked below could be left over from the
  // repair clone.
  ASSERT_TRUE(door->activeSelf());

  clones->CreateClone(false);
  EXPECT_TRUE(door->activeSelf()) << "not before the clone menu has closed";
  stepSeconds(0.9);
  EXPECT_FALSE(door->activeSelf()) << "the clone walks out";
}

}  // namespace
