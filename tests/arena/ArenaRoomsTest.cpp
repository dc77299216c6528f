// The rooms under the arena as the shipped table builds them (the clone
// area's door included), and the table's own rules: a bad row is refused with
// its line, nothing half built.
#include "arena/ArenaRooms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena/ArenaLift.h"
#include "arena/CloneArea.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/physics/Physics.h"
#include "tests/TestPaths.h"
#include "tests/arena/ArenaTestScene.h"

using engine::Vector3;

namespace {

class ArenaRoomsTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  }
  // The height of the environment's surface under (x, z), looking down from `from`, or nothing.
  static bool SurfaceAt(float x, float z, float from, float& height) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(Vector3(x, from, z), Vector3::down(), hit, 30.0f,
                                  PhysicsManager::GetEnvironmentLayerMask()))
      return false;
    height = hit.point().y;
    return true;
  }
};

TEST_F(ArenaRoomsTest, ABadTableIsRefusedWithItsLine) {
  const std::string header = "Name\tKind\tX\tY\tZ\tSizeX\tSizeY\tSizeZ\tSeconds\n";
  const std::string stops =
      "LiftUpPosition\tStop\t0\t0.64\t0\nLiftUpgradeRoomPosition\tStop\t0\t-21\t0\n"
      "LiftStartAreaPosition\tStop\t0\t-41\t0\nUpgradeRoomSpawnPoint\tStop\t6\t-21\t0\nCloneArea\tStop\t-8\t-21\t0\n"
      "LiftFloor\tLiftFloor\t0\t-0.25\t0\t5\t0.5\t5\n";
  struct Case {
    std::string rows;
    std::string error;  // empty: the table is read
  };
  const Case cases[] = {
      {stops, ""},
      {stops + "# a comment\n\nMoveUp\tTrip\t\t\t\t\t\t\t4\n", ""},
      {stops + "Hole\tPit\t0\t0\t0\t1\t1\t1\n", "rooms.tsv:8: no piece kind is named \"Pit\""},
      {stops + "Strip\tFloor\t0\tlow\t0\t1\t1\t1\n", "rooms.tsv:8: \"low\" is not a number"},
      {stops + "Strip\tFloor\t0\t0\t0\t1\t0\t1\n",
       "rooms.tsv:8: the Floor \"Strip\" needs a size above 0 on every axis"},
      {stops + "MoveSideways\tTrip\t\t\t\t\t\t\t4\n", "rooms.tsv:8: a trip is MoveUp, MoveUpFromStart or MoveDown"},
      {stops + "MoveUp\tTrip\n", "rooms.tsv:8: a trip is MoveUp, MoveUpFromStart or MoveDown"},
      {stops + "Lobby\tStop\t0\t0\t0\n", "rooms.tsv:8: no stop is named \"Lobby\""},
      {stops.substr(stops.find("LiftUpgradeRoomPosition")), "the stop LiftUpPosition is missing"},
      {stops.substr(0, stops.find("LiftFloor\tLiftFloor")), "the lift has no floor"},
      {stops + "Robot\tStation\t7\t-21\t0\n", ""},
      {stops + "Robot\tStation\t7\t-21\t0\nSpare\tStation\t9\t-21\t0\n",
       "rooms.tsv:9: the rooms have one upgrade robot at most"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    std::vector<ArenaRoomPiece> pieces;
    std::string error;
    const bool read = ArenaRooms::Parse(header + c.rows, "rooms.tsv", pieces, error);
    EXPECT_EQ(read, c.error.empty());
    if (c.error.empty()) continue;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(pieces.empty());
  }
}

// The lift stands beside the levels' south edge (z -19.2) with its floor
// flush with their tiles' top (0.64), the gap between them filled; the
// upgrade room is below the depth at which a player counts as under the
// arena floor; the rooms have floors a robot stands on.
TEST_F(ArenaRoomsTest, TheShippedRoomsJoinTheLevelsAndTheRoomsBelow) {
  const ArenaRoomsBuilt rooms = ArenaRooms::BuildShipped();
  ASSERT_NE(rooms.Lift, nullptr);
  ArenaLift* lift = rooms.Lift;
  ASSERT_TRUE(lift->LiftFloorCollider && lift->WallColliders && lift->PlayerSpawnPoint);
  ASSERT_NE(rooms.UpgradeRoomSpawnPoint, nullptr);
  ASSERT_NE(rooms.Clones, nullptr);
  const Vector3 up = lift->UpPosition->position();
  EXPECT_FLOAT_EQ(up.y + lift->LiftFloorLocalY, 0.64f);
  EXPECT_LE(up.z + lift->RestrictPlayerToLocalPosZ, -19.2f) << "the lift stands clear of the level";
  EXPECT_LT(lift->UpgradeRoomPosition->position().y + lift->LiftFloorLocalY, -20.0f);
  EXPECT_EQ(lift->MoveUpHash.TimeToTravel, 4.0f);
  EXPECT_EQ(lift->MoveUpFromStartHash.TimeToTravel, 6.0f);
  EXPECT_EQ(lift->MoveDownHash.TimeToTravel, 4.0f);
  EXPECT_EQ(lift->LiftFloorCollider->transform()->parent(), lift->transform())
      << "a robot's ground probe finds the platform it rides through its floor's parent";

  ArenaLiftManager* manager = engine::GameObject::Create("LiftManager")->AddComponent<ArenaLiftManager>();
  manager->Lift = lift;
  step();
  float height = 0.0f;
  // At the arena stop: the lift's floor and the strip up to the level's edge.
  manager->SetToArena();
  step();
  for (const float z :
       {up.z, up.z + lift->RestrictPlayerToLocalPosZ - 0.1f, up.z + lift->RestrictPlayerToLocalPosZ + 0.2f, -19.3f}) {
    SCOPED_TRACE(z);
    ASSERT_TRUE(SurfaceAt(up.x, z, 5.0f, height));
    EXPECT_NEAR(height, 0.64f, 1e-3f);
  }
  // In the upgrade room: the lift, the room around it, the player's and the clones' places, and the upgrade
  // robot facing the lift.
  manager->SetToUpgradeRoom();
  step();
  const Vector3 room = lift->UpgradeRoomPosition->position();
  ASSERT_NE(rooms.Station, nullptr);
  const Vector3 station = rooms.Station->transform()->position();
  const Vector3 toLift = Vector3(room.x - station.x, 0, room.z - station.z).normalized();
  EXPECT_GT(Vector3::Dot(rooms.Station->transform()->forward(), toLift), 0.99f);
  for (const Vector3& at :
       {room, room + Vector3(lift->RestrictPlayerToLocalPosX + 1.0f, 0, 0), rooms.UpgradeRoomSpawnPoint->position(),
        rooms.Clones->GetClonePosition(0), rooms.Clones->GetClonePosition(8), station}) {
    SCOPED_TRACE(at.x);
    ASSERT_TRUE(SurfaceAt(at.x, at.z, room.y + 3.0f, height));
    EXPECT_NEAR(height, room.y, 1e-3f);
  }
  // In the start area: the lift and the floor around it.
  manager->SetToStartArea();
  step();
  const Vector3 start = lift->StartPosition->position();
  for (const Vector3& at : {start, start + Vector3(0, 0, -6.0f)}) {
    ASSERT_TRUE(SurfaceAt(at.x, at.z, start.y + 3.0f, height));
    EXPECT_NEAR(height, start.y, 1e-3f);
  }
}

}  // namespace

