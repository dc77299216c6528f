/*
 * Turns the text of the rooms table into checked pieces and the pieces into scene objects.
 * BuildShipped loads the text, Parse refuses a table that breaks a rule, and Build creates the
 * lift, the rooms and the clone area. Build looks up the required stops without a null test, so it
 * must be given pieces that passed Parse. The lift object stays inactive until its fields are
 * filled, and the caller gets back a struct of pointers that are all null when loading or parsing
 * fails.
 */
#include "arena/ArenaRooms.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <optional>

#include "arena/ArenaLift.h"
#include "arena/CloneArea.h"
#include "arena/hazards/FalloutCatcher.h"
#include "arena/hazards/HazardModel.h"
#include "combat/upgrades/UpgradeStation.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

using engine::Vector3;

namespace {

// A new kind needs an entry here and a branch in Build, and a place in Parse's size check if it is
// a box.
constexpr const char* kKinds[] = {"Stop", "Floor", "LiftFloor", "LiftWall", "Catcher", "Trip", "Station"};
// Parse refuses a table that lacks one of these, and Build relies on that.
constexpr const char* kStops[] = {"LiftUpPosition", "LiftUpgradeRoomPosition", "LiftStartAreaPosition",
                                  "UpgradeRoomSpawnPoint", "CloneArea"};
// Stops a table may leave out.
constexpr const char* kOptionalStops[] = {"ConstructionBaySpawnPoint"};
// Build takes a trip that is neither MoveUp nor MoveDown for MoveUpFromStart, so this list is what
// keeps a misspelt trip out.
constexpr const char* kTrips[] = {"MoveUp", "MoveUpFromStart", "MoveDown"};

template <std::size_t N>
bool isOneOf(std::string_view value, const char* const (&names)[N]) {
  for (const char* name : names)
    if (value == name) return true;
  return false;
}

// Empty cells are kept, so that columns hold their places: "a", two tabs and "b" give "a", "" and
// "b". The cells are views into the line and must not outlive its text.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

// An empty cell is 0; anything else must be a whole finite number.
std::optional<float> number(std::string_view cell) {
  if (cell.empty()) return 0.0f;
  float value = 0.0f;
  // Reading stops at the first character that does not fit, so "1.5m" ends before the "m" and is
  // refused by the end test. The finite test is needed because "inf" and "nan" are read as
  // numbers.
  const auto [end, failure] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (failure != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The first match wins when a name is repeated. The pointer leads into the vector and holds only
// while that is left unchanged.
const ArenaRoomPiece* find(const std::vector<ArenaRoomPiece>& pieces, std::string_view kind, std::string_view name) {
  for (const ArenaRoomPiece& piece : pieces)
    if (piece.Kind == kind && piece.Name == name) return &piece;
  return nullptr;
}

engine::Transform* marker(const char* name, engine::Transform* parent, const Vector3& position) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  return object->transform();
}

// A box of the environment: robots stand on it, blades bounce off it and the
// ground probes and sight rays find it.
engine::BoxCollider* box(const std::string& name, engine::Transform* parent, const Vector3& centre,
                         const Vector3& size) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  object->SetTag("Environment");
  object->transform()->SetLocalPosition(centre);
  auto* collider = object->AddComponent<engine::BoxCollider>();
  collider->SetSize(size);
  return collider;
}

// The clone area's door, 4 m wide and 3 m high, between the place where
// clones are made (behind it) and the row (in front of it). Its animator
// slides the panel up ("Open") and down ("Close"); the collider blocks the
// doorway while it is shut; the posts are solid.
void buildCloneDoor(CloneArea& area, engine::Transform* parent, const Vector3& at) {
  engine::Transform* door = marker("CloneAreaDoor", parent, at);
  HazardModel::Add(*door->gameObject(), "models/CloneAreaDoorFrame");
  HazardModel::Add(*marker("Panel", door, Vector3::zero())->gameObject(), "models/CloneAreaDoor");
  auto* animator = door->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("CloneAreaDoor"));
  area.DoorAnimator = animator;
  // Centred 1.5 m up and 3 m high, the collider starts at floor level. The posts are 0.4 m wide
  // and centred 2.2 m out, so each begins at 2.0 m, just where the 4 m doorway ends.
  area.DoorCollider = box("DoorCollider", door, Vector3(0.0f, 1.5f, 0.0f), Vector3(4.0f, 3.0f, 0.2f))->gameObject();
  for (const float side : {-2.2f, 2.2f}) box("DoorPost", door, Vector3(side, 1.7f, 0.0f), Vector3(0.4f, 3.4f, 0.4f));
}

}  // namespace

