#include "tools/voxelmodels/StoryModels.h"

#include <utility>

namespace voxelmodels {
namespace {

using engine::Color32;
using engine::Vector3;

const Color32 kHull(70, 74, 86, 255);
const Color32 kFrame(120, 126, 138, 255);
const Color32 kEmpireRed(170, 30, 40, 255);
const Color32 kDoorGlow(255, 190, 60, 255);
const Color32 kScorch(30, 28, 30, 255);
const Color32 kCubeGlow(255, 60, 40, 255);
const Color32 kScreen(40, 120, 200, 255);
const Color32 kPillarStone(150, 140, 120, 255);
const Color32 kSpeechMarker(90, 220, 120, 255);
const Color32 kConcrete(88, 92, 104, 255);
const Color32 kRoof(52, 54, 62, 255);
const Color32 kWindowLight(250, 210, 120, 255);

// The tower's elevator cabin: 3 m wide and deep, 3.2 m high, open to the
// front (-z) behind a glowing door frame. Pivot: the middle of its floor.
ModelBuilder Elevator() {
  ModelBuilder m("StoryElevator", 30, 32, 30);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {30, 32, 30}), kHull);
  m.Carve(ModelBuilder::Box({2, 2, 0}, {28, 30, 28}));
  m.Paint(ModelBuilder::Box({0, 0, 0}, {30, 2, 30}), kFrame);
  m.Paint(ModelBuilder::Box({0, 30, 0}, {30, 32, 30}), kEmpireRed);
  m.Paint(ModelBuilder::Box({0, 2, 0}, {2, 30, 2}), kDoorGlow);
  m.Paint(ModelBuilder::Box({28, 2, 0}, {30, 30, 2}), kDoorGlow);
  return std::move(m.SetPivot({15, 0, 15}));
}

// The same cabin after the barrage: its roof gone, its walls torn down to
// jagged stumps and scorched. Pivot: the middle of its floor.
ModelBuilder ElevatorWreck() {
  ModelBuilder m("StoryElevatorWreck", 30, 14, 30);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {30, 2, 30}), kFrame);
  m.Paint(
      [](float x, float y, float z) {
        const bool wall = x < 2 || x > 28 || z > 28;
        // Stumps of differing heights along the walls.
        const float top = 4.0f + static_cast<float>((static_cast<int>(x) * 7 + static_cast<int>(z) * 3) % 9);
        return wall && y >= 2 && y < top;
      },
      kScorch);
  m.Paint(ModelBuilder::Sphere({15, 1, 15}, 6), kScorch);
  return std::move(m.SetPivot({15, 0, 15}));
}

// A war cube: a 2 m armoured cube with a glowing eye on its front (+z) and
// red seams. Pivot: its middle.
ModelBuilder WarCube() {
  ModelBuilder m("WarCube", 20, 20, 20);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {20, 20, 20}, 2), kHull);
  m.Paint(ModelBuilder::Box({0, 9, 0}, {20, 11, 20}), kEmpireRed);
  m.Paint(ModelBuilder::Box({9, 0, 0}, {11, 20, 20}), kEmpireRed);
  m.Carve(ModelBuilder::Box({2, 2, 2}, {18, 18, 18}));
  m.Paint(ModelBuilder::Sphere({10, 13, 19}, 2.5f), kCubeGlow);
  return std::move(m.SetPivot({10, 10, 10}));
}

// The fleet overseer's TV: a screen 3 m wide on a column, its face in front
// (-z). Pivot: the middle of the column's foot.
ModelBuilder OverseerTVSet() {
  ModelBuilder m("OverseerTVSet", 32, 40, 8);
  m.Paint(ModelBuilder::Box({14, 0, 3}, {18, 20, 6}), kFrame);
  m.Paint(ModelBuilder::Box({0, 20, 2}, {32, 40, 8}), kHull);
  m.Paint(ModelBuilder::Box({2, 22, 1}, {30, 38, 2}), kScreen);
  return std::move(m.SetPivot({16, 0, 4}));
}

// The station level's pillar: a 1.6 m square column 0.8 m high, its top a
// plate that carries one robot. Pivot: the middle of its foot.
ModelBuilder DramaticPillar() {
  ModelBuilder m("DramaticPillar", 16, 8, 16);
  m.Paint(ModelBuilder::Box({1, 0, 1}, {15, 7, 15}), kPillarStone);
  m.Paint(ModelBuilder::Box({0, 7, 0}, {16, 8, 16}), kFrame);
  return std::move(m.SetPivot({8, 0, 8}));
}

// The marker of a story speech trigger, seen in the level editor only: a
// green box 1 m across. Pivot: its middle.
ModelBuilder SpeechTriggerMarker() {
  ModelBuilder m("StorySpeechMarker", 10, 10, 10);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {10, 10, 10}), kSpeechMarker);
  m.Carve(ModelBuilder::Box({1, 1, 1}, {9, 9, 9}));
  return std::move(m.SetPivot({5, 5, 5}));
}

// The city under the second escape, in whole-metre voxels: a building's
// walls with rows of lit windows on its four sides and a darker roof. Pivot:
// the middle of its foot; its depth runs along z.
ModelBuilder CityBuilding(const char* name, int width, int height, int depth, int floorHeight) {
  ModelBuilder m(name, width, height, depth);
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  const auto d = static_cast<float>(depth);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {w, h, d}), kConcrete);
  m.Paint(
      [w, d, floorHeight](float x, float y, float z) {
        const bool onFace = x < 1 || x > w - 1 || z < 1 || z > d - 1;
        const bool windowRow = static_cast<int>(y) % floorHeight == 1;
        const bool windowColumn = (static_cast<int>(x) + static_cast<int>(z)) % 2 == 1;
        return onFace && y > 1 && windowRow && windowColumn;
      },
      kWindowLight);
  m.Paint(ModelBuilder::Box({0, h - 1, 0}, {w, h, d}), kRoof);
  m.Carve(ModelBuilder::Box({1, 1, 1}, {w - 1, h - 1, d - 1}));
  return std::move(m.SetPivot({w / 2, 0, d / 2}));
}

}  // namespace

std::vector<ModelBuilder> CityModels() {
  std::vector<ModelBuilder> models;
  models.push_back(CityBuilding("CityBuildingTower", 10, 36, 10, 3));
  models.push_back(CityBuilding("CityBuildingSlab", 18, 16, 12, 4));
  return models;
}

std::vector<ModelBuilder> StoryModels() {
  std::vector<ModelBuilder> models;
  models.push_back(Elevator());
  models.push_back(ElevatorWreck());
  models.push_back(WarCube());
  models.push_back(OverseerTVSet());
  models.push_back(DramaticPillar());
  models.push_back(SpeechTriggerMarker());
  return models;
}

}  // namespace voxelmodels