namespace {

// The shipped clone area: clones are made behind its door and walk out
// through the doorway to every place of the row; for a new clone the door's
// panel slides up, the doorway opens, and after a second both shut again.
TEST_F(ArenaRoomsTest, TheShippedClonesWalkOutThroughTheirDoorWhichSlidesOpenAndShut) {
  const ArenaRoomsBuilt rooms = ArenaRooms::BuildShipped();
  CloneArea* area = rooms.Clones;
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(area->DoorAnimator && area->DoorCollider && area->PlayerSpawnPoint);
  const engine::Transform* door = area->DoorAnimator->transform();
  const engine::Transform* panel = door->Find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->Find("CloneAreaDoor"), nullptr) << "the panel wears its model";

  // In the door's own frame the doorway spans x -2..2 and the door stands at z 0.
  constexpr float kHalfOpening = 2.0f, kRobotRadius = 0.5f;
  const Vector3 spawn = door->InverseTransformPoint(area->PlayerSpawnPoint->position());
  EXPECT_GT(spawn.z, kRobotRadius + 0.1f) << "clones are made clear behind the door";
  for (int index = 0; index < 9; ++index) {
    SCOPED_TRACE(index);
    const Vector3 place = door->InverseTransformPoint(area->GetClonePosition(index));
    ASSERT_LT(place.z, -kRobotRadius) << "the row stands in front of the door";
    const float through = spawn.x + (place.x - spawn.x) * spawn.z / (spawn.z - place.z);
    EXPECT_LE(std::fabs(through), kHalfOpening - kRobotRadius) << "the walk passes the doorway";
  }

  step();
  EXPECT_NEAR(panel->localPosition().y, 0.0f, 1e-4f);
  EXPECT_TRUE(area->DoorCollider->activeSelf());
  area->CreateNewClone(false);
  stepSeconds(0.6);
  EXPECT_NEAR(panel->localPosition().y, 3.2f, 1e-3f) << "slid up above the opening";
  EXPECT_FALSE(area->DoorCollider->activeSelf());
  stepSeconds(1.0);
  EXPECT_NEAR(panel->localPosition().y, 0.0f, 1e-3f) << "and down again";
  EXPECT_TRUE(area->DoorCollider->activeSelf());
}

}  // namespace