bool ArenaRooms::Parse(std::string_view text, std::string_view source, std::vector<ArenaRoomPiece>& out,
                       std::string& error) {
  out.clear();
  // Rows gather here and move to the output only when the whole table has passed, so a failure
  // leaves the caller's list empty and not half filled.
  std::vector<ArenaRoomPiece> pieces;
  const auto fail = [&](int line, const std::string& why) {
    error = std::string(source) + ":" + std::to_string(line) + ": " + why;
    return false;
  };
  int lineNumber = 0;
  bool header = true;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // One past the size ends the loop. Text that ends in a newline gives one more empty line,
    // which is skipped.
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // The first line that is neither blank nor a comment is dropped unread, so a table must begin
    // with its column names.
    if (header) {  // the column names
      header = false;
      continue;
    }
    const std::vector<std::string_view> cells = splitTabs(line);
    if (cells.size() < 2 || cells.size() > 9) return fail(lineNumber, "a row has a name, a kind and up to 7 numbers");
    ArenaRoomPiece piece;
    piece.Name = std::string(cells[0]);
    piece.Kind = std::string(cells[1]);
    if (piece.Name.empty()) return fail(lineNumber, "a row without a name");
    if (!isOneOf(piece.Kind, kKinds)) return fail(lineNumber, "no piece kind is named \"" + piece.Kind + "\"");
    // Cells left off the end of a row stay 0, so a stop may end after its Z. Cell 2 lands in value
    // 0 and cell 8, the seconds, in value 6.
    float values[7] = {};
    for (std::size_t i = 2; i < cells.size(); ++i) {
      const std::optional<float> value = number(cells[i]);
      if (!value) return fail(lineNumber, "\"" + std::string(cells[i]) + "\" is not a number");
      values[i - 2] = *value;
    }
    piece.Position = Vector3(values[0], values[1], values[2]);
    piece.Size = Vector3(values[3], values[4], values[5]);
    piece.Seconds = values[6];
    const bool sized =
        piece.Kind == "Floor" || piece.Kind == "LiftFloor" || piece.Kind == "LiftWall" || piece.Kind == "Catcher";
    if (sized && (piece.Size.x <= 0.0f || piece.Size.y <= 0.0f || piece.Size.z <= 0.0f))
      return fail(lineNumber, "the " + piece.Kind + " \"" + piece.Name + "\" needs a size above 0 on every axis");
    if (piece.Kind == "Stop" && !isOneOf(piece.Name, kStops) && !isOneOf(piece.Name, kOptionalStops))
      return fail(lineNumber, "no stop is named \"" + piece.Name + "\"");
    if (piece.Kind == "Trip" && (!isOneOf(piece.Name, kTrips) || piece.Seconds <= 0.0f))
      return fail(lineNumber, "a trip is MoveUp, MoveUpFromStart or MoveDown with its seconds above 0");
    if (piece.Kind == "Station")
      for (const ArenaRoomPiece& other : pieces)
        if (other.Kind == "Station") return fail(lineNumber, "the rooms have one upgrade robot at most");
    pieces.push_back(std::move(piece));
  }
  // Something missing from the table belongs to no row, so the error carries the number of the
  // last line.
  for (const char* stop : kStops)
    if (find(pieces, "Stop", stop) == nullptr) return fail(lineNumber, std::string("the stop ") + stop + " is missing");
  bool liftFloor = false;
  for (const ArenaRoomPiece& piece : pieces) liftFloor = liftFloor || piece.Kind == "LiftFloor";
  if (!liftFloor) return fail(lineNumber, "the lift has no floor");
  out = std::move(pieces);
  return true;
}

