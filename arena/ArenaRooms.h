#pragma once
// The rooms under the arena and the lift that joins them, built from the
// table data/arena/ArenaRooms.tsv: the lift's three stops (the arena floor
// beside the levels' south edge, the upgrade room, the start area), its own
// floor and walls, the trip times, the rooms' floors, the shaft, the strip
// of floor between the lift and the level, the places where the player and
// the clones stand (with the clone area's door), the upgrade robot and the
// fallout catcher under the level.
//
// One row a piece: Name, Kind, X, Y, Z, SizeX, SizeY, SizeZ, Seconds.
//   Stop       a marker named Name at (X, Y, Z): LiftUpPosition,
//              LiftUpgradeRoomPosition, LiftStartAreaPosition,
//              UpgradeRoomSpawnPoint, CloneArea; optionally
//              ConstructionBaySpawnPoint (where a new human's robot is built)
//   Floor      a solid box of the environment centred at (X, Y, Z)
//   LiftFloor  the lift's floor, a box placed relative to the lift (its top
//              is the lift's floor height); its X and Z sizes are the lift's area
//   LiftWall   a wall of the lift, relative to the lift, up only while it rises
//   Catcher    the fallout catcher's volume
//   Station    the upgrade robot standing at (X, Y, Z), facing the lift's
//              upgrade-room stop (at most one; a table may have none)
//   Trip       a trip's travel time in Seconds: MoveUp, MoveUpFromStart, MoveDown
// Lines starting with '#' and blank lines are skipped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

class ArenaLift;
class CloneArea;
class UpgradeStation;
namespace engine {
class Transform;
}

struct ArenaRoomPiece {
  std::string Name;
  std::string Kind;
  engine::Vector3 Position;
  engine::Vector3 Size;
  float Seconds = 0.0f;
};

// What the game flow and the clone manager are handed.
struct ArenaRoomsBuilt {
  ArenaLift* Lift = nullptr;
  engine::Transform* UpgradeRoomSpawnPoint = nullptr;
  // Where a new human's robot is built in the start area, when the table has one.
  engine::Transform* ConstructionBaySpawnPoint = nullptr;
  ::CloneArea* Clones = nullptr;
  ::UpgradeStation* Station = nullptr;
};

class ArenaRooms {
 public:
  static constexpr const char* kResourcePath = "arena/ArenaRooms.tsv";

  // Reads the table. On a malformed row or a missing stop: false, with the
  // source, the line and the fault in `error`, and `out` left empty.
  static bool Parse(std::string_view text, std::string_view source, std::vector<ArenaRoomPiece>& out,
                    std::string& error);

  // Builds the lift (inactive until its fields are set), its manager's lift,
  // the rooms and the catcher from a parsed table.
  static ArenaRoomsBuilt Build(const std::vector<ArenaRoomPiece>& pieces);

  // Reads the shipped table and builds it; a table that cannot be read is
  // logged as an error and nothing is built.
  static ArenaRoomsBuilt BuildShipped();
};