ArenaRoomsBuilt ArenaRooms::Build(const std::vector<ArenaRoomPiece>& pieces) {
  ArenaRoomsBuilt built;
  const auto stopAt = [&](const char* name) { return find(pieces, "Stop", name)->Position; };
  engine::GameObject* liftObject = engine::GameObject::Create("ArenaLift");
  // Keeps the lift from starting before its stops, walls and trip times are set; it is switched on
  // after the loop.
  liftObject->SetActive(false);
  liftObject->transform()->SetPosition(stopAt("LiftUpgradeRoomPosition"));
  auto* lift = liftObject->AddComponent<ArenaLift>();
  lift->UpPosition = marker("LiftUpPosition", nullptr, stopAt("LiftUpPosition"));
  lift->UpgradeRoomPosition = marker("LiftUpgradeRoomPosition", nullptr, stopAt("LiftUpgradeRoomPosition"));
  lift->StartPosition = marker("LiftStartAreaPosition", nullptr, stopAt("LiftStartAreaPosition"));
  engine::Transform* walls = marker("LiftWalls", liftObject->transform(), Vector3::zero());
  lift->WallColliders = walls;
  engine::Transform* rooms = marker("ArenaRooms", nullptr, Vector3::zero());
  for (const ArenaRoomPiece& piece : pieces) {
    if (piece.Kind == "Floor") {
      box(piece.Name, rooms, piece.Position, piece.Size);
    } else if (piece.Kind == "LiftFloor") {
      // The robots' ground probe finds the lift through the floor's parent and rides it.
      lift->LiftFloorCollider = box(piece.Name, liftObject->transform(), piece.Position, piece.Size);
      // The floor's top is its centre plus half its height: a centre at -0.1 with a height of 0.2
      // gives 0. The half extents follow the same way, so a floor 5 m wide reaches 2.5 m from the
      // middle.
      lift->LiftFloorLocalY = piece.Position.y + piece.Size.y * 0.5f;
      lift->RestrictPlayerToLocalPosX = piece.Size.x * 0.5f;
      lift->RestrictPlayerToLocalPosZ = piece.Size.z * 0.5f;
    } else if (piece.Kind == "LiftWall") {
      box(piece.Name, walls, piece.Position, piece.Size);
    } else if (piece.Kind == "Catcher") {
      engine::BoxCollider* volume = box(piece.Name, rooms, piece.Position, piece.Size);
      // The helper made a solid piece of the environment; the layer, the tag and the trigger flag
      // turn it into a volume that robots fall through and ground probes should not take for
      // floor.
      volume->gameObject()->SetLayer(0);
      volume->gameObject()->SetTag("Untagged");
      volume->SetIsTrigger(true);
      // A player falling back into the lift's own shaft is left to land in it.
      volume->gameObject()->AddComponent<FalloutCatcher>()->RestrictXZ = true;
    } else if (piece.Kind == "Station") {
      const Vector3 lift = stopAt("LiftUpgradeRoomPosition");
      // The angle runs from +z towards +x. With the station at x 5 and the lift at x 0 on the same
      // z, it is atan2(-5, 0), or -90 degrees, which faces the lift along -x.
      const float yaw = std::atan2(lift.x - piece.Position.x, lift.z - piece.Position.z) * engine::Mathf::Rad2Deg;
      built.Station = UpgradeStation::Create(piece.Position, yaw);
    } else if (piece.Kind == "Trip") {
      TweenHash& trip = piece.Name == "MoveUp"     ? lift->MoveUpHash
                        : piece.Name == "MoveDown" ? lift->MoveDownHash
                                                   : lift->MoveUpFromStartHash;
      trip.TimeToTravel = piece.Seconds;
    }
  }
  // Must follow the loop, as the floor height comes from the LiftFloor row, wherever that stands
  // in the table.
  lift->PlayerSpawnPoint =
      marker("LiftPlayerSpawnPoint", liftObject->transform(), Vector3(0.0f, lift->LiftFloorLocalY, 0.0f));
  liftObject->SetActive(true);
  built.Lift = lift;
  built.UpgradeRoomSpawnPoint = marker("UpgradeRoomSpawnPoint", nullptr, stopAt("UpgradeRoomSpawnPoint"));
  // The new robot faces the arena, as in the lift, and is pushed sideways into it.
  if (const ArenaRoomPiece* bay = find(pieces, "Stop", "ConstructionBaySpawnPoint"))
    built.ConstructionBaySpawnPoint = marker("ConstructionBaySpawnPoint", nullptr, bay->Position);
  engine::Transform* area = marker("CloneArea", nullptr, stopAt("CloneArea"));
  auto* cloneArea = area->gameObject()->AddComponent<CloneArea>();
  // Clones are made behind the door and walk out through it to the row,
  // which runs along +x from the end point.
  cloneArea->PlayerSpawnPoint = marker("CloneSpawnPoint", area, Vector3(0.0f, 0.0f, 3.5f));
  cloneArea->PlayerEndPoint = marker("CloneEndPoint", area, Vector3::zero());
  // The door stands at z 2.9, between the spawn point at 3.5 and the row at 0, so a clone has to
  // pass it. Four metres wide and centred at x 1, it spans x from -1 to 3.
  buildCloneDoor(*cloneArea, area, Vector3(1.0f, 0.0f, 2.9f));
  built.Clones = cloneArea;
  return built;
}

ArenaRoomsBuilt ArenaRooms::BuildShipped() {
  std::string text;
  try {
    text = engine::Resources::LoadText(kResourcePath);
  } catch (const std::exception& e) {
    engine::Debug::LogError("The rooms under the arena cannot be read: {}", e.what());
    // The caller receives null pointers for the lift and all else, and has to expect them.
    return {};
  }
  std::vector<ArenaRoomPiece> pieces;
  std::string error;
  if (!Parse(text, kResourcePath, pieces, error)) {
    engine::Debug::LogError("The rooms under the arena cannot be built: {}", error);
    return {};
  }
  return Build(pieces);
}
